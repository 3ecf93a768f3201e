#pragma once
// Everything saved for one player: settings, flags, level and vehicle records, challenge state.
//
// Stream, in this order: the lists "maLevels", "maVehicles" and "maChallengeHistories" (each a
// keyed count, then one embedded block per element), the four pending challenge requests as
// embedded blocks with no key (send, complete, abort, cancel), then "mName",
// "msLastUsedVehicleName", the three volumes, the eight tutorial and progress flags,
// "mbUsesSubtitles", the indexed flags and counters (one field per element, the key's "{0}"
// replaced by the element's index in decimal: "mabHasPlayedIntroVoiceOver_{0}",
// "maiPromptVoiceOverTriggers_{0}", "mabHasSeenFerrobyTutorial_{0}", "mabHasGotAchievement_{0}",
// "mabTutorialPopUpsShowed_{0}"), "QuorvexId", "msVyLoginUserName", "mbSeenRateAppMessage" and
// "mbSeenConnectToFerrobyMessage". A read fails on any byte left after the last field.
//
// A save is loaded whole only when it fits the size Profile::getMaximumSerialisedSize gives, so
// the writer keeps within the bounds that size is computed from: the name's first
// KI_MAX_NAME_LENGTH code units, the login name's first KI_MAX_LOGIN_NAME_LENGTH, and the last
// KI_MAX_CHALLENGE_HISTORIES history rows (rows are appended, so the oldest go). A cut never
// splits a surrogate pair. The record in memory keeps what it holds.

#include <array>
#include <cstdint>
#include <string>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibProfile/ChallengeRecords.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"

namespace ZarvoLib {

// The part of a player's record the profile's entries see: the name and the picture bytes
// (not saved; empty in a record read from a save).
class BasePlayerXMLData {
public:
    vystl::wstring mName;
    vystl::vector<std::uint8_t> maPictureBuffer;
};

class PlayerXMLData : public BasePlayerXMLData {
public:
    static constexpr int KI_NUM_INTRO_VOICE_OVERS = 6;
    static constexpr int KI_NUM_FERROBY_TUTORIALS = 4;
    static constexpr int KI_NUM_PROMPT_VOICE_OVERS = 11;
    static constexpr int KI_NUM_ACHIEVEMENTS = 20;
    static constexpr int KI_NUM_TUTORIAL_POP_UPS = 4;
    // Bounds the writer keeps to (see above), in UTF-16 code units and rows.
    static constexpr std::size_t KI_MAX_NAME_LENGTH = 16;
    static constexpr std::size_t KI_MAX_LOGIN_NAME_LENGTH = 64;
    static constexpr std::size_t KI_MAX_CHALLENGE_HISTORIES = 100;

    // Volumes 1.0, subtitles as the language manager's current setting, everything else 0,
    // false or empty.
    PlayerXMLData();
    explicit PlayerXMLData(const vystl::wstring& name);

    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    // Sets *out to null, then, when the whole record was read, to a new record the caller owns.
    // On failure says why in reason, when not null.
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerXMLData** out,
                                 std::string* reason = nullptr);

    vystl::vector<PlayerLevelData> maLevels;
    vystl::vector<PlayerVehicleData> maVehicles;
    // One row per rival, oldest first.
    vystl::vector<ChallengeHistoryData> maChallengeHistories;
    SendChallengeData mSendChallengeData;
    CompleteChallengeData mCompleteChallengeData;
    AbortChallengeData mAbortChallengeData;
    CancelChallengeData mCancelChallengeData;
    float mfMusicVolume = 1.0f;
    float mfVoVolume = 1.0f;
    float mfEffectsVolume = 1.0f;
    bool mbHasPlayerSeenIntroTutorial = false;
    bool mbHasPlayerSeenVovaRaTutorial = false;
    bool mbHasPlayerSeenZeruReziTutorial = false;
    bool mbHasPlayerSeenZidiZudiTutorial = false;
    bool mbHasPlayerSeenBasicTutorial = false;
    bool mbHasPlayerEnteredChallengeScreen = false;
    bool mbHasPlayerSeenFinalCredits = false;
    bool mbHasPlayerFinishedFinalZeruRezi = false;
    bool mbUsesSubtitles = false;
    // The online account's login user name.
    vystl::wstring msVyLoginUserName;
    vystl::wstring msLastUsedVehicleName;
    std::array<bool, KI_NUM_INTRO_VOICE_OVERS> mabHasPlayedIntroVoiceOver{};
    std::array<bool, KI_NUM_FERROBY_TUTORIALS> mabHasSeenFerrobyTutorial{};
    // Trigger counts per in-game voice prompt kind.
    std::array<std::int32_t, KI_NUM_PROMPT_VOICE_OVERS> maiPromptVoiceOverTriggers{};
    std::array<bool, KI_NUM_ACHIEVEMENTS> mabHasGotAchievement{};
    // Per tutorial pop-up type.
    std::array<bool, KI_NUM_TUTORIAL_POP_UPS> mabTutorialPopUpsShowed{};
    // The online account's id.
    std::int64_t QuorvexId = 0;
    bool mbSeenRateAppMessage = false;
    bool mbSeenConnectToFerrobyMessage = false;
};

} // namespace ZarvoLib
