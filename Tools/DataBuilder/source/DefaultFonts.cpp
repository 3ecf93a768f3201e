#include "DataBuilder/DefaultFonts.h"

#include <algorithm>

#include "DataBuilder/BigFileWriter.h"
#include "DataBuilder/BmpFontWriter.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/SpriteFontWriter.h"
#include "WriteError.h"

namespace DataBuilder {

namespace {

// The content path as the game's path rule makes it: forward slashes, upper case.
std::string NormalisedPath(const std::string& contentPath)
{
    std::string path = UpperCase(contentPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

const std::vector<GameFontRecipe>& DefaultGameFonts()
{
    // Bold and condensed faces where the game's font names ask for them; the message fonts are
    // larger, as they fill the screen's middle.
    static const std::vector<GameFontRecipe> fonts = {
        // The bold face of numbers and names: DejaVu's is wider than the face the layouts are made
        // for, so its glyphs are narrowed like the condensed face's.
        {"Fonts/HelveticaStdBd", "DejaVuSans-Bold.ttf", "Zarvo Sans Bold", 36, true, false, 512, 0.85f},
        // The bold condensed face of captions and names: the menus' boxes are made for a face as
        // narrow as a true condensed one, narrower than DejaVu's, so its glyphs are narrowed.
        {"Fonts/HelveticaStdCnBold", "DejaVuSansCondensed-Bold.ttf", "Zarvo Condensed Bold", 36, true, false,
         512, 0.85f},
        {"Fonts/HUDMessage", "DejaVuSansCondensed-Bold.ttf", "Zarvo Message", 48, true, false},
        {"Fonts/HUDMessageBrush", "DejaVuSerifCondensed-BoldItalic.ttf", "Zarvo Brush", 48, true, true},
        {"Fonts/HelveticaStdMedCn", "DejaVuSansCondensed.ttf", "Zarvo Condensed", 36, false, false},
        {"Fonts/FrontEndFutura", "DejaVuSans.ttf", "Zarvo Front End", 36, false, false},
        {"Fonts/FuturaBold", "DejaVuSans-Bold.ttf", "Zarvo Front End Bold", 36, true, false},
        {"Fonts/FuturaStdCnBld", "DejaVuSansCondensed-Bold.ttf", "Zarvo Front End Condensed", 36, true,
         false},
        // The clock's read-out: three digits and the unit share a small face, so the digits are narrow.
        {"Fonts/Digital", "DejaVuSansMono-Bold.ttf", "Zarvo Digital", 36, true, false, 512, 0.7f},
        {"Fonts/HelveticaCondensedBoldItalic", "DejaVuSansCondensed-BoldOblique.ttf",
         "Zarvo Condensed Bold Italic", 36, true, true},
        {"Fonts/HelveticaStdMedCnItalic", "DejaVuSansCondensed-Oblique.ttf", "Zarvo Condensed Italic", 36,
         false, true},
    };
    return fonts;
}

std::string SpriteFontEntryName(const std::string& contentPath)
{
    return "IOS/" + NormalisedPath(contentPath) + ".SPRITEFONT";
}

std::string BmpFontEntryName(const std::string& contentPath)
{
    return "IOS/" + NormalisedPath(contentPath) + ".BMPFONT";
}

bool WriteFontArchives(const std::filesystem::path& dataRoot, const std::vector<GameFontRecipe>& fonts,
                       const std::u16string& characters, std::string* error)
{
    BigFileWriter descriptors;
    BigFileWriter fontFiles;
    for (const GameFontRecipe& recipe : fonts) {
        BmpFontBakeOptions options;
        options.fontFile = DejaVuFontPath(recipe.faceFile);
        options.family = recipe.family;
        options.style = recipe.bold && recipe.italic ? "Bold Italic"
                        : recipe.bold                ? "Bold"
                        : recipe.italic              ? "Italic"
                                                     : "Regular";
        options.weight = recipe.bold ? 700.0f : 400.0f;
        options.pixelSize = recipe.pixelSize;
        options.widthScale = recipe.widthScale;
        options.characters = characters;
        options.sheetSize = recipe.sheetSize;
        options.sheetPrefix = NormalisedPath(recipe.contentPath);
        options.sheetFormat = BmpFontBakeOptions::SheetFormat::Pvru;
        options.kerning = false;
        BakedBmpFont baked;
        std::string reason;
        if (!BakeBmpFont(options, &baked, &reason) || !WriteBmpFontSheets(dataRoot, baked, &reason))
            return Fail(error, recipe.contentPath + ": " + reason);

        SpriteFontDescriptor descriptor;
        // Back-slashes and mixed case: the game makes the path hardware-specific.
        descriptor.fontFile = "IOS\\" + recipe.contentPath + ".bmpFont";
        std::replace(descriptor.fontFile.begin(), descriptor.fontFile.end(), '/', '\\');
        descriptor.family = recipe.family;
        descriptor.size = static_cast<float>(recipe.pixelSize);
        descriptor.bold = recipe.bold;
        descriptor.italic = recipe.italic;
        std::string text;
        if (!BuildSpriteFontDescriptor(descriptor, &text, &reason) ||
            !descriptors.AddEntry(SpriteFontEntryName(recipe.contentPath), text, &reason) ||
            !fontFiles.AddEntry(BmpFontEntryName(recipe.contentPath), baked.fileText, &reason))
            return Fail(error, recipe.contentPath + ": " + reason);
    }
    return descriptors.Write(dataRoot / "SPRITEFONT.BIG", error) &&
           fontFiles.Write(dataRoot / "BMPFONT.BIG", error);
}

bool WriteDefaultFonts(const std::filesystem::path& dataRoot, std::string* error)
{
    return WriteFontArchives(dataRoot, DefaultGameFonts(), DefaultCharacterSet(), error);
}

} // namespace DataBuilder
