/*
 * Checks how a Stage turns the text of a props file into props, parked vehicles, money bags,
 * manholes and special vehicles, and what it logs when the text is faulty. Text made by the
 * DataBuilder or written out by hand goes in through the fixture's LoadProps, which gives back the
 * log, and the results are then read off the Stage. A prop holds only an index into
 * maPropTypeNames, so the order in which names are first met matters as much as the names. The
 * last test calls the Stage's own LoadProps, with no file set and with one that can't be opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/PropsFileWriter.h"
#include "StageFiles.h"
#include "ZarvoLibLevel/Stage.h"

namespace {

using StageTest::CountLines;
using ZarvoLib::Stage;

class StagePropsTest : public StageTest::StageFileTest { };

TEST_F(StagePropsTest, RecordsByKind)
{
    using R = DataBuilder::PropsFileRecord;
    std::string text;
    std::string error;
    // For the collision flag {} is not the same as false: of the two lampposts, the first, with
    // {}, comes back colliding and the second does not.
    ASSERT_TRUE(DataBuilder::BuildPropsText(
        {
            {R::kParkedVehicle, "car_generic", 300, 980, 90, {}},
            {R::kProp, "Lamppost_000", 160, 300, 0, {}},
            {R::kProp, "Lamppost_000", 260, 300, 0, false},
            {R::kMoneyBag, "money_bag_000", 560, 560, 0, {}},
            {R::kManhole, "manhole_cover", 600, 680.5f, 0, {}},
            {7, "unknown_kind", 1, 2, 3, {}},
            {R::kProp, "bush_000", 10, 20, 45, true},
        },
        &text, &error))
        << error;
    Stage stage;
    // An empty log also shows that the record of kind 7 is no fault: it adds its name and no
    // object.
    EXPECT_EQ(LoadProps(stage, text), "");

    // Every record's name, in order of first use; a prop points at its own name, and the parked
    // car's name counts: the lamppost is type 1.
    EXPECT_EQ(stage.maPropTypeNames,
              (vystl::vector<vystl::wstring>{u"car_generic", u"Lamppost_000", u"money_bag_000",
                                             u"manhole_cover", u"unknown_kind", u"bush_000"}));
    const auto& props = stage.GetPropsDefinition().maProps;
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props[0].miType, 1);
    EXPECT_EQ(props[1].miType, 1);
    EXPECT_EQ(stage.GetPropTypeName(props[0].miType), u"Lamppost_000");
    EXPECT_FLOAT_EQ(props[1].mPosition.X, 260.0f);
    EXPECT_TRUE(props[0].mbHasCollision);
    EXPECT_FALSE(props[1].mbHasCollision);
    // The money bag, the manhole cover and the unknown kind take indices 2 to 4 between the
    // lamppost and the bush, so the bush is 5 although it is only the third prop.
    EXPECT_EQ(props[2].miType, 5);
    EXPECT_TRUE(props[2].mbHasCollision);
    // Six names fill indices 0 to 5, so 6 is the first index past the end, and it gives an empty
    // name.
    EXPECT_EQ(stage.GetPropTypeName(6), u"");

    const auto& parked = stage.GetParkedVehicleDefinition().maVehicles;
    ASSERT_EQ(parked.size(), 1u);
    EXPECT_EQ(parked[0].mName, u"car_generic");
    EXPECT_FLOAT_EQ(parked[0].mPosition.Y, 980.0f);
    EXPECT_FLOAT_EQ(parked[0].mfRotation, 90.0f);
    ASSERT_EQ(stage.maMoneyBagPositions.size(), 1u);
    EXPECT_FLOAT_EQ(stage.maMoneyBagPositions[0].X, 560.0f);
    ASSERT_EQ(stage.maManholePositions.size(), 1u);
    EXPECT_FLOAT_EQ(stage.maManholePositions[0].Y, 680.5f);

    // Reading again starts afresh.
    LoadProps(stage, text);
    // Adding to the old list would give 6 props. The name count alone could not show that, as a
    // repeated name is not added again.
    EXPECT_EQ(stage.GetPropsDefinition().maProps.size(), 3u);
    EXPECT_EQ(stage.maPropTypeNames.size(), 6u);
}

TEST_F(StagePropsTest, FieldsAndTheCollisionFlag)
{
    // The fields are kind, name, x, y, rotation and an optional collision flag. With two spaces,
    // "0 a 1  2 3" splits into 0, a, 1, an empty field, 2 and 3: y reads as 0, the rotation takes
    // the 2, and the 3 lands in the flag's place, where anything but "True" means no collision.
    const struct {
        const char* line;
        float x, y;
        bool collision;
        const char* why;
    } cases[] = {
        {"0 a 1 2 3", 1, 2, true, "five fields"},
        {"0 a 1 2 3 True", 1, 2, true, "\"True\""},
        {"0 a 1 2 3 true", 1, 2, false, "case counts"},
        {"0 a 1 2 3 False", 1, 2, false, "any other sixth field"},
        {"0 a 1 2 3 ", 1, 2, true, "a space at the end adds no field"},
        {"0 a 1  2 3", 1, 0, false, "two spaces make an empty field and shift the rest"},
        {"0 a 1 2 3\r", 1, 2, true, "a carriage return ends the line"},
    };
    for (const auto& c : cases) {
        Stage stage;
        // The line end is added here because a last record without one counts as cut off and is
        // dropped. None of these odd lines is logged.
        EXPECT_EQ(LoadProps(stage, std::string(c.line) + "\n"), "") << c.why;
        ASSERT_EQ(stage.GetPropsDefinition().maProps.size(), 1u) << c.why;
        const ZarvoLib::PropInstance& prop = stage.GetPropsDefinition().maProps[0];
        EXPECT_FLOAT_EQ(prop.mPosition.X, c.x) << c.why;
        EXPECT_FLOAT_EQ(prop.mPosition.Y, c.y) << c.why;
        EXPECT_EQ(prop.mbHasCollision, c.collision) << c.why;
    }
}

TEST_F(StagePropsTest, ABlankLineEndsReading)
{
    Stage stage;
    // The record of b is well formed, so only the blank line before it can keep its name out.
    LoadProps(stage, "0 a 1 2 3\n\n0 b 1 2 3\n");
    EXPECT_EQ(stage.maPropTypeNames, vystl::vector<vystl::wstring>{u"a"});
}

TEST_F(StagePropsTest, ShortRecordsAreSkippedAndDamageStopsReading)
{
    const struct {
        std::string text;
        std::vector<vystl::wstring> names;
        int logLines;
        const char* where;
        const char* why;
    } cases[] = {
        {"0 a 1 2\n0 b 1 2 3\n", {u"b"}, 1, ":1: ", "four fields: skipped, and reading goes on"},
        {"0 a 1 2 3\n0 b\n0 c 1 2 3\n3\n",
         {u"a", u"c"},
         1,
         ":2: ",
         "the file named once, for its first fault"},
        {"0 a 1 2 3\n0 b 1 2 3\n0 c 12", {u"a", u"b"}, 1, ":3: ", "cut short"},
        // A record that looks whole but has no line end: the file was cut, and the line may be too.
        {"0 a 1 2 3\n0 b 1 2 3\n0 c 1 2 3", {u"a", u"b"}, 1, ":3: ", "cut at the end of a record"},
        {"0 a 1 2 3\nx b 1 2 3\n0 c 1 2 3\n", {u"a"}, 1, ":2: ", "a kind that is not a number"},
        {"0 a 1 2 3\n0 b 1 y 3\n0 c 1 2 3\n", {u"a"}, 1, ":2: ", "a coordinate that is not a number"},
        {"0 a 1 2 3\n0 b\t\x02 1 2 3\n0 c 1 2 3\n", {u"a"}, 1, ":2: ", "a control character"},
        {"0 a 1 2 3\n0 caf\xc3\xa9 1 2 3\n", {u"a"}, 1, ":2: ", "bytes beyond ASCII"},
        {"", {}, 1, ":1: the file holds no lines", "empty"},
        {"\n0 a 1 2 3\n", {}, 1, ":1: the file holds no lines", "an empty first line"},
    };
    for (const auto& c : cases) {
        Stage stage;
        const std::string log = LoadProps(stage, c.text);
        // Copied into a std::vector because the two vector types differ.
        EXPECT_EQ(std::vector<vystl::wstring>(stage.maPropTypeNames.begin(), stage.maPropTypeNames.end()),
                  c.names)
            << c.why;
        EXPECT_EQ(CountLines(log), c.logLines) << c.why << ": " << log;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the log begins with this path and line number.
        EXPECT_EQ(log.rfind("Levels\\Props\\t.props" + std::string(c.where), 0), 0u) << c.why << ": " << log;
    }
}

// Kind-4 records are the traffic's special substitutes, in file order; their names join the
// prop type names like every record's. A record whose counts are not whole numbers is skipped
// with a line naming it, and reading goes on. A file without them (as every file written before
// the kind existed) leaves the list empty, and reading again starts afresh.
TEST_F(StagePropsTest, SpecialSubstitutesComeFromKindFourRecords)
{
    using R = DataBuilder::PropsFileRecord;
    std::string text;
    std::string error;
    ASSERT_TRUE(
        DataBuilder::BuildPropsText({R{R::kProp, "bush_000", 1, 2, 0, {}}, R::SpecialVehicle("limo", 3, 7),
                                     R::SpecialVehicle("truck_bank", 0, 12)},
                                    &text, &error))
        << error;
    const struct {
        const char* record;
        const char* why;
    } badRecords[] = {
        {"4 taxi 2.5 9 0", "a fraction is not a whole number"},
        {"4 bus -1 9 0", "a sign is not a whole number"},
        {"4 van 1234567890 9 0", "ten digits are too many"},
        {"4 car 5  0", "an empty count"},
    };
    for (const auto& bad : badRecords) {
        Stage stage;
        const std::string log = LoadProps(stage, text + bad.record + "\n0 bush_001 1 2 0\n");
        const auto& rows = stage.GetTraffic().maSpecialVehicles;
        ASSERT_EQ(rows.size(), 2u) << bad.why;
        EXPECT_EQ(rows[0].mName, u"limo");
        EXPECT_EQ(rows[0].miLowerZudavCount, 3);
        EXPECT_EQ(rows[0].miUpperZudavCount, 7);
        EXPECT_EQ(rows[1].mName, u"truck_bank");
        EXPECT_EQ(rows[1].miLowerZudavCount, 0);
        EXPECT_EQ(rows[1].miUpperZudavCount, 12);
        // Skipped, and reading goes on.
        EXPECT_EQ(stage.maPropTypeNames,
                  (vystl::vector<vystl::wstring>{u"bush_000", u"limo", u"truck_bank", u"bush_001"}))
            << bad.why;
        EXPECT_EQ(CountLines(log), 1) << bad.why << ": " << log;
        EXPECT_NE(log.find("t.props:4: the zudav counts of special vehicle '"), std::string::npos)
            << bad.why << ": " << log;
    }

    Stage stage;
    LoadProps(stage, "0 bush_000 1 2 0\n");
    EXPECT_TRUE(stage.GetTraffic().maSpecialVehicles.empty());
}

TEST_F(StagePropsTest, NoPropsFileReadsNothing)
{
    Stage stage;
    // A name planted beforehand shows that the list is emptied even when there is no file to read.
    stage.maPropTypeNames.push_back(u"stale");
    testing::internal::CaptureStderr();
    stage.LoadProps();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(stage.maPropTypeNames.empty());

    stage.SetPropsFile(u"missing.props");
    // Fetching the captured text ended the first capture, so the second load needs its own.
    testing::internal::CaptureStderr();
    stage.LoadProps();
    // A file that is named but can't be opened is reported, unlike having no file set, which is
    // silent.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can't open file 'Levels\\Props\\missing.props' for reading\n");
}

} // namespace
