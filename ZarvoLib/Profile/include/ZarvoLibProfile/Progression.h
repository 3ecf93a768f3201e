#pragma once
// Where the player is in the game: the game mode of the event being played, how it was started,
// the current level (by internal name) and stage, the current intersection, the play session,
// the natural-input flag and the challenge or recommendation that started the event. It also
// answers the progression questions: the catalogue lookups of the current level and stage, the
// stars won per intersection, location and in total, which intersections are locked, the toll
// booths, the stars that open each vehicle, level names and event colours, and it jumps straight
// to the event of a challenge or a recommendation. Static; main thread only.
//
// Event ids are complete ids (type id + level id: 101 to 118, 201 to 218, 301 to 318); they come
// from the online services, so an id that names no level is refused before it is used.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibProfile/PlayerID.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibWorld/GameModes.h"

namespace ZarvoLib {

class IPlayerSession;
class Intersection;
class Level;
class Location;
class Stage;
namespace Network {
class Challenge;
class Recommendation;
} // namespace Network

// The total of stars that opens a player vehicle (named in red).
struct VehicleUnlock {
    std::int32_t miStarsRequired = 0;
    vystl::wstring mVehicleName;
};

// The game modes and the current one are GameModes' (the areas below the progression ask them
// there); the progression sets the mode. The areas below it ask the current stage and the current
// level's stages through PlayedStages, which the game's up-call binding (GameUpCalls, in Level)
// answers from here.
class Progression : public GameModes {
public:
    // One-time set-up when the view initialises: the player ranks, the level catalogue and the
    // vehicle unlock table.
    static void Construct();
    // In the deferred load: a new, empty session and natural input off.
    static void Prepare();

    static void SetCurrentGameMode(EGameMode mode) { meCurrentGameMode = mode; }
    static EGameModeType GetCurrentGameModeType() { return meGameModeType; }
    static void SetCurrentGameModeType(EGameModeType type) { meGameModeType = type; }
    static int getCurrentStageIndex() { return miCurrentStageIndex; }
    // The current session; the address stays valid for the process.
    static Session* getCurrentSession() { return &mCurrentSession; }
    // What the player's side of the world asks of the current session (whether a party plays,
    // the current team's vehicle, the player's chosen vehicle); it lasts the program.
    static const IPlayerSession& CurrentSessionAnswers();
    // The colour the session's player in turn chose for a player vehicle class; the default
    // colour without a player in turn (no round started).
    static vystl::wstring GetCurrentPlayerColour(const vystl::wstring& vehicleClass);
    static bool getIsUsingNaturalInput() { return mbIsUsingNaturalInput; }
    static void SetIsUsingNaturalInput(bool natural) { mbIsUsingNaturalInput = natural; }
    // Not owned.
    static Network::Recommendation* getCurrentReccomendationData() { return mRecommendation; }
    static Network::Challenge* getCurrentChallengeData() { return mChallenge; }
    static void SetCurrentRecommendationData(Network::Recommendation* recommendation)
    {
        mRecommendation = recommendation;
    }
    static void SetCurrentChallengeData(Network::Challenge* challenge) { mChallenge = challenge; }
    // The name itself, not a copy: a level's questions asked in play (its stars, its record) look
    // it up with no heap call.
    static const vystl::wstring& getCurrentLevelName() { return mCurrentLevelName; }

    // The named level becomes current at its first stage, and its star awards the ones to win.
    static void SetCurrentLevel(const vystl::wstring& name);
    // Back to the first stage.
    static void RestartLevel();
    // The level of that internal name, or null.
    static Level* getLevel(const vystl::wstring& name);
    // Null while no catalogue level is current. A level set with setCurrentLevel (a scene built
    // without the catalogue, played from its first stage) comes first.
    static Level* getCurrentLevel();
    static void setCurrentLevel(Level* level)
    {
        mpLevelOverride = level;
        if (level)
            miCurrentStageIndex = 0;
    }
    // The current level's stage at the current stage index; null without one. A stage set with
    // setCurrentStage (a scene built without the catalogue) comes first.
    static Stage* getCurrentStage();
    static void setCurrentStage(Stage* stage) { mpStageOverride = stage; }
    // False in Zidi Zudi; otherwise whether the current stage is the level's last.
    static bool getIsLastStage();
    // The next stage index, back to 0 after the last.
    static int getNextStageIndex();

