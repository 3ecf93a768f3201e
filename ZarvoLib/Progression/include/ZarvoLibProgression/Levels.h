#pragma once
// The catalogue of the game's 54 levels: every level under its internal name, the levels of each
// mode in order, the levels open in a new profile, and the six locations with their 18
// intersections. Static; built once at start-up by Setup, then only read (main thread).
//
// A level has three identities: its internal name, the mode word and its number 1 to 18
// ("classic1" to "classic18" for Vova Ra, "endless1".. for Zidi Zudi, "arcade1".. for Zeru Rezi);
// its type id (100, 200, 300) and level id (its number); and its complete id, their sum (101 to
// 118, 201 to 218, 301 to 318), by which the online services name it. Level N lies in location
// (N - 1) / 3 at intersection number (N - 1) % 3 + 1; its intersection's index in the catalogue is
// N - 1.
//
// Names are compared exactly (case counts). A lookup that finds nothing answers null, false, 0,
// -1 or an empty name, and never adds to the catalogue.

#include <cstdint>
#include <memory>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibProgression/Intersection.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/Location.h"

namespace ZarvoLib {

class Levels {
public:
    static const vystl::wstring K_CLASSIC_STRING;
    static const vystl::wstring K_ENDLESS_STRING;
    static const vystl::wstring K_ARCADE_STRING;
    // No level carries it.
    static const vystl::wstring K_TUTORIAL_STRING;

    // Creates the 54 levels (arcade 1 to 18, endless 1 to 18, classic 1 to 18, each made by the
    // catalogue level maker and registered in turn), opens "arcade1", "endless1" and "classic1" in a new profile and
    // adds the locations. The catalogue keeps the levels it creates for the process. A second call
    // changes nothing (the catalogue is built once per process, however many times the game's view
    // is set up).
    static void Setup();
    // What makes catalogue level number (1 to 18) of the mode with type id typeId: the level's own
    // class, with its awards and its stage; null for a mode or number it does not know. The level
    // gives it (LevelMakers::Give or GiveCatalogue), which every program that builds the catalogue
    // calls when it starts; returns the one it replaces. Null: Setup makes nothing and the
    // catalogue stays empty (a later Setup with a maker builds it).
    using CatalogueLevelMaker = std::unique_ptr<Level> (*)(std::int32_t typeId, std::int32_t number);
    static CatalogueLevelMaker SetCatalogueLevelMaker(CatalogueLevelMaker maker);
    // Whether name is the internal name of one of the catalogue's levels, known before Setup (a
    // command line is checked before the game starts).
    static bool IsCatalogueLevelName(const vystl::wstring& name);
    // The names IsCatalogueLevelName accepts, as a person reads them:
    // "classic1 to classic18, arcade1 to arcade18, endless1 to endless18".
    static vystl::wstring DescribeCatalogueLevelNames();
    // Prepares every stage of every level, levels in the order of maAllLevels.
    static void Prepare();
    // What prepares one stage (Stage::Prepare: it reads the stage's files once). The stage's is
    // given when the program starts (through FlowUpCalls), so every program that links the level
    // has it; returns the one it replaces. Null: Prepare leaves the stages as they are.
    using StagePreparation = void (*)(Stage& stage);
    static StagePreparation SetStagePreparation(StagePreparation prepare);

    // Each stores the name, the intersection number and the display name in the level, appends
    // it to its mode's list and files it under its name; a name already filed keeps its first
    // level. The level is not owned.
    static void AddClassicLevel(vystl::wstring name, vystl::wstring displayName,
                                std::int32_t intersectionNumber, Level* level);
    static void AddEndlessLevel(vystl::wstring name, vystl::wstring displayName,
                                std::int32_t intersectionNumber, Level* level);
    static void AddArcadeLevel(vystl::wstring name, vystl::wstring displayName,
                               std::int32_t intersectionNumber, Level* level);

    // Whether the level of that name is open in a new profile.
    static bool GetFactoryState(const vystl::wstring& name);
    // The mode of the level of that name, numbered as the progression's game mode: 1 Zeru Rezi,
    // 0 Vova Ra, 2 Zidi Zudi (by the mode list that holds it); -1 for a name no level carries.
    static std::int32_t LevelGameMode(const vystl::wstring& name);
    static bool EventIdExists(std::int32_t completeId);
    // The type id, level id or complete id of the level of that name; 0 when none has it.
    static std::int32_t GetGameModeTypeID(const vystl::wstring& name);
    static std::int32_t GetGameModeLevelID(const vystl::wstring& name);
    static std::int32_t GetGameModeCompleteId(const vystl::wstring& name);
    // The first level, in the order of maAllLevels, whose complete id is completeId; null when none.
    static Level* GetLevelFromGameModeCompleteId(std::int32_t completeId);
    // What the challenges the web components send ask (they name their level by complete id):
    // that level and its display name; false (level null) when no level has that id.
    static bool ChallengeLevel(std::int32_t completeId, Level*& level, vystl::wstring& displayName);
    // Its internal name; empty when no level has that id (ids come from the online services).
    static vystl::wstring GetInternalLevelName(std::int32_t completeId);

    // The level's name as the player reads it: its intersection's display name followed by
    // " ZERU REZI", " ZIDI ZUDI" or " VOVA RA" by its type id (nothing for another type id). A
    // level no intersection lists takes intersection 0's name. Empty for no level.
    static vystl::wstring GetGetCompleteLevelName(const Level* level);
    static vystl::wstring GetCompleteLevelNameFromLevel(const Level* level);

    // The index in maIntersections of the first intersection that lists the level name; -1 when
    // none does.
    static std::int32_t FindIntersectionIndex(const vystl::wstring& levelName);
    // The position of an intersection of maIntersections; -1 for null or any other object.
    static std::int32_t IndexOfIntersection(const Intersection* intersection);

    // The toll booth: the index of the first location, in index order, that needs more stars than
    // starsWon (the player's total over the catalogue); -1 when none does.
    static std::int32_t GetFirstBlockingLocation(std::int32_t starsWon);

    // Appends one location or intersection (no checks).
    static void AddLocation(vystl::wstring name, const vystl::vector<vystl::wstring>& levelNames,
                            std::int32_t starsRequired, AudioDictionary::Range firstSelectedVoiceOver,
                            AudioDictionary::Range selectedVoiceOvers, AudioDictionary::EAudio ambience);
    static void AddIntersection(vystl::wstring name, std::int32_t locationIndex,
                                std::int32_t intersectionNumber,
                                const vystl::vector<vystl::wstring>& levelNames);
    // Appends the six locations, each after its three intersections, so that the intersections
    // of location k are entries 3k to 3k + 2.
    static void AddLocations();

    // Empties the catalogue and deletes the levels Setup made (tests that build it again).
    static void Clear();

    // Ordered by the names' UTF-16 units: "arcade1", "arcade10" .. "arcade18", "arcade2" ...
    static vystl::map<vystl::wstring, Level*> maAllLevels;
    // Each in registration order (level 1 first).
    static vystl::vector<Level*> maClassicLevels;
    static vystl::vector<Level*> maEndlessLevels;
    static vystl::vector<Level*> maArcadeLevels;
    static vystl::vector<vystl::wstring> maStartsUnlocked;
    // The location index and the intersection index are positions in these lists.
    static vystl::vector<Location> maLocations;
    static vystl::vector<Intersection> maIntersections;

private:
    static Level* FindLevel(const vystl::wstring& name);

    // The levels Setup made.
    static vystl::vector<std::unique_ptr<Level>> maOwnedLevels;
};

} // namespace ZarvoLib
