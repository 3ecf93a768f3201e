/*
 * Checks the sprite font descriptors' text, the list of default fonts, and the two archives and
 * texture sheets written from that list. The last test writes everything into a temporary folder,
 * reads both archives back through Entries and follows the names from one to the next: recipe to
 * entry, descriptor to font file, font file to sheets. Entry i of each archive must belong to
 * recipe i, so the order of the list matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/SpriteFontWriter.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

namespace {

using DataBuilder::SpriteFontDescriptor;

uint32_t U32BE(const std::string& bytes, size_t offset)
{
    // The cast through uint8_t matters where char is signed: a byte of 80 hex would otherwise
    // widen to FFFFFF80 and spoil the other three.
    const auto byte = [&](size_t i) { return uint32_t(static_cast<uint8_t>(bytes[offset + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// An archive's entries by name: (data offset, length).
std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>> Entries(const std::string& archive)
{
    std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>> entries;
    // The header gives the table's offset at byte 4 and the entry count at byte 8.
    const uint32_t table = U32BE(archive, 4);
    for (uint32_t i = 0; i < U32BE(archive, 8); ++i) {
        const size_t record = table + 12u * i;
        // A name's offset counts from its own 12-byte record, not from the start of the archive: a
        // record at 40 holding 100 has its name at 140. The name is read up to its zero byte,
        // while the data offset below counts from the start of the archive.
        const std::string name(archive.c_str() + record + U32BE(archive, record));
        entries.push_back({name, {U32BE(archive, record + 4), U32BE(archive, record + 8)}});
    }
    return entries;
}

TEST(SpriteFontWriter, WritesPathFamilySizeAndStyleLines)
{
    struct Case {
        SpriteFontDescriptor descriptor;
        const char* text; // null: refused
    };
    // A null text means the descriptor must be refused with an error. An empty text means it must
    // be accepted but its output is not compared, which spares the 254-character case a long
    // literal.
    const Case cases[] = {
        {{"IOS\\Fonts\\A.bmpFont", "Zarvo Sans", 36.0f, false, false},
         "\\IOS\\Fonts\\A.bmpFont\nZarvo Sans\n36\n"},
        {{"A.bmpFont", "B", 12.5f, true, false}, "\\A.bmpFont\nB\n12.5\nBold\n"},
        {{"A.bmpFont", "B", 20.0f, true, true}, "\\A.bmpFont\nB\n20\nBold\nItalic\n"},
        {{"A.bmpFont", "B", 20.0f, false, true}, "\\A.bmpFont\nB\n20\nItalic\n"},
        {{"", "B", 20.0f, false, false}, nullptr},
        {{"A.bmpFont", "", 20.0f, false, false}, nullptr},
        {{"A.bmpFont", "B\nBold", 20.0f, false, false}, nullptr}, // would add a style line
        {{"A.bmpFont", "B", 0.0f, false, false}, nullptr},
        {{"A.bmpFont", "B", -3.0f, false, false}, nullptr},
        {{std::string(255, 'x'), "B", 20.0f, false, false}, nullptr}, // 256 bytes with the skipped one
        {{std::string(254, 'x'), "B", 20.0f, false, false}, ""},
    };
    for (const Case& c : cases) {
        std::string text, error;
        const bool built = DataBuilder::BuildSpriteFontDescriptor(c.descriptor, &text, &error);
        EXPECT_EQ(built, c.text != nullptr) << c.descriptor.fontFile << " / " << c.descriptor.family;
        if (built && *c.text) {
            EXPECT_EQ(text, c.text);
        }
        if (!built) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(DefaultFonts, ElevenFontsWithTheirOwnFamiliesAndStyles)
{
    const std::vector<DataBuilder::GameFontRecipe>& fonts = DataBuilder::DefaultGameFonts();
    ASSERT_EQ(fonts.size(), 11u);
    std::set<std::string> families, paths;
    for (const DataBuilder::GameFontRecipe& font : fonts) {
        // insert gives false in second for a value already in the set, so a repeated family or
        // path fails here.
        EXPECT_TRUE(families.insert(font.family).second) << font.family;
        EXPECT_TRUE(paths.insert(font.contentPath).second) << font.contentPath;
        EXPECT_LE(font.family.size(), 31u);
        // What the name says about the style is what the descriptor says.
        EXPECT_EQ(font.italic, font.contentPath.find("Italic") != std::string::npos ||
                                   font.contentPath.find("Brush") != std::string::npos)
            << font.contentPath;
    }
    // Entry names are upper case with forward slashes, whichever slash the content path uses.
    EXPECT_EQ(DataBuilder::SpriteFontEntryName("Fonts\\HelveticaStdBd"),
              "IOS/FONTS/HELVETICASTDBD.SPRITEFONT");
    EXPECT_EQ(DataBuilder::BmpFontEntryName("Fonts/Digital"), "IOS/FONTS/DIGITAL.BMPFONT");
}

TEST(DefaultFonts, ArchivesAndSheetsAreWrittenAndTheFontFilesFitTheGamesFontHeap)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultFonts(folder.Path(), &error)) << error;

    const std::string descriptors = TestSupport::ReadFile(folder.Path() / "SPRITEFONT.BIG");
    const std::string fontFiles = TestSupport::ReadFile(folder.Path() / "BMPFONT.BIG");
    const auto descriptorEntries = Entries(descriptors);
    const auto fontEntries = Entries(fontFiles);
    ASSERT_EQ(descriptorEntries.size(), 11u);
    ASSERT_EQ(fontEntries.size(), 11u);
    // Every font file and both header blocks together leave room in the 256 KB font heap.
    size_t heapBytes = U32BE(descriptors, 0) + U32BE(fontFiles, 0);
    // The sum starts with the first word of each archive, taken as the size of its header block,
    // and each font file's length is added to it. The descriptors' own data is not counted.
    for (size_t i = 0; i < 11; ++i) {
        const DataBuilder::GameFontRecipe& recipe = DataBuilder::DefaultGameFonts()[i];
        EXPECT_EQ(descriptorEntries[i].first, DataBuilder::SpriteFontEntryName(recipe.contentPath));
        EXPECT_EQ(fontEntries[i].first, DataBuilder::BmpFontEntryName(recipe.contentPath));
        const auto [offset, length] = fontEntries[i].second;
        const std::string file = fontFiles.substr(offset, length);
        heapBytes += length;
        EXPECT_NE(file.find("Family: " + recipe.family + "\n"), std::string::npos);
        EXPECT_NE(file.find("KerningMap: 0\n"), std::string::npos) << "no kerning pairs";
        // The descriptor names the font file's entry once the game normalises it.
        const std::string descriptor =
            descriptors.substr(descriptorEntries[i].second.first, descriptorEntries[i].second.second);
        // The descriptor's first line starts with a backslash that the entry name lacks. In
        // "\A.bmpFont" the newline is at 10, so 9 characters are taken from position 1.
        std::string path = descriptor.substr(1, descriptor.find('\n') - 1);
        for (char& c : path)
            c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(path, fontEntries[i].first);
        // Every sheet the file names lies under the data root with its side file.
        size_t at = 0;
        int sheets = 0;
        // The newline in the search text limits matches to lines that begin with "Texture". The
        // search resumes on the newline that ends the line, not after it, so a Texture line
        // directly below is still found.
        while ((at = file.find("\nTexture", at)) != std::string::npos) {
            const size_t lineEnd = file.find('\n', at + 1);
            const std::string line = file.substr(at + 1, lineEnd - at - 1);
            // The sheet's name is what follows the last space, so a name with a space in it would
            // be cut short.
            const std::string name = line.substr(line.rfind(' ') + 1);
            EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
            EXPECT_TRUE(std::filesystem::exists((folder.Path() / name).replace_extension(".TXT"))) << name;
            ++sheets;
            at = lineEnd;
        }
        // Without this a font file that names no sheet would pass, as the loop above would check
        // nothing.
        EXPECT_GE(sheets, 1) << recipe.contentPath;
    }
    // The limit is 204800 bytes, which keeps 57344 of the heap's 262144 free.
    EXPECT_LT(heapBytes, 200u * 1024u);
}

} // namespace
