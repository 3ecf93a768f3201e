/*
 * Checks a log that keeps a bounded number of texts. add() hands out the text of a new entry for
 * the caller to fill; once the log is full, the oldest entry gives way and is counted as dropped.
 * The tests cover the bound, the reuse of the texts and copying.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fnd/CallLog.h"

namespace {

TEST(CallLog, KeepsTheNewestEntriesUpToItsBoundOldestFirst)
{
    struct Case {
        size_t bound;
        int adds;
        std::vector<std::string> kept;
        size_t dropped;
    };
    // dropped counts the adds beyond the bound: 8 adds to a bound of 3 leave c5 to c7 and drop 5.
    const Case cases[] = {
        {3, 0, {}, 0},
        {3, 2, {"c0", "c1"}, 0},
        {3, 3, {"c0", "c1", "c2"}, 0},
        {3, 4, {"c1", "c2", "c3"}, 1},
        {3, 8, {"c5", "c6", "c7"}, 5},
        {1, 3, {"c2"}, 2},
        {0, 2, {"c1"}, 1}, // a bound of none keeps one
    };
    for (const Case& c : cases) {
        fnd::CallLog log(c.bound);
        for (int i = 0; i < c.adds; ++i)
            log.add().append("c").append(std::to_string(i));
        EXPECT_EQ(log.entries(), c.kept) << c.bound << " " << c.adds;
        EXPECT_EQ(log.dropped(), c.dropped) << c.bound << " " << c.adds;
    }
}

// The log turns its entries' texts rather than making new ones: after it is full, every entry
// still uses one of the texts made with the log (a longer entry grows its text once).
TEST(CallLog, ReusesTheTextsItWasMadeWithAsItTurns)
{
    fnd::CallLog log(4, 32);
    for (int i = 0; i < 4; ++i)
        log.add() += "first";
    // The set compares addresses, not characters, so an entry moved to a new text would show as an
    // unknown address.
    std::set<const char*> texts;
    for (const std::string& entry : log.entries())
        texts.insert(entry.data());
    ASSERT_EQ(texts.size(), 4u);
    for (int i = 0; i < 50; ++i) {
        std::string& entry = log.add();
        // A reused text must come back empty, or the appends would go after the old entry's words.
        EXPECT_TRUE(entry.empty());
        entry.append("call ").append(std::to_string(i));
    }
    for (const std::string& entry : log.entries())
        EXPECT_EQ(texts.count(entry.data()), 1u) << entry;
    EXPECT_EQ(log.entries().back(), "call 49");
    log.clear();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(log.dropped(), 0u);
    log.add("again");
    EXPECT_EQ(texts.count(log.entries().front().data()), 1u) << "cleared texts are kept";
}

TEST(CallLog, ACopyHasTheSameBoundAndEntries)
{
    fnd::CallLog log(2);
    log.add("a");
    log.add("b");
    log.add("c");
    fnd::CallLog copy(log);
    EXPECT_EQ(copy.entries(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(copy.bound(), 2u);
    EXPECT_EQ(copy.dropped(), 1u);
    fnd::CallLog other(5);
    other = log;
    // The assignment brought the bound of 2 along in place of 5, so adding d pushes b out.
    other.add("d");
    EXPECT_EQ(other.entries(), (std::vector<std::string>{"c", "d"}));
}

} // namespace
