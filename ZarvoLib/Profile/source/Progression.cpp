/*
 * Keeps what is being played (mode, level name, stage index, intersection and session) and answers
 * questions about levels, events and stars from it. The current level is held by name and looked
 * up in the Levels catalogue at each call, unless an override is set, so Construct has to fill the
 * catalogue first. An event id from the online services goes through SnapToEvent, which replaces
 * the whole choice at once and moves on to the vehicle screen. Stars are read from the current
 * profile's level records and summed by intersection, by location and in total, and that total
 * decides which toll booths still block.
 */
#include "ZarvoLibProfile/Progression.h"

#include <charconv>
#include <string>

#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "PlayerRanks.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/PlayerColourList.h"
#include "ZarvoLibWorld/IPlayerSession.h"

namespace ZarvoLib {

Progression::Counters Progression::mCounters;
// Filled by Construct; while it is empty, GetVehicleStarThreshold answers 0 for every vehicle.
vystl::vector<VehicleUnlock> Progression::maVehicleUnlockThresholds;

namespace {

using Microsoft::Xna::Framework::Graphics::Color;

// Gives the catalogue's own element, not a copy, or null for an index outside it. The callers
// below rely on that null instead of checking the range themselves.
Intersection* IntersectionAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= Levels::maIntersections.size())
        return nullptr;
    return &Levels::maIntersections[static_cast<size_t>(index)];
}

vystl::wstring Decimal(int value)
{
    const std::string digits = std::to_string(value);
    // The digits and the minus sign are plain ASCII, so widening each char gives the right code
    // unit.
    return vystl::wstring(digits.begin(), digits.end());
}

// Writes the level's name over name: the mode's prefix (none for another mode), then the level's
// number in decimal. The text is built in place, so a kept name makes no heap call.
const vystl::wstring& WriteLevelName(vystl::wstring& name, Progression::EGameMode mode, int locationIndex,
                                     int intersectionNumber)
{
    name.clear();
    if (mode == Progression::E_GAME_MODE_CLASSIC)
        name = Levels::K_CLASSIC_STRING;
    else if (mode == Progression::E_GAME_MODE_ARCADE)
        name = Levels::K_ARCADE_STRING;
    else if (mode == Progression::E_GAME_MODE_ENDLESS)
        name = Levels::K_ENDLESS_STRING;
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char digits[16];
    // Each location owns three consecutive numbers: location 0 has 1 to 3, location 1 has 4 to 6,
    // and location 2 with intersection number 1 gives 2 * 3 + 1 = 7.
    const char* end =
        std::to_chars(digits, digits + sizeof digits, locationIndex * 3 + intersectionNumber).ptr;
    // to_chars writes no terminator, so the end it returned bounds the loop.
    for (const char* digit = digits; digit != end; ++digit)
        name.push_back(static_cast<char16_t>(*digit));
    return name;
}

// The level names the star counts write (the aftermath counts every location's stars in play),
// one kept from call to call and made as the program starts with room for any level's name: a
// static made at the first count would take its room in play.
vystl::wstring gProgressionStarCountName = [] {
    vystl::wstring room;
    room.reserve(32);
    return room;
}();

// The stars of the level held by the current profile player; 0 for a level without a record.
std::int32_t StarsOf(const vystl::wstring& levelName)
{
    return Profile::GetCurrentProfilePlayerLevelData(levelName) ? Profile::AmountOfStarsWon(levelName) : 0;
}

// The player's side of the world asks the current session.
class SessionAnswers final : public IPlayerSession {
public:
    bool getIsInParty() const override { return Progression::getCurrentSession()->getIsInParty(); }
    const vystl::wstring* GetCurrentPartyTeamVehicle() const override
    {
        Session* session = Progression::getCurrentSession();
        // Outside a party, or in one without a current team, the answer is null. Otherwise the
        // pointer leads into the team's own record and is good only as long as that record is.
        const SessionPlayer* team = session->getIsInParty() ? session->GetCurrentPartyTeam() : nullptr;
        return team != nullptr ? &team->mVehicle : nullptr;
    }
    vystl::wstring GetCurrentPlayerVehicle() const override
    {
        return Progression::getCurrentSession()->GetCurrentPlayerVehicle();
    }
    int getPartyCrashbreakGesture() const override
    {
        return Progression::getCurrentSession()->getPartyCrashbreakGesture();
    }
};

