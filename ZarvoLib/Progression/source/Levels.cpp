/*
 * Holds the static registry of levels, locations and intersections and answers lookups on it by
 * name, by complete id and by stars won. Each Add function for a mode goes through Register, which
 * stamps the level and enters the same pointer in the mode's list and in the name map. Those
 * containers only point at levels; maOwnedLevels owns the catalogue's. Name lookups build on
 * FindLevel, id lookups on GetLevelFromGameModeCompleteId, and both report a miss as null.
 */
#include "ZarvoLibProgression/Levels.h"

#include <algorithm>
#include <utility>

namespace ZarvoLib {

const vystl::wstring Levels::K_CLASSIC_STRING = u"classic";
const vystl::wstring Levels::K_ENDLESS_STRING = u"endless";
const vystl::wstring Levels::K_ARCADE_STRING = u"arcade";
const vystl::wstring Levels::K_TUTORIAL_STRING = u"tutorial";

vystl::map<vystl::wstring, Level*> Levels::maAllLevels;
vystl::vector<Level*> Levels::maClassicLevels;
vystl::vector<Level*> Levels::maEndlessLevels;
vystl::vector<Level*> Levels::maArcadeLevels;
vystl::vector<vystl::wstring> Levels::maStartsUnlocked;
vystl::vector<Location> Levels::maLocations;
vystl::vector<Intersection> Levels::maIntersections;
// Defined last, so that at exit the levels go before the lists that point at them.
vystl::vector<std::unique_ptr<Level>> Levels::maOwnedLevels;

namespace {

Levels::StagePreparation gpPrepareStage = nullptr;

std::int32_t CompleteId(const Level& level)
{
    // Levels can be told apart by this sum only while no two of them reach the same one; the id
    // lookup returns the first match in map order.
    return level.getGameModeTypeID() + level.getGameModeLevelID();
}

bool Holds(const vystl::vector<Level*>& levels, const Level* level)
{
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void Register(vystl::vector<Level*>& modeLevels, vystl::wstring name, vystl::wstring displayName,
              std::int32_t intersectionNumber, Level* level)
{
    // The name is copied here because the last statement moves it into the map as the key.
    level->mName = name;
    level->miIntersectionNumber = intersectionNumber;
    level->mDisplayName = std::move(displayName);
    modeLevels.push_back(level);
    Levels::maAllLevels.emplace(std::move(name), level);
}

} // namespace

bool Levels::ChallengeLevel(std::int32_t completeId, Level*& level, vystl::wstring& displayName)
{
    // On a miss the caller's level is set to null and displayName keeps its old text.
    level = GetLevelFromGameModeCompleteId(completeId);
    if (level == nullptr)
        return false;
    displayName = level->getDisplayName();
    return true;
}

Levels::StagePreparation Levels::SetStagePreparation(StagePreparation prepare)
{
    // Returning the replaced function lets a caller put it back later.
    const StagePreparation replaced = gpPrepareStage;
    gpPrepareStage = prepare;
    return replaced;
}

void Levels::Prepare()
{
    if (gpPrepareStage == nullptr)
        return;
    for (const auto& [name, level] : maAllLevels) {
        // Each stage pointer is dereferenced, so a level in the map must not hold a null one.
        for (const Level::StagePointer& stage : level->maStages)
            gpPrepareStage(*stage);
    }
}

void Levels::AddClassicLevel(vystl::wstring name, vystl::wstring displayName, std::int32_t intersectionNumber,
                             Level* level)
{
    Register(maClassicLevels, std::move(name), std::move(displayName), intersectionNumber, level);
}

void Levels::AddEndlessLevel(vystl::wstring name, vystl::wstring displayName, std::int32_t intersectionNumber,
                             Level* level)
{
    Register(maEndlessLevels, std::move(name), std::move(displayName), intersectionNumber, level);
}

void Levels::AddArcadeLevel(vystl::wstring name, vystl::wstring displayName, std::int32_t intersectionNumber,
                            Level* level)
{
    Register(maArcadeLevels, std::move(name), std::move(displayName), intersectionNumber, level);
}

Level* Levels::FindLevel(const vystl::wstring& name)
{
    const auto found = maAllLevels.find(name);
    return found == maAllLevels.end() ? nullptr : found->second;
}

bool Levels::GetFactoryState(const vystl::wstring& name)
{
    // A name that belongs to no level simply reads as locked.
    return std::find(maStartsUnlocked.begin(), maStartsUnlocked.end(), name) != maStartsUnlocked.end();
}

std::int32_t Levels::LevelGameMode(const vystl::wstring& name)
{
    const Level* level = FindLevel(name);
    if (!level)
        return -1;
    // The mode comes from the list that holds the level, not from its type id: 0 classic, 1
    // arcade, 2 endless. An unknown name, or a level in none of the lists, gives -1.
    if (Holds(maArcadeLevels, level))
        return 1;
    if (Holds(maClassicLevels, level))
        return 0;
    if (Holds(maEndlessLevels, level))
        return 2;
    return -1;
}

bool Levels::EventIdExists(std::int32_t completeId)
{
    return GetLevelFromGameModeCompleteId(completeId) != nullptr;
}

std::int32_t Levels::GetGameModeTypeID(const vystl::wstring& name)
{
    const Level* level = FindLevel(name);
    // An unknown name gives 0 here and in the two lookups below, not the -1 of LevelGameMode.
    return level ? level->getGameModeTypeID() : 0;
}

std::int32_t Levels::GetGameModeLevelID(const vystl::wstring& name)
{
    const Level* level = FindLevel(name);
    return level ? level->getGameModeLevelID() : 0;
}

std::int32_t Levels::GetGameModeCompleteId(const vystl::wstring& name)
{
    const Level* level = FindLevel(name);
    return level ? CompleteId(*level) : 0;
}

Level* Levels::GetLevelFromGameModeCompleteId(std::int32_t completeId)
{
    // The map is keyed by name, so finding an id means walking the levels.
    for (const auto& [name, level] : maAllLevels) {
        if (CompleteId(*level) == completeId)
            return level;
    }
    return nullptr;
}

vystl::wstring Levels::GetInternalLevelName(std::int32_t completeId)
{
    const Level* level = GetLevelFromGameModeCompleteId(completeId);
    return level ? level->mName : vystl::wstring();
}

vystl::wstring Levels::GetGetCompleteLevelName(const Level* level)
{
    if (!level)
        return vystl::wstring();
    const std::int32_t found = FindIntersectionIndex(level->mName);
    // A level that no intersection lists falls back to the first intersection. The bounds test
    // below covers an empty table, where an arcade level is called just " ZERU REZI".
    const auto index = static_cast<size_t>(found < 0 ? 0 : found);
    vystl::wstring name =
        index < maIntersections.size() ? maIntersections[index].GetIntersectionName() : vystl::wstring();
    switch (level->getGameModeTypeID()) {
    case Level::KI_ARCADE_TYPE_ID:
        name += u" ZERU REZI";
        break;
    case Level::KI_ENDLESS_TYPE_ID:
        name += u" ZIDI ZUDI";
        break;
    case Level::KI_CLASSIC_TYPE_ID:
        name += u" VOVA RA";
        break;
    default:
        break;
    }
    return name;
}

vystl::wstring Levels::GetCompleteLevelNameFromLevel(const Level* level)
{
    return GetGetCompleteLevelName(level);
}

std::int32_t Levels::FindIntersectionIndex(const vystl::wstring& levelName)
{
    for (size_t i = 0; i < maIntersections.size(); ++i) {
        const vystl::vector<vystl::wstring>& names = maIntersections[i].maLevelNames;
        // The first intersection that lists the name wins.
        if (std::find(names.begin(), names.end(), levelName) != names.end())
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Levels::IndexOfIntersection(const Intersection* intersection)
{
    for (size_t i = 0; i < maIntersections.size(); ++i) {
        // Compares addresses, not contents: a copy of an intersection gives -1, and so can a
        // pointer taken before AddIntersection made the vector move its elements.
        if (&maIntersections[i] == intersection)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t Levels::GetFirstBlockingLocation(std::int32_t starsWon)
{
    for (size_t i = 0; i < maLocations.size(); ++i) {
        // With the catalogue's thresholds 0, 15, 30, 45, 60 and 75, a total of 20 passes the first
        // two and returns index 2. A total equal to the threshold is enough, so 75 stars give -1,
        // nothing blocked.
        if (maLocations[i].miStarsRequired > starsWon)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void Levels::AddLocation(vystl::wstring name, const vystl::vector<vystl::wstring>& levelNames,
                         std::int32_t starsRequired, AudioDictionary::Range firstSelectedVoiceOver,
                         AudioDictionary::Range selectedVoiceOvers, AudioDictionary::EAudio ambience)
{
    maLocations.emplace_back(std::move(name), levelNames, starsRequired, firstSelectedVoiceOver,
                             selectedVoiceOvers, ambience);
}

void Levels::AddIntersection(vystl::wstring name, std::int32_t locationIndex, std::int32_t intersectionNumber,
                             const vystl::vector<vystl::wstring>& levelNames)
{
    maIntersections.emplace_back(std::move(name), locationIndex, intersectionNumber, levelNames);
}

void Levels::Clear()
{
    // The containers that point at levels are emptied before maOwnedLevels destroys the levels.
    // With that list empty, Setup can fill the catalogue again; the stage preparation function
    // stays set.
    maAllLevels.clear();
    maClassicLevels.clear();
    maEndlessLevels.clear();
    maArcadeLevels.clear();
    maStartsUnlocked.clear();
    maLocations.clear();
    maIntersections.clear();
    maOwnedLevels.clear();
}

} // namespace ZarvoLib
