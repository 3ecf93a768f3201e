// The hook implementations that convert the API layer's types, make texture names safe, or hold
// a result between calls.
#include "ZarvoHarness/ZarvoHarness.h"

#include <climits>

#include "CSInterface/CSPS3Interface.h"
#include "SaveGame/SaveGameManager2.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoHarness {

namespace Xna = Microsoft::Xna::Framework;
using CSInterface::CSPS3Interface;
using CSInterface::CSPS3Interface_Colour;
using CSInterface::CSPS3Interface_Vector2D;

// Carries out the hooks that need more than a direct call, turning game types into facade types
// and keeping requests alive between calls. Two of them work in two steps through these statics:
// LoadScoreTable stores a callback that UpdateScoreTableLoading makes later, and Load stores a
// function that DoDeserialiseSaveGame calls when the manager asks for it. Each has a single slot,
// so a new request replaces the one before it.
ZarvoLib::SaveGameInterface::DeserialiseFunction ZarvoHarness::mSaveGameDeserialiseDelegate = nullptr;
unsigned ZarvoHarness::muDesiredScoreTableIndex = 0;
// Doubles as the pending flag: null means that no score table is awaited.
Xna::ScoreTableLoadedCallback ZarvoHarness::mScoreTableLoaded = nullptr;
// Scratch space for RenderSprite, overwritten by each call. Nothing may rely on these values after
// the next sprite, and two threads must not draw at once.
CSPS3Interface_Vector2D ZarvoHarness::sTempPosition = {};
CSPS3Interface_Vector2D ZarvoHarness::sTempOrigin = {};
CSPS3Interface_Vector2D ZarvoHarness::sTempScale = {};
CSInterface::CSPS3Interface_Rectangle ZarvoHarness::sTempSourceRectangle = {};
CSPS3Interface_Colour ZarvoHarness::sTempColour = {};

namespace {

// The longest file name (after the last separator) a texture may have.
constexpr size_t K_MAX_TEXTURE_FILE_NAME = 38;

// Overloaded on the argument type, so RenderSprite uses one name for vectors and colours alike.
CSPS3Interface_Vector2D ToFacade(Xna::Vector2 v)
{
    return {v.X, v.Y};
}

CSPS3Interface_Colour ToFacade(Xna::Graphics::Color c)
{
    return {c.R, c.G, c.B, c.A};
}

} // namespace

// Semicolons become hyphens and the file name is cut to 38 characters, while the folder part keeps
// its length. With "Textures/" and a 50-character name, the separator is at 8, the file name
// starts at 9, the total is 59, and 59 - 9 = 50 exceeds 38, so the result is resized to 47. The
// cut takes the end of the name, extension included, and names that agree in their first 38
// characters become the same.
int ZarvoHarness::TextureLoad(const vystl::wstring& name)
{
    vystl::wstring safe = System::StringUtils::Replace(name, u";", u"-");
    const size_t separator = safe.find_last_of(u"/\\");
    // Without a separator the whole name counts as the file name. The start is never beyond the
    // end, so the subtraction in the next test cannot wrap; a name ending in a separator gives 0.
    const size_t fileName = separator == vystl::wstring::npos ? 0 : separator + 1;
    if (safe.size() - fileName > K_MAX_TEXTURE_FILE_NAME)
        safe.resize(fileName + K_MAX_TEXTURE_FILE_NAME);
    return CSPS3Interface::TextureLoad(safe);
}

void ZarvoHarness::RenderSprite(int texture, Vector2 position, Rectangle* source, Color colour,
                                float rotation, Vector2 origin, Vector2 scale, ESpriteEffects effects,
                                float layerDepth, bool applyGlobalScale)
{
    sTempPosition = ToFacade(position);
    sTempColour = ToFacade(colour);
    sTempOrigin = ToFacade(origin);
    sTempScale = ToFacade(scale);
    if (source != nullptr)
        sTempSourceRectangle = {static_cast<float>(source->X), static_cast<float>(source->Y),
                                static_cast<float>(source->Width), static_cast<float>(source->Height)};
    // A null source stays null, so the rectangle left over from an earlier sprite is never passed
    // by mistake. The effects value is cast by number, so both enums have to use the same
    // numbering.
    CSPS3Interface::RenderSprite(
        texture, sTempPosition, source ? &sTempSourceRectangle : nullptr, sTempColour, rotation, sTempOrigin,
        sTempScale, CSInterface::CSPS3Interface_SpriteEffects(effects), layerDepth, applyGlobalScale);
}