    // The intersection at that index (0 to 17) becomes current; an index outside the catalogue
    // is ignored.
    static void SetCurrentIntersection(int index);
    // The current intersection's position in the catalogue; -1 before one is chosen.
    static int getCurrentIntersectionIndex();
    // The current intersection's location, or null before an intersection is chosen.
    static Location* getCurrentLocation();
    // The index of the current intersection's location; 0 before an intersection is chosen.
    static int getCurrentLocationIndex();
    // The first intersection holding the level name; 0 when none does.
    static int GetIntersectionIndexFromLevel(const vystl::wstring& name);
    // The three level names of the intersection, as the catalogue holds them (it does not change
    // once loaded); empty for an index outside the catalogue.
    static const vystl::vector<vystl::wstring>& GetLevelsFromIntersection(int index);
    // The stars that open the vehicle; 0 for a vehicle not in the table.
    static int GetVehicleStarThreshold(const vystl::wstring& name);
    // The game mode of the level with that complete id; E_GAME_MODE_NONE when no level has it.
    static EGameMode GetEventType(int eventId);
    // The colour of the event's mode; hot pink for an id no level has.
    static Microsoft::Xna::Framework::Graphics::Color GetEventColour(int eventId);

    // Makes the level with that complete id current (its intersection, mode, level, first
    // stage, star awards and the event type), starts a round of the session and snaps the flow
    // to vehicle select. Returns false, changing nothing, when no level has the id.
    static bool SnapToEvent(EGameModeType type, int eventId);
    // SnapToEvent of the current challenge's event as a challenge; false without a challenge.
    static bool SnapToChallengeEvent();
    // Stores the recommendation, then SnapToEvent of its event as a recommendation.
    static bool SnapToRecommendationEvent(Network::Recommendation* recommendation);

    // "intersection_sign" and the index of the intersection holding the level (0 when none).
    static vystl::wstring GetJunctionSignForEventName(const vystl::wstring& name);
    // The same for the level with that complete id; empty when no level has it.
    static vystl::wstring GetJunctionSignForEventID(int eventId);
    // The mode's word followed by locationIndex * 3 + intersectionNumber ("arcade7"); the bare
    // number for another mode.
    static vystl::wstring GetLevelName(EGameMode mode, int locationIndex, int intersectionNumber);

    // True when every level of the intersection is locked for the current profile player (and
    // for an index outside the catalogue).
    static bool IsIntersectionLocked(int intersectionIndex);
    // Stars held by the current profile player (a level without a record counts 0).
    static std::int32_t GetIntersectionStarsWon(int intersectionIndex);
    static std::int32_t GetLocationStarsWon(int locationIndex);
    static std::int32_t GetTotalStarsWon();
    // Whether the intersection's location still needs more stars than the total won.
    static bool IsIntersectionBlockedByTollBooth(int intersectionIndex);
    // The first location needing more stars than the total won: true and its index, or false
    // and -1.
    static bool IsTollBoothBlocking(int& locationIndex);
    // The profile player joins the current session under the profile's name.
    static void AddPlayerToSession(const PlayerID& id);

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miPrepare = 0;
        int miRestartLevel = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }
    // Back to the values at start-up (tests).
    static void Reset();

    // The vehicles that open with stars, in the order they open.
    static vystl::vector<VehicleUnlock> maVehicleUnlockThresholds;

private:
    static Counters mCounters;
    static inline int miCurrentStageIndex = -1;
    static inline EGameModeType meGameModeType = E_GAME_MODE_TYPE_NONE;
    static inline Session mCurrentSession;
    static inline bool mbIsUsingNaturalInput = false;
    static inline Network::Recommendation* mRecommendation = nullptr;
    static inline Network::Challenge* mChallenge = nullptr;
    static inline Intersection* mCurrentIntersection = nullptr;
    static inline vystl::wstring mCurrentLevelName;
    static inline Level* mpLevelOverride = nullptr;
    static inline Stage* mpStageOverride = nullptr;
};

} // namespace ZarvoLib
