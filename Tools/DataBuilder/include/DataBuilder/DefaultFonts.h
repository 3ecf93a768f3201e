#pragma once
// The game's fonts: for each, a descriptor in SPRITEFONT.BIG, a bitmap font in BMPFONT.BIG and the
// font's sheets as loose ".PVRU" textures under the data root, baked from Debian's DejaVu faces
// over a character set. Names as the game forms them from a font's content path
// ("Fonts/HelveticaStdBd"):
//   descriptor entry  "IOS/FONTS/HELVETICASTDBD.SPRITEFONT"
//   font file entry   "IOS/FONTS/HELVETICASTDBD.BMPFONT" (the descriptor's first line)
//   sheets            "FONTS/HELVETICASTDBD_<i>.PVRU" and ".TXT" under the data root
// The archives themselves lie at the data root.
//
// The font files carry no kerning pairs: the typesetter applies none between the characters the
// game writes, and the game copies all its font files into one heap of 256 KB.

#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

struct GameFontRecipe {
    std::string contentPath; // the game's name of the font, as "Fonts/HelveticaStdBd"
    std::string faceFile; // the DejaVu face it is baked from, as "DejaVuSans-Bold.ttf"
    std::string family; // 1 to 31 characters; one family per font, so no font stands in for another
    unsigned pixelSize = 32;
    bool bold = false;
    bool italic = false;
    unsigned sheetSize = 512;
    float widthScale = 1.0f; // the glyphs' width against the face's (BmpFontBakeOptions::widthScale)
};

// The eleven fonts the game loads.
const std::vector<GameFontRecipe>& DefaultGameFonts();

// The archive entry names of a font (see above).
std::string SpriteFontEntryName(const std::string& contentPath);
std::string BmpFontEntryName(const std::string& contentPath);

// Bakes the fonts over the characters and writes both archives and every sheet under the data
// root. Fails, saying which font and why, when a font cannot be baked or a file written.
bool WriteFontArchives(const std::filesystem::path& dataRoot, const std::vector<GameFontRecipe>& fonts,
                       const std::u16string& characters, std::string* error);

// The default data set's fonts: DefaultGameFonts over DefaultCharacterSet.
bool WriteDefaultFonts(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
