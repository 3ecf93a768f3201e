/*
 * Builds the text of the paths and props files in memory and compares it with the exact lines
 * expected, since spacing, number format and line ends are all part of the result. Each test then
 * feeds in records that can't be written as such a line, and expects a refusal with a message.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DataBuilder/PathsFileWriter.h"
#include "DataBuilder/PropsFileWriter.h"

namespace {

constexpr float K_INFINITY = std::numeric_limits<float>::infinity();

TEST(StageFileWritersTest, PathsFileLines)
{
    std::string text;
    std::string error;
    // At fills all six numbers of a line by repeating its point three times. A path without points
    // still gets its heading line.
    ASSERT_TRUE(DataBuilder::BuildPathsText(
        {{"east_inside_straight", {DataBuilder::PathsFilePoint::At(1640, 580), {1, -2.5f, 3, 4, 5, 6}}},
         {"solid", {}}},
        &text, &error))
        << error;
    EXPECT_EQ(text,
              "[path] east_inside_straight\n1640 580 1640 580 1640 580\n1 -2.5 3 4 5 6\n[path] solid\n");

    for (const DataBuilder::PathsFilePath& bad :
         {DataBuilder::PathsFilePath{"", {}}, DataBuilder::PathsFilePath{"two words", {}},
          DataBuilder::PathsFilePath{"tab\tname", {}},
          DataBuilder::PathsFilePath{"solid", {{0, K_INFINITY}}}}) {
        // Cleared for each case, or a message left by the one before would hide a refusal that
        // gives none.
        error.clear();
        EXPECT_FALSE(DataBuilder::BuildPathsText({bad}, &text, &error)) << bad.name;
        EXPECT_FALSE(error.empty()) << bad.name;
    }
}

TEST(StageFileWritersTest, PropsFileLines)
{
    using R = DataBuilder::PropsFileRecord;
    std::string text;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildPropsText({R{R::kParkedVehicle, "car_generic", 330, 1000, 90, {}},
                                             R{R::kManhole, "m", -0.0f, 12.5f, 1.0f / 3.0f, true},
                                             R{R::kProp, "bush_000", 1, 2, 0, false},
                                             R::SpecialVehicle("limo", 3, 7)},
                                            &text, &error))
        << error;
    // Negative zero loses its sign, a third is cut to three decimals, and an unset flag leaves its
    // word out instead of writing False.
    EXPECT_EQ(text,
              "1 car_generic 330 1000 90\n3 m 0 12.5 0.333 True\n0 bush_000 1 2 0 False\n4 limo 3 7 0\n");

    // An empty name, a space or a byte outside ASCII is refused, as are an infinite position, a
    // negative count and a count one past the limit.
    for (const R& bad : {R{R::kProp, "", 0, 0, 0, {}}, R{R::kProp, "two words", 0, 0, 0, {}},
                         R{R::kProp, "caf\xc3\xa9", 0, 0, 0, {}}, R{R::kProp, "a", K_INFINITY, 0, 0, {}},
                         R::SpecialVehicle("limo", -1, 7),
                         R::SpecialVehicle("limo", 3, R::kMaxZudavCount + 1), R::SpecialVehicle("", 3, 7)}) {
        error.clear();
        EXPECT_FALSE(DataBuilder::BuildPropsText({bad}, &text, &error)) << bad.name;
        EXPECT_FALSE(error.empty()) << bad.name;
    }
}

} // namespace
