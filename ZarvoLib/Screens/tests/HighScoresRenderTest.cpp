// The high-score card and the credits roll drawn for real (the host's sprite renderer on a
// headless GL context, 640 x 360 with the canvas scaled by half, the data builder's default texture
// sheets, the dot-pattern test font): the card with the player's row among others, the card of a
// level nobody has scored on, and the roll five seconds in, each compared with a golden image.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestSupport/TestStrings.h"
#include "TestSupport/UIRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/CreditsContent.h"
#include "Credits.h"
#include "IOSHighScoreTable.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;

class HighScoresRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        if (HasFatalFailure())
            return;
        UseTestFont({&Fonts::m2dHelveticaStdMedCn, &Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaStdBd});
        View::SetGameTimestep(1.0f / 30.0f);
        // The texts the pictures show, in place of a language file.
        Put(StringId::EMPTY_ZUDAV_WALL, u"NO SCORES YET");
        Put(StringId::SIGN_IN_TO_PELMAR, u"SIGN IN TO SEE SCORES");
        Put(StringId::ATTEMPTS, u"{0} TRIES");
        Put(StringId::CREDITS_TITLE_1_QUENLARIS, u"PRODUCERS");
        Put(StringId::CREDITS_TITLE_2_QUENLARIS, u"DIRECTOR");
        mScene.Construct(70);
        mpGameScene = View::m2DScene;
        View::m2DScene = &mScene;
    }
    void TearDown() override
    {
        mScene.RemoveFromTreeRecursively();
        View::m2DScene = mpGameScene;
        CreditsContent::Reset();
        mStrings.Restore();
        Profile::maHighScoreTables.clear();
        Progression::Reset();
        Profile::Reset();
        UIRender::TearDown();
    }

    void Put(StringId::EStringId id, const vystl::wstring& text) { mStrings.Put(id, text); }

    CGt2dScene mScene;
    CGt2dScene* mpGameScene = nullptr;
    TestSupport::TestStrings mStrings;
};

TEST_F(HighScoresRender, TheCardWithThePlayersRowAndTheEmptyCardMatchTheirGoldens)
{
    Profile::DisableSaving(true);
    Profile::AddPlayerProfile(u"Sam");
    ASSERT_NE(Profile::CurrentRecord(), nullptr);
    Profile::CurrentRecord()->mName = u"Sam";
    HighScoreList& list = Profile::maHighScoreTables[u"arcade1"];
    list.Reset();
    list.AddScoreDirectlyToList(u"Ada", 90000, 0, 3);
    list.AddScoreDirectlyToList(u"Sam", 75500, 7, 12);
    list.AddScoreDirectlyToList(u"Bruno", 41000, 15, 1);
    list.AddScoreDirectlyToList(u"Greta", 9000, -1, 1500);
    list.PadOutScores();
    Profile::maHighScoreTables[u"arcade2"].PadOutScores();

    IOSHighScoreTable table;
    table.Construct(false);
    table.setPosition(Vector2(300.0f, 100.0f));
    mScene.AddChild(&table, 2);
    table.FillScoreTable(Progression::E_GAME_MODE_ARCADE, u"arcade1", false);
    for (int frame = 0; frame < 5; ++frame)
        table.Update();
    ASSERT_TRUE(table.getEntry(1).getIsPlayer());
    ExpectGolden(mScene, "high_score_table.png");

    table.FillScoreTable(Progression::E_GAME_MODE_CLASSIC, u"arcade2", false);
    table.Update();
    ASSERT_TRUE(table.getEmptyMessage().getVisible());
    ExpectGolden(mScene, "high_score_table_empty.png");
    table.RemoveFromTree();
    table.Destruct();
}

TEST_F(HighScoresRender, TheCreditsRollMatchesItsGolden)
{
    CreditsContent::Construct();
    Credits roll;
    roll.Construct();
    mScene.AddChild(&roll, 1);
    // Five seconds in: the first headings and names have risen into the band.
    for (int frame = 0; frame < 150; ++frame)
        roll.Update();
    ASSERT_FALSE(roll.IsFinished());
    ExpectGolden(mScene, "credits_roll.png");
    roll.RemoveFromTree();
}

} // namespace
