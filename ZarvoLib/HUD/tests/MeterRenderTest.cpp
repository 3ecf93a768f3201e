// The mode meters drawn for real: the host binds every hook to the platform (sprite renderer on a
// headless GL context, the screen 640 x 360), the meters' pictures are the data set's own on a sheet
// of their own and their texts use the data set's condensed bold font. Each meter, part way through a
// stage, is drawn over the world screen and its frame is compared with a golden image; the arcade
// meter's texts are checked against the pictures they sit on and beside.
#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/EnglishTexts.h"
#include "DataBuilder/TextTable.h"
#include "HUDRenderSupport.h"
#include "TestSupport/TextFit.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "MeterGameState.h"
#include "ZarvoLibProfile/Progression.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

// A stage part way through: the classic level's traffic, the arcade stage's first threshold.
class StageState : public MeterGameState {
public:
    bool HasThresholds() const override { return true; }
    int GetThreshold() const override { return 8; }
    int GetCount() const override { return 2; }
    int GetAddedThresholds() const override { return 30; }
    int GetTotalCount() const override { return 2; }
    bool getIsFinished() const override { return false; }
    bool GetNextFeature(FeatureIcon* feature) const override
    {
        *feature = {0, ImageDictionary::E_IMAGE_METEORSHOWER, 1.0f, E_BONUS_NONE};
        return true;
    }
    int GetNumTotalTraffic() const override { return 12; }
    int GetNumIncoming() const override { return 12; }
};

// The arcade meter's texts where it draws them: the label on its tab, clear of the count below
// it; the feature score on its panel, clear of the end piece's picture.
void ExpectArcadeTextsFit()
{
    const MeterStartPiece& start = HUDOverlay::mArcadeMeter.mStartPiece;
    const ArcadeMeterEndPiece& end = HUDOverlay::mArcadeMeter.mEndPiece;
    const std::string problems[] = {
        TestSupport::InsideProblem(start.mLabelText, TestSupport::FrameRect(start.mTab), "its tab"),
        TestSupport::ApartProblem(start.mLabelText, TestSupport::InkRect(start.mCountText), "the count"),
        TestSupport::InsideProblem(end.mScore.mText, TestSupport::FrameRect(end.mScore.mBacking),
                                   "its panel"),
        TestSupport::ApartProblem(end.mScore.mText, TestSupport::FrameRect(end.mBacking), "the end piece"),
    };
    for (const std::string& problem : problems)
        EXPECT_TRUE(problem.empty()) << problem;
}

