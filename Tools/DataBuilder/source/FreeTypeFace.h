#pragma once
// FreeType's library and one face at a pixel size, released on every path; shared by the writers
// that rasterise text (the bitmap-font baker, the texture sheets' labels).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>

namespace DataBuilder {

inline float FromF26Dot6(FT_Pos value)
{
    return static_cast<float>(value) / 64.0f;
}

// FreeType's library and one face, released on every path.
class FreeTypeFace {
public:
    FreeTypeFace() = default;
    ~FreeTypeFace()
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool Open(const std::filesystem::path& path, unsigned pixelSize, std::string* error)
    {
        if (FT_Init_FreeType(&mLibrary) != 0)
            return Refuse(error, "cannot start FreeType");
        if (FT_New_Face(mLibrary, path.c_str(), 0, &mFace) != 0)
            return Refuse(error, "cannot read the font " + path.string());
        if (FT_Set_Pixel_Sizes(mFace, 0, pixelSize) != 0)
            return Refuse(error, "the font " + path.string() + " has no size " + std::to_string(pixelSize));
        return true;
    }

    FT_Face Get() const { return mFace; }
    // Sets another pixel size; false when the font has none such.
    bool SetPixelSize(unsigned pixelSize) { return FT_Set_Pixel_Sizes(mFace, 0, pixelSize) == 0; }

    // The height of a letter's top above the baseline, pixels; 0 when the font lacks it.
    float LetterTop(char16_t letter) const
    {
        if (FT_Load_Char(mFace, letter, FT_LOAD_DEFAULT) != 0)
            return 0.0f;
        return FromF26Dot6(mFace->glyph->metrics.horiBearingY);
    }

    // A length of the font's design (font units) at the current size, pixels.
    float Scaled(FT_Short units) const { return FromF26Dot6(FT_MulFix(units, mFace->size->metrics.y_scale)); }

private:
    static bool Refuse(std::string* error, const std::string& message)
    {
        if (error)
            *error = message;
        return false;
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

} // namespace DataBuilder
