/*
 * Checks the static vehicle table and the lookups built on it. SetPlayerVehicles fills the table
 * with the base rows and then the coloured copies of the player vehicles; FindVehicle searches it
 * by whole name. Names are split at their last underscore into a class and a colour, and the
 * coloured rows, image numbers and the current player's chosen vehicle all rest on that split. The
 * table, the session and the colour query are shared by the whole program, so the fixture rebuilds
 * the table before each test, and tests that change the session or the query put them back
 * themselves.
 */
#include <gtest/gtest.h>

#include "TestSupport/NarrowText.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using TestSupport::Narrow;
using ZarvoLib::AudioDictionary;
using ZarvoLib::VehicleType;
using ZarvoLib::VehicleTypes;

// Since the table is built anew for each test, a test may clear or rebuild it without disturbing
// the next one.
class VehicleTypesTest : public testing::Test {
protected:
    void SetUp() override { VehicleTypes::SetPlayerVehicles(); }

    // Uses at(), so an index past the end throws instead of reading beyond the table.
    static const VehicleType& Row(size_t index) { return VehicleTypes::maTypes.at(index); }
    // Pointer arithmetic, so the type must point into the table as it stands now: not null, and
    // not found before a rebuild. It also shows that a lookup returns the row itself and not a
    // copy.
    static int IndexOf(const VehicleType* type)
    {
        return static_cast<int>(type - VehicleTypes::maTypes.data());
    }
};

TEST_F(VehicleTypesTest, TheCatalogueHoldsTheBaseRowsThenEightColoursOfEachPlayerVehicle)
{
    // 26 base rows plus 7 player vehicles times 8 colours make 82. Red is not among the eight,
    // because the red vehicles are base rows 0 to 6.
    ASSERT_EQ(VehicleTypes::maTypes.size(), 82u);
    EXPECT_EQ(Row(26).mName, u"lightest_player_blue");
    EXPECT_EQ(Row(33).mName, u"lightest_player_black");
    EXPECT_EQ(Row(34).mName, u"lighter_player_blue");
    EXPECT_EQ(Row(81).mName, u"heaviest_player_black");
    for (size_t i = 0; i < VehicleTypes::maTypes.size(); ++i) {
        const VehicleType& type = Row(i);
        const bool red = type.mName.size() > 4 && type.mName.ends_with(u"_red");
        EXPECT_EQ(red, i < 7) << Narrow(type.mName);
        // Coloured rows keep their red row's number.
        const int id = i < 26 ? static_cast<int>(i) : static_cast<int>(i - 26) / 8;
        // Row 34 gives (34 - 26) / 8 = 1, the number of the red row it was made from, and row 81
        // gives 6. The number is therefore not the row index once past the base rows.
        EXPECT_EQ(type.meVehicleID, id) << Narrow(type.mName);
    }
    EXPECT_EQ(VehicleTypes::maPlayerVehicles,
              (vystl::vector<vystl::wstring>{u"lightest_player_red", u"lighter_player_red",
                                             u"light_player_red", u"medium_player_red", u"heavy_player_red",
                                             u"heavier_player_red", u"heaviest_player_red"}));
    // Both lists hold names of red rows only; the other colours are reached through the class
    // name.
    EXPECT_EQ(VehicleTypes::maStartPlayerVehicles, vystl::vector<vystl::wstring>{u"medium_player_red"});
    EXPECT_EQ(VehicleTypes::GetVehicleTypes(), &VehicleTypes::maTypes);
}

// SetVehicleTypes alone drops the coloured rows and leaves the 26 base rows. Running
// SetPlayerVehicles again must replace rows and list entries, not append to them, or the sizes
// here would grow.
TEST_F(VehicleTypesTest, BuildingAgainStartsFromTheBaseRows)
{
    VehicleTypes::SetVehicleTypes();
    EXPECT_EQ(VehicleTypes::maTypes.size(), 26u);
    VehicleTypes::SetPlayerVehicles();
    EXPECT_EQ(VehicleTypes::maTypes.size(), 82u);
    EXPECT_EQ(VehicleTypes::maPlayerVehicles.size(), 7u);
    EXPECT_EQ(VehicleTypes::maStartPlayerVehicles.size(), 1u);
}

