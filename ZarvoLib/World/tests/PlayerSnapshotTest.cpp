// The player's smashbreaker asks for a photo of the screen in party play, and only there.
#include <gtest/gtest.h>

#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibWorld/ISnapshotTaker.h"
#include "ZarvoLibWorld/Player.h"

namespace {

class CountingTaker final : public ZarvoLib::ISnapshotTaker {
public:
    void CreateSnapShot() const override { ++miTaken; }
    mutable int miTaken = 0;
};

TEST(PlayerSnapshot, OnlyTheSmashbreakerOfPartyPlayIsPhotographed)
{
    CountingTaker taker;
    const ZarvoLib::ISnapshotTaker* replaced = ZarvoLib::SetSnapshotTaker(&taker);
    ZarvoLib::Session& session = *ZarvoLib::Progression::getCurrentSession();
    ZarvoLib::Player player(Microsoft::Xna::Framework::Vector3(0.0f, 0.0f, 0.0f));

    player.TriggerSmashbreaker(false);
    EXPECT_EQ(taker.miTaken, 0) << "not a party game";
    session.setIsInParty(true);
    player.TriggerSmashbreaker(false);
    EXPECT_EQ(taker.miTaken, 1);
    // A blast of a given size (a feature's, not the player's own) takes no photo.
    player.TriggerSmashbreaker(10.0f, 100.0f, false);
    EXPECT_EQ(taker.miTaken, 1);

    session.setIsInParty(false);
    ZarvoLib::SetSnapshotTaker(replaced);
}

} // namespace