void ZarvoHarness::SetScissorRectangle(Rectangle rectangle)
{
    CSPS3Interface::SetScissorRectangle(rectangle.X, rectangle.Y, rectangle.Width, rectangle.Height);
}

void ZarvoHarness::DrawString(int font, const vystl::wstring& text, Vector2 position, Color colour,
                              float rotation, Vector2 scale, bool outline, Vector2 outlineOffset,
                              Color outlineColour, bool shadow, Vector2 shadowOffset, Color shadowColour,
                              bool applyGlobalScale)
{
    // The order of this long list is all that tells the numbers apart: each vector goes as X, Y
    // and each colour as R, G, B, A.
    CSPS3Interface::FontDraw(font, text, position.X, position.Y, colour.R, colour.G, colour.B, colour.A,
                             rotation, scale.X, scale.Y, outline, outlineOffset.X, outlineOffset.Y,
                             outlineColour.R, outlineColour.G, outlineColour.B, outlineColour.A, shadow,
                             shadowOffset.X, shadowOffset.Y, shadowColour.R, shadowColour.G, shadowColour.B,
                             shadowColour.A, applyGlobalScale);
}

void ZarvoHarness::UpdateSoundEffectInstance(int instance, ESoundState state, float volume, float pitch,
                                             float pan, bool loop)
{
    CSPS3Interface::UpdateSoundEffectInstance(instance, state, volume, pitch, pan, loop);
}

ZarvoHarness::ESoundState ZarvoHarness::GetSoundEffectInstanceState(int instance)
{
    return ESoundState(CSPS3Interface::GetSoundEffectInstanceState(instance));
}

ZarvoHarness::EPanOption ZarvoHarness::GetSoundEffectInstancePanOption(int instance)
{
    return EPanOption(CSPS3Interface::GetSoundEffectInstancePanOption(instance));
}

void ZarvoHarness::SetSoundEffectInstancePanOption(int instance, EPanOption option)
{
    CSPS3Interface::SetSoundEffectInstancePanOption(instance, option);
}

// Every page gets the number 0, whatever its name.
int ZarvoHarness::AddPerformanceMonitorPage(const vystl::string& /*name*/)
{
    return 0;
}

int ZarvoHarness::AddPerformanceMonitor(const vystl::string& /*name*/, int /*page*/, float /*budget*/)
{
    return 0;
}

int ZarvoHarness::GetMoviePlayerMediaState()
{
    return CSPS3Interface::GetMoviePlayerMediaState();
}

uint64_t ZarvoHarness::GetRealTime()
{
    return CSPS3Interface::GetRealTime();
}

uint64_t ZarvoHarness::GetRealTimeFrequency()
{
    return CSPS3Interface::GetRealTimeFrequency();
}

int ZarvoHarness::GetMemoryFree()
{
    return CSPS3Interface::GetMemoryFree();
}

int ZarvoHarness::GetMemoryUsed()
{
    return CSPS3Interface::GetMemoryUsed();
}

vystl::string ZarvoHarness::GetPlatform()
{
    return CSPS3Interface::GetPlatform();
}

void ZarvoHarness::RequestQuitGame(bool quit)
{
    CSPS3Interface::RequestQuitGame(quit);
}

void ZarvoHarness::UploadHighScore(unsigned table, int64_t score, uint8_t* data, unsigned size)
{
    CSPS3Interface::UploadHighScore(table, score, data, size);
}

