// Each language's table of the social UI's texts against the English one: every key exactly once,
// no text empty, valid UTF-8, and the same placeholders and document links as the English text,
// since the UI fills in and answers only those.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Utf8.h"
#include "SocialUiTextTables.h"
#include "zelkui/WEXLA_StringManager.h"

namespace {

using DataBuilder::SocialUiTextEntry;

// The placeholders (%USERNAME%) and link addresses (zelk-doc://terms) of a text, sorted.
std::vector<std::string> FilledParts(const std::string& text)
{
    static const std::regex part(R"(%[A-Z]+%|zelk-doc://[a-z]+)");
    std::vector<std::string> parts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), part); it != std::sregex_iterator(); ++it)
        parts.push_back(it->str());
    std::sort(parts.begin(), parts.end());
    return parts;
}

struct Language {
    const char* name;
    int number;
};

class SocialUiTextTablesTest : public testing::TestWithParam<Language> { };

TEST_P(SocialUiTextTablesTest, HasEveryKeyOnceWithTheEnglishPlaceholders)
{
    const std::span<const SocialUiTextEntry> table = DataBuilder::SocialUiTextTable(GetParam().number);
    const std::span<const SocialUiTextEntry> english = DataBuilder::EnglishSocialUiTexts();
    std::vector<int> seen(zelk::K_WEXLA_STRING_KEY_COUNT, 0);
    for (const SocialUiTextEntry& entry : table) {
        ASSERT_GE(entry.key, 0);
        ASSERT_LT(entry.key, zelk::K_WEXLA_STRING_KEY_COUNT);
        ++seen[entry.key];
        const std::string name = zelk::WEXLA_StringKeyName(entry.key);
        const std::string text = entry.text;
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_TRUE(Platform::IsValidUtf8(text)) << name;
        EXPECT_EQ(text.find('\n'), std::string::npos) << name;
        EXPECT_EQ(FilledParts(text), FilledParts(english[entry.key].text)) << name << ": " << text;
    }
    for (int key = 0; key < zelk::K_WEXLA_STRING_KEY_COUNT; ++key)
        EXPECT_EQ(seen[key], 1) << zelk::WEXLA_StringKeyName(key);
}

INSTANTIATE_TEST_SUITE_P(Languages, SocialUiTextTablesTest,
                         testing::Values(Language{"English", 2}, Language{"French", 3}, Language{"German", 4},
                                         Language{"Italian", 5}, Language{"Spanish", 8}),
                         [](const testing::TestParamInfo<Language>& param) { return param.param.name; });

TEST(SocialUiTextTables, TheAsianLanguagesHaveNoTableOfTheirOwn)
{
    for (int language : {1, 6, 7})
        EXPECT_TRUE(DataBuilder::SocialUiTextTable(language).empty()) << language;
}

} // namespace
