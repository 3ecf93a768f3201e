/*
 * Keeps the players of a shared game, the order they take turns in, and their scores. StartRound
 * fills the turn order with indexes into the player list, and the current turn selects one of
 * those, so calls about the current player resolve turn, then index, then player. Scores added
 * during a round feed the ranking that orders later rounds. Players have to be added before
 * StartRound to get a turn in that round.
 */
#include "ZarvoLibProfile/Session.h"

#include <algorithm>

#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

SessionPlayer::SessionPlayer(const PlayerID& id, const vystl::wstring& name) : mPlayerID(id), mName(name)
{
    static const struct {
        const char16_t* vehicleClass;
        const char16_t* colour;
    } kDefaults[] = {
        {u"lightest_player", u"yellow"}, {u"lighter_player", u"pink"}, {u"light_player", u"orange"},
        {u"medium_player", u"red"},      {u"heavy_player", u"blue"},   {u"heavier_player", u"green"},
        {u"heaviest_player", u"purple"},
    };
    for (const auto& entry : kDefaults)
        maColourIndices[entry.vehicleClass] = PlayerColourList::GetColourIndexByName(entry.colour);
}

void SessionPlayer::SetColourIndex(const vystl::wstring& vehicleClass, const vystl::wstring& colourName)
{
    maColourIndices[vehicleClass] = PlayerColourList::GetColourIndexByName(colourName);
}

void SessionPlayer::SetColourIndexToNext(const vystl::wstring& vehicleClass, bool allowBlack)
{
    // A class with no entry yet is inserted with index 0, the same index GetColourName falls back
    // on, so stepping starts from the colour shown.
    std::int32_t& index = maColourIndices[vehicleClass];
    index = PlayerColourList::GetNextColour(index, allowBlack);
}

vystl::wstring SessionPlayer::GetColourName(const vystl::wstring& vehicleClass) const
{
    const auto found = maColourIndices.find(vehicleClass);
    return PlayerColourList::GetColourNameByIndex(found == maColourIndices.end() ? 0 : found->second);
}

void Session::AddPlayer(const PlayerID& id, const vystl::wstring& name)
{
    // A repeated id is ignored and the first name stays. Adding can reallocate the list, so
    // pointers from GetPlayer must not be held across this call.
    if (!Exists(id))
        maPlayers.push_back(SessionPlayer(id, name));
}

// The result is a position in maPlayers, the same kind of index the turn order stores, or -1 for
// an unknown id.
int Session::PlayerIndex(const PlayerID& id) const
{
    for (size_t i = 0; i < maPlayers.size(); ++i)
        if (maPlayers[i].mPlayerID == id)
            return static_cast<int>(i);
    return -1;
}

SessionPlayer* Session::GetPlayer(const PlayerID& id)
{
    const int index = PlayerIndex(id);
    return index < 0 ? nullptr : &maPlayers[static_cast<size_t>(index)];
}

SessionPlayer* Session::GetCurrentPlayer()
{
    // The turn order is built by StartRound; before the first round, or after players left, the
    // turn may name no player.
    if (miCurrentTurn < 0 || static_cast<size_t>(miCurrentTurn) >= maiTurnOrder.size())
        return nullptr;
    const std::int32_t index = maiTurnOrder[static_cast<size_t>(miCurrentTurn)];
    if (index < 0 || static_cast<size_t>(index) >= maPlayers.size())
        return nullptr;
    return GetPlayer(maPlayers[static_cast<size_t>(index)].mPlayerID);
}

namespace {
// What a session without a player in turn drives: made with the program, not at the first such
// call (a function's static registers its destructor then, which can take a heap call).
const vystl::wstring gSessionNoVehicle;
} // namespace

// The reference points into the player or to the shared empty string, so copy it before changing
// the player list.
const vystl::wstring& Session::GetCurrentPlayerVehicle()
{
    const SessionPlayer* player = GetCurrentPlayer();
    return player ? player->mVehicle : gSessionNoVehicle;
}

void Session::SetCurrentPlayerVehicle(const vystl::wstring& vehicle)
{
    if (SessionPlayer* player = GetCurrentPlayer())
        player->mVehicle = vehicle;
}

void Session::ClearSession()
{
    // The turn order keeps its old indexes until the next StartRound; while the list is empty, the
    // range check in GetCurrentPlayer turns them into null.
    maPlayers.clear();
    miCurrentTurn = 0;
    miRoundIndex = 0;
}

void Session::StartRound()
{
    miCurrentTurn = 0;
    maiTurnOrder.clear();
    // The first round follows the order in which players were added.
    if (miRoundIndex == 0) {
        for (size_t i = 0; i < maPlayers.size(); ++i)
            maiTurnOrder.push_back(static_cast<std::int32_t>(i));
        return;
    }
    // Later rounds go by sort key, then lowest session score first. With equal keys and scores 30,
    // 10 and 20 for players 0, 1 and 2, the turn order is 1, 2, 0. Sorted positions differ from
    // those in maPlayers, so each id is looked up again.
    SortPlayersBySessionScore();
    for (const SessionPlayer& ranked : maSortedPlayers)
        maiTurnOrder.push_back(PlayerIndex(ranked.mPlayerID));
}

void Session::EndRound()
{
    // Session scores stay, as the next ranking needs them.
    for (SessionPlayer& player : maPlayers)
        player.miRoundScore = 0;
}

void Session::AddScoreToCurrentPlayer(int score)
{
    // With fewer than two players nothing is scored.
    if (maPlayers.size() < 2)
        return;
    if (SessionPlayer* player = GetCurrentPlayer()) {
        // The round score is replaced while the session score accumulates: 50 and then 30 leave 30
        // and 80.
        player->miRoundScore = score;
        player->miSessionScore += score;
    }
}

bool Session::CompareSessionPlayersBySessionScore(const SessionPlayer& a, const SessionPlayer& b)
{
    // Equal players must compare false both ways, as std::sort requires; their relative order is
    // then unspecified.
    if (a.miSortKey != b.miSortKey)
        return a.miSortKey < b.miSortKey;
    return a.miSessionScore < b.miSessionScore;
}

vystl::vector<SessionPlayer> Session::CloneSessionPlayerList() const
{
    vystl::vector<SessionPlayer> copies;
    for (const SessionPlayer& player : maPlayers) {
        // The copies serve ranking: they carry id, name, scores and sort key, while the colours
        // are the constructor's defaults and the vehicle is not copied.
        SessionPlayer copy(player.mPlayerID, player.mName);
        copy.miRoundScore = player.miRoundScore;
        copy.miSortKey = player.miSortKey;
        copy.miSessionScore = player.miSessionScore;
        copies.push_back(copy);
    }
    return copies;
}

void Session::SortPlayersBySessionScore()
{
    // Sorting a copy leaves maPlayers in place, so indexes into it keep their meaning.
    maSortedPlayers = CloneSessionPlayerList();
    std::sort(maSortedPlayers.begin(), maSortedPlayers.end(), CompareSessionPlayersBySessionScore);
}

} // namespace ZarvoLib