// A request made while another is pending replaces it, and the earlier callback is never made.
// With a null callback the table is still requested, but nothing is reported.
void ZarvoHarness::LoadScoreTable(unsigned table, Xna::ScoreTableLoadedCallback callback)
{
    muDesiredScoreTableIndex = table;
    mScoreTableLoaded = callback;
    CSPS3Interface::SetDesiredScoreTable(table);
}

void ZarvoHarness::UpdateScoreTableLoading()
{
    if (mScoreTableLoaded == nullptr)
        return;
    // The test for a negative index comes first because -1 cast to unsigned would be 4294967295
    // and could match a request for that number. If table 3 is wanted and 2 is loaded, the request
    // stays pending for a later call.
    const int loaded = CSPS3Interface::GetLoadedScoreTableIndex();
    if (loaded < 0 || static_cast<unsigned>(loaded) != muDesiredScoreTableIndex)
        return;
    using Score = Microsoft::Xna::Custom::ScoreTableInterface::Score;
    vystl::vector<Score*> scores;
    // Users without a score are skipped, so list positions can differ from user indices: with
    // three users and no score for user 1, the list holds users 0 and 2. The i == 0 flag marks
    // user 0, not the first entry.
    const unsigned users = CSPS3Interface::GetScoreTableUserCount();
    for (unsigned i = 0; i < users; ++i)
        if (CSPS3Interface::HasScoreTableUserGotScore(i))
            scores.push_back(new Score(CSPS3Interface::GetScoreTableUserScore(i),
                                       CSPS3Interface::GetScoreTableUserName(i), i == 0, nullptr));
    // The callback may ask for the next table at once: clear this request first.
    const Xna::ScoreTableLoadedCallback callback = mScoreTableLoaded;
    mScoreTableLoaded = nullptr;
    // The list may be empty. The Score objects are not deleted here after the callback returns.
    callback(static_cast<unsigned>(loaded), scores);
}

uint8_t* ZarvoHarness::GrabWebCamFrame(unsigned* size)
{
    // Called with no buffer, the facade reports the size needed. The size pointer must not be
    // null, as it is written even when there is no frame.
    const unsigned frameSize = CSPS3Interface::GrabWebCamFrame(nullptr, 0);
    *size = frameSize;
    if (frameSize == 0)
        return nullptr;
    // The host keeps no reference to this array, so it passes to the caller, to be released with
    // delete[].
    uint8_t* frame = new uint8_t[frameSize];
    CSPS3Interface::GrabWebCamFrame(frame, frameSize);
    return frame;
}

void ZarvoHarness::UpdateWebCamFrameTexture(int texture, uint8_t* data, unsigned size)
{
    CSPS3Interface::UpdateWebCamFrameTexture(texture, data, size);
}

void ZarvoHarness::Save(vystl::wstring name, uint8_t* data, uint32_t size)
{
    // A failed save is logged by the manager and keeps the old file.
    mSaveGameManager->Save(name, data, size);
}

void ZarvoHarness::Load(vystl::wstring name, uint32_t maximumSize,
                        ZarvoLib::SaveGameInterface::DeserialiseFunction deserialise)
{
    // Stored before the manager's Load starts, so the function is in place whenever the manager
    // calls back.
    mSaveGameDeserialiseDelegate = deserialise;
    mSaveGameManager->Load(name, maximumSize);
}

bool ZarvoHarness::DoDeserialiseSaveGame()
{
    // With no function stored, the call reports true without reading the data.
    if (mSaveGameDeserialiseDelegate == nullptr)
        return true;
    const uint32_t size = mSaveGameManager->GetSaveDataSize();
    // A size of 0 still gives a non-null pointer, so the game's function receives a valid address
    // and a length of 0.
    uint8_t* data = new uint8_t[size];
    if (size != 0)
        mSaveGameManager->GetSaveData(data, size);
    // The manager never holds more than the game's maximum, itself far below 2 GB.
    return mSaveGameDeserialiseDelegate(data, static_cast<int32_t>(size > INT32_MAX ? INT32_MAX : size));
}

} // namespace ZarvoHarness