// The base rows stand in the order of their enumerators, so an enumerator serves directly as a row
// index here.
TEST_F(VehicleTypesTest, BaseRowsCarryTheValuesLaterCodeReliesOn)
{
    const VehicleType& buggy = Row(VehicleTypes::E_LIGHTEST_PLAYER);
    EXPECT_EQ(buggy.meDisplayName, ZarvoLib::StringId::VEHICLE_DUST_STORM_BUGGY);
    EXPECT_EQ(buggy.mfMass, 1000.0f);
    // Healths in the table are the scaled ones: 42 comes from 30 times 1.4.
    EXPECT_EQ(buggy.miHealth, 42);
    EXPECT_EQ(buggy.miImpactDamage, 120);
    EXPECT_EQ(buggy.mfSmashbreakerRadius, 11.25f);
    EXPECT_EQ(buggy.mfSmashbreakerForce, 9960.0f);
    EXPECT_EQ(buggy.mfAfterflickMultiplier, 1.5f);
    // The engine range is filled in even though the flag says there is no engine audio, so the
    // range alone doesn't tell whether a vehicle has any.
    EXPECT_FALSE(buggy.mbHasEngineAudio);
    EXPECT_EQ(buggy.mEngineAudio.getFirst(), AudioDictionary::E_AUDIO_ENGINE_BUGGY);
    EXPECT_EQ(buggy.meCarSelectAudio, AudioDictionary::E_AUDIO_SELECT_BUGGY);
    // Player vehicles show their first damage model in both damage states.
    EXPECT_EQ(buggy.GetModelName(VehicleType::E_DAMAGE_2), u"player_buggy_D1_red");
    EXPECT_EQ(Row(VehicleTypes::E_MEDIUM_PLAYER).meDisplayName, ZarvoLib::StringId::VEHICLE_4x4_VELKRANE);

    // Player ratings run 1 to 7 and 7 to 1 as the vehicles get heavier; traffic is 7 and 5.
    for (int id = 0; id < VehicleTypes::KI_NUM_BASE_TYPES; ++id) {
        const VehicleType& type = Row(static_cast<size_t>(id));
        // Worked through: id 0 has ratings 1 and 7, id 3 has 4 and 4, id 6 has 7 and 1.
        EXPECT_EQ(type.miSmashbreakerRating, id < 7 ? id + 1 : 7) << id;
        EXPECT_EQ(type.miAfterflickRating, id < 7 ? 7 - id : 5) << id;
        EXPECT_EQ(type.mbCountsAsEscape, id >= 7 && id <= 9) << id;
        EXPECT_EQ(type.mfEngineVolume, 0.6f) << id;
        EXPECT_TRUE(type.mbCrashesPlayer) << id;
        EXPECT_EQ(type.mfDriveForceScale, id == VehicleTypes::E_DUMPSTER ? 0.7f : 1.0f) << id;
        // Only ids 7, 8 and 9 have several models, and they are also the ones that count as an
        // escape.
        EXPECT_EQ(type.GetModelVariantCount(), id == 7 ? 6 : id == 8 || id == 9 ? 3 : 1) << id;
        // KI_NUM_ROWS means no select sound. Player rows are left out because they may carry one,
        // as the buggy does above.
        if (id >= 7) {
            EXPECT_EQ(type.meCarSelectAudio, AudioDictionary::KI_NUM_ROWS) << id;
        }
    }

    const VehicleType& tanker = Row(VehicleTypes::E_GAS_TANKER);
    EXPECT_EQ(tanker.mName, u"gas_tanker");
    // 1 times 1.4 is 1.4, cut back to 1, so the scale leaves the tanker's health as it was.
    EXPECT_EQ(tanker.miHealth, 1);
    EXPECT_EQ(tanker.miZudavScore, 0);
    EXPECT_EQ(tanker.meExplosionAudioSize, ZarvoLib::Explosion::E_AUDIO_SIZE_HUGE);
    const VehicleType& dumpster = Row(VehicleTypes::E_DUMPSTER);
    // 10000 scaled by 1.4; the truck's 161 and the bus's 196 below come from 115 and 140 in the
    // same way.
    EXPECT_EQ(dumpster.miHealth, 14000);
    EXPECT_EQ(dumpster.miExplosionScore, 0);
    EXPECT_EQ(Row(VehicleTypes::E_TRUCK_DELIVERY).miHealth, 161);
    EXPECT_EQ(Row(VehicleTypes::E_BUS_CITY).miHealth, 196);

    // The junkyard rows are wrecks: damaged models throughout and no zudav score.
    const struct {
        // One column serves both the undamaged and the first damage state, since a wreck shows the
        // same model in both.
        int id;
        const char16_t *undamaged, *damage2;
        int explosion;
    } junkyard[] = {{23, u"car_D1", u"car_D2", 10000},
                    {24, u"van_D1", u"van_D2", 30000},
                    {25, u"bus_D1", u"bus_D2", 75000}};
    for (const auto& j : junkyard) {
        const VehicleType& type = Row(static_cast<size_t>(j.id));
        EXPECT_EQ(type.GetModelName(VehicleType::E_UNDAMAGED), j.undamaged);
        EXPECT_EQ(type.GetModelName(VehicleType::E_DAMAGE_1), j.undamaged);
        EXPECT_EQ(type.GetModelName(VehicleType::E_DAMAGE_2), j.damage2);
        EXPECT_EQ(type.miZudavScore, 0);
        EXPECT_EQ(type.miExplosionScore, j.explosion);
    }
    // Names taken as they stand.
    EXPECT_EQ(Row(19).GetModelName(VehicleType::E_DAMAGE_2), u"red_d2");
    EXPECT_EQ(Row(22).GetModelName(VehicleType::E_UNDAMAGED), u"missile_truck01");
    // Variants count from 0 while the model names count from 1, so variant 5, the last of six, is
    // "car_06_D1".
    EXPECT_EQ(Row(7).GetModelName(VehicleType::E_DAMAGE_1, 5), u"car_06_D1");
    EXPECT_EQ(Row(9).GetModelName(VehicleType::E_DAMAGE_2, 0), u"bus_D2");
}

