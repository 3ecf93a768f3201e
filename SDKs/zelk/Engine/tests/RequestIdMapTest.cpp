/*
 * Runs a table of set, erase and eraseValue calls against one RequestIdMap and compares its whole
 * contents after each step. The rows share that map, so every row builds on the ones above it, and
 * the lookups at the end read what the last row leaves, {3, 5}.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "zelkengine/RequestIdMap.h"

namespace {

using zelk::RequestIdMap;

std::vector<std::pair<int, int>> entriesOf(const RequestIdMap& map)
{
    return {map.begin(), map.end()};
}

// Each step of a table applied in turn, with the entries (ascending by id) it leaves.
TEST(RequestIdMapTest, SetEraseAndEraseValueKeepTheIdsAscendingOnce)
{
    RequestIdMap map;
    map.reserve(4);
    struct Step {
        std::string what;
        int id, value;
        std::vector<std::pair<int, int>> after;
    };
    // For eraseValue the id column is only a filler. Value 1 takes out ids 4 and 9 together, and
    // value 6 matches nothing.
    const std::vector<Step> steps = {
        {"set", 7, 1, {{7, 1}}},
        {"set", 3, 2, {{3, 2}, {7, 1}}},
        {"set", 9, 1, {{3, 2}, {7, 1}, {9, 1}}},
        {"set", 3, 5, {{3, 5}, {7, 1}, {9, 1}}},
        {"erase", 8, 0, {{3, 5}, {7, 1}, {9, 1}}},
        {"erase", 7, 0, {{3, 5}, {9, 1}}},
        {"set", 4, 1, {{3, 5}, {4, 1}, {9, 1}}},
        {"eraseValue", 0, 1, {{3, 5}}},
        {"eraseValue", 0, 6, {{3, 5}}},
    };
    for (const Step& step : steps) {
        // erase must report whether the id was there: false for 8, true for 7. The comparison with
        // 7 holds that expectation, so a further erase row needs it adapted.
        if (step.what == "set")
            map.set(step.id, step.value);
        else if (step.what == "erase")
            EXPECT_EQ(map.erase(step.id), step.id == 7) << step.what << " " << step.id;
        else
            map.eraseValue(step.value);
        EXPECT_EQ(entriesOf(map), step.after) << step.what << " " << step.id << " " << step.value;
    }
    ASSERT_NE(map.find(3), nullptr);
    EXPECT_EQ(*map.find(3), 5);
    EXPECT_EQ(map.find(4), nullptr);
    EXPECT_EQ(map.at(3), 5);
    EXPECT_THROW(map.at(4), std::out_of_range);
    EXPECT_EQ(map.count(3), 1u);
    map.clear();
    EXPECT_TRUE(map.empty());
}

} // namespace
