/*
 * Builds the query text for the requests to the web components: a component and an action, then
 * key and value pairs in a fixed order. Most queries start from Head and grow through Add, and
 * those about a rival share RivalAction, which puts the id first. Values are inserted as they are,
 * without escaping, so free text such as the gamertags given to Ignore must come already encoded.
 * Nothing is sent from here and no state is kept.
 */
#include "ZarvoLibNetwork/FerrobyQueries.h"

#include <initializer_list>

#include "VyStdC/Integer.h"

namespace ZarvoLib {
namespace Network {
namespace FerrobyQueries {

namespace {

// The longest result, the smallest 64-bit value, is 20 characters with its sign plus the
// terminator, well within the buffer. The digits are copied into the returned string before the
// buffer goes out of scope.
vystl::wstring Decimal(std::int64_t value)
{
    char16_t digits[72];
    return vystl::wstring(Vy::StdC::I64toa(value, digits, 10));
}

// "&getComponent=" component "&action=" action.
vystl::wstring Head(const char16_t* component, const char16_t* action)
{
    vystl::wstring query = u"&getComponent=";
    query += component;
    query += u"&action=";
    query += action;
    return query;
}

// One "&key=value" pair.
void Add(vystl::wstring& query, const char16_t* key, const vystl::wstring& value)
{
    query += u"&";
    query += key;
    query += u"=";
    query += value;
}

// The key is a parameter because AbortChallenge names the rival "friend" where the other actions
// use "corvaid". GetHistory for rival 42 gives
// "&getComponent=challenges&action=GetHistory&corvaid=42".
vystl::wstring RivalAction(const char16_t* action, const char16_t* key, std::int64_t rivalId)
{
    vystl::wstring query = Head(u"challenges", action);
    Add(query, key, Decimal(rivalId));
    return query;
}

} // namespace

vystl::wstring Page(EPageContents page)
{
    // The check guards the table index. A page outside the range still gives a query, with nothing
    // after "&action=".
    const bool known =
        page >= E_PAGE_CONTENTS_FERROBY_NUMBERS && page <= E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS;
    return Head(u"page_request_interface", known ? KAPC_PAGE_CONTENTS_STRINGS[page] : u"");
}

vystl::wstring ZudavWall(std::int32_t gameMode, std::int32_t completeId)
{
    vystl::wstring query;
    ZudavWall(gameMode, completeId, &query);
    return query;
}

// Whatever the caller's string held is replaced, so one string can be reused from request to
// request. Mode 1 and level 305 give
// "&getComponent=speedwall&action=GetZudavWall&locationId=305&zudavWallType=ZeruRezi".
void ZudavWall(std::int32_t gameMode, std::int32_t completeId, vystl::wstring* query)
{
    static constexpr const char16_t* kTypes[3] = {u"VovaRa", u"ZeruRezi", u"ZidiZudi"};
    // Written in place, as Head and Add write it: no text of its own for any part.
    char16_t digits[72];
    query->assign(u"&getComponent=speedwall&action=GetZudavWall&locationId=");
    query->append(Vy::StdC::I64toa(completeId, digits, 10));
    query->append(u"&zudavWallType=");
    // A mode outside 0 to 2 leaves the value empty; the key is sent all the same.
    query->append(gameMode >= 0 && gameMode < 3 ? kTypes[gameMode] : u"");
}

vystl::wstring GetCanRecommendFriends()
{
    return Head(u"friend_recommends", u"GetCanRecommendFriends");
}

vystl::wstring SetCanRecommendFriends(bool allowed)
{
    vystl::wstring query = Head(u"friend_recommends", u"SetCanRecommendFriends");
    // Sent as a word, while the reply to GetCanRecommendFriends is read as a number, where 1 means
    // yes.
    Add(query, u"recommendFriends", allowed ? u"true" : u"false");
    return query;
}

vystl::wstring Ignore(const vystl::wstring& encodedAdded,
                      const vystl::vector<vystl::wstring>& encodedRemaining)
{
    vystl::wstring query = Head(u"friend_recommends", u"Ignore");
    Add(query, u"refresh", u"true");
    Add(query, u"ignoreGamertag", encodedAdded);
    for (std::size_t i = 0; i < encodedRemaining.size(); ++i) {
        // The keys count from 1, so two remaining names go out as rec1 and rec2, in the order of
        // the vector.
        const vystl::wstring key = u"rec" + Decimal(static_cast<std::int64_t>(i) + 1);
        Add(query, key.c_str(), encodedRemaining[i]);
    }
    return query;
}

vystl::wstring CompeteWithRival(std::int64_t rivalId)
{
    return RivalAction(u"CompeteWithRival", u"corvaid", rivalId);
}

vystl::wstring StartChallenge(std::int64_t rivalId)
{
    return RivalAction(u"StartChallenge", u"corvaid", rivalId);
}

vystl::wstring GetHistory(std::int64_t rivalId)
{
    return RivalAction(u"GetHistory", u"corvaid", rivalId);
}

vystl::wstring SetResults(std::int64_t rivalId, std::int32_t completeId, const ChallengeResultValues& values)
{
    // The rival first, then the level and the values, in the catalogue's order.
    vystl::wstring query = RivalAction(u"SetResults", u"corvaid", rivalId);
    Add(query, u"event", Decimal(completeId));
    // The order of this list is the order of the pairs in the query. A value of 0 is sent like any
    // other, so all nine keys are present.
    const std::initializer_list<std::pair<const char16_t*, std::int32_t>> pairs = {
        {u"score", values.miScore},
        {u"crashes", values.miCrashes},
        {u"explosions", values.miExplosions},
        {u"combos", values.miCombos},
        {u"demolitions", values.miDemolitions},
        {u"skill_shots", values.miSkillShots},
        {u"features", values.miFeatures},
        {u"s_features", values.miSuperFeatures},
        {u"vehicle", values.miVehicle},
    };
    for (const auto& [key, value] : pairs)
        Add(query, key, Decimal(value));
    return query;
}

vystl::wstring Complete(std::int64_t rivalId, std::int32_t score)
{
    vystl::wstring query = RivalAction(u"Complete", u"corvaid", rivalId);
    Add(query, u"score", Decimal(score));
    return query;
}

vystl::wstring AbortChallenge(std::int64_t rivalId)
{
    return RivalAction(u"AbortChallenge", u"friend", rivalId);
}

vystl::wstring CancelChallengeAttempt(std::int64_t rivalId)
{
    return RivalAction(u"CancelChallengeAttempt", u"corvaid", rivalId);
}

} // namespace FerrobyQueries
} // namespace Network
} // namespace ZarvoLib
