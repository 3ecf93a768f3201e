// The challenge history pop-up's body and a challenge result line drawn for real (the host's
// sprite renderer on a headless GL context, 640 x 360 with the canvas scaled by half, the data
// builder's default texture sheets, the dot-pattern test font), each compared with a golden image:
// the body of a zidi-zudi event with stars 0 and 3 won and a count of 12345, and a static result
// line with the player's trophy.
#include <gtest/gtest.h>

#include "TestSupport/NetworkDelegates.h"
#include "TestSupport/TestStrings.h"
#include "TestSupport/UIRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Levels.h"
#include "ChallengeCompleteLine.h"
#include "ChallengePopUpBody.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;
using Input = ZarvoLib::Network::NetworkInputInterface;
using State = ZarvoLib::Network::NetworkManagerState;
using O = ChallengeOutcome;

// The history reply the stand-in platform answers every query with.
const char16_t* const K_HISTORY = u"{\"TheirId\": 42, \"TheirName\": \"Brakeless\", \"Played\": \"12345\", "
                                  u"\"You\": {\"Won\": \"7000\", \"Best\": \"12\", \"Current\": \"1\"}, "
                                  u"\"Them\": {\"Won\": \"5345\", \"Best\": \"0\", \"Current\": \"0\"}}";
// Id of the latest history query, written by the query delegate and read by the finished delegate;
// -1 means nothing has been asked yet.
int gQueryId = -1;

// Most of what SetUp installs is static and outlives a test: the network delegates, the view's
// network manager, the profile and the level catalogue. A replacement added to SetUp needs its
// undoing in TearDown, or the next test inherits it.
class ChallengeRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would still run.
        if (HasFatalFailure())
            return;
        UseTestFont({&Fonts::m2dHelveticaStdMedCn, &Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaStdBd});
        View::SetGameTimestep(1.0f / 30.0f);
        mStrings.Put(StringId::PLAYER_NAME_YOU, u"YOU");
        mStrings.Put(StringId::YOU, u"YOU");
        mStrings.Put(StringId::HISTORY_VS, u"HEAD TO HEAD");
        mStrings.Put(StringId::HISTORY_TTL_CAHLLENGES, u"CHALLENGES");
        mStrings.Put(StringId::HISTORY_CHALLENGES_WON, u"WON");
        mStrings.Put(StringId::HISTORY_CHALLENGES_LOST, u"LOST");
        mStrings.Put(StringId::HISTORY_YOUR_BEST_STREAK, u"YOUR BEST STREAK");
        mStrings.Put(StringId::HISTORY_CHALLENGER_BEST_STREAK, u"THEIR BEST STREAK");
        mStrings.Put(StringId::OPTIONMENU_PLAY, u"PLAY");
        mStrings.Put(StringId::FORFEIT, u"FORFEIT");
        mStrings.Put(StringId::FORMAT_CURRENCY, u"${0}");
        ZarvoLib::LevelMakers::GiveCatalogue();
        Levels::Setup();
        // Saving goes off before the test profile is added, and TearDown turns it on again only
        // after the profile reset, so neither step runs with saving enabled.
        Profile::DisableSaving(true);
        Profile::AddPlayerProfile(u"Sam");
        mpSavedNetwork = View::mNetworkManager;
        View::mNetworkManager = &mNetwork;
        mNetwork.SetLoggedInToFerroby(true);
        ZarvoLib::Network::ServerOperation::ResetIds();
        // Asking only records the id. The delegate below then reports exactly that id as finished,
        // and the two error delegates return 0, so the request completes when the manager is next
        // updated.
        Input::mGetFerrobyViewModelDelegate = [](int id, const vystl::wstring&) { gQueryId = id; };
        State::mIsServerOpFinishedDelegate = [](int id) { return id == gQueryId; };
        State::mGetServerOpErrorDelegate = [](int) { return 0; };
        State::mGetServerOpSDKErrorDelegate = [](int) { return 0; };
        State::mGetHTTPRequestBufferDelegate = [] { return vystl::wstring(K_HISTORY); };
        State::mIsConnectedToCorvaDelegate = [] { return true; };
        State::mGetFriendNameDelegate = [](long long) { return vystl::wstring(u"Brakeless"); };
        State::mIsLoggedInToCorvaDelegate = [] { return true; };
        mScene.Construct(70);
        // The page covers the whole canvas: 1280 x 720 at half scale fills the 640 x 360 image.
        mPage.setInnerSize(Vector2(1280.0f, 720.0f));
        mPage.setBackgroundColour(Microsoft::Xna::Framework::Graphics::Color(24, 30, 48, 255));
        mScene.AddChild(&mPage, 1);
    }
    void TearDown() override
    {
        mScene.RemoveFromTreeRecursively();
        TestSupport::ClearNetworkDelegates();
        gQueryId = -1;
        ZarvoLib::Network::ServerOperation::ResetIds();
        // mNetwork is destroyed with the fixture, so the view must stop pointing at it here.
        View::mNetworkManager = mpSavedNetwork;
        Profile::Reset();
        Profile::DisableSaving(false);
        Levels::Clear();
        mStrings.Restore();
        UIRender::TearDown();
    }
    // The history against rival 42 asked for and read, as the pop-up's request leaves it.
    void FetchHistory()
    {
        ZarvoLib::Network::HTTPServerOperation* operation =
            mNetwork.GetNetworkViewModelManager()->GenerateChallengeHistoryViewModel(42);
        // The limit of ten updates turns a request that never finishes into a failed assertion
        // instead of a hang.
        for (int frame = 0; frame < 10 && !operation->IsFinished(); ++frame)
            mNetwork.Update();
        ASSERT_TRUE(operation->IsSuccessful());
        delete operation;
        // Checked after the delete because the history belongs to the manager's view models, not
        // to the operation, and the pop-up body needs it later.
        ASSERT_NE(mNetwork.GetNetworkViewModelManager()->getGetChallengeHistory(), nullptr);
    }

    CGt2dScene mScene;
    CGt2dFrame mPage;
    ZarvoLib::Network::NetworkManager mNetwork;
    // Borrowed, never deleted here.
    ZarvoLib::Network::NetworkManager* mpSavedNetwork = nullptr;
    TestSupport::TestStrings mStrings;
};