// Has no fields and asks Progression for the session at each call, so nothing here goes stale when
// Prepare or Reset puts a new session in place.
const SessionAnswers gCurrentSessionAnswers;

} // namespace

const IPlayerSession& Progression::CurrentSessionAnswers()
{
    return gCurrentSessionAnswers;
}

vystl::wstring Progression::GetCurrentPlayerColour(const vystl::wstring& vehicleClass)
{
    const SessionPlayer* player = getCurrentSession()->GetCurrentPlayer();
    return player ? player->GetColourName(vehicleClass) : PlayerColourList::K_DEFAULT_COLOUR;
}

void Progression::Construct()
{
    ++mCounters.miConstruct;
    PlayerRanks::Construct();
    Levels::Setup();
    using namespace VehicleRows;
    // Stars required and the vehicle they unlock. The assignment replaces the whole table, so a
    // second Construct adds no duplicates.
    maVehicleUnlockThresholds = {{10, KS_LIGHT_PLAYER_RED},    {25, KS_HEAVY_PLAYER_RED},
                                 {40, KS_LIGHTER_PLAYER_RED},  {55, KS_HEAVIER_PLAYER_RED},
                                 {70, KS_LIGHTEST_PLAYER_RED}, {90, KS_HEAVIEST_PLAYER_RED}};
}

// Starts a fresh session but leaves the chosen mode, level and intersection as they are; Reset
// clears those too.
void Progression::Prepare()
{
    ++mCounters.miPrepare;
    mCurrentSession = Session();
    mbIsUsingNaturalInput = false;
}

// Drops the whole choice, the overrides included, while the catalogue and the unlock table stay.
// The recommendation and the challenge are only let go of here, not deleted.
void Progression::Reset()
{
    meCurrentGameMode = E_GAME_MODE_NONE;
    // Index -1 is no stage: getCurrentStage answers null for it unless a stage override is set,
    // and getNextStageIndex gives 0.
    miCurrentStageIndex = -1;
    meGameModeType = E_GAME_MODE_TYPE_NONE;
    mCurrentSession = Session();
    mbIsUsingNaturalInput = false;
    mRecommendation = nullptr;
    mChallenge = nullptr;
    mCurrentIntersection = nullptr;
    mCurrentLevelName.clear();
    mpLevelOverride = nullptr;
    mpStageOverride = nullptr;
}

void Progression::SetCurrentLevel(const vystl::wstring& name)
{
    mCurrentLevelName = name;
    miCurrentStageIndex = 0;
    // Takes no argument and works on the current level, so the name has to be stored before this
    // call. SnapToEvent keeps the same order.
    StarAwardManager::SetStarsForCurrentLevel();
}

void Progression::RestartLevel()
{
    ++mCounters.miRestartLevel;
    miCurrentStageIndex = 0;
}

Level* Progression::getLevel(const vystl::wstring& name)
{
    // find is used because operator[] would add an empty entry to the catalogue for an unknown
    // name.
    const auto found = Levels::maAllLevels.find(name);
    return found == Levels::maAllLevels.end() ? nullptr : found->second;
}

Level* Progression::getCurrentLevel()
{
    if (mpLevelOverride)
        return mpLevelOverride;
    return getLevel(mCurrentLevelName);
}

Stage* Progression::getCurrentStage()
{
    // The stage override wins over everything, even when no level is current. A level override
    // still goes through the range check below, against its own number of stages.
    if (mpStageOverride)
        return mpStageOverride;
    const Level* level = getCurrentLevel();
    if (!level || miCurrentStageIndex < 0 || miCurrentStageIndex >= level->getNumStages())
        return nullptr;
    return level->maStages[static_cast<size_t>(miCurrentStageIndex)].get();
}

bool Progression::getIsLastStage()
{
    // An endless level has no last stage, however many the catalogue lists for it;
    // getNextStageIndex wraps round to 0 instead.
    if (meCurrentGameMode == E_GAME_MODE_ENDLESS)
        return false;
    const Level* level = getCurrentLevel();
    return level && miCurrentStageIndex + 1 == level->getNumStages();
}

