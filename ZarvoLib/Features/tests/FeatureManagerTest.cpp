// The feature manager: starting a feature by key, which stage uses which feature, the per-frame
// update by mode, the queries, and the standard feature HUD message.

#include <iterator>
#include <string>
#include <utility>

#include "FeatureFixture.h"

namespace FeatureTest {
namespace {

using ManagerTest = FeatureFixture;

// A feature put into its active time directly.
void Activate(const char16_t* key, float seconds = 10.0f)
{
    // The key must be one that is filed, as the feature found is written to without a null check.
    // Trigger is not called, so no other feature is cancelled and no message pauses the
    // simulation; that lets a test have several features active at once.
    Feature* feature = FeatureManager::GetFeature(key);
    feature->mfTimeRemaining = seconds;
    // Both clocks start from 0, so times measured from the start of the feature count from this
    // call, such as the 4 s before the rain shows.
    feature->mfGameTimeActive = feature->mfSimTimeActive = 0.0f;
}

// The cancelling comes before the checks on the key and on a showing message, so a refused trigger
// still leaves the fog ended and the queue empty. All three cases share those two expectations and
// differ only in whether the limo is triggered.
TEST_F(ManagerTest, TriggeringCancelsRunningFeaturesEvenWhenItThenRefuses)
{
    struct Case {
        const char16_t* key;
        bool messageShowing;
        int triggers;
    };
    // In order: a filed key with no message showing, a key that is not in the table, and a filed
    // key refused because another feature's message still has time left.
    const Case cases[] = {{u"limo", false, 1}, {u"no_such_feature", false, 0}, {u"limo", true, 0}};
    // The spy takes over the limo's definition but only counts, so the count shows whether the
    // manager passed the trigger on without the limo's own behaviour running.
    Spy(u"limo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageShowing);
        Activate(u"fog");
        // A message time above zero counts as showing. It is put on the magnet, which is neither
        // the running feature nor the triggered one, so the refusal must come from a look at the
        // other features.
        if (c.messageShowing)
            FeatureManager::GetFeature(u"magnet")->mfHUDMessageTimeRemaining = 1.0f;
        // Something has to be waiting in the queue before each trigger, or the check for an empty
        // queue below would pass without any clearing.
        HUDOverlay::RequestHUDMessage(
            new HUDMessageData(HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_FEATURE_BADCOP,
                               ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
                               StringId::EMPTY_STRING, StringId::EMPTY_STRING, HUDMessageData::Vector2(),
                               AudioDictionary::E_AUDIO_COUNT));
        // The spy counts over the whole test, so each case compares with the count before its
        // trigger: the first goes from 0 to 1 and the other two stay at 1.
        const int before = Triggers(u"limo");
        FeatureManager::TriggerFeature(c.key);
        EXPECT_FALSE(FeatureManager::IsFeatureActive(u"fog")) << "cancelled";
        EXPECT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued(), 0) << "queued messages cleared";
        EXPECT_EQ(Triggers(u"limo"), before + c.triggers);
        // Below zero means no message is showing. It is put back here so that a case added after
        // the third does not start with its trigger refused.
        FeatureManager::GetFeature(u"magnet")->mfHUDMessageTimeRemaining = -1.0f;
    }
}

// Every key of the table is filed with its own feature object, the one the rest of the game reaches
// through the manager's members: the world screen's explosion hook, the threshold and the wheel of
// fortune ask the pizza van's through its member, and a trigger by key must reach the same object.
TEST_F(ManagerTest, EveryKeyHoldsItsOwnFeatureObject)
{
    // The array is local so that the pointer members are read after SetUp has run Prepare.
    // Features held by value are given by address; the others are already pointers.
    const std::pair<const char16_t*, const Feature*> filed[] = {
        {u"add_time", FeatureManager::mAddTimeManager},
        {u"ambulance", FeatureManager::mAmbulanceManager},
        {u"bad_cops", FeatureManager::mBadCopCarManager},
        {u"bank_van", FeatureManager::mBankVanManager},
        {u"bulldozer", FeatureManager::mBulldozerManager},
        {u"detonator", FeatureManager::mDetonator},
        {u"drive_in", FeatureManager::mDriveInAgainManager},
        {u"fog", FeatureManager::mFogManager},
        {u"gas", FeatureManager::mGasTankManager},
        {u"gold_car", FeatureManager::mGoldCarManager},
        {u"good_cops", FeatureManager::mGoodCopCarManager},
        {u"hole", FeatureManager::mQuakeManager},
        {u"ice", FeatureManager::mSnowManager},
        {u"ice_cream", &FeatureManager::mIceCreamVanManager},
        {u"limo", FeatureManager::mLimoManager},
        {u"magnet", &FeatureManager::mMagnetManager},
        {u"manhole", &FeatureManager::mManholeManager},
        {u"meteor", &FeatureManager::mMeteorManager},
        {u"missile", FeatureManager::mMissileTruckManager},
        {u"pizza_van", FeatureManager::mPizzaVanManager},
        {u"rain", FeatureManager::mRainManager},
        {u"slow_down", FeatureManager::mSlowDownManager},
        {u"speed_up", FeatureManager::mSpeedUpManager},
        {u"sports_car", FeatureManager::mSportsCarManager},
        {u"super_multiplier", FeatureManager::mSuperMultiplierManager},
        {u"taxi", &FeatureManager::mTaxiManager},
    };
    // The loop below walks this list and not the map, so a key added to the map alone would go
    // unnoticed without the equal sizes.
    ASSERT_EQ(FeatureManager::maFeatures.size(), std::size(filed));
    for (const auto& [key, feature] : filed) {
        // The keys are plain ASCII, so copying each 16-bit unit into a char loses nothing; the
        // length gives the end of the range.
        SCOPED_TRACE(std::string(key, key + std::char_traits<char16_t>::length(key)));
        // Checked first because a null member would equal a null answer from the manager, and the
        // comparison below would then pass.
        ASSERT_NE(feature, nullptr) << "made by Prepare";
        EXPECT_EQ(FeatureManager::GetFeature(key), feature);
        ASSERT_NE(feature->mpDefinition, nullptr);
        // Catches a row attached to the wrong object, which the pointer comparison above cannot
        // see.
        EXPECT_EQ(feature->mpDefinition->mName, key);
    }
}

TEST_F(ManagerTest, AStageUsesTheFeaturesItsModeNames)
{
    mStage.AddThreshold(3, u"rain");
    // No feature is filed under this key, so the arcade case expects rain alone in the loaded
    // list: a threshold naming an unknown key adds nothing.
    mStage.AddThreshold(6, u"tornado");
    mStage.AddWheelFeature(u"magnet");
    struct Case {
        Progression::EGameMode mode;
        bool rain;
        bool magnet;
    };
    // The arcade mode goes by the thresholds and the endless mode by the wheel's features. The
    // classic mode uses neither, though the same stage carries both lists.
    const Case cases[] = {{Progression::E_GAME_MODE_ARCADE, true, false},
                          {Progression::E_GAME_MODE_ENDLESS, false, true},
                          {Progression::E_GAME_MODE_CLASSIC, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Progression::SetCurrentGameMode(c.mode);
        EXPECT_EQ(FeatureManager::StageContainsFeature(u"rain"), c.rain);
        EXPECT_EQ(FeatureManager::StageContainsFeature(u"magnet"), c.magnet);
        EXPECT_FALSE(FeatureManager::StageContainsFeature(u"rai")) << "keys compare whole";
        // Loading reads the mode of the moment, so the mode has to be set before this call.
        FeatureManager::LoadStage();
        vystl::vector<vystl::wstring> expected;
        if (c.rain)
            expected.push_back(u"rain");
        if (c.magnet)
            expected.push_back(u"magnet");
        EXPECT_EQ(FeatureManager::maFeaturesLoaded, expected);
        // Unloading inside the loop gives the next mode an empty list, so nothing loaded for the
        // last one can satisfy its expectation.
        FeatureManager::UnloadStage();
        EXPECT_TRUE(FeatureManager::maFeaturesLoaded.empty());
    }
}

TEST_F(ManagerTest, FeaturesUpdateOnlyInTheArcadeAndTimedModes)
{
    struct Case {
        Progression::EGameMode mode;
        bool updates;
    };
    const Case cases[] = {{Progression::E_GAME_MODE_ARCADE, true},
                          {Progression::E_GAME_MODE_ENDLESS, true},
                          {Progression::E_GAME_MODE_CLASSIC, false},
                          {Progression::E_GAME_MODE_NONE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Progression::SetCurrentGameMode(c.mode);
        // One frame at full speed takes 1/32 s off, leaving 0.96875 s, so any fall below 1 shows
        // that the update ran. In the other two modes the time stays at exactly 1.
        Activate(u"fog", 1.0f);
        Frame();
        EXPECT_EQ(FeatureManager::GetFeature(u"fog")->mfTimeRemaining < 1.0f, c.updates);
        FeatureManager::Reset();
    }
}

TEST_F(ManagerTest, TheWeatherShowsFourSecondsOfGameTimeAfterItsFeatureStarted)
{
    // The 15 s outlast the 4 s wait, so the feature is still active when the weather is due.
    Activate(u"rain", 15.0f);
    // 128 frames of 1/32 s make exactly 4 s without rounding. The next frame brings 4.03125 s, the
    // first time past the limit.
    Frames(128);
    EXPECT_FALSE(FeatureManager::getIsRaining()) << "exactly 4 s is not past it";
    EXPECT_EQ(FeatureManager::getRainingState(), 0);
    Frame();
    EXPECT_TRUE(FeatureManager::getIsRaining());
    EXPECT_EQ(FeatureManager::getRainingState(), 2);
    EXPECT_FALSE(FeatureManager::getIsSnowing());
    // Rain's row has both a score record and the flag to show its score. The bank van fails this
    // query in the next test for want of the flag.
    EXPECT_TRUE(FeatureManager::AreScoringFeaturesActive()) << "rain scores and shows its score";
    EXPECT_TRUE(FeatureManager::AreFeaturesOtherThanAmbulanceAndBankVanActive());
}

TEST_F(ManagerTest, QueriesAnswerForTheFirstFeatureInKeyOrder)
{
    // Activated against key order on purpose: the ambulance sorts first, so an answer that
    // followed the order of activation would differ.
    Activate(u"bank_van");
    Activate(u"ambulance");
    EXPECT_TRUE(FeatureManager::AreFeaturesActive());
    EXPECT_FALSE(FeatureManager::AreFeaturesOtherThanAmbulanceAndBankVanActive());
    EXPECT_FALSE(FeatureManager::AreScoringFeaturesActive()) << "the bank van shows no score";
    // This query goes by the record asked for, so the bank van's gets a yes although the scoring
    // query above has just said no for the same two features.
    EXPECT_TRUE(FeatureManager::ShouldShowFeatureScore(E_BONUS_BANK_VAN));
    EXPECT_FALSE(FeatureManager::ShouldShowFeatureScore(E_BONUS_MONSTER)) << "no feature scores there";

    EXPECT_EQ(FeatureManager::TryGetFeatureNeedingDuckingDefinition(), nullptr) << "not in a level";
    FlowManager::mbInGame = true;
    // The ambulance and the bank van come first, but duck only while their vehicle is called or on
    // the road.
    EXPECT_EQ(FeatureManager::TryGetFeatureNeedingDuckingDefinition(), nullptr);
    // Both are active and could duck, and fog sorts before magnet, so the fog's definition must be
    // the one returned.
    Activate(u"fog");
    Activate(u"magnet");
    EXPECT_EQ(FeatureManager::TryGetFeatureNeedingDuckingDefinition(),
              FeatureManager::GetFeatureDefinition(u"fog"));
    // TearDown does not put this flag back, so the test does. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    FlowManager::mbInGame = false;

    Activate(u"speed_up");
    Activate(u"super_multiplier");
    EXPECT_TRUE(FeatureManager::getIsTrafficSpedUp());
    EXPECT_FALSE(FeatureManager::getIsTrafficSlowed());
    EXPECT_TRUE(FeatureManager::getIsInSuperMultiplier());
    EXPECT_EQ(FeatureManager::getGetSuperMultiplier(), 3);
}

TEST_F(ManagerTest, TheStandardMessageTakesItsBackingSoundAndPlaceFromTheMessageAndMode)
{
    // The fields up to useDefault are what the message is asked with, and the rest is what must
    // come out.
    struct Case {
        Progression::EGameMode mode;
        HUDMessageData::EType type;
        FeatureDefinition::EType messageType;
        AudioDictionary::EAudio sound;
        bool useDefault;
        ImageDictionary::EImage backing;
        AudioDictionary::EAudio expectedSound;
        float y;
        StringId::EStringId top;
    };
    const auto good = ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING;
    const auto bad = ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING;
    // The count of sounds lies one past the last of them and stands for no sound, both when asked
    // for and when expected.
    const auto none = AudioDictionary::E_AUDIO_COUNT;
    const auto arcade = Progression::E_GAME_MODE_ARCADE;
    const auto endless = Progression::E_GAME_MODE_ENDLESS;
    const auto filled = StringId::HUDMESSAGE_CRASHMETER_FILLED;
    // A good message gets the good backing; bad and gold ones get the bad backing. A sound that is
    // given wins, as with the gong; without one, useDefault picks the positive or negative sound,
    // and without either there is silence. The message stands at 190 for the ambulance, the bank
    // van and the endless mode, and at 0 otherwise.
    const Case cases[] = {
        {arcade, HUDMessageData::E_FEATURE, FeatureDefinition::E_GOOD, none, true, good,
         AudioDictionary::E_HUD_MESSAGE_POSITIVE, 0.0f, filled},
        {arcade, HUDMessageData::E_FEATURE, FeatureDefinition::E_BAD, none, true, bad,
         AudioDictionary::E_HUD_MESSAGE_NEGATIVE, 0.0f, filled},
        {arcade, HUDMessageData::E_FEATURE, FeatureDefinition::E_GOLD, none, false, bad, none, 0.0f, filled},
        {arcade, HUDMessageData::E_FEATURE, FeatureDefinition::E_GOOD, AudioDictionary::E_GONG, true, good,
         AudioDictionary::E_GONG, 0.0f, filled},
        {arcade, HUDMessageData::E_AMBULANCE, FeatureDefinition::E_GOOD, none, true, good,
         AudioDictionary::E_HUD_MESSAGE_POSITIVE, 190.0f, filled},
        {arcade, HUDMessageData::E_BANK_VAN, FeatureDefinition::E_GOOD, none, true, good,
         AudioDictionary::E_HUD_MESSAGE_POSITIVE, 190.0f, filled},
        {endless, HUDMessageData::E_FEATURE, FeatureDefinition::E_GOOD, none, true, good,
         AudioDictionary::E_HUD_MESSAGE_POSITIVE, 190.0f, StringId::HUDMESSAGE_PIZZA_OF_FORTUNE},
    };
    for (const Case& c : cases) {
        // The row's place in the table, found by pointer difference, names the failing case, since
        // several rows share a mode and type.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Progression::SetCurrentGameMode(c.mode);
        // The message is never handed to the HUD here, so the test owns it and frees it at the end
        // of each round.
        std::unique_ptr<HUDMessageData> m(FeatureManager::GetHUDMessage(
            c.type, ImageDictionary::E_IMAGE_FEATURE_BADCOP, c.messageType, 1.0f, filled,
            StringId::EMPTY_STRING, StringId::EMPTY_STRING, c.sound, c.useDefault));
        EXPECT_EQ(m->meBackingImage, c.backing);
        EXPECT_EQ(m->meSound, c.expectedSound);
        EXPECT_EQ(m->mPosition.Y, c.y);
        EXPECT_EQ(m->mPosition.X, 0.0f);
        // Each row asks for the same top line, but in the endless mode the manager puts the
        // wheel's own line in its place.
        EXPECT_EQ(m->meTopLine, c.top);
        EXPECT_EQ(m->miPriority, 3);
    }
}

} // namespace
} // namespace FeatureTest
