// Fonts, sounds and movies.
#include <cstring>

#include "CSGame/CSGame.h"
#include "CSInterface/CSPS3Interface.h"
#include "LogOnce.h"
#include "VyStdC/Strlcpy3Class.h"

namespace CSInterface {

namespace {

// Size in bytes of the path buffers on the stack; PlayMovie keeps four of these bytes back for the
// extension it appends.
constexpr size_t K_MOVIE_PATH_SIZE = 1024;

} // namespace

int CSPS3Interface::FontLoad(const vystl::wstring& name)
{
    return Game().GetTextureResourceSystem()->FontLoad(name.c_str());
}

// Measures the whole text and keeps only the width; MeasureStringY repeats the same measurement
// for the height, so a caller that needs both pays for it twice.
float CSPS3Interface::MeasureStringX(int font, const vystl::wstring& text)
{
    Vy::Text::Point size;
    Game().GetFontManager()->GetFontSize(font, text, size);
    return size.mX;
}

float CSPS3Interface::MeasureStringY(int font, const vystl::wstring& text)
{
    Vy::Text::Point size;
    Game().GetFontManager()->GetFontSize(font, text, size);
    return size.mY;
}

int CSPS3Interface::MeasureLineSpacing(int font)
{
    return Game().GetFontManager()->MeasureLineSpacing(font);
}

void CSPS3Interface::FontDraw(int font, const vystl::wstring& text, float x, float y, uint8_t red,
                              uint8_t green, uint8_t blue, uint8_t alpha, float rotation, float scaleX,
                              float scaleY, bool outline, float outlineX, float outlineY, uint8_t outlineRed,
                              uint8_t outlineGreen, uint8_t outlineBlue, uint8_t outlineAlpha, bool shadow,
                              float shadowX, float shadowY, uint8_t shadowRed, uint8_t shadowGreen,
                              uint8_t shadowBlue, uint8_t shadowAlpha, bool applyGlobalScale)
{
    // The arguments go on by position in the order of the signature. Neighbours share a type, so
    // two swapped colours or offsets would still compile.
    Game().GetFontManager()->RenderFont(font, text, x, y, red, green, blue, alpha, rotation, scaleX, scaleY,
                                        outline, outlineX, outlineY, outlineRed, outlineGreen, outlineBlue,
                                        outlineAlpha, shadow, shadowX, shadowY, shadowRed, shadowGreen,
                                        shadowBlue, shadowAlpha, applyGlobalScale);
}

int CSPS3Interface::SoundLoad(const vystl::wstring& name, bool streamed)
{
    return Game().GetTextureResourceSystem()->ReadSoundResource(name.c_str(), streamed);
}

// Takes the resource index from SoundLoad, not a playback slot from CreateSoundEffectInstance. The
// two are numbered separately, and several slots can play one sound.
void CSPS3Interface::SoundFree(int sound)
{
    Game().GetTextureResourceSystem()->FreeSoundResource(sound);
}

// Finds a free playback slot, fills it with the sound's resource, size and channel count, and
// returns the slot's index, or -1 when all slots are taken. A sound that did not load still takes
// a slot: if it is created first it gets 0 and the next sound gets 1, so disposing 0 leaves the
// other alone.
int CSPS3Interface::CreateSoundEffectInstance(int sound)
{
    int index = -1;
    CSSound::SoundEffectInstance* slot = Game().GetSoundManager()->GetFreeSoundEffectInstance(&index);
    if (!slot)
        return -1;
    const CsResource::CsResources* resources = Game().GetTextureResourceSystem();
    CSSound::Content content;
    content.Set(resources->GetSoundResource(sound), resources->GetSoundResourceSize(sound),
                resources->GetSoundResourceNumChannels(sound));
    slot->AttachContent(content);
    return index;
}

void CSPS3Interface::DisposeSoundEffectInstance(int instance)
{
    // A sound let go while the game shuts down, after its sound manager has gone, holds nothing.
    if (gpMaingame == nullptr)
        return;
    // Game() asserts and dereferences the pointer, so the null check has to come first. An index
    // outside the slots, such as the -1 of a failed create, gives no slot and is ignored.
    if (CSSound::SoundEffectInstance* slot = Game().GetSoundManager()->GetSoundEffectInstance(instance))
        slot->DetachContent();
}

// Returns 0 for playing, 1 for paused and 2 for stopped; an index without a slot reads as stopped.
int CSPS3Interface::GetSoundEffectInstanceState(int instance)
{
    const CSSound::SoundEffectInstance* slot = Game().GetSoundManager()->GetSoundEffectInstance(instance);
    return slot ? slot->meState : CSSound::SoundEffectInstance::E_STATE_STOPPED;
}

int CSPS3Interface::GetSoundEffectInstancePanOption(int instance)
{
    const CSSound::SoundEffectInstance* slot = Game().GetSoundManager()->GetSoundEffectInstance(instance);
    return slot ? slot->miPanOption : 0;
}

// The option stays in the slot by itself: UpdateSoundEffectInstance does not write it.
void CSPS3Interface::SetSoundEffectInstancePanOption(int instance, int option)
{
    if (CSSound::SoundEffectInstance* slot = Game().GetSoundManager()->GetSoundEffectInstance(instance))
        slot->miPanOption = option;
}

// Copies the caller's values into the slot, where the sound manager's update picks them up. After
// a stop with loop true, a play with loop false leaves the slot looped; changing the flag takes
// another stop.
void CSPS3Interface::UpdateSoundEffectInstance(int instance, int state, float volume, float pitch, float pan,
                                               bool loop)
{
    // A sound stopped while the game shuts down, after its sound manager has gone, is silent.
    if (gpMaingame == nullptr)
        return;
    CSSound::SoundEffectInstance* slot = Game().GetSoundManager()->GetSoundEffectInstance(instance);
    if (!slot)
        return;
    slot->meState = static_cast<CSSound::SoundEffectInstance::ESoundState>(state);
    slot->mfVolume = volume;
    slot->mfPitch = pitch;
    slot->mfPan = pan;
    // The loop flag is taken over only together with a stop; a stop also restarts a sound that
    // is played again before the next update.
    if (slot->meState == CSSound::SoundEffectInstance::E_STATE_STOPPED) {
        // Kept apart from the state because a play that follows at once overwrites the state with
        // 0, and the stop in between would be lost.
        slot->mbStopRequested = true;
        slot->mbLooped = loop;
    }
}

bool CSPS3Interface::IsSystemBackgroundMusicPlaying()
{
    return Game().GetSoundManager()->getUserMusicPlaying();
}

void CSPS3Interface::SetSystemBackgroundMusicOverride(bool enabled)
{
    Game().GetSoundManager()->SetSystemBackgroundMusicOverride(enabled);
}

// Builds the path of the named movie, given without its extension, and starts it. If no path can
// be built it returns before reaching the player, so whatever that was doing goes on.
void CSPS3Interface::PlayMovie(const vystl::wstring& name, bool loop)
{
    const vystl::string utf8 = Vy::StdC::Strlcpy<vystl::string>(name);
    char path[K_MOVIE_PATH_SIZE] = {};
    // The limit of 1024 - 4 = 1020 bytes leaves room for the four characters of the extension, so
    // the strcat below stays inside the buffer.
    if (!CsResource::CsResources::BuildFilePath(utf8.c_str(), path, sizeof path - 4, false, true))
        return;
    std::strcat(path, ".VP6");
    Game().GetMoviePlayer()->Play(path, loop);
}

void CSPS3Interface::StopMovie()
{
    Game().GetMoviePlayer()->Stop();
}

void CSPS3Interface::SetMovieVolume(float volume)
{
    Game().GetMoviePlayer()->SetVolume(volume);
}

void CSPS3Interface::RenderMovie()
{
    Game().GetMoviePlayer()->Render();
}

int CSPS3Interface::GetMoviePlayerMediaState()
{
    return Game().GetMoviePlayer()->GetMediaState();
}

void CSPS3Interface::SetWebCamAlphaMaskFromFile(const vystl::string& name)
{
    char path[K_MOVIE_PATH_SIZE] = {};
    CsResource::CsResources::BuildFilePath(name.c_str(), path, sizeof path, false, true);
}

} // namespace CSInterface