int Progression::getNextStageIndex()
{
    const Level* level = getCurrentLevel();
    // Only computes the index and does not move to it. With 3 stages, index 1 gives 2 and index 2
    // wraps to 0; without a level the answer is 0.
    return level && miCurrentStageIndex + 1 < level->getNumStages() ? miCurrentStageIndex + 1 : 0;
}

void Progression::SetCurrentIntersection(int index)
{
    // An index outside the catalogue leaves the current intersection as it was.
    if (Intersection* intersection = IntersectionAt(index))
        mCurrentIntersection = intersection;
}

int Progression::getCurrentIntersectionIndex()
{
    // The position in the catalogue, not a search by display name: display names are localised.
    return Levels::IndexOfIntersection(mCurrentIntersection);
}

Location* Progression::getCurrentLocation()
{
    if (!mCurrentIntersection)
        return nullptr;
    const int index = mCurrentIntersection->miLocationIndex;
    if (index < 0 || static_cast<size_t>(index) >= Levels::maLocations.size())
        return nullptr;
    return &Levels::maLocations[static_cast<size_t>(index)];
}

int Progression::getCurrentLocationIndex()
{
    const Location* location = getCurrentLocation();
    if (!location)
        return 0;
    // Matches by name and takes the first hit. The answer 0 means the first location but is also
    // given when there is no current location.
    for (size_t i = 0; i < Levels::maLocations.size(); ++i)
        if (Levels::maLocations[i].mName == location->mName)
            return static_cast<int>(i);
    return 0;
}

int Progression::GetIntersectionIndexFromLevel(const vystl::wstring& name)
{
    const int index = Levels::FindIntersectionIndex(name);
    // A level that belongs to no intersection is counted under the first one, so callers always
    // get an index of 0 or more.
    return index < 0 ? 0 : index;
}

namespace {
// What an index outside the catalogue has: made with the program, not at the first such call.
const vystl::vector<vystl::wstring> gProgressionNoLevels;
} // namespace

const vystl::vector<vystl::wstring>& Progression::GetLevelsFromIntersection(int index)
{
    const Intersection* intersection = IntersectionAt(index);
    return intersection ? intersection->maLevelNames : gProgressionNoLevels;
}

int Progression::GetVehicleStarThreshold(const vystl::wstring& name)
{
    for (const VehicleUnlock& unlock : maVehicleUnlockThresholds)
        if (unlock.mVehicleName == name)
            return unlock.miStarsRequired;
    // A vehicle that is not in the table needs no stars.
    return 0;
}

Progression::EGameMode Progression::GetEventType(int eventId)
{
    const Level* level = Levels::GetLevelFromGameModeCompleteId(eventId);
    if (!level)
        return E_GAME_MODE_NONE;
    return static_cast<EGameMode>(Levels::LevelGameMode(level->getName()));
}

Color Progression::GetEventColour(int eventId)
{
    switch (GetEventType(eventId)) {
    case E_GAME_MODE_CLASSIC:
        return Color::getEventVovaRa();
    case E_GAME_MODE_ARCADE:
        return Color::getEventRoadBlock();
    case E_GAME_MODE_ENDLESS:
        return Color::getEventZidiZudi();
    // Also reached for an id that names no level, since GetEventType answers E_GAME_MODE_NONE for
    // it.
    default:
        return Color::getHotPink();
    }
}

bool Progression::SnapToEvent(EGameModeType type, int eventId)
{
    // Ids come from the online services: one that names no level changes nothing.
    const Level* level = Levels::GetLevelFromGameModeCompleteId(eventId);
    if (!level)
        return false;
    // From here on the id is known to name a level, and every part of the current choice is
    // overwritten. The name is stored before the stars are set, because those are set for the
    // current level.
    const vystl::wstring name = level->getName();
    mCurrentIntersection = IntersectionAt(GetIntersectionIndexFromLevel(name));
    meCurrentGameMode = static_cast<EGameMode>(Levels::LevelGameMode(name));
    mCurrentLevelName = name;
    miCurrentStageIndex = 0;
    StarAwardManager::SetStarsForCurrentLevel();
    meGameModeType = type;
    mCurrentSession.StartRound();
    MainScreenFlow::Get().SnapToScreen(ScreenStates::E_SCREEN_VEHICLE_SELECT);
    return true;
}

