/*
 * Saves and restores a whole player profile: the level and vehicle records, the challenge data,
 * the settings and the flags for what the player has already seen or done. One field list,
 * kProfileFields, drives both writing and reading. A profile is read into a local record first and
 * reaches the caller as a heap object only when the read succeeds.
 */
#include "ZarvoLibProfile/PlayerXMLData.h"

#include <cassert>

#include "RecordStream.h"
#include "Z4Language/LanguageManager.h"

namespace ZarvoLib {

namespace {

// Both directions run through this list from top to bottom, so its order is part of the saved
// layout. A new member that is not listed here is not saved and comes back with its default value.
const auto kProfileFields = [](auto& record, auto& visit) {
    visit.List(u"maLevels", record.maLevels);
    visit.List(u"maVehicles", record.maVehicles);
    // The histories, the profile name and the login name each carry a limit here, so changing one
    // of those constants also affects how saved profiles are handled.
    visit.List(u"maChallengeHistories", record.maChallengeHistories,
               PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES);
    // These four are passed without a field name, unlike their neighbours, so take care to keep
    // their order.
    visit.Block(record.mSendChallengeData);
    visit.Block(record.mCompleteChallengeData);
    visit.Block(record.mAbortChallengeData);
    visit.Block(record.mCancelChallengeData);
    visit.Field(u"mName", record.mName, PlayerXMLData::KI_MAX_NAME_LENGTH);
    visit.Field(u"msLastUsedVehicleName", record.msLastUsedVehicleName);
    visit.Field(u"mfMusicVolume", record.mfMusicVolume);
    visit.Field(u"mfVoVolume", record.mfVoVolume);
    visit.Field(u"mfEffectsVolume", record.mfEffectsVolume);
    visit.Field(u"mbHasPlayerSeenIntroTutorial", record.mbHasPlayerSeenIntroTutorial);
    visit.Field(u"mbHasPlayerSeenVovaRaTutorial", record.mbHasPlayerSeenVovaRaTutorial);
    visit.Field(u"mbHasPlayerSeenZeruReziTutorial", record.mbHasPlayerSeenZeruReziTutorial);
    visit.Field(u"mbHasPlayerSeenZidiZudiTutorial", record.mbHasPlayerSeenZidiZudiTutorial);
    visit.Field(u"mbHasPlayerSeenBasicTutorial", record.mbHasPlayerSeenBasicTutorial);
    visit.Field(u"mbHasPlayerEnteredChallengeScreen", record.mbHasPlayerEnteredChallengeScreen);
    visit.Field(u"mbHasPlayerSeenFinalCredits", record.mbHasPlayerSeenFinalCredits);
    visit.Field(u"mbHasPlayerFinishedFinalZeruRezi", record.mbHasPlayerFinishedFinalZeruRezi);
    visit.Field(u"mbUsesSubtitles", record.mbUsesSubtitles);
    visit.Indexed(u"mabHasPlayedIntroVoiceOver_{0}", record.mabHasPlayedIntroVoiceOver);
    visit.Indexed(u"maiPromptVoiceOverTriggers_{0}", record.maiPromptVoiceOverTriggers);
    visit.Indexed(u"mabHasSeenFerrobyTutorial_{0}", record.mabHasSeenFerrobyTutorial);
    visit.Indexed(u"mabHasGotAchievement_{0}", record.mabHasGotAchievement);
    visit.Indexed(u"mabTutorialPopUpsShowed_{0}", record.mabTutorialPopUpsShowed);
    visit.Field(u"QuorvexId", record.QuorvexId);
    visit.Field(u"msVyLoginUserName", record.msVyLoginUserName, PlayerXMLData::KI_MAX_LOGIN_NAME_LENGTH);
    visit.Field(u"mbSeenRateAppMessage", record.mbSeenRateAppMessage);
    visit.Field(u"mbSeenConnectToFerrobyMessage", record.mbSeenConnectToFerrobyMessage);
};

} // namespace

// Subtitles start from the language manager's current setting; reading a saved profile then
// replaces that with the stored choice.
PlayerXMLData::PlayerXMLData() : mbUsesSubtitles(LanguageManager::getShowSubtitles()) { }

// Delegates to the default constructor so that a named player gets the same starting subtitle
// setting.
PlayerXMLData::PlayerXMLData(const vystl::wstring& name) : PlayerXMLData()
{
    mName = name;
}

std::uint8_t* PlayerXMLData::GetBytes(int& size) const
{
    return RecordStream::Write(*this, size);
}

void PlayerXMLData::WriteFields(SerialisationHelper& out) const
{
    RecordStream::WriteFields(*this, out, kProfileFields);
}

bool PlayerXMLData::TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerXMLData** out,
                                     std::string* reason)
{
    // The caller must always pass a place for the result, since the assert is gone in builds with
    // NDEBUG. That place is set to null before reading, so after a failure it holds null and not
    // an old pointer.
    assert(out != nullptr);
    *out = nullptr;
    PlayerXMLData record;
    if (!RecordStream::Read(bytes, size, record, reason, RecordStream::ETrailingBytes::Refused,
                            kProfileFields))
        return false;
    *out = new PlayerXMLData(std::move(record));
    // On success the caller owns the new object and has to delete it; PlayerListXMLData does so
    // through a unique_ptr.
    return true;
}

} // namespace ZarvoLib
