// What a finale's hand-over tells outside the features: the screen overlays started at the
// finale's power, faded when it is over and stopped with the stage, and the usage event of the
// trigger with the finale's type and power.

#include <string>

#include "FeatureFixture.h"
#include "TestSupport/TelemetryRecorder.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"

namespace FeatureTest {
namespace {

class FinaleEffectsTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        TelemetryTest::Bind();
        SuperFeatureEffects::miPlays = SuperFeatureEffects::miFadeOuts = SuperFeatureEffects::miAborts = 0;
        SuperFeatureEffects::miPlayedSuperFeature = -1;
        mStage.AddThreshold(3, u"rain");
        mStage.AddThreshold(6, u"monster");
        SuperFeatureManager::LoadStage();
    }
    void TearDown() override
    {
        TelemetryTest::Unbind();
        FeatureFixture::TearDown();
    }
    // The start message over and the finale triggered, with that many escapes.
    void Trigger(int escaped)
    {
        WorldScreen::mTrafficManager.setNumEscaped(escaped);
        SuperFeatureManager::PlayStartHUDMessage(u"monster");
        HUDOverlay::ClearHUDMessages();
        Frame();
        SuperFeatureManager::TriggerSuperFeature();
    }
};

TEST_F(FinaleEffectsTest, TheOverlaysStartAtTheFinalesPowerAndFadeWhenItAndItsEndMessageAreOver)
{
    Trigger(2);
    EXPECT_EQ(SuperFeatureEffects::miPlays, 1);
    EXPECT_EQ(SuperFeatureEffects::miPlayedSuperFeature, ESuperFeature::E_MONSTER);
    EXPECT_EQ(SuperFeatureEffects::miPlayedPower, 2) << "two escapes leave a raw power of 2";
    EXPECT_EQ(SuperFeatureEffects::miFadeOuts, 0);

    // The monster plays its 13 s; the overlays fade from the frame after it is over, once the
    // meter's score is out (it is, here), as the music starts to fade.
    for (int i = 0; i < 20 * 32 && SuperFeatureManager::getPlayingCurrentSuperFeature(); ++i)
        Frame();
    EXPECT_EQ(SuperFeatureEffects::miFadeOuts, 0) << "not while it plays";
    Frame();
    EXPECT_TRUE(SuperFeatureManager::mbFadingMusic);
    EXPECT_EQ(SuperFeatureEffects::miFadeOuts, 1);
    for (int i = 0; i < 60 && !SuperFeatureManager::getIsPlayingEndMessage(); ++i)
        Frame();
    ASSERT_TRUE(SuperFeatureManager::getIsPlayingEndMessage());
    EXPECT_EQ(SuperFeatureEffects::miFadeOuts, 1);
    HUDOverlay::ClearHUDMessages();
    Frame();
    EXPECT_TRUE(SuperFeatureManager::getIsFinished());
    // Again when the end message is over, and once more in that frame: the finale is over and
    // the music no longer fades.
    EXPECT_EQ(SuperFeatureEffects::miFadeOuts, 3);
    EXPECT_EQ(SuperFeatureEffects::miAborts, 0);
}

TEST_F(FinaleEffectsTest, TheTriggerSendsTheFinalesTypeAndPowerPercentage)
{
    struct Case {
        int miEscaped;
        const char* mPercent;
    };
    for (const Case& c : {Case{0, "100"}, Case{2, "60"}, Case{5, "0"}}) {
        SCOPED_TRACE(c.miEscaped);
        TelemetryTest::gRecorder.maEvents.clear();
        SuperFeatureManager::RestartLevel();
        Trigger(c.miEscaped);
        vystl::wstring module, group, string;
        Network::TelemetryEvent::Codes(Network::TelemetryEvent::E_EVENT_SUPER_FEATURE, module, group, string);
        const std::vector<TelemetryTest::Event> events =
            TelemetryTest::gRecorder.Named(TelemetryTest::Narrow(string));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].mModule, TelemetryTest::Narrow(module));
        EXPECT_EQ(events[0].mGroup, TelemetryTest::Narrow(group));
        EXPECT_EQ(events[0].mString, TelemetryTest::Narrow(string));
        EXPECT_EQ(events[0].maParameters,
                  (std::vector<std::string>{"powr=" + std::string(c.mPercent),
                                            "type=" + std::to_string(ESuperFeature::E_MONSTER)}))
            << "sent by name";
    }
}

TEST_F(FinaleEffectsTest, TheOverlaysStopAtOnceWhenTheStageGoesOrStartsAgain)
{
    struct Case {
        const char* mName;
        void (*mpCall)();
    };
    const Case cases[] = {
        {"try again", &SuperFeatureManager::OnStageTryAgain},
        {"restart", &SuperFeatureManager::RestartLevel},
        {"stage unload", &SuperFeatureManager::UnloadStage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SuperFeatureManager::LoadStage();
        Trigger(1);
        const int aborts = SuperFeatureEffects::miAborts;
        c.mpCall();
        EXPECT_EQ(SuperFeatureEffects::miAborts, aborts + 1);
    }
}

} // namespace
} // namespace FeatureTest
