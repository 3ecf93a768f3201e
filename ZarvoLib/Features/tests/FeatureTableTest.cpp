// The feature table: its 26 rows, the slots filed under the same keys in key order, and the
// rules of the definition set.

#include <string>

#include "FeatureFixture.h"

namespace FeatureTest {
namespace {

using TableTest = FeatureFixture;

// Narrows each 16-bit unit to a char for the trace messages, which is enough for the ASCII keys of
// the table.
std::string Text(const vystl::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Every slot and every fan-out visits the keys in this order (code-unit order of the keys).
TEST_F(TableTest, TheTwentySixSlotsFollowKeyOrderAndHoldTheirKeysRows)
{
    // A key that begins another comes first, as ice before ice_cream; otherwise the first
    // differing letter decides, as l before o puts gold_car ahead of good_cops.
    const char16_t* const order[] = {
        u"add_time",  u"ambulance", u"bad_cops", u"bank_van",   u"bulldozer",
        u"detonator", u"drive_in",  u"fog",      u"gas",        u"gold_car",
        u"good_cops", u"hole",      u"ice",      u"ice_cream",  u"limo",
        u"magnet",    u"manhole",   u"meteor",   u"missile",    u"pizza_van",
        u"rain",      u"slow_down", u"speed_up", u"sports_car", u"super_multiplier",
        u"taxi"};
    // Has to stop the test on failure, because the loop indexes the list above once for each slot
    // and a 27th would read past its end.
    ASSERT_EQ(FeatureManager::maFeatures.size(), 26u);
    ASSERT_EQ(FeatureManager::mAllFeaturesDefinitionSet.maDefinitions.size(), 26u);
    size_t i = 0;
    for (const auto& [key, feature] : FeatureManager::maFeatures) {
        SCOPED_TRACE(Text(key));
        EXPECT_EQ(key, order[i++]);
        ASSERT_NE(feature->mpDefinition, nullptr);
        EXPECT_EQ(feature->mpDefinition->mName, key) << "the slot holds its own key's row";
        EXPECT_FLOAT_EQ(feature->mpDefinition->mfWheelIconScale, 0.5f);
    }
}

TEST_F(TableTest, RowsCarryTheirIconsTimesScoresSoundsAndDuckLevels)
{
    // The expected values of one definition. The sounds are plain ints so that they can be written
    // as numbers; secondFirst and secondLast are the two ends, both included, of the range of
    // second lines.
    struct Row {
        const char16_t* key;
        const char16_t* icon;
        FeatureDefinition::EType type;
        float duration;
        EBonusScoreType bonus;
        int loop;
        bool showScore;
        int title;
        int secondFirst;
        int secondLast;
        float delay;
        bool countdown;
        int end;
        float primary;
        float secondary;
        bool shortFade;
    };
    // Stands for no sound in the loop, end and voice-over columns. The gold car has it in all of
    // them, so it has no line to speak.
    constexpr int N = AudioDictionary::E_AUDIO_COUNT;
    // clang-format off
    const Row rows[] = {
        {u"bad_cops", u"HUDMessage/feature_badcop", FeatureDefinition::E_BAD, 2.0f, E_BONUS_NONE, N, false, 410, 446, 448, 2.25f, false, N, 0.63f, 0.5f, false},
        {u"rain", u"HUDMessage/TouristTrap_RainingMen", FeatureDefinition::E_GOOD, 15.0f, E_BONUS_RAIN, 85, true, 417, 533, 535, 2.25f, true, 604, 0.5f, 0.5f, false},
        {u"ice", u"HUDMessage/TouristTrap_IceIceBaby", FeatureDefinition::E_GOOD, 15.0f, E_BONUS_SNOW, 83, true, 418, 454, 457, 2.25f, true, 604, 0.5f, 0.5f, false},
        {u"fog", u"HUDMessage/feature_fog", FeatureDefinition::E_BAD, 12.0f, E_BONUS_NONE, 132, false, 423, 466, 468, 2.25f, true, 604, 0.5f, 0.5f, false},
        {u"gold_car", u"HUDMessage/vehicle_classic_car", FeatureDefinition::E_GOLD, 2.0f, E_BONUS_NONE, N, false, N, N, N, 2.25f, false, N, 0.63f, 0.5f, false},
        {u"ambulance", u"HUDMessage/vehicle_ambulance", FeatureDefinition::E_GOOD, 0.0f, E_BONUS_NONE, N, false, 439, 442, 445, 2.25f, false, N, 0.3f, 0.5f, false},
        {u"ice_cream", u"HUDMessage/vehicle_icecreamtruck", FeatureDefinition::E_GOOD, 2.0f, E_BONUS_ICE_CREAM_VAN, N, true, 414, 478, 480, 2.25f, false, N, 1.0f, 0.5f, false},
        {u"pizza_van", u"HUDMessage/vehicle_icecreamtruck", FeatureDefinition::E_GOOD, 0.0f, E_BONUS_NONE, N, false, 441, 494, 496, 2.25f, false, N, 1.0f, 0.5f, false},
        {u"add_time", u"HUDMessage/Feature_addtime", FeatureDefinition::E_GOOD, 0.0f, E_BONUS_NONE, N, false, 428, N, N, 2.25f, false, N, 1.0f, 1.0f, false},
        {u"speed_up", u"HUDMessage/Feature_speedup", FeatureDefinition::E_GOOD, 16.0f, E_BONUS_NONE, N, false, 427, 509, 512, 2.5f, true, 608, 1.0f, 0.71f, false},
        {u"slow_down", u"HUDMessage/Feature_slowdown", FeatureDefinition::E_BAD, 16.0f, E_BONUS_NONE, N, false, 425, 505, 508, 2.5f, true, 611, 0.5f, 0.71f, false},
        {u"super_multiplier", u"HUDMessage/Feature_super_multiplier", FeatureDefinition::E_GOLD, 9.5f, E_BONUS_NONE, N, false, 429, 513, 516, 2.25f, true, 604, 1.0f, 0.0f, true},
        {u"detonator", u"HUDMessage/super_smashbreaker", FeatureDefinition::E_GOOD, 0.0f, E_BONUS_DETONATOR, N, true, 422, 539, 541, 2.25f, false, N, 1.0f, 1.0f, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(Text(r.key));
        const FeatureDefinition* d = FeatureManager::GetFeatureDefinition(r.key);
        ASSERT_NE(d, nullptr);
        // The path is reached through the image dictionary, so a row fails if its image is changed
        // or if that image's path is. The ice cream and pizza vans share one path.
        EXPECT_EQ(ImageDictionary::maImageData[d->meImage].mPath, r.icon);
        EXPECT_EQ(d->meType, r.type);
        EXPECT_FLOAT_EQ(d->mfDuration, r.duration);
        EXPECT_EQ(d->meBonusScoreType, r.bonus);
        EXPECT_EQ(d->meLoopAudio, r.loop);
        EXPECT_EQ(d->mbShowFeatureScore, r.showScore);
        // Not a column of its own, as it follows from showScore: 0.3 for a row that shows its
        // score, as rain does, and 0 for one that does not, as fog.
        EXPECT_FLOAT_EQ(d->mfScoreIconScale, r.showScore ? 0.3f : 0.0f);
        EXPECT_EQ(d->mTitleVoiceOver.getFirst(), r.title);
        // A title is a single line, so both ends of its range are the same sound: 410 to 410 for
        // bad_cops, whose second line is one of three, 446 to 448.
        EXPECT_EQ(d->mTitleVoiceOver.getLast(), r.title);
        EXPECT_EQ(d->mSecondVoiceOver.getFirst(), r.secondFirst);
        EXPECT_EQ(d->mSecondVoiceOver.getLast(), r.secondLast);
        EXPECT_FLOAT_EQ(d->mfSecondVoiceOverDelay, r.delay);
        EXPECT_EQ(d->mbEndCountdown, r.countdown);
        EXPECT_EQ(d->meEndAudio, r.end);
        EXPECT_FLOAT_EQ(d->mfPrimaryDuckLevel, r.primary);
        EXPECT_FLOAT_EQ(d->mfSecondaryDuckLevel, r.secondary);
        EXPECT_EQ(d->mbUseShortDuckFade, r.shortFade);
    }
}

// The scoring rows and their records; every other row scores nothing by itself.
TEST_F(TableTest, ElevenRowsScoreIntoTheirOwnRecords)
{
    int scoring = 0;
    // The comparison adds 1 for a row with a score record and 0 for one without.
    for (const auto& [key, definition] : FeatureManager::mAllFeaturesDefinitionSet.maDefinitions)
        scoring += definition->meBonusScoreType != E_BONUS_NONE;
    // The rows listed in the test above account for four of these: rain, ice, ice_cream and
    // detonator. Giving another row a record means raising this number.
    EXPECT_EQ(scoring, 11);
    EXPECT_EQ(FeatureManager::GetFeatureDefinition(u"missile")->meBonusScoreType, E_BONUS_MISSILE_TRUCK);
    EXPECT_EQ(FeatureManager::GetFeatureDefinition(u"taxi")->meBonusScoreType, E_BONUS_TAXI);
}

TEST_F(TableTest, TheFirstRowOfAKeyWinsAndAMissingKeyHasNoDefinition)
{
    // A set of the test's own, so that the repeated key never reaches the shared table, whose size
    // is checked further down.
    FeatureManager::FeatureDefinitionSet set;
    // A default range holds no sound, so these rows have no voice-over lines.
    const AudioDictionary::Range none;
    set.Add(u"k", ImageDictionary::E_IMAGE_FEATURE_BADCOP, 0.5f, FeatureDefinition::E_BAD, 1.0f, E_BONUS_NONE,
            AudioDictionary::E_AUDIO_COUNT, false, 0.0f, none, none, 2.0f, false,
            AudioDictionary::E_AUDIO_COUNT, 1.0f, 1.0f, false);
    // Differs from the first row in type and duration, so the duration read below tells which of
    // the two was kept: 1 for the first, 9 for the second.
    set.Add(u"k", ImageDictionary::E_IMAGE_FEATURE_BADCOP, 0.5f, FeatureDefinition::E_GOOD, 9.0f,
            E_BONUS_NONE, AudioDictionary::E_AUDIO_COUNT, false, 0.0f, none, none, 2.0f, false,
            AudioDictionary::E_AUDIO_COUNT, 1.0f, 1.0f, false);
    // Checked before the subscript below, which would file a null definition under a missing key
    // and then read through it.
    ASSERT_EQ(set.maDefinitions.size(), 1u);
    EXPECT_FLOAT_EQ(set.maDefinitions[u"k"]->mfDuration, 1.0f);

    // An unknown key gives null and no failure, so a caller has to check the answer before using
    // it.
    EXPECT_EQ(FeatureManager::GetFeatureDefinition(u"tornado"), nullptr);
    EXPECT_EQ(FeatureManager::mAllFeaturesDefinitionSet.maDefinitions.size(), 26u)
        << "the look-up adds nothing";
    EXPECT_FALSE(FeatureManager::IsFeatureActive(u"tornado"));
    // With a key that is not filed, the trigger starts nothing, and no feature is active
    // afterwards.
    FeatureManager::TriggerFeature(u"tornado");
    EXPECT_FALSE(FeatureManager::AreFeaturesActive());
}

} // namespace
} // namespace FeatureTest
