#pragma once
// The reader of the web components' replies: it parses a reply body (JSON, as wide text) and
// turns the members its request reads into records. A body counts only when it parses and its
// root is an object; otherwise Read answers false and fills nothing. Inside a body, a member of
// another JSON type than listed counts as absent, an array member that is absent or not an
// array is skipped, and array elements that are not objects are skipped one by one. An array or
// object of more than 256 entries keeps its first 256.
//
// The parse runs on the reader's own fixed heap (taken once, in Construct): a body too large for
// it fails like malformed text. Main thread only; the records copy what they keep, so nothing
// refers to the parsed text once Read returns.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/ChallengeHistory.h"
#include "ZarvoLibNetwork/ChallengeRivalResult.h"
#include "ZarvoLibNetwork/FriendRecommendation.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "ZarvoLibNetwork/ScoreEntry.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace ZarvoLib {
namespace Network {

// The requests of the catalogue, by row (FerrobyQueries gives their tails).
enum EFerrobyRequest : std::int32_t {
    E_FERROBY_PAGE = 1,
    E_FERROBY_ZUDAV_WALL = 2,
    E_FERROBY_GET_CAN_RECOMMEND = 3,
    E_FERROBY_SET_CAN_RECOMMEND = 4,
    E_FERROBY_IGNORE = 5,
    E_FERROBY_COMPETE = 6,
    E_FERROBY_START = 7,
    E_FERROBY_HISTORY = 8,
    E_FERROBY_SET_RESULTS = 9,
    E_FERROBY_COMPLETE = 10,
    E_FERROBY_ABORT = 11,
    E_FERROBY_CANCEL_ATTEMPT = 12,
};

// What one reply carried, member by member (empty or unset where it carried nothing).
struct FerrobyReplyContents {
    // "ZudavWallPositions": the level's game-mode complete id and the player's place in its wall;
    // the flag tells an empty array (which empties the places) from an absent one.
    vystl::vector<std::pair<std::int32_t, std::int32_t>> maPositions;
    bool mbHasPositions = false;
    // "Stars": a gamertag and its star total.
    vystl::vector<std::pair<vystl::wstring, std::int32_t>> maStars;
    vystl::vector<Challenge> maYourTurn;
    vystl::vector<Challenge> maTheirTurn;
    vystl::vector<Challenge> maStarts;
    vystl::vector<Recommendation> maStories;
    // "ZudavWalls": a level's game-mode complete id and its wall, top first.
    vystl::vector<std::pair<std::int32_t, vystl::vector<ScoreEntry>>> maZudavWalls;
    vystl::vector<FriendRecommendation> maFriends;
    // "RecommendFriends": 1 allows friend recommendations, any other integer not.
    std::optional<bool> mRecommendFriends;
    // "Succeeded" of a start reply.
    std::optional<bool> mSucceeded;
    std::optional<ChallengeRivalResult> mRivalData;
    // Only when the root holds "You" and "Them" as objects.
    std::optional<ChallengeHistory> mHistory;
};

class FerrobyReplyReader {
public:
    // The heap a reply's tree may take (a full 262,143-byte reply needs far less unless it is
    // made of tiny values).
    static constexpr int KI_DEFAULT_HEAP_BYTES = 8 << 20;

    FerrobyReplyReader();
    ~FerrobyReplyReader();
    FerrobyReplyReader(const FerrobyReplyReader&) = delete;
    FerrobyReplyReader& operator=(const FerrobyReplyReader&) = delete;

    void Construct(int heapBytes = KI_DEFAULT_HEAP_BYTES);
    void Destruct();

    // Parses the body of a reply to the request and adds what that request reads to out (out is
    // not emptied first). False when the body does not count; requests whose body is not read
    // (4, 9 to 12) answer true without parsing.
    bool Read(EFerrobyRequest request, const char16_t* text, std::size_t length, FerrobyReplyContents& out);

private:
    std::unique_ptr<unsigned char[]> mBlock;
    std::unique_ptr<HgxMemory::HeapMalloc> mHeap;
};

} // namespace Network
} // namespace ZarvoLib
