// Star award texts: the award's string with its placeholders filled as its type asks.

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "LanguageTexts.h"
#include "VySTL/allocator.h"
#include "ZarvoLibProgression/StarDescription.h"

namespace {

using ZarvoLib::StarAwardParam;
using ZarvoLib::StarDescription;
using ZarvoLib::EStarAwardType::EStarAwardType;
namespace StringId = ZarvoLib::StringId;

// Wraps the values as number parameters in the order given, so the value at position n is the one
// meant for placeholder {n}. An empty list gives no parameters at all.
vystl::vector<StarAwardParam> Numbers(std::initializer_list<int> values)
{
    vystl::vector<StarAwardParam> params;
    for (int value : values)
        params.push_back(StarAwardParam(value));
    return params;
}

TEST(StarDescription, EachTypeFillsItsPlaceholders)
{
    LanguageTexts texts;
    // The score case relies on this language: it puts the dollar sign in front and groups the
    // digits with commas.
    LanguageTexts::UseDefaultLanguage(0);
    // One number followed by two names. A type that takes one count fills {0} with 4 and must
    // leave {1} standing instead of writing a name there.
    vystl::vector<StarAwardParam> named = Numbers({4});
    named.push_back(StarAwardParam(vystl::wstring(u"car_sports")));
    named.push_back(StarAwardParam(vystl::wstring(u"car_classic")));
    // The type is a plain int so that 27, past the last award type, can be tried too. Type 0 is
    // written as currency, 19 and 23 take three values, and 1 and those from 24 up leave the text
    // untouched. With only one value given, type 19 fills the rest with zeros: {2} turns "{0} {1}
    // {2}" into "2 0 0".
    const struct {
        const char* what;
        int type;
        const char16_t* text;
        vystl::vector<StarAwardParam> params;
        const char16_t* expected;
    } cases[] = {
        {"a score in the currency format", 0, u"Score {0}!", Numbers({50000000}), u"Score $50,000,000!"},
        {"a count in bare digits", 16, u"Punt {0} cars", Numbers({1000}), u"Punt 1000 cars"},
        {"a negative count", 2, u"{0}", Numbers({-5}), u"-5"},
        {"a placeholder that occurs twice", 18, u"{0} dunks, {0}!", Numbers({7}), u"7 dunks, 7!"},
        {"names never reach the text", 6, u"{0} cars {1}", named, u"4 cars {1}"},
        {"the feature award is left as it stands", 1, u"Fill {0}", Numbers({2}), u"Fill {0}"},
        {"three skill-shot values", 19, u"{0}p {1}s {2}d", Numbers({2, 1, 0}), u"2p 1s 0d"},
        {"three incredible values", 23, u"{2}-{1}-{0}", Numbers({3, 4, 5}), u"5-4-3"},
        {"a missing value counts 0", 19, u"{0} {1} {2}", Numbers({2}), u"2 0 0"},
        {"a fall", 24, u"Fall {0}", Numbers({}), u"Fall {0}"},
        {"a fall in the aftermath", 25, u"Fall {0}", Numbers({1}), u"Fall {0}"},
        {"the ambulance", 26, u"Escape {0}", Numbers({1}), u"Escape {0}"},
        {"a type beyond the list", 27, u"{0}", Numbers({1}), u"{0}"},
        {"a text without placeholders", 19, u"Plain", Numbers({1, 2, 3}), u"Plain"},
    };
    // The in-place form writes the same texts into one kept text, and once that and its scratch
    // have had room for them all, a second round makes no heap call.
    vystl::wstring kept;
    // Lives outside both loops, like the kept text, so that the room gained in the first round is
    // still there in the second. Declared inside a loop, it would start afresh each time and could
    // need the heap again.
    StarDescription::Scratch scratch;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const auto& c : cases) {
            // All cases share one string id, so the text has to be set again before each of them.
            LanguageTexts::Set(StringId::VOVA_RA_01_BONUS_STAR_01, c.text);
            EXPECT_EQ(Narrow(StarDescription::FormatStarDescriptionString(
                          StringId::VOVA_RA_01_BONUS_STAR_01, static_cast<EStarAwardType>(c.type), c.params)),
                      Narrow(c.expected))
                << c.what;
            // Read only after the form that returns a new text has run, so that form's own
            // allocations are not counted against the in-place one.
            const size_t before = vystl::AllocationCount();
            StarDescription::FormatStarDescriptionInto(kept, scratch, StringId::VOVA_RA_01_BONUS_STAR_01,
                                                       static_cast<EStarAwardType>(c.type), c.params);
            // The first round may allocate while the buffers grow to the longest text; only the
            // second has to leave the count unchanged.
            if (round == 1) {
                EXPECT_EQ(vystl::AllocationCount(), before) << c.what;
            }
            // Checked in both rounds, because the kept text still holds the previous result: "-5"
            // follows "Punt 1000 cars", and any leftover characters would show here.
            EXPECT_EQ(Narrow(kept), Narrow(c.expected)) << c.what;
        }
    }
}

