// Tactics written as "key=value" pairs and read back, as a search hands them to its plays.
#include <gtest/gtest.h>

#include "ScriptedPlayer/Tactics.h"

namespace {

using ScriptedPlayer::Tactics;

TEST(TacticsTest, TheTextReadsBackToTheSameTactics)
{
    Tactics tactics;
    tactics.target = 2;
    tactics.lead = -1.5f;
    tactics.keep = 4.0f;
    tactics.turnAt = 32.0f;
    tactics.blastCount = 3;
    tactics.reachSlack = 0.25f;
    tactics.patience = 12.0f;
    tactics.saveForAftermath = true;
    tactics.home = 20.0f;
    tactics.strength = 0.4f;
    Tactics read;
    std::string error;
    ASSERT_TRUE(Tactics::FromText(tactics.ToText(), &read, &error)) << error;
    // Comparing the texts alone would miss a field that ToText left out, since it would be absent
    // from both; the checks below read three fields directly.
    EXPECT_EQ(read.ToText(), tactics.ToText());
    EXPECT_EQ(read.target, 2);
    EXPECT_TRUE(read.saveForAftermath);
    EXPECT_FLOAT_EQ(read.strength, 0.4f);
}

TEST(TacticsTest, KeysNotGivenKeepTheirValues)
{
    Tactics read;
    std::string error;
    // The empty pair between the two commas is skipped rather than refused.
    ASSERT_TRUE(Tactics::FromText("strength=0.5,,target=1", &read, &error)) << error;
    EXPECT_FLOAT_EQ(read.strength, 0.5f);
    EXPECT_EQ(read.target, 1);
    // Compared with a fresh Tactics, so the test holds whatever the default is.
    EXPECT_EQ(read.blastCount, Tactics().blastCount);
}

TEST(TacticsTest, AnUnknownKeyOrABadValueIsRefusedWithItsReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // A key without "=" is reported like one with an empty value. "1x" shows that the whole value
    // must be a number, not just its start, and "nan" and "1e9" are refused although the standard
    // float parsers accept both.
    const Case cases[] = {
        {"speed=3", "unknown tactic 'speed'"},
        {"target=", "tactic 'target' needs a number, not ''"},
        {"target", "tactic 'target' needs a number, not ''"},
        {"lead=1x", "tactic 'lead' needs a number, not '1x'"},
        {"home=nan", "tactic 'home' needs a number, not 'nan'"},
        {"home=1e9", "tactic 'home' needs a number, not '1e9'"},
    };
    for (const Case& c : cases) {
        Tactics read;
        std::string error;
        EXPECT_FALSE(Tactics::FromText(c.text, &read, &error)) << c.text;
        // The whole message is compared, so changing its wording or quoting means changing these
        // cases too.
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

} // namespace
