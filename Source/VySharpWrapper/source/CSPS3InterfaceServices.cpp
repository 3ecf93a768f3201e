// Files, application services, users and controllers, the social platform, achievements, the
// on-screen keyboard and snapshots.
#include <climits>

#include "CSGame/CSGame.h"
#include "CSInterface/CSPS3Interface.h"
#include "HgxSystem/SystemTimer.h"
#include "LogOnce.h"
#include "Platform/MemoryStatistics.h"

namespace CSInterface {

namespace {

// The input manager's players; any other index has no pad.
bool IsPlayer(int player)
{
    return player >= 0 && player < CSInputManager::CSInputManager::KI_NUM_PLAYERS;
}

// The product is formed in 64 bits before the division, so page sizes below 1024 are not rounded
// away: 1000 pages of 16384 bytes give 16000. Results too large for an int stop at INT_MAX instead
// of wrapping to a negative number.
int Kilobytes(uint64_t pages, uint64_t pageSize)
{
    const uint64_t kilobytes = pages * pageSize / 1024;
    return kilobytes > INT_MAX ? INT_MAX : static_cast<int>(kilobytes);
}

} // namespace

// Plain files are opened by the texture resource system too. The number returned is what
// FReadALine and FCloseA take.
int CSPS3Interface::FOpenAFunction(const vystl::string& path)
{
    return Game().GetTextureResourceSystem()->FOpenAFunction(path.c_str());
}

// A string must not be built from a null pointer, so a null line turns into an empty string. A
// caller therefore cannot tell it from a line that is really empty.
vystl::string CSPS3Interface::FReadALine(int file)
{
    const char* line = Game().GetTextureResourceSystem()->FReadALine(file);
    return line != nullptr ? vystl::string(line) : vystl::string();
}

void CSPS3Interface::FCloseA(int file)
{
    Game().GetTextureResourceSystem()->FCloseA(file);
}

const char* CSPS3Interface::GetDirectoryRoot()
{
    return CsResource::CsResources::macDocRootPath;
}

// Without an iOS interface the vector is left exactly as the caller passed it; it is not emptied.
void CSPS3Interface::GetFilesInDocumentsDirectory(vystl::vector<vystl::wstring>* files)
{
    if (iOSInterface* ios = Game().GetIOSInterface())
        ios->GetFilesInDocumentsDirectory(files);
}

void CSPS3Interface::DeleteFileInDocumentsDirectory(const vystl::wstring& name)
{
    if (iOSInterface* ios = Game().GetIOSInterface())
        ios->DeleteFileInDocumentsDirectory(name.c_str());
}

// Zero stands both for a full disk and for having no iOS interface to ask.
uint64_t CSPS3Interface::GetFreeDiskSpace()
{
    iOSInterface* ios = Game().GetIOSInterface();
    return ios != nullptr ? ios->GetFreeDiskSpace() : 0;
}

bool CSPS3Interface::WantToBypassIntro()
{
    return Game().GetHardware()->WantToBypassIntro();
}

bool CSPS3Interface::IsInSD()
{
    return Game().GetHardware()->IsSD();
}

int CSPS3Interface::GetRefreshRate()
{
    return Game().GetHardware()->GetRefreshRate();
}

// Region 3 is the one value that answers true; other regions get false.
bool CSPS3Interface::ShowJapaneseRatings()
{
    return Game().GetHardware()->getRegion() == 3;
}

bool CSPS3Interface::IsSignedInToFirstPartyOnline()
{
    return Game().GetPelmarInterface()->IsSignedIn();
}

void CSPS3Interface::ShowSignInUI(bool onlineOnly)
{
    Game().GetPlayerManager()->ShowSignInUI(onlineOnly);
}

bool CSPS3Interface::SystemUIOpen()
{
    return Game().GetPlayerManager()->SystemUIOpen();
}

bool CSPS3Interface::SignInChanged()
{
    return Game().GetPlayerManager()->SignInChanged();
}

bool CSPS3Interface::ProfileSettingsChanged()
{
    return Game().GetPlayerManager()->ProfileSettingsChanged();
}

// The reboot carries the controller of player 0, looked up through the input manager, because the
// hardware object wants a controller index and not a player number.
void CSPS3Interface::RebootForSignInChange()
{
    Game().GetHardware()->SoftReboot(CSHardware::CSHardware::E_GAME_OVER_REASON_NONE,
                                     Game().GetInputManager()->GetControllerIndexForPlayer(0));
}

vystl::wstring CSPS3Interface::GetCurrentUserName()
{
    return vystl::wstring(Game().GetPlayerManager()->mLocalPlayerName.getBuffer());
}

// Keeps the wide name, its ASCII copy and the "set" flag in step. Writing the name fields directly
// would bypass the flag and leave the two texts different.
void CSPS3Interface::SetCurrentUserName(const vystl::wstring& name)
{
    CSPlayer::PlayerManager* players = Game().GetPlayerManager();
    // Append adds to what is there, so the buffer is first cut to length zero; otherwise the new
    // name would follow the old one.
    players->mLocalPlayerName.getBuffer()[0] = u'\0';
    players->mLocalPlayerName.Append(name.c_str(), HgxCore::WideStringFormatOptions());
    players->mLocalPlayerNameAscii.getBuffer()[0] = '\0';
    // The copy is made from the stored name and not from the argument, so it reflects any
    // shortening that Append did to fit the buffer.
    players->mLocalPlayerNameAscii.ConvertWideStringToAscii(players->mLocalPlayerName);
    players->mbLocalPlayerNameSet = true;
}

int64_t CSPS3Interface::GetCurrentQuorvexId()
{
    return Game().GetPlayerManager()->miCurrentQuorvexId;
}

// An index outside the player range is ignored without a report, as in UnbindPlayer, so the input
// manager does not see it.
void CSPS3Interface::BindPlayer(int player)
{
    if (IsPlayer(player))
        Game().GetInputManager()->BindPlayerToAnyAvailableController(player);
}

void CSPS3Interface::UnbindPlayer(int player)
{
    if (IsPlayer(player))
        Game().GetInputManager()->UnbindPlayer(player);
}

// The input manager's swap flag is never set on a touch platform.
bool CSPS3Interface::AreConfirmAndCancelButtonsSwapped()
{
    return false;
}

// The answer is whether the player has a bound pad. The range test comes first and short-circuits,
// so an index such as 7 or -1 is not used for a lookup beyond the player range.
bool CSPS3Interface::ShowAchievements(int player)
{
    return IsPlayer(player) && Game().GetInputManager()->IsPadBound(player);
}

void CSPS3Interface::ShowGamercard(int /*player*/, const vystl::wstring& /*gamer*/) { }

// The fallback is an empty string and not null, so a caller can read it as text even without an
// iOS interface.
const char* CSPS3Interface::GetAppVersion()
{
    iOSInterface* ios = Game().GetIOSInterface();
    return ios != nullptr ? ios->GetAppVersion() : "";
}

void CSPS3Interface::ShowBrowserAtURL(const char* url)
{
    if (iOSInterface* ios = Game().GetIOSInterface())
        ios->ShowBrowserAtURL(url);
}

int CSPS3Interface::GetAppRunCount()
{
    iOSInterface* ios = Game().GetIOSInterface();
    return ios != nullptr ? ios->GetAppRunCount() : 0;
}

// Zero is also the answer when there is no iOS interface, so it does not prove that the message
// was never shown.
int CSPS3Interface::GetMessageDisplayCount(const vystl::string& messageKey)
{
    iOSInterface* ios = Game().GetIOSInterface();
    return ios != nullptr ? ios->GetMessageDisplayCount(messageKey.c_str()) : 0;
}

void CSPS3Interface::ShowAppRatingPage()
{
    if (iOSInterface* ios = Game().GetIOSInterface())
        ios->ShowAppRatingPage();
}

void CSPS3Interface::SetTelemetryEnabled(bool enabled)
{
    if (iOSInterface* ios = Game().GetIOSInterface())
        ios->SetTelemetryEnabled(enabled);
}

// Telemetry counts as off when there is no iOS interface, which matches SetTelemetryEnabled doing
// nothing in that case.
bool CSPS3Interface::IsTelemetryEnabled()
{
    iOSInterface* ios = Game().GetIOSInterface();
    return ios != nullptr && ios->IsTelemetryEnabled();
}

const char* CSPS3Interface::GetURLLanguageCode()
{
    return Game().GetHardware()->GetURLLanguageCode();
}

// Widens the language code one byte at a time and needs a non-null, zero-terminated string. This
// is exact for ASCII codes such as "en-us"; it does not decode multi-byte text.
vystl::wstring CSPS3Interface::GetHardwareLanguage()
{
    const char* language = Game().GetHardware()->GetLanguage();
    vystl::wstring wide;
    // The step through unsigned char matters where char is signed: byte 0xE9 becomes 0x00E9,
    // whereas a direct cast would extend the sign and give 0xFFE9.
    for (const char* c = language; *c != '\0'; ++c)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return wide;
}

// Zero means that the statistics could not be read as well as that nothing is free, so callers
// should not treat it as a precise measurement.
int CSPS3Interface::GetMemoryFree()
{
    Platform::MemoryStatistics statistics;
    if (!Platform::GetMemoryStatistics(&statistics))
        return 0;
    return Kilobytes(statistics.muFreePages, statistics.muPageSize);
}

// Inactive pages count as used here, together with active and wired ones. The page counts are
// added before the conversion, so rounding and the INT_MAX limit apply once, to the sum.
int CSPS3Interface::GetMemoryUsed()
{
    Platform::MemoryStatistics statistics;
    if (!Platform::GetMemoryStatistics(&statistics))
        return 0;
    return Kilobytes(statistics.muActivePages + statistics.muInactivePages + statistics.muWiredPages,
                     statistics.muPageSize);
}

uint64_t CSPS3Interface::GetRealTime()
{
    return HgxSystem::GetSystemTimerBaseTime();
}

uint64_t CSPS3Interface::GetRealTimeFrequency()
{
    return static_cast<uint64_t>(HgxSystem::GetSystemTimerFrequency());
}

void CSPS3Interface::RequestQuitGame(bool quit)
{
    Game().GetHardware()->setQuitRequested(quit);
}

void CSPS3Interface::ShowMoreGames()
{
    Game().GetPelmarInterface()->ShowMoreGames();
}

void CSPS3Interface::ShowPelmarFriends()
{
    Game().GetPelmarInterface()->ShowAddFriendUI();
}

bool CSPS3Interface::IsPelmarServerUnavailable()
{
    return Game().GetPelmarInterface()->IsPelmarServerUnavailable();
}

bool CSPS3Interface::IsPelmarDeroRurinInProgress()
{
    return Game().GetPelmarInterface()->IsDeroRurinInProgress();
}

const char* CSPS3Interface::GetPelmarQuorvexAuthToken()
{
    return Game().GetPelmarInterface()->GetAuthToken();
}

void CSPS3Interface::TriggerPelmarMessage()
{
    Game().GetPelmarInterface()->TriggerPelmarMessage();
}

void CSPS3Interface::ShowPelmarIcon(bool show)
{
    Game().GetPelmarInterface()->ShowPelmarIcon(show);
}

// The key is handed over as a pointer into the caller's string, which is valid only while that
// string lives and stays unchanged. The other calls that pass a key to the Pelmar interface work
// the same way.
void CSPS3Interface::PostPelmarAchievement(const vystl::string& key)
{
    Game().GetPelmarInterface()->PostPelmarAchievement(key.c_str());
}

void CSPS3Interface::PostNewsFeedStory(const vystl::string& key, ParameterMap* parameters)
{
    Game().GetPelmarInterface()->PostNewsFeedStory(key.c_str(), parameters);
}

void CSPS3Interface::ShowPelmarLogoMessage(const vystl::string& key, ParameterMap* parameters)
{
    Game().GetPelmarInterface()->ShowPelmarLogoMessage(key.c_str(), parameters);
}

void CSPS3Interface::ResetFriendsList()
{
    Game().GetPlayerManager()->GetFriendsList().Reset();
}

void CSPS3Interface::SetupAchievements(int count)
{
    Game().GetAchievements()->SetupAchievements(count);
}

void CSPS3Interface::EarnAchievement(int id)
{
    Game().GetAchievements()->EarnAchievement(id);
}

bool CSPS3Interface::HasAchievementBeenEarnt(int id)
{
    return Game().GetAchievements()->HasAchievementBeenEarnt(id);
}

void CSPS3Interface::PrepareAchievements()
{
    Game().GetAchievements()->Prepare(nullptr);
}

// Returns false without reaching the keyboard manager when the player is out of range or has no
// bound pad. Otherwise the manager's own answer is returned. Progress is then polled with
// GetVirtualKeyboardState, and the text is fetched with GetVirtualKeyboardText.
bool CSPS3Interface::ShowVirtualKeyboard(int player, const vystl::wstring& title,
                                         const vystl::wstring& description, bool firstFlag, bool secondFlag,
                                         int maximumCharacters)
{
    CSInputManager::CSInputManager* input = Game().GetInputManager();
    // The order counts: the pad is looked up only once the index is known to be in range.
    if (!IsPlayer(player) || !input->IsPadBound(player))
        return false;
    // The manager works with controller indices, so the player number has to be translated first.
    // The two need not be equal, since BindPlayer takes whichever controller is available.
    return Game().GetVirtualKeyboardManager()->Show(input->GetControllerIndexForPlayer(player), title.c_str(),
                                                    description.c_str(), firstFlag, secondFlag,
                                                    maximumCharacters);
}

void CSPS3Interface::HideVirtualKeyboard()
{
    Game().GetVirtualKeyboardManager()->Hide();
}

int CSPS3Interface::GetVirtualKeyboardState()
{
    return Game().GetVirtualKeyboardManager()->GetStatus();
}

// Returns a copy, so the text stays valid for the caller whatever the manager does with its own
// buffer afterwards.
vystl::wstring CSPS3Interface::GetVirtualKeyboardText()
{
    return vystl::wstring(Game().GetVirtualKeyboardManager()->GetResultText());
}

bool CSPS3Interface::CreateSnapShot(int snapshot)
{
    return Game().GetSnapshotManager()->CreateSnapshot(snapshot);
}

} // namespace CSInterface