TEST_F(VehicleTypesTest, FindVehicleMatchesWholeNamesAndFallsBackToTheFirstRowWithALogLine)
{
    EXPECT_EQ(IndexOf(VehicleTypes::FindVehicle(u"car_generic")), 7);
    const VehicleType* blue = VehicleTypes::FindVehicle(u"medium_player_blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->mName, u"medium_player_blue");
    EXPECT_EQ(blue->meVehicleID, VehicleTypes::E_MEDIUM_PLAYER);

    // A wrong capital, a trailing space and an empty name: nothing is trimmed or folded before
    // comparing. The names differ from each other because a missing name is logged only the first
    // time.
    const char16_t* missing[] = {u"Car_generic", u"car_generic ", u""};
    for (const char16_t* name : missing) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(IndexOf(VehicleTypes::FindVehicle(name)), 0) << Narrow(name);
        // Reading the captured text also ends the capture, so each pass has to start its own
        // before the lookup.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Vehicle type '" + Narrow(name) + "' not found; using 'lightest_player_red' instead\n");
    }
    // Once per name.
    testing::internal::CaptureStderr();
    // The second lookup still falls back to row 0; only the log line is left out.
    EXPECT_EQ(IndexOf(VehicleTypes::FindVehicle(u"Car_generic")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With an empty table there is no first row to fall back on, so the result is null. This is the
// one case here where a caller gets no vehicle at all.
TEST_F(VehicleTypesTest, BeforeTheTableIsBuiltALookupFindsNothing)
{
    VehicleTypes::maTypes.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(VehicleTypes::FindVehicle(u"bulldozer"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Vehicle type 'bulldozer' looked up before the vehicle table is built\n");
    // Pink is colour 7, which gives 59 + 7 * 7 = 108. With the table built, heavy_player is
    // vehicle 4 and the image is 112; without it the class isn't found and counts as vehicle 0.
    EXPECT_EQ(VehicleTypes::GetVehicleImage(u"heavy_player_pink"), 59 + 7 * 7);
}

TEST_F(VehicleTypesTest, ColouredRowsKeepTheRedValuesAndRecolourTheirModels)
{
    // These references point into the table and hold only while it isn't rebuilt.
    const VehicleType& red = *VehicleTypes::FindVehicle(u"medium_player_red");
    const VehicleType& blue = *VehicleTypes::FindVehicle(u"medium_player_blue");
    EXPECT_EQ(blue.miHealth, 42); // not scaled a second time
    EXPECT_EQ(blue.meDisplayName, red.meDisplayName);
    EXPECT_EQ(blue.mfMass, red.mfMass);
    EXPECT_EQ(blue.miImpactDamage, red.miImpactDamage);
    EXPECT_EQ(blue.mfSmashbreakerRadius, red.mfSmashbreakerRadius);
    EXPECT_EQ(blue.mfSmashbreakerForce, red.mfSmashbreakerForce);
    EXPECT_EQ(blue.mfAfterflickForce, red.mfAfterflickForce);
    EXPECT_EQ(blue.miSmashbreakerRating, red.miSmashbreakerRating);
    EXPECT_EQ(blue.miAfterflickRating, red.miAfterflickRating);
    EXPECT_EQ(blue.meCarSelectAudio, red.meCarSelectAudio);
    // Only the part after the last underscore changes, so the number inside the model name
    // survives.
    EXPECT_EQ(blue.GetModelName(VehicleType::E_UNDAMAGED), u"player_truck_01_blue");

    const VehicleType& green = *VehicleTypes::FindVehicle(u"lightest_player_green");
    EXPECT_EQ(green.GetModelVariantCount(), 1);
    EXPECT_EQ(green.GetModelName(VehicleType::E_UNDAMAGED), u"player_buggy_01_green");
    EXPECT_EQ(green.GetModelName(VehicleType::E_DAMAGE_1), u"player_buggy_D1_green");
    // The red buggy uses its D1 model for the second damage state too, and the recoloured row must
    // follow it and not look for a D2 name.
    EXPECT_EQ(green.GetModelName(VehicleType::E_DAMAGE_2), u"player_buggy_D1_green");
}

// Black rows differ from their red ones in more than the models. The smashbreaker rating rises for
// the four lightest (1, 2, 3, 4 become 3, 4, 5, 5) and the afterflick rating for the four heaviest
// (4, 3, 2, 1 become 5, 5, 4, 3). Health stays at 42.
TEST_F(VehicleTypesTest, BlackPlayerVehiclesHandleMoreStrongly)
{
    const struct {
        const char16_t* name;
        float radius, force, afterflick;
        int smashbreakerRating, afterflickRating;
    } cases[] = {
        {u"lightest_player_black", 13.125f, 10790, 10, 3, 7},
        {u"lighter_player_black", 15, 11620, 10.4f, 4, 6},
        {u"light_player_black", 15.95f, 12035, 11, 5, 5},
        {u"medium_player_black", 15.95f, 12035, 12.8f, 5, 5},
        {u"heavy_player_black", 15.95f, 12035, 13.8f, 5, 5},
        {u"heavier_player_black", 17.25f, 12616, 15, 6, 4},
        {u"heaviest_player_black", 18.75f, 13280, 15.8f, 7, 3},
    };
    for (const auto& c : cases) {
        const VehicleType& type = *VehicleTypes::FindVehicle(c.name);
        // A name that isn't found gives row 0 and not null, so the name is checked first;
        // otherwise the values below would be compared with the wrong vehicle's.
        ASSERT_EQ(type.mName, c.name);
        EXPECT_EQ(type.mfSmashbreakerRadius, c.radius) << Narrow(c.name);
        EXPECT_EQ(type.mfSmashbreakerForce, c.force) << Narrow(c.name);
        EXPECT_EQ(type.mfAfterflickForce, c.afterflick) << Narrow(c.name);
        EXPECT_EQ(type.miSmashbreakerRating, c.smashbreakerRating) << Narrow(c.name);
        EXPECT_EQ(type.miAfterflickRating, c.afterflickRating) << Narrow(c.name);
        EXPECT_EQ(type.miHealth, 42) << Narrow(c.name);
    }
}

TEST_F(VehicleTypesTest, NamesSplitAndJoinAtTheLastUnderscore)
{
    // Without an underscore the whole name is both base and colour. With one at the end the colour
    // is empty, and with one only at the start the base is empty.
    const struct {
        const char16_t *name, *base, *colour;
    } parts[] = {
        {u"medium_player_red", u"medium_player", u"red"},
        {u"bulldozer", u"bulldozer", u"bulldozer"},
        {u"player_", u"player", u""},
        {u"_red", u"", u"red"},
        {u"", u"", u""},
    };
    // The in-place form writes over what its text held (a longer name first).
    vystl::wstring base = u"heavy_player_with_a_long_name";
    for (const auto& p : parts) {
        EXPECT_EQ(VehicleTypes::GetBaseName(p.name), p.base) << Narrow(p.name);
        VehicleTypes::GetBaseName(p.name, &base);
        EXPECT_EQ(base, p.base) << Narrow(p.name);
        EXPECT_EQ(VehicleTypes::BaseNameOf(p.name), std::u16string_view(p.base)) << Narrow(p.name);
        EXPECT_EQ(VehicleTypes::GetColourName(p.name), p.colour) << Narrow(p.name);
    }
    // The old colour is replaced if there is one; a name without an underscore gets the colour
    // added after a new one.
    EXPECT_EQ(VehicleTypes::SetVehicleName(u"medium_player_red", u"black"), u"medium_player_black");
    EXPECT_EQ(VehicleTypes::SetVehicleName(u"bulldozer", u"blue"), u"bulldozer_blue");

    // The in-place join, into another text and into the name itself, and the test of a joined
    // name told without making it: each as the joined name compares.
    const struct {
        const char16_t *name, *colour;
    } joins[] = {
        {u"medium_player_red", u"black"},
        {u"bulldozer", u"blue"},
        {u"heaviest_player_yellow", u"red"},
        {u"player_", u"red"},
        {u"_red", u""},
        {u"", u"pink"},
    };
    for (const auto& j : joins) {
        const vystl::wstring joined = VehicleTypes::SetVehicleName(j.name, j.colour);
        // Longer than any joined name, so a join that failed to shorten the text would leave a
        // visible tail.
        vystl::wstring into = u"a longer stale text than any name";
        VehicleTypes::SetVehicleName(j.name, j.colour, &into);
        EXPECT_EQ(into, joined) << Narrow(j.name);
        // Here the output is also the name being read, so the join must not overwrite the base
        // before it has used it.
        vystl::wstring self = j.name;
        VehicleTypes::SetVehicleName(self, j.colour, &self);
        EXPECT_EQ(self, joined) << Narrow(j.name);
        // A view owns no text, so the name it was cut from must outlive it.
        const std::u16string_view joinedBase = VehicleTypes::BaseNameOf(j.name);
        EXPECT_TRUE(VehicleTypes::IsColouredName(joined, joinedBase, j.colour)) << Narrow(j.name);
        // One unit more or less, or another colour, is another name.
        EXPECT_FALSE(VehicleTypes::IsColouredName(joined + u"x", joinedBase, j.colour)) << Narrow(j.name);
        EXPECT_FALSE(VehicleTypes::IsColouredName(joined, joinedBase, std::u16string(j.colour) + u"x"))
            << Narrow(j.name);
        // A dash in place of the underscore keeps the length and both parts equal, so only a check
        // of the separator itself can tell the two names apart.
        EXPECT_FALSE(
            VehicleTypes::IsColouredName(vystl::wstring(joinedBase) + u"-" + j.colour, joinedBase, j.colour))
            << Narrow(j.name);
    }

    // Models join differently from vehicle names when there is no underscore: "model" with blue
    // becomes just "blue", where SetVehicleName makes "bulldozer_blue" of "bulldozer".
    const struct {
        const char16_t *model, *colour, *result;
    } models[] = {
        {u"player_truck_01_red", u"cyan", u"player_truck_01_cyan"},
        {u"player_buggy_D1_red", u"pink", u"player_buggy_D1_pink"},
        {u"model", u"blue", u"blue"},
        {u"model_", u"blue", u"model_blue"},
    };
    for (const auto& m : models) {
        vystl::wstring out = u"stale";
        EXPECT_TRUE(VehicleTypes::DoesModelExist(m.model, m.colour, out));
        EXPECT_EQ(out, m.result) << Narrow(m.model);
    }
}

// The image is 59 + 7 * colour + vehicle, with red as colour 0, blue as 1 and black as 8. So
// heaviest_player_black gives 59 + 56 + 6 = 121. An unknown colour such as mauve counts as red.
TEST_F(VehicleTypesTest, VehicleImagesCountThroughTheSevenVehiclesOfEachColour)
{
    const struct {
        const char16_t* name;
        int image;
    } cases[] = {
        {u"heavy_player_pink", 112},
        {u"medium_player_red", 62},
        {u"medium_player_mauve", 62},
        {u"lightest_player_blue", 66},
        {u"heaviest_player_black", 121},
        {u"lightest_player_red", 59},
        // A base name without a red vehicle counts as vehicle 0.
        {u"bulldozer_blue", 66},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VehicleTypes::GetVehicleImage(c.name), c.image) << Narrow(c.name);
}

// The session is the program's own, so it is emptied before the test and again after it; a player
// left behind would change which colour later lookups give.
TEST_F(VehicleTypesTest, TheColouredVehicleIsTheOneTheCurrentPlayerChose)
{
    ZarvoLib::Session* session = ZarvoLib::Progression::getCurrentSession();
    *session = ZarvoLib::Session();
    // No round started: no player in turn, and the vehicle keeps its red.
    EXPECT_EQ(VehicleTypes::FindColouredVehicle(u"heavy_player_blue")->mName, u"heavy_player_red");
    // The player has to be added and the round started before there is a current player to ask.
    session->AddPlayer(ZarvoLib::PlayerID(u"Sam"), u"Sam");
    session->StartRound();
    ZarvoLib::SessionPlayer* player = session->GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    // A new player's default for the class.
    EXPECT_EQ(VehicleTypes::FindColouredVehicle(u"heavy_player_red")->mName, u"heavy_player_blue");
    // The choice is stored under the class name without a colour. The colour in the name passed to
    // the lookup doesn't matter: asking for red now gives black.
    player->SetColourIndex(u"heavy_player", u"black");
    EXPECT_EQ(VehicleTypes::FindColouredVehicle(u"heavy_player_red")->mName, u"heavy_player_black");
    *session = ZarvoLib::Session();
}

TEST_F(VehicleTypesTest, WithoutAColourQueryEveryPlayerVehicleKeepsItsDefaultColour)
{
    // Kept so that it can be put back at the end; without it later tests would no longer see the
    // session's choices.
    const VehicleTypes::PlayerColourQuery given = VehicleTypes::mpPlayerColourQuery;
    ASSERT_NE(given, nullptr) << "the progression gives its query when the program starts";
    VehicleTypes::SetPlayerColourQuery(nullptr);
    EXPECT_EQ(VehicleTypes::FindColouredVehicle(u"heavy_player_black")->mName, u"heavy_player_red");
    // The query is asked about the class, the name without its colour.
    static vystl::wstring asked;
    // The lambda captures nothing and can write to the text only because that is static.
    VehicleTypes::SetPlayerColourQuery([](const vystl::wstring& vehicleClass) {
        asked = vehicleClass;
        return vystl::wstring(u"green");
    });
    EXPECT_EQ(VehicleTypes::FindColouredVehicle(u"heavy_player_black")->mName, u"heavy_player_green");
    EXPECT_EQ(asked, u"heavy_player");
    VehicleTypes::SetPlayerColourQuery(given);
}

// The match is exact: the class without a colour, another colour or a different capital doesn't
// count.
TEST_F(VehicleTypesTest, OnlyTheRedMediumPlayerVehicleIsAStartVehicle)
{
    EXPECT_TRUE(VehicleTypes::IsStartVehicle(u"medium_player_red"));
    for (const char16_t* name : {u"medium_player_blue", u"medium_player", u"Medium_player_red", u""})
        EXPECT_FALSE(VehicleTypes::IsStartVehicle(name)) << Narrow(name);
}

} // namespace
