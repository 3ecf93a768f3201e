#pragma once
// The players of the current play session: who they are, the vehicle and colours each chose,
// their scores per round and over the session, the order in which they take turns, and what the
// front end records before a play (first attempt, position and score before it). Progression
// owns the one current session. Party play is never switched on: the party values keep their
// construction values. Main thread only.

#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibProfile/PlayerID.h"

namespace ZarvoLib {

class SessionPlayer {
public:
    // No id, no name, no colours (the party-team records).
    SessionPlayer() = default;
    // A player with the default colour of every player vehicle class.
    SessionPlayer(const PlayerID& id, const vystl::wstring& name);

    // The class's colour becomes the named one (index 0 for a name that is not a player colour).
    void SetColourIndex(const vystl::wstring& vehicleClass, const vystl::wstring& colourName);
    // The class's colour becomes the next of the list, wrapping to the first after the last; the
    // last colour ("black") is skipped unless allowBlack.
    void SetColourIndexToNext(const vystl::wstring& vehicleClass, bool allowBlack);
    // The name of the class's colour; a class with no entry counts as colour 0.
    vystl::wstring GetColourName(const vystl::wstring& vehicleClass) const;
    StringId::EStringId GetPartyColourName() const { return mePartyColourName; }
    Microsoft::Xna::Framework::Graphics::Color GetPartyColour() const { return mPartyColour; }
    int GetPartyTeam() const { return miPartyTeam; }

    PlayerID mPlayerID;
    vystl::wstring mName;
    // Colour index (PlayerColourList) per player vehicle class (a player vehicle name without
    // its colour, such as "medium_player").
    vystl::map<vystl::wstring, std::int32_t> maColourIndices;
    std::int32_t miRoundScore = 0;
    // First key of the ranking; nothing changes it.
    std::int32_t miSortKey = 0;
    std::int32_t miSessionScore = 0;
    // The coloured player vehicle type chosen for the event, such as "medium_player_red".
    vystl::wstring mVehicle;
    StringId::EStringId mePartyColourName = static_cast<StringId::EStringId>(255);
    std::int32_t miPartyTeam = -1;
    Microsoft::Xna::Framework::Graphics::Color mPartyColour;
};

class Session {
public:
    bool getIsFirstAttempt() const { return mbIsFirstAttempt; }
    void setIsFirstAttempt(bool first) { mbIsFirstAttempt = first; }
    void setPlayerPositionBefore(int position) { miPlayerPositionBefore = position; }
    int getPlayerScoreBefore() const { return miPlayerScoreBefore; }
    void setPlayerScoreBefore(int score) { miPlayerScoreBefore = score; }
    PlayerID getSessionLeaderID() const { return mSessionLeaderID; }
    void setSessionLeaderID(const PlayerID& id) { mSessionLeaderID = id; }
    bool getIsInParty() const { return mbIsInParty; }
    // Test aid: nothing in the game starts party play.
    void setIsInParty(bool party) { mbIsInParty = party; }
    int getPartyCrashbreakGesture() const { return miPartyCrashbreakGesture; }
    SessionPlayer* GetCurrentPartyTeam() { return mpCurrentPartyTeam; }
    bool getIsMultiplayer() const { return maPlayers.size() >= 2; }

    // Appends a player unless one with that id is already in the session.
    void AddPlayer(const PlayerID& id, const vystl::wstring& name);
    bool Exists(const PlayerID& id) const { return PlayerIndex(id) >= 0; }
    // The first player with that id: its index (-1 when none) or its address (null when none).
    int PlayerIndex(const PlayerID& id) const;
    SessionPlayer* GetPlayer(const PlayerID& id);
    // The player whose turn it is; null while no round has been started (or the player has
    // left the session since).
    SessionPlayer* GetCurrentPlayer();
    // The current player's vehicle, held by the player (no copy); empty without a current
    // player. It lasts until the player's vehicle is set or the players change.
    const vystl::wstring& GetCurrentPlayerVehicle();
    // Ignored without a current player.
    void SetCurrentPlayerVehicle(const vystl::wstring& vehicle);
    // Removes every player and goes back to the first turn of the first round; the leader, the
    // ranking, the turn order, the party values and the before-values stay.
    void ClearSession();

    // Builds the turn order: the joining order in the first round, the ranking otherwise.
    void StartRound();
    // Every player's round score back to 0.
    void EndRound();
    // With two or more players only: the current player's round score becomes the score and
    // its session score grows by it. Ignored without a current player.
    void AddScoreToCurrentPlayer(int score);
    // Whether a ranks before b: the lower sort key first, then the lower session score.
    static bool CompareSessionPlayersBySessionScore(const SessionPlayer& a, const SessionPlayer& b);
    // Copies of the players with their ids, names and scores; colours, vehicle and party values
    // are the defaults.
    vystl::vector<SessionPlayer> CloneSessionPlayerList() const;
    // maSortedPlayers becomes the ranked copies; maPlayers keeps its order.
    void SortPlayersBySessionScore();

    vystl::vector<SessionPlayer> maPlayers;
    vystl::vector<SessionPlayer> maSortedPlayers;
    // Indices into maPlayers in turn order.
    vystl::vector<std::int32_t> maiTurnOrder;
    std::int32_t miCurrentTurn = 0;
    std::int32_t miRoundIndex = 0;
    PlayerID mSessionLeaderID;
    SessionPlayer maPartyTeams[2];
    SessionPlayer* mpCurrentPartyTeam = nullptr;
    std::int32_t miPartyCrashbreakGesture = 0;
    bool mbIsInParty = false;
    bool mbIsFirstAttempt = false;
    std::int32_t miPlayerPositionBefore = 0;
    std::int32_t miPlayerScoreBefore = 0;
};

} // namespace ZarvoLib