class MeterRender : public HUDTest::GameViewRenderTest {
protected:
    // Draws the meter of the game mode through the stage's events, then compares the frame (with
    // a golden) and checks the arcade meter's texts. The label is the tab's caption.
    void RenderMeter(Progression::EGameMode mode, const char* golden, const char16_t* label = u"TRAFFIC")
    {
        HUDTest::PicturesOnASheet pictures("TEXTURESHEETS/HIRES/METERTEST.PVRU",
                                           u"TextureSheets/HIRES/MeterTest", "METERTEST_HIRES",
                                           {"UI/ios_style/hud/HUD_BAR_TALLY_BLUE",
                                            "UI/ios_style/hud/HUD_BAR_TALLY_RED",
                                            "UI/ios_style/hud/HUD_TRAFFICBAR_TAB_BLUE",
                                            "UI/ios_style/hud/HUD_TRAFFICBAR_TAB_RED",
                                            "UI/ios_style/hud/VehiclesLeftCounter_empty",
                                            "UI/ios_style/hud/VehiclesLeftCounter_empty_tint",
                                            "UI/ios_style/hud/VehiclesLeftCounter_green",
                                            "UI/ios_style/hud/VehiclesLeftCounter_red",
                                            "UI/ios_style/hud/VehiclesLeftCounter_darkgreen",
                                            "UI/ios_style/hud/VehiclesLeftCounterHilite_green",
                                            "UI/ios_style/hud/VehiclesLeftCounterHilite_red",
                                            "UI/ios_style/hud/VehiclesLeftCounter_END2",
                                            "UI/ios_style/hud/VehiclesLeftCounter_END",
                                            "UI/ios_style/hud/VehiclesLeftCounter_ENDGLOW",
                                            "UI/ios_style/hud/VehiclesLeftCounter_ENDDark",
                                            "UI/ios_style/hud/VehiclesLeftCounterEnd",
                                            "UI/ios_style/hud/VehiclesLeftCounterEnd_vovara",
                                            "UI/ios_style/hud/HUD_SCORE_BLUE",
                                            "EscapeCounter/escapecounter_lit",
                                            "HUDMessage/meteorshower"});
        ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HelveticaStdCnBold"}));
        HUDTest::FontInSlot font(u"Fonts/HelveticaStdCnBold", &Fonts::m2dHelveticaStdCnBd);
        ASSERT_TRUE(font.IsLoaded());
        HUDTest::Strings strings{{StringId::HUD_TRAFFIC_COUNTER_TRAFFIC, label}};

        StageState stage;
        MeterGameState::Set(&stage);
        Progression::SetCurrentGameMode(mode);
        HUDOverlay& overlay = EnterWorldOverlay();
        overlay.LoadLevel();
        overlay.LoadStage();
        HUDComponent& meter = mode == Progression::E_GAME_MODE_CLASSIC
                                  ? static_cast<HUDComponent&>(HUDOverlay::mClassicMeter)
                                  : static_cast<HUDComponent&>(HUDOverlay::mArcadeMeter);
        meter.Show();
        if (mode == Progression::E_GAME_MODE_CLASSIC) {
            // Five crashes and two escapes, the second 0.5 s before the frame is taken (its segment
            // not red yet, its icon in flight).
            for (int crash = 0; crash < 5; ++crash)
                HUDOverlay::mClassicMeter.DisplayZudav();
            HUDOverlay::mClassicMeter.DisplayEscaped(Xna::Vector2(300.0f, 250.0f));
        } else {
            HUDOverlay::mArcadeMeter.DisplayZudav();
            HUDOverlay::mArcadeMeter.DisplayZudav();
        }

        // A second and a half of play at the host's step.
        PlayFrames(45, [&](int frame) {
            if (frame == 30 && mode == Progression::E_GAME_MODE_CLASSIC)
                HUDOverlay::mClassicMeter.DisplayEscaped(Xna::Vector2(400.0f, 300.0f));
            meter.Update();
        });
        if (golden != nullptr)
            ExpectFrameMatchesGolden(golden);
        if (mode == Progression::E_GAME_MODE_ARCADE)
            ExpectArcadeTextsFit();

        meter.Hide();
        overlay.UnloadStage();
        overlay.OnLeave();
        overlay.UnloadContent();
        MeterGameState::Set(nullptr);
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    }
};

TEST_F(MeterRender, TheClassicMeterPartWayThroughALevelMatchesTheGolden)
{
    RenderMeter(Progression::E_GAME_MODE_CLASSIC, "classic_meter.png");
}

TEST_F(MeterRender, TheArcadeMeterPartWayToItsFirstThresholdMatchesTheGolden)
{
    RenderMeter(Progression::E_GAME_MODE_ARCADE, "arcade_meter.png");
}

// The tab's caption in each language of the data set stays on its tab and clear of the count.
TEST_F(MeterRender, TheTabsCaptionFitsItsTabInEveryLanguage)
{
    const std::pair<const char*, const char16_t*> labels[] = {
        {"en", DataBuilder::EnglishText(u"HUD_TRAFFIC_COUNTER_TRAFFIC")},
        {"fr", DataBuilder::FindText(DataBuilder::FrenchTexts().texts, u"HUD_TRAFFIC_COUNTER_TRAFFIC")},
        {"it", DataBuilder::FindText(DataBuilder::ItalianTexts().texts, u"HUD_TRAFFIC_COUNTER_TRAFFIC")},
        {"de", DataBuilder::FindText(DataBuilder::GermanTexts().texts, u"HUD_TRAFFIC_COUNTER_TRAFFIC")},
        {"es", DataBuilder::FindText(DataBuilder::SpanishTexts().texts, u"HUD_TRAFFIC_COUNTER_TRAFFIC")},
    };
    for (const auto& [language, label] : labels) {
        SCOPED_TRACE(language);
        ASSERT_NE(label, nullptr);
        RenderMeter(Progression::E_GAME_MODE_ARCADE, nullptr, label);
    }
}

} // namespace