TEST(StarDescription, TheScoreTakesTheLanguagesGroupingAndAStringWithoutTextGivesNothing)
{
    LanguageTexts texts;
    LanguageTexts::UseDefaultLanguage(1);
    LanguageTexts::Set(StringId::STAR_THRESHOLD_DESCRIPTION, u"{0}");
    EXPECT_EQ(StarDescription::FormatStarDescriptionString(StringId::STAR_THRESHOLD_DESCRIPTION,
                                                           ZarvoLib::EStarAwardType::E_STAR_AWARD_SCORE,
                                                           Numbers({1234567})),
              u"1 234 567 \u20ac");
    LanguageTexts::Set(StringId::VOVA_RA_01_BONUS_STAR_01, u"");
    // One type for each way of filling: currency, the feature award, a single count, three values
    // and a fall. An empty text must stay empty in all of them, even though parameters are
    // supplied.
    for (int type : {0, 1, 16, 19, 24})
        EXPECT_EQ(StarDescription::FormatStarDescriptionString(StringId::VOVA_RA_01_BONUS_STAR_01,
                                                               static_cast<EStarAwardType>(type),
                                                               Numbers({1, 2, 3})),
                  u"")
            << type;
}

// Joins the catalogue fixture with the language texts, since the test needs the awards and their
// strings at once. As a member, the texts are built after the base fixture and destroyed before
// it.
class CatalogueStarTexts : public CatalogueTest {
protected:
    LanguageTexts mTexts;
};

// The data builder's language files give every award of the catalogue the placeholders its type
// fills, and no other: each text carries them, and the finished text has none left.
TEST_F(CatalogueStarTexts, EveryAwardTextCarriesThePlaceholdersOfItsType)
{
    for (size_t language = 0; language < DataBuilder::LangFileCodes().size(); ++language) {
        LanguageTexts::UseDefaultLanguage(language);
        // Starts again for each language, so the total checked below must be reached in every one
        // of them.
        int awards = 0;
        for (const auto& [name, level] : ZarvoLib::Levels::maAllLevels) {
            for (const auto& award : level->maStarAwards) {
                ++awards;
                const vystl::wstring text = ZarvoLib::LanguageManager::FindString(award->meStringId);
                const int type = award->meType;
                const bool three = type == 19 || type == 23;
                // Types that are neither in this group nor among the three-value ones take a
                // single value: their text must contain {0} and must not contain {2}.
                const bool none = type == 1 || type >= 24;
                const std::string where = Narrow(name) + " award " + std::to_string(award->miIndex);
                EXPECT_EQ(text.find(u"{0}") != vystl::wstring::npos, !none) << where;
                EXPECT_EQ(text.find(u"{2}") != vystl::wstring::npos, three) << where;
                const vystl::wstring filled = StarDescription::FormatStarDescriptionString(
                    award->meStringId, award->meType, award->maParams);
                // Looks for any opening brace, so it also catches a stray {1} in a one-value text,
                // which the two searches above would miss.
                EXPECT_EQ(filled.find(u'{'), vystl::wstring::npos) << where << ": " << Narrow(filled);
            }
        }
        // Without this total the test would pass on an empty catalogue, as the checks inside the
        // loops would never run.
        EXPECT_EQ(awards, 270);
    }
}

} // namespace
