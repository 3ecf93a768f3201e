// What the simulation asks of the HUD reaches the one handler given; without one the HUD shows
// nothing, lets every message finish at once and owns no request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZarvoLibWorld/ArrowIds.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace {

using ZarvoLib::ArrowIds;
using ZarvoLib::CountdownType;
using ZarvoLib::HUDMessageData;
using ZarvoLib::HUDMessageID;
using ZarvoLib::HUDRequests;
using ZarvoLib::IHUDRequests;

HUDMessageData* Request()
{
    return new HUDMessageData(HUDMessageData::E_FEATURE, 3, ZarvoLib::ImageDictionary::EImage{},
                              ZarvoLib::ImageDictionary::EImage{}, 1.0f, ZarvoLib::StringId::EMPTY_STRING,
                              ZarvoLib::StringId::EMPTY_STRING, ZarvoLib::StringId::EMPTY_STRING,
                              HUDMessageData::Vector2(), ZarvoLib::AudioDictionary::EAudio{});
}

// Keeps the requests it is given, logs the sets and scores, and answers that time is up.
class LoggingHUD final : public IHUDRequests {
public:
    ~LoggingHUD()
    {
        for (HUDMessageData* request : mapRequests)
            delete request;
    }
    HUDMessageID RequestHUDMessage(HUDMessageData* request) override
    {
        mapRequests.push_back(request);
        return HUDMessageID(static_cast<int>(mapRequests.size()) + 1);
    }
    bool IsFinished(const HUDMessageID* id) const override { return id->miId == 2; }
    void ShowHUDSet(std::u16string_view name) override
    {
        mLog += std::string(name.begin(), name.end()) + " ";
    }
    void AddScore(int points) override { mLog += "score " + std::to_string(points) + " "; }
    bool TimeUp() const override { return true; }

    std::vector<HUDMessageData*> mapRequests;
    std::string mLog;
};

// Each test gives its own handler (or none) and puts the program's back.
class HUDRequestsTest : public testing::Test {
protected:
    void SetUp() override { mpGiven = HUDRequests::SetHandler(nullptr); }
    void TearDown() override { HUDRequests::SetHandler(mpGiven); }

    IHUDRequests* mpGiven = nullptr;
};

TEST_F(HUDRequestsTest, WithoutAHUDEveryMessageIsFinishedAtOnceAndNothingRuns)
{
    IHUDRequests& hud = HUDRequests::Get();
    // The request is deleted (the leak checker sees it), and the handle names no message.
    const HUDMessageID id = hud.RequestHUDMessage(Request());
    EXPECT_FALSE(id.IsValid());
    EXPECT_TRUE(hud.IsFinished(&id));
    EXPECT_FALSE(hud.IsHudMessagePlaying());
    EXPECT_TRUE(hud.CountdownFinished(CountdownType::E_COUNTDOWN_DETONATOR));
    EXPECT_TRUE(hud.IsTimeRemaining(10.0f));
    EXPECT_FALSE(hud.TimeUp());
    EXPECT_TRUE(hud.getCanUpdateThresholds()) << "no arcade meter holds the thresholds back";
    EXPECT_FALSE(hud.getIsInAftermath());
    hud.ShowHUDSet(IHUDRequests::K_CURRENT_MODE);
    hud.AddScore(500);
}

TEST_F(HUDRequestsTest, TheHandlerGivenHearsEveryRequestAndAnswersUntilReplaced)
{
    LoggingHUD first;
    LoggingHUD second;
    EXPECT_EQ(HUDRequests::SetHandler(&first), nullptr);
    const HUDMessageID id = HUDRequests::Get().RequestHUDMessage(Request());
    EXPECT_EQ(id.miId, 2);
    EXPECT_TRUE(HUDRequests::Get().IsFinished(&id));
    HUDRequests::Get().ShowHUDSet(u"hud_message");
    EXPECT_TRUE(HUDRequests::Get().TimeUp());

    EXPECT_EQ(HUDRequests::SetHandler(&second), &first) << "the replaced handler is given back";
    HUDRequests::Get().AddScore(250);
    EXPECT_EQ(first.mapRequests.size(), 1u);
    EXPECT_EQ(first.mLog, "hud_message ");
    EXPECT_EQ(second.mLog, "score 250 ");
}

// The traffic's arrow numbers count up from the last one, each marked special or not.
TEST(ArrowIdsTest, EachNewIdCountsOnFromTheLast)
{
    const ZarvoLib::ArrowId kept = ArrowIds::mArrowId;
    ArrowIds::mArrowId = ZarvoLib::ArrowId(1, false);
    const ZarvoLib::ArrowId wave = ArrowIds::GetNextArrowId(false);
    const ZarvoLib::ArrowId special = ArrowIds::GetNextArrowId(true);
    EXPECT_EQ(wave.getDEBUGValue(), 2);
    EXPECT_EQ(special.getDEBUGValue(), 3);
    EXPECT_TRUE(special.getIsSpecialVehicle());
    ArrowIds::mArrowId = kept;
}

} // namespace
