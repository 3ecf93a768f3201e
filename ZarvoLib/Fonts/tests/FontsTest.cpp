// The font loading: the objects and the load list, the real-time budget of a call and its resume,
// and every font the game names loaded from the default data set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/DefaultFonts.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::CGt2dFont;
using ZarvoLib::Fonts;
using ZarvoLib::View;
using HI = Microsoft::Xna::Framework::HardwareInterface;

int64_t gNow = 0;
int64_t gLoadTicks = 0;
std::vector<std::u16string> gLoads;

class FontsTest : public testing::Test {
protected:
    void SetUp() override
    {
        gNow = 0;
        gLoadTicks = 0;
        gLoads.clear();
        HI::FontLoadFunction = [](const vystl::wstring&) { return 1; };
        HI::MeasureLineSpacingFunction = [](int) { return 20; };
        HI::MeasureStringXFunction = [](int, const vystl::wstring& text) {
            return 10.0f * static_cast<float>(text.size());
        };
        View::SetRealClock([] { return System::TimeSpan(gNow); });
        // Each load takes gLoadTicks of real time.
        Fonts::SetLoader([](CGt2dFont* font, const vystl::wstring& path) {
            gLoads.emplace_back(path.data(), path.size());
            gNow += gLoadTicks;
            font->setSpriteFont(new Microsoft::Xna::Framework::Graphics::SpriteFont(path));
        });
        Fonts::Initialise();
    }
    void TearDown() override
    {
        Fonts::Release();
        Fonts::SetLoader(nullptr);
        View::SetRealClock(nullptr);
        HI::FontLoadFunction = nullptr;
        HI::MeasureLineSpacingFunction = nullptr;
        HI::MeasureStringXFunction = nullptr;
    }
};

TEST_F(FontsTest, InstantLoadsFinishInOneCallAndShareTheAliasedObjects)
{
    EXPECT_EQ(Fonts::mFontsToLoad.size(), 10u);
    EXPECT_EQ(Fonts::m2dMenuFont, Fonts::m2dHelveticaStdCnBd);
    EXPECT_EQ(Fonts::m2dBonusFont, Fonts::m2dHelveticaCondensedBoldItalicFont);
    EXPECT_EQ(Fonts::m2dRewardsFont, Fonts::m2dHelveticaCondensedBoldItalicFont);
    EXPECT_EQ(Fonts::mVySSanConRegFont, nullptr);
    EXPECT_EQ(Fonts::mVySSanConItaFont, Fonts::m2dHelveticaStdMedCnItalic) << "the account screens' face";

    EXPECT_TRUE(Fonts::LoadContent());
    EXPECT_EQ(gLoads.size(), 10u);
    EXPECT_EQ(gLoads.front(), u"Fonts/HelveticaStdBd");
    EXPECT_EQ(gLoads.back(), u"Fonts/HelveticaCondensedBoldItalic");
    EXPECT_TRUE(Fonts::IsLoaded(Fonts::m2dBonusFont));
    EXPECT_EQ(Fonts::mMenuFont, Fonts::m2dHelveticaStdCnBd->getSpriteFont());
    EXPECT_FALSE(Fonts::IsLoaded(Fonts::m2dHelveticaStdMedCnItalic)) << "only LoadInitialFont loads it";

    // Once everything is loaded a call loads nothing and keeps the menu font.
    Fonts::mMenuFont = nullptr;
    Fonts::mMenuFont = Fonts::m2dDigitalFont->getSpriteFont();
    EXPECT_TRUE(Fonts::LoadContent());
    EXPECT_EQ(gLoads.size(), 10u);
    EXPECT_EQ(Fonts::mMenuFont, Fonts::m2dDigitalFont->getSpriteFont());

    Fonts::LoadInitialFont();
    EXPECT_EQ(gLoads.back(), u"Fonts/HelveticaStdMedCnItalic");
    EXPECT_TRUE(Fonts::IsLoaded(Fonts::mVySSanConItaFont)) << "the account screens' texts can draw";
}

