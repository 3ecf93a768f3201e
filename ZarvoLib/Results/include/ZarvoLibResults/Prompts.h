#pragma once
// The voice coach's spoken hints during play: the smashbreaker charged and unused, buildings, the
// gold car and holes not yet tried, a barrier hit and a fall out of the junction. Each hint is a
// line of a range queued on the voice-over queue at prompt priority (5). Hints are paced on the
// simulation's time: the first no earlier than 15 s into the level, later ones at least 30 s
// apart; each kind is limited per level and, through counts kept in the player's profile, over
// the whole career.
//
// One object, the scoring record's (Results::mPrompts): reset at every level start, updated once
// per frame of play, told of barrier impacts and falls. What it asks of the game above it (the
// HUD's clock and wheel, the features, the player's vehicle, the profile's counts) goes through
// IPromptsQuery, which that game registers; without one no hint is given. Times in seconds. Main
// thread only.

#include <cstdint>

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

// What the hints ask of the game above the scoring record. The in-game screen's file registers
// its own (Prompts::SetQuery).
class IPromptsQuery {
public:
    // The game mode: -1 none, 0 Vova Ra, 1 Zeru Rezi, 2 Zidi Zudi.
    virtual int GetGameMode() const = 0;
    // The wheel of fortune is in play.
    virtual bool IsWheelOfFortunePlaying() const = 0;
    // The level's end (zudav over) has been detected this frame.
    virtual bool IsZudavOverDetected() const = 0;
    // The HUD clock still shows at least this many seconds.
    virtual bool IsTimeRemaining(float seconds) const = 0;
    // The feature threshold reached so far, and whether the crashes towards the current one
    // reached the count.
    virtual int GetThresholdIndex() const = 0;
    virtual bool HasReachedThreshold(int count) const = 0;
    // A gameplay feature runs.
    virtual bool AreFeaturesActive() const = 0;
    // Seconds the player's current vehicle's smashbreaker has been full (0 without a vehicle).
    virtual float GetSmashbreakerFullTime() const = 0;
    // The aftermath needs the music ducked (it runs or is pending).
    virtual bool IsAftermathDuckingNeeded() const = 0;
    // The world camera zooms.
    virtual bool IsCameraZooming() const = 0;
    // The stars won over every location.
    virtual int GetTotalStarsWon() const = 0;
    // The current profile's career count of a hint kind (0 without a profile that keeps them).
    virtual int GetPromptVoiceOverTriggers(int kind) const = 0;
    virtual void SetPromptVoiceOverTriggers(int kind, int count) = 0;

protected:
    ~IPromptsQuery() = default;
};

class Prompts {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The hint kinds, as the profile counts them.
    enum EPromptVoiceOver : int {
        E_PROMPT_SMASHBREAKER = 0,
        E_PROMPT_FELL_OUT = 2,
        E_PROMPT_BUILDINGS = 3,
        E_PROMPT_GOLD_CAR = 4,
        E_PROMPT_HOLE = 5,
        E_PROMPT_BARRIER = 7,
    };

    // The least time between hints, and where a level starts (so the first comes 15 s in).
    static constexpr float KF_TIME_BETWEEN_PROMPTS = 30.0f;
    static constexpr float KF_LEVEL_START_TIME = 15.0f;
    // The smashbreaker line's own least time between lines of its range.
    static constexpr float KF_SMASHBREAKER_SEPARATION = 20.0f;

    // Every field 0 or false, the time included.
    Prompts() = default;
    // The level's start: the time at 15 s, every count and flag cleared.
    void InitializeLevel();
    // Once a frame of play, with the frame's simulation timestep (0 while paused).
    void Update(float simTimestep);
    // The player's vehicle hit a barrier at the position.
    void OnBarrierImpact(Vector3 position);
    // The player's vehicle fell down a hole out of the junction (already counted in the scoring
    // record's falls).
    void OnFellOut();
    void UpdateZudavBreakerPrompt();
    void UpdateDestructionPrompts();
    void UpdateHolePrompts();
    // Whether the moment suits a hint: no explosion sounding, no wheel of fortune, no zudav over,
    // and the mode's own rule (Zidi Zudi: at least 10 s left; Zeru Rezi: below the third
    // threshold, or fewer than 15 crashes towards it). Changes nothing.
    bool IsAppropriateTimeToPrompt() const;

    static void SetQuery(IPromptsQuery* query) { mpQuery = query; }
    static IPromptsQuery* getQuery() { return mpQuery; }

    float mfTimeSinceLastPrompt = 0.0f;
    int32_t miSmashbreakerPrompts = 0;
    int32_t miBarrierPrompts = 0;
    bool mbHasPromptedThisFrame = false;
    bool mbIsZudavOver = false;
    bool mbHasGivenFellOutPrompt = false;
    bool mbHasGivenBuildingPrompt = false;
    bool mbHasGivenGoldCarPrompt = false;
    bool mbHasGivenHolePrompt = false;

private:
    // The bookkeeping of a hint that starts, and its line queued.
    void Fire(int kind, int firstLine, int lastLine, float separation);
    bool TimeGateOpen() const { return mfTimeSinceLastPrompt >= KF_TIME_BETWEEN_PROMPTS; }

    static inline IPromptsQuery* mpQuery = nullptr;
};

} // namespace ZarvoLib
