// Feeds a reply of the web components into the view-model records. The first byte picks the
// request (1 to 12) whose members are read; the rest is the body as UTF-16 (little-endian unit
// pairs; an odd last byte is dropped). Every record is then read back through its getters.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzTarget.h"
#include "ZarvoLibNetwork/FerrobyReply.h"

using namespace ZarvoLib::Network;

namespace {

// Every value read is summed here so that none is optimised away; unsigned, so that the sum of
// large values (time stamps, scores) wraps instead of overflowing.
volatile std::uint64_t gSink = 0;

FerrobyReplyReader& Reader()
{
    static FerrobyReplyReader reader;
    static bool constructed = false;
    if (!constructed) {
        // Small enough that running out of heap is exercised too.
        reader.Construct(256 << 10);
        constructed = true;
    }
    return reader;
}

void Touch(const Challenge& c)
{
    gSink = gSink + c.getTheirId() + c.getTotalPlayed() + c.getNewScore() + c.getEventID() + c.getVehicle() +
            static_cast<std::int64_t>(c.getTheirName().size() + c.getLastCompleteTime().size() +
                                      c.getStartTime().size());
}

} // namespace

// The reader's heap is taken once, before the first input.
void FuzzTargetPrepare()
{
    Reader();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto request = static_cast<EFerrobyRequest>(data[0] % 12 + 1);
    ++data;
    --size;
    const size_t length = size / 2;
    // Exactly length units: nothing past the length may be read.
    std::unique_ptr<char16_t[]> text(new char16_t[length > 0 ? length : 1]);
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

    FerrobyReplyContents contents;
    Reader().Read(request, text.get(), length, contents);
    for (const auto& [level, position] : contents.maPositions)
        gSink = gSink + level + position;
    for (const auto& [name, stars] : contents.maStars)
        gSink = gSink + static_cast<std::int64_t>(name.size()) + stars;
    for (const auto* list : {&contents.maYourTurn, &contents.maTheirTurn, &contents.maStarts}) {
        for (const Challenge& challenge : *list)
            Touch(challenge);
    }
    for (const Recommendation& story : contents.maStories)
        gSink = gSink + story.getEventID() + story.getRecommendationType() + story.getTimestamp() +
                static_cast<std::int64_t>(story.getStory().size());
    for (const auto& [level, wall] : contents.maZudavWalls) {
        for (const ScoreEntry& entry : wall)
            gSink = gSink + level + entry.miAttempts + entry.miScore + entry.miVehicle;
    }
    for (const FriendRecommendation& suggestion : contents.maFriends)
        gSink = gSink + suggestion.getMutualFriends() + suggestion.getStars() +
                static_cast<std::int64_t>(suggestion.getFriend2().size());
    if (contents.mRivalData)
        gSink = gSink + contents.mRivalData->getTheirScore() + contents.mRivalData->getTheirSuperFeatures();
    if (contents.mHistory)
        gSink = gSink + contents.mHistory->getPlayed() + contents.mHistory->getThemCurrentStreak();
    return 0;
}
