/*
 * Feeds descriptor texts to ReadFontDescriptor and compares what it stores in a FontDescriptor
 * with what each text should give. A text is read line by line: path, family, size, then style
 * words. One test takes texts that are accepted, including those with missing or unusable later
 * lines; the other takes texts whose first line leaves no path, which are refused. Both go through
 * Read, which also checks that a refusal gives a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "CsFontManager/FontDescriptor.h"

namespace {

using CsFontManager::FontDescriptor;

bool Read(const std::string& text, FontDescriptor* descriptor)
{
    // Starts as null so that the check after a refusal can tell whether the reader set it.
    const char* reason = nullptr;
    // The length goes along with the bytes, so a NUL inside the text reaches the reader instead of
    // ending the input.
    const bool read = CsFontManager::ReadFontDescriptor(reinterpret_cast<const uint8_t*>(text.data()),
                                                        text.size(), descriptor, &reason);
    if (!read) {
        EXPECT_NE(reason, nullptr);
    }
    return read;
}

// The three parts joined by appends (g++ 12 warns falsely on chains of operator+ under the
// sanitizers).
std::string Join(const char* head, const std::string& middle, const char* tail)
{
    std::string text(head);
    text.append(middle).append(tail);
    return text;
}

// Copies the family into a string so that EXPECT_EQ compares characters, not addresses.
std::u16string Family(const FontDescriptor& descriptor)
{
    return std::u16string(descriptor.maFamily);
}

TEST(FontDescriptor, ReadsPathFamilySizeAndStyles)
{
    struct Case {
        const char* why;
        std::string text;
        const char* path;
        bool bitmap;
        const char16_t* family;
        float size; // 0: none read
        bool bold;
        bool italic;
    };
    // The path loses its first character whatever it is, is upper-cased and gets forward slashes:
    // "xfonts/a.BMPFONT" becomes "FONTS/A.BMPFONT".
    const Case cases[] = {
        {"the whole form", "\\IOS\\Fonts\\Body.bmpFont\nZarvo Sans\n36\nBold\nItalic\n",
         "IOS/FONTS/BODY.BMPFONT", true, u"Zarvo Sans", 36.0f, true, true},
        {"carriage returns end lines", "xfonts/a.BMPFONT\r\nFam\r\n12.5\r\nbOLD\r\n", "FONTS/A.BMPFONT", true,
         u"Fam", 12.5f, true, false},
        {"an outline font", "\\fonts\\a.ttf\nFam\n20\n", "FONTS/A.TTF", false, u"Fam", 20.0f, false, false},
        {"ends after the size: normal weight", "\\a.bmpfont\nFam\n20", "A.BMPFONT", true, u"Fam", 20.0f,
         false, false},
        {"style words only whole", "\\a.bmpFont\nF\n9\nBolder\n Bold\nITALIC\n", "A.BMPFONT", true, u"F",
         9.0f, false, true},
        {"no family or size", "\\a.bmpFont\n", "A.BMPFONT", true, u"", 0.0f, false, false},
        {"a size that is no number", "\\a.bmpFont\nF\nbig\n", "A.BMPFONT", true, u"F", 0.0f, false, false},
        {"a size that is not finite", "\\a.bmpFont\nF\nnan\nBold\n", "A.BMPFONT", true, u"F", 0.0f, true,
         false},
        {"a size below 0", "\\a.bmpFont\nF\n-4\n", "A.BMPFONT", true, u"F", 0.0f, false, false},
        {"a family of more than 31 characters", Join("\\a.bmpFont\n", std::string(40, 'f'), "\n8\n"),
         "A.BMPFONT", true, u"fffffffffffffffffffffffffffffff", 8.0f, false, false},
        // Bytes widen to units one by one, as the font files' own family names are read.
        {"8-bit family", "\\a.bmpFont\nZ\xc3\xbcrich\n8\n", "A.BMPFONT", true, u"Z\u00c3\u00bcrich", 8.0f,
         false, false},
        // A line longer than 255 bytes keeps 255 and does not spill into the next line.
        {"a long path line", Join("\\", std::string(300, 'p'), "\nFam\n8\n"), nullptr, false, u"Fam", 8.0f,
         false, false},
        {"a NUL ends a line's text", std::string("\\a.bmpFont\0junk\nF\n8\n", 20), "A.BMPFONT", true, u"F",
         8.0f, false, false},
    };
    for (const Case& c : cases) {
        FontDescriptor descriptor;
        // A refused text ends the whole test here, since its fields would mean nothing; the
        // mismatches below let the remaining cases run.
        ASSERT_TRUE(Read(c.text, &descriptor)) << c.why;
        if (c.path != nullptr) {
            EXPECT_STREQ(descriptor.macFontPath, c.path) << c.why;
        } else {
            // Of the backslash and 300 letters, 255 bytes are kept; dropping the first leaves 254,
            // upper-cased.
            EXPECT_EQ(std::string(descriptor.macFontPath), std::string(254, 'P')) << c.why;
        }
        EXPECT_EQ(descriptor.mbBitmapFont, c.bitmap) << c.why;
        EXPECT_EQ(Family(descriptor), c.family) << c.why;
        // An unusable size such as "nan" or "-4" leaves the flag false and the size 0, yet later
        // style lines still count.
        EXPECT_EQ(descriptor.mbHasSize, c.size != 0.0f) << c.why;
        EXPECT_EQ(descriptor.mfSize, c.size) << c.why;
        EXPECT_EQ(descriptor.mbBold, c.bold) << c.why;
        EXPECT_EQ(descriptor.mbItalic, c.italic) << c.why;
    }
}

TEST(FontDescriptor, RefusesDescriptorsThatNameNoFontFile)
{
    // "x" is refused because dropping its only character leaves nothing. The last text needs its
    // explicit length of 11, or the string would end at its leading NUL and merely repeat the
    // empty case.
    for (const std::string& text : {std::string(), std::string("\n"), std::string("x\nFam\n12\n"),
                                    std::string("\r\nFam\n"), std::string("\0a.bmpFont\n", 11)}) {
        FontDescriptor descriptor;
        EXPECT_FALSE(Read(text, &descriptor)) << text;
    }
}

} // namespace
