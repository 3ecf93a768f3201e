#pragma once
// The four one-time tutorial cards shown during play the first time the player meets their
// situation: the first drive-in, the first zudav (shown 0.5 s of game time after a first zudav
// into traffic), the first escape in the classic mode and the first escape in the arcade mode. Each is
// shown at most once per player profile: the profile remembers it and the profiles are saved at
// once. The card itself, and the pause of the world while it shows, are the pop-up system's.
// Static; main thread only.
//
// The profile's shown flags are reached through a record the profiles give (SetRecord), and the
// player vehicle's crashes through the world's events, so this area needs neither.

namespace ZarvoLib {

// The current player's remembered cards; the profiles answer.
class ITutorialRecord {
public:
    // Whether there is a player profile to remember the cards in.
    virtual bool CanRemember() const = 0;
    virtual bool HasShown(int type) const = 0;
    virtual void MarkShown(int type) const = 0;
    // The profiles written to the save.
    virtual void Save() const = 0;

protected:
    ~ITutorialRecord() = default;
};

class TutorialPopUpManager {
public:
    enum ETutorialPopUpType {
        E_TUTORIAL_DRIVE_IN = 0,
        E_TUTORIAL_VOVA_RA_ESCAPE = 1,
        E_TUTORIAL_ZERU_REZI_ESCAPE = 2,
        E_TUTORIAL_FIRST_ZUDAV = 3,
        E_NUM_TUTORIAL_POP_UPS = 4,
    };
    // Game seconds from the player vehicle's first zudav into traffic to the zudav card.
    static constexpr float KF_ZUDAV_DELAY = 0.5f;

    // One-time set-up when the view initialises: no zudav card pending.
    static void Construct();
    // Every step once the game is fully loaded: the pending zudav card's delay runs down by the
    // game step and the card is shown when it has run out.
    static void Update();
    // The player's vehicle's first zudav of a stage hit traffic: the zudav card is due 0.5 s from
    // now (again).
    static void OnFirstZudav();
    static void ShowZudavPopUp();
    // The world screen's moments that may bring a card: a level starts playing; a traffic vehicle
    // escapes in the classic mode, in the arcade mode.
    static void OnDriveIn();
    static void OnClassicEscape();
    static void OnArcadeEscape();

    // Seconds left before the zudav card; -1 when none is pending.
    static float GetZudavDelay() { return mfFirstZudavPopUpDelay; }

    // The record the cards are remembered in; returns the one it replaces.
    static const ITutorialRecord* SetRecord(const ITutorialRecord* record);

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
        int miDriveIn = 0;
        int miClassicEscape = 0;
        int miArcadeEscape = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

private:
    // The card of the type, unless this player has seen it (or there is no player to remember it).
    static void Show(ETutorialPopUpType type);

    static inline float mfFirstZudavPopUpDelay = -1.0f;
    static inline const ITutorialRecord* mpRecord = nullptr;
    static Counters mCounters;
};

} // namespace ZarvoLib