bool Progression::SnapToChallengeEvent()
{
    if (!mChallenge)
        return false;
    return SnapToEvent(E_GAME_MODE_TYPE_CHALLENGE, mChallenge->getEventID());
}

bool Progression::SnapToRecommendationEvent(Network::Recommendation* recommendation)
{
    // Stored before the null check, so passing null clears the recommendation held before. It also
    // stays stored when SnapToEvent refuses its event id.
    mRecommendation = recommendation;
    if (!recommendation)
        return false;
    return SnapToEvent(E_GAME_MODE_TYPE_RECOMMENDATION, recommendation->getEventID());
}

vystl::wstring Progression::GetJunctionSignForEventName(const vystl::wstring& name)
{
    // A level of the intersection at index 4 gives "intersection_sign4".
    return u"intersection_sign" + Decimal(GetIntersectionIndexFromLevel(name));
}

vystl::wstring Progression::GetJunctionSignForEventID(int eventId)
{
    // The id is checked first so that a name is only asked for an event that exists; any other id
    // gives an empty text.
    if (!Levels::EventIdExists(eventId))
        return vystl::wstring();
    return GetJunctionSignForEventName(Levels::GetInternalLevelName(eventId));
}

vystl::wstring Progression::GetLevelName(EGameMode mode, int locationIndex, int intersectionNumber)
{
    vystl::wstring name;
    WriteLevelName(name, mode, locationIndex, intersectionNumber);
    return name;
}

// One level with a record in any state but locked opens the intersection. A level without a record
// counts as locked, and so does an index outside the catalogue.
bool Progression::IsIntersectionLocked(int intersectionIndex)
{
    const Intersection* intersection = IntersectionAt(intersectionIndex);
    if (!intersection)
        return true;
    for (const vystl::wstring& name : intersection->maLevelNames) {
        const PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(name);
        if (record && record->meLevelState != PlayerLevelData::E_LEVEL_STATE_LOCKED)
            return false;
    }
    return true;
}

std::int32_t Progression::GetIntersectionStarsWon(int intersectionIndex)
{
    std::int32_t stars = 0;
    for (const vystl::wstring& name : GetLevelsFromIntersection(intersectionIndex))
        stars += StarsOf(name);
    return stars;
}

// Builds the names instead of reading them from the intersections: three modes with numbers 1 to 3
// make nine levels, so location 1 counts levels 4, 5 and 6 of each mode. All of them are written
// into one shared string, so two threads must not count at the same time.
std::int32_t Progression::GetLocationStarsWon(int locationIndex)
{
    std::int32_t stars = 0;
    for (EGameMode mode : {E_GAME_MODE_CLASSIC, E_GAME_MODE_ARCADE, E_GAME_MODE_ENDLESS})
        for (int number = 1; number <= 3; ++number)
            stars += StarsOf(WriteLevelName(gProgressionStarCountName, mode, locationIndex, number));
    return stars;
}

std::int32_t Progression::GetTotalStarsWon()
{
    std::int32_t total = 0;
    for (size_t i = 0; i < Levels::maLocations.size(); ++i)
        total += GetLocationStarsWon(static_cast<int>(i));
    return total;
}

bool Progression::IsIntersectionBlockedByTollBooth(int intersectionIndex)
{
    const Intersection* intersection = IntersectionAt(intersectionIndex);
    if (!intersection || intersection->miLocationIndex < 0 ||
        static_cast<size_t>(intersection->miLocationIndex) >= Levels::maLocations.size())
        return false;
    // Reaching the required number is enough: where 20 stars are required, 19 block and 20 do not.
    // An intersection without a valid location was answered above as not blocked.
    return GetTotalStarsWon() <
           Levels::maLocations[static_cast<size_t>(intersection->miLocationIndex)].miStarsRequired;
}

bool Progression::IsTollBoothBlocking(int& locationIndex)
{
    // Written in both cases: when nothing blocks, the caller's index is left negative.
    locationIndex = Levels::GetFirstBlockingLocation(GetTotalStarsWon());
    return locationIndex >= 0;
}

void Progression::AddPlayerToSession(const PlayerID& id)
{
    mCurrentSession.AddPlayer(id, Profile::GetPlayerName(id));
}

} // namespace ZarvoLib