TEST_F(FontsTest, SlowLoadsStopAfterTheBudgetAndResumeWhereTheyStopped)
{
    // Cases: real time one load takes, and the loads each call makes. The time is tested after
    // each load, the last one too: a call whose last load overruns reports false, and the next
    // call finds everything loaded.
    struct Case {
        double seconds;
        std::vector<size_t> loadsPerCall;
    };
    const Case cases[] = {
        {0.15, {2, 2, 2, 2, 2, 0}},
        {0.07, {3, 3, 3, 1}},
        {0.5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Fonts::Release();
        Fonts::Initialise();
        gLoads.clear();
        gLoadTicks = static_cast<int64_t>(c.seconds * 10000000.0);
        for (size_t call = 0; call < c.loadsPerCall.size(); ++call) {
            const size_t before = gLoads.size();
            const bool done = Fonts::LoadContent();
            EXPECT_EQ(done, call + 1 == c.loadsPerCall.size()) << "call " << call;
            EXPECT_EQ(gLoads.size() - before, c.loadsPerCall[call]) << "call " << call;
            EXPECT_EQ(Fonts::mMenuFont != nullptr, done);
        }
        // Each font was loaded once, in the list's order.
        ASSERT_EQ(gLoads.size(), 10u);
        for (size_t i = 0; i < gLoads.size(); ++i) {
            const vystl::wstring& path = Fonts::mFontsToLoad[i]->msPath;
            EXPECT_EQ(gLoads[i], std::u16string(path.data(), path.size()));
        }
    }
}

TEST_F(FontsTest, UnloadKeepsTheDigitalAndItalicObjectsAndLeavesAFontOfItsOwnAlone)
{
    CGt2dFont own;
    Fonts::m2dHighScoreTableFont = &own;
    ASSERT_TRUE(Fonts::LoadContent());
    Fonts::UnloadContent();
    EXPECT_EQ(Fonts::m2dHelveticaStdBd, nullptr);
    EXPECT_EQ(Fonts::m2dMenuFont, nullptr);
    EXPECT_EQ(Fonts::m2dBonusFont, nullptr);
    EXPECT_EQ(Fonts::mMenuFont, nullptr);
    EXPECT_EQ(Fonts::mVySSanConItaFont, nullptr) << "it named the freed italic face";
    EXPECT_EQ(Fonts::m2dHighScoreTableFont, &own) << "not one of the loader's objects";
    EXPECT_TRUE(Fonts::IsLoaded(Fonts::m2dDigitalFont));
    EXPECT_TRUE(Fonts::IsLoaded(Fonts::m2dRewardsFont));
    EXPECT_TRUE(Fonts::mFontsToLoad.empty());
    Fonts::m2dHighScoreTableFont = nullptr;
}

// A text keeps the font it was built with, and some texts are statics that outlive a game (the
// HUD overlay's). When the game ends its fonts are freed: such a text then lays out to nothing
// instead of reading freed memory, and the next game loads the same face into the same object,
// which the text measures with again.
TEST_F(FontsTest, ATextOutlivingItsGameLaysOutToNothingAndMeasuresAgainInTheNextGame)
{
    ASSERT_TRUE(Fonts::LoadContent());
    ZarvoLib::CGt2dObjectText text;
    text.Construct(Fonts::m2dHelveticaStdCnBd, u"ZARVO", 20.0f,
                   ZarvoLib::CGt2dObjectText::E_TEXT_EFFECT_NONE);
    EXPECT_FLOAT_EQ(text.getContentWidth(), 50.0f);

    Fonts::Release();
    EXPECT_EQ(Fonts::m2dHelveticaStdCnBd, nullptr);
    text.setText(u"ZARVO ZARVO");
    EXPECT_FLOAT_EQ(text.getContentWidth(), 0.0f) << "the face is gone with its game";

    Fonts::Initialise();
    ASSERT_TRUE(Fonts::LoadContent());
    text.setText(u"ZARVO");
    EXPECT_FLOAT_EQ(text.getContentWidth(), 50.0f) << "the next game's face, in the same object";
    text.Destruct();
}

// The real fonts: the start-load screen's first font and the whole list, from the data set the
// data builder writes.
TEST(FontsDataTest, EveryFontTheGameNamesLoadsFromTheDefaultDataSet)
{
    // On the GL context the game draws with, as the game's fonts always are.
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultFonts(GameTest::PreparedGame::GetDataRoot(), &error)) << error;
    ASSERT_NE(View::mContent, nullptr);
    Fonts::Release();
    Fonts::Initialise();
    Fonts::LoadInitialFont();
    int calls = 1;
    while (!Fonts::LoadContent())
        ASSERT_LT(++calls, 20);
    for (const CGt2dFont* font :
         {Fonts::m2dHelveticaStdBd, Fonts::m2dHelveticaStdCnBd, Fonts::m2dHUDMessageFont,
          Fonts::m2dTorvaneFont, Fonts::m2dHelveticaStdMedCn, Fonts::m2dFuturaFont, Fonts::m2dFuturaBoldFont,
          Fonts::m2dFuturaStdCnBold, Fonts::m2dDigitalFont, Fonts::m2dHelveticaCondensedBoldItalicFont,
          Fonts::m2dHelveticaStdMedCnItalic, Fonts::mVySSanConItaFont}) {
        ASSERT_TRUE(Fonts::IsLoaded(font));
        EXPECT_GE(font->getSpriteFont()->getHandle(), 0);
        EXPECT_GT(font->GetStringWidth(u"Zarvo", 20.0f), 0.0f);
    }
    EXPECT_NE(Fonts::mMenuFont, nullptr);
}

} // namespace