TEST_F(ChallengeRender, ThePopUpBodyOfAZidiZudiEventWithTwoStars)
{
    // The golden image depends on the level's game mode, so a changed catalogue stops the test
    // here rather than as an image mismatch.
    ASSERT_EQ(Levels::LevelGameMode(u"endless1"), 2);
    PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(u"endless1");
    ASSERT_NE(record, nullptr);
    // The stars are set before the body is built for the same level, so they are in place whenever
    // it reads them.
    record->maStarsWon[0] = true;
    record->maStarsWon[3] = true;
    FetchHistory();
    ChallengePopUpBody body;
    body.Construct(42, true, true, u"endless1");
    body.ShowStats();
    body.setHandle(Vector2(0.5f, 0.5f));
    body.setPosition(Vector2(640.0f, 360.0f));
    mScene.AddChild(&body, 10);
    // The count is the reply's Played value, which agrees with its wins: 7000 + 5345 = 12345.
    EXPECT_EQ(body.getLine(0).getValue().getText(), vystl::wstring(u"12345"));
    for (int i = 0; i < ChallengePopUpBody::KI_NUM_STARS; ++i)
        EXPECT_EQ(body.getStar(i).getVisible(), i == 0 || i == 3) << i;
    ExpectGolden(mScene, "challenge_history_body.png");
    // The body is a local that dies before TearDown clears the scene, so it has to leave the tree
    // while it still exists.
    body.RemoveFromTree();
}

TEST_F(ChallengeRender, AResultLineWithThePlayersTrophy)
{
    const int eventId = Levels::GetGameModeCompleteId(u"classic1");
    ChallengeCompleteLine line;
    // The line gets its scores, name and trophy state as arguments, so this test fetches no
    // history.
    line.Construct(1234567, 98000, 2, 0, 1, 0, u"Brakeless", StringId::CHALLENGE_RESULT_YOU_KEEP_TROPHY,
                   O::E_SCORE_NEW, O::E_SCORE_OLD, O::E_ANIM_STATIC, AudioDictionary::E_AUDIO_NONE, eventId);
    line.setHandle(Vector2(0.5f, 0.0f));
    line.setPosition(Vector2(640.0f, 310.0f));
    mScene.AddChild(&line, 10);
    EXPECT_TRUE(line.getTrophyLeft().getVisible());
    EXPECT_FALSE(line.getTrophyRight().getVisible());
    ExpectGolden(mScene, "challenge_result_line.png");
    line.RemoveFromTree();
}

} // namespace
