// The credits content: its groups and blocks, the heading order, and the names' lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZarvoLibProgression/CreditsContent.h"

namespace {

using ZarvoLib::CreditsContent;
namespace S = ZarvoLib::StringId;

// The heading ids in number order: CREDITS_TITLE_1_QUENLARIS to CREDITS_TITLE_70_LEGAL_2.
std::vector<S::EStringId> HeadingsInNumberOrder()
{
    // Every string id with its name, as a table (one loop over it keeps the compiler's work small).
    struct Row {
        const char* name;
        S::EStringId id;
    };
    static const Row kRows[] = {
#define ZARVO_STRING_ID(name, number) {#name, S::name},
#include "Z4Strings/StringIdList.inc"
#undef ZARVO_STRING_ID
    };
    const std::string prefix = "CREDITS_TITLE_";
    std::vector<std::pair<int, S::EStringId>> numbered;
    for (const Row& row : kRows) {
        const std::string id = row.name;
        if (id.rfind(prefix, 0) == 0 && id != "CREDITS_TITLE_TEST")
            numbered.emplace_back(std::stoi(id.substr(prefix.size())), row.id);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<S::EStringId> ids;
    for (const auto& entry : numbered)
        ids.push_back(entry.second);
    return ids;
}

class CreditsContentTest : public testing::Test {
protected:
    void SetUp() override { CreditsContent::Construct(); }
    void TearDown() override { CreditsContent::Reset(); }
};

// 21 groups of 114 blocks: 53 headings with names, 17 headings alone, 1 names-only block, 2
// literal lines and 41 blanks; every heading once, in number order; the lower id never used.
TEST_F(CreditsContentTest, TheRollHoldsEveryHeadingOnceInOrder)
{
    const auto& groups = CreditsContent::maBlocksGroupDefsToScrollInCode;
    ASSERT_EQ(groups.size(), 21u);
    EXPECT_EQ(CreditsContent::mBlockGroupDef, nullptr);
    int blocks = 0, named = 0, headingOnly = 0, namesOnly = 0, lines = 0, blanks = 0;
    std::vector<S::EStringId> headings;
    for (const auto& group : groups) {
        for (const auto& block : group->maBlocks) {
            ++blocks;
            EXPECT_EQ(block->meBodyStringId, S::EMPTY_STRING);
            if (block->meTitleStringId != S::EMPTY_STRING) {
                headings.push_back(block->meTitleStringId);
                EXPECT_TRUE(block->mTitleText.empty());
                ++(block->mBodyText.empty() ? headingOnly : named);
            } else if (!block->mBodyText.empty()) {
                EXPECT_TRUE(block->mTitleText.empty()) << "no upper line at all";
                ++namesOnly;
            } else {
                ++(block->mTitleText == u" " ? blanks : lines);
            }
        }
    }
    EXPECT_EQ(blocks, 114);
    EXPECT_EQ(named, 53);
    EXPECT_EQ(headingOnly, 17);
    EXPECT_EQ(namesOnly, 1);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(blanks, 41);
    EXPECT_EQ(headings, HeadingsInNumberOrder());
    ASSERT_EQ(HeadingsInNumberOrder().size(), 70u);

    ASSERT_EQ(groups[0]->maBlocks.size(), 1u);
    ASSERT_EQ(groups[1]->maBlocks.size(), 2u);
    for (std::size_t g = 1; g < 21; g += 2) {
        ASSERT_EQ(groups[g]->maBlocks.size(), 2u) << "spacer " << g + 1;
        for (const auto& block : groups[g]->maBlocks)
            EXPECT_EQ(block->mTitleText, vystl::wstring(u" "));
    }
    EXPECT_EQ(groups[20]->maBlocks.size(), 66u);
}

// The names: the line counts the sections call for, at most 36 characters a line, no empty line,
// no line feed at either end, and nobody named twice.
TEST_F(CreditsContentTest, TheNamesFitTheirLines)
{
    struct Case {
        S::EStringId heading;
        int lines;
    };
    const Case cases[] = {{S::CREDITS_TITLE_1_QUENLARIS, 2}, {S::CREDITS_TITLE_5_QUENLARIS, 10},
                          {S::CREDITS_TITLE_29_QA, 19},      {S::CREDITS_TITLE_45_ONLINE, 12},
                          {S::CREDITS_TITLE_64_MUSIC, 1},    {S::CREDITS_TITLE_16_QUENLARIS, 9}};
    std::set<vystl::wstring> seen;
    std::map<S::EStringId, int> lineCounts;
    for (const auto& group : CreditsContent::maBlocksGroupDefsToScrollInCode) {
        for (const auto& block : group->maBlocks) {
            const vystl::wstring& body = block->mBodyText;
            if (body.empty())
                continue;
            EXPECT_NE(body.front(), u'\n');
            EXPECT_NE(body.back(), u'\n');
            int count = 0;
            std::size_t start = 0;
            while (start <= body.size()) {
                const std::size_t end = std::min(body.find(u'\n', start), body.size());
                const vystl::wstring line = body.substr(start, end - start);
                EXPECT_FALSE(line.empty());
                EXPECT_LE(line.size(), 36u);
                EXPECT_TRUE(seen.insert(line).second) << "named twice";
                ++count;
                start = end + 1;
            }
            lineCounts[block->meTitleStringId] = count;
        }
    }
    for (const Case& c : cases)
        EXPECT_EQ(lineCounts[c.heading], c.lines) << c.heading;
    EXPECT_EQ(lineCounts[S::EMPTY_STRING], 3) << "the names-only block";
    EXPECT_EQ(seen.size(), 160u);
}

} // namespace
