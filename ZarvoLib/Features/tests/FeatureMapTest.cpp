// The feature map's repeated look-up of a key: a slot keeps where its key was found, so every change
// of the keys or of a key's feature must show in the slot's next answer.

#include <gtest/gtest.h>

#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/FeatureMap.h"

namespace ZarvoLib {
namespace {

// The one slot is used throughout, so each look-up starts from whatever the one before it left
// remembered.
TEST(FeatureMapTest, SlotFollowsEveryChangeOfItsKey)
{
    Feature first;
    Feature second;
    FeatureMap features;
    FeatureMap::Slot slot(u"rain");

    // The absent answer must not be remembered as final, or the key filed next would stay unseen.
    EXPECT_EQ(features.Find(slot), nullptr) << "absent before any key is filed";
    features.emplace(u"rain", &first);
    EXPECT_EQ(features.Find(slot), &first) << "a key added after an absent answer";

    // The set of keys does not change here, only the value, so a slot may remember the place of a
    // key but not the feature it held.
    features[u"rain"] = &second;
    EXPECT_EQ(features.Find(slot), &second) << "a feature written into the key's place";
    Feature*& place = features[u"rain"];
    EXPECT_EQ(features.Find(slot), &second);
    // The write goes straight to memory the map has handed out, so the map gets no call in which
    // it could refresh its slots.
    place = &first;
    EXPECT_EQ(features.Find(slot), &first) << "a write through a place taken before the look-up";
    for (auto& [key, feature] : features)
        feature = &second;
    EXPECT_EQ(features.Find(slot), &second) << "a write through an iterator";

    features.emplace(u"ice", &first);
    EXPECT_EQ(features.Find(slot), &second) << "another key added";
    features.erase(u"rain");
    // The remembered place is gone after the erase and must not be read again.
    EXPECT_EQ(features.Find(slot), nullptr) << "the key erased";
    features[u"rain"] = &first;
    EXPECT_EQ(features.Find(slot), &first) << "the key filed again";
    features.clear();
    EXPECT_EQ(features.Find(slot), nullptr) << "every key cleared";
}

TEST(FeatureMapTest, SlotsOfSeveralKeysAnswerApart)
{
    Feature rain;
    Feature ice;
    FeatureMap features;
    features.emplace(u"rain", &rain);
    features.emplace(u"ice", &ice);
    FeatureMap::Slot rainSlot(u"rain");
    FeatureMap::Slot iceSlot(u"ice");
    FeatureMap::Slot fogSlot(u"fog");
    EXPECT_EQ(features.Find(rainSlot), &rain);
    EXPECT_EQ(features.Find(iceSlot), &ice);
    EXPECT_EQ(features.Find(fogSlot), nullptr);
    // Erasing one key must empty its own slot and leave the rain's answer as it was.
    features.erase(u"ice");
    EXPECT_EQ(features.Find(rainSlot), &rain);
    EXPECT_EQ(features.Find(iceSlot), nullptr);
}

} // namespace
} // namespace ZarvoLib
