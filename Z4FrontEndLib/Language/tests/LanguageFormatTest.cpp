#include <gtest/gtest.h>

#include <climits>

#include "Z4Language/LanguageManager.h"

using ZarvoLib::LanguageManager;
namespace StringId = ZarvoLib::StringId;

namespace {

// The formats come from the string rows; a test sets them as a language file would.
void SetFormats(const char16_t* separator, const char16_t* currency, const char16_t* percentage)
{
    LanguageManager::Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText = separator;
    LanguageManager::Strings[StringId::FORMAT_CURRENCY].mText = currency;
    LanguageManager::Strings[StringId::FORMAT_PERCENTAGE].mText = percentage;
}

} // namespace

TEST(LanguageFormat, FormatNumberPadsGroupsAndTagsThePadding)
{
    const struct {
        const char16_t* separator;
        int32_t value;
        bool separators;
        int32_t minimumDigits;
        bool grey;
        bool transparent;
        const char16_t* text;
    } cases[] = {
        {u".", 1234567, true, 0, false, false, u"1.234.567"},
        {u".", 7, false, 3, false, false, u"007"},
        {u".", 123456, false, 0, false, false, u"123456"},
        {u",", 123, true, 0, false, false, u"123"},
        {u",", 1000, true, 0, false, false, u"1,000"},
        {u",", 0, true, 0, false, false, u"0"},
        {u",", 42, true, 6, false, false, u"000,042"},
        {u",", 42, true, 6, true, false, u"<colour dark grey>000,0</colour>42"},
        {u",", 5, true, 4, true, true, u"<pad trans>0,00</colour>5"},
        {u",", 123, true, 6, true, false, u"<colour dark grey>000,</colour>123"},
        // No padding added: no tags, whatever the flags say.
        {u",", 42, true, 2, true, false, u"42"},
        {u",", 4200, true, 3, true, true, u"4,200"},
        // A separator of several characters is inserted whole.
        {u" - ", 1234, true, 0, false, false, u"1 - 234"},
        // Negative values: the sign stays in front; only the digits are padded and grouped.
        {u",", -123456, true, 0, false, false, u"-123,456"},
        {u",", -1234, true, 0, false, false, u"-1,234"},
        {u",", -7, false, 3, false, false, u"-007"},
        {u",", -42, true, 6, true, false, u"-<colour dark grey>000,0</colour>42"},
        {u",", INT_MIN, true, 0, false, false, u"-2,147,483,648"},
        {u",", INT_MAX, true, 0, false, false, u"2,147,483,647"},
    };
    for (const auto& c : cases) {
        SetFormats(c.separator, u"", u"");
        EXPECT_EQ(
            LanguageManager::FormatNumber(c.value, c.separators, c.minimumDigits, c.grey, c.transparent),
            c.text)
            << c.value << " min " << c.minimumDigits;
    }
}

// The in-place form replaces what the text held and, with room enough, keeps its storage.
TEST(LanguageFormat, FormatNumberIntoATextReusesItsStorage)
{
    SetFormats(u",", u"", u"");
    vystl::wstring text(u"something long held before the number");
    text.reserve(64);
    const char16_t* storage = text.data();
    LanguageManager::FormatNumber(&text, 42, true, 6, true, true);
    EXPECT_EQ(text, u"<pad trans>000,0</colour>42");
    LanguageManager::FormatNumber(&text, -1234567, true, 0, false, false);
    EXPECT_EQ(text, u"-1,234,567");
    EXPECT_EQ(text.data(), storage);
}

TEST(LanguageFormat, ShorterFormsUseTheDefaults)
{
    SetFormats(u",", u"${0}", u"{0}%");
    EXPECT_EQ(LanguageManager::FormatNumber(1234567), u"1234567");
    EXPECT_EQ(LanguageManager::FormatNumber(42, true, 4, true), u"<colour dark grey>0,0</colour>42");
}

TEST(LanguageFormat, CurrencyAndPercentageFillTheLanguagesPatterns)
{
    SetFormats(u",", u"${0}", u"{0}%");
    EXPECT_EQ(LanguageManager::FormatCurrency(1234567), u"$1,234,567");
    EXPECT_EQ(LanguageManager::FormatCurrency(5, 3), u"$005");
    EXPECT_EQ(LanguageManager::FormatCurrency(5, 3, true), u"$<colour dark grey>00</colour>5");
    // Percentages use the default setting: no separators.
    EXPECT_EQ(LanguageManager::FormatPercentage(12345), u"12345%");

    SetFormats(u" ", u"{0} \u20ac", u"{0} %");
    EXPECT_EQ(LanguageManager::FormatCurrency(1234567), u"1 234 567 \u20ac");
    EXPECT_EQ(LanguageManager::FormatPercentage(50), u"50 %");

    // A pattern without the placeholder comes back as it is.
    SetFormats(u".", u"EUR", u"");
    EXPECT_EQ(LanguageManager::FormatCurrency(10), u"EUR");
    EXPECT_EQ(LanguageManager::FormatPercentage(10), u"");
}

// The currency written into strings a caller keeps: the same text as the returned one, whatever
// the strings held before, in the strings' own storage when it has room.
TEST(LanguageFormat, CurrencyIntoKeptStringsIsTheSameTextInTheirStorage)
{
    vystl::wstring text(u"an older, longer text than any currency below");
    vystl::wstring digits(u"9999999999999999999999");
    text.reserve(64);
    digits.reserve(64);
    const char16_t* storage = text.data();
    for (const char16_t* pattern : {u"${0}", u"{0} \u20ac", u"EUR", u"{0}{0}"}) {
        SetFormats(u",", pattern, u"{0}%");
        for (int value : {0, 7, 1234567, -5000}) {
            LanguageManager::FormatCurrency(&text, &digits, value);
            EXPECT_EQ(text, LanguageManager::FormatCurrency(value));
        }
    }
    EXPECT_EQ(text.data(), storage);
}

TEST(LanguageFormat, ByteToUnicodeStopsAtTheFirstZeroUnit)
{
    const uint8_t bytes[] = {0x00, 'A', 0x20, 0xAC, 0x00, 0x00, 0x00, 'B'};
    EXPECT_EQ(LanguageManager::ByteToUnicode(bytes, 4, false), u"A\u20ac");
    EXPECT_EQ(LanguageManager::ByteToUnicode(bytes, 1, true), u"\u4100");
    EXPECT_EQ(LanguageManager::ByteToUnicode(bytes, 0, false), u"");
}

TEST(LanguageFormat, EndianSwapBytesReversesEachGroup)
{
    uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    LanguageManager::EndianSwapBytes(bytes, 4, 2);
    const uint8_t expected[] = {4, 3, 2, 1, 8, 7, 6, 5, 9};
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(expected)));
    LanguageManager::EndianSwapBytes(bytes, 3, 3);
    const uint8_t again[] = {2, 3, 4, 7, 8, 1, 9, 5, 6};
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(again)));
}
