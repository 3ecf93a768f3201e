#pragma once
// A utility of the application shell that turns raw pixels or a decoded image into an OpenGL ES
// texture. It stands apart from the game's textures (the 3D back end's registry); nothing in the
// game creates one.
//
// Images are drawn into a texture whose sides are powers of two, upright according to their
// orientation, at the texture's top edge (or scaled to fill it), then converted to the chosen
// pixel format. Sizes above 1024 are halved until they fit.
//
// Constructors return null ("nil") on failure and say why on stderr; nothing throws. The caller
// owns the object; deleting it deletes the GL texture.
//
// Text becomes a luminance texture: drawn white on black, word-wrapped in the requested box at the
// texture's top edge, in the UI kit's typeface (one face for every font name) at the font's size.
//
// Not built here: drawing the texture as a quad (drawAtPoint:, drawInRect:, the class's
// drawTexture:atPoint:depth:) and preload, which need the fixed-function arrays and matrix stacks
// of OpenGL ES 1.

#include <cstdint>
#include <string>

#include "VySTL/vector.h"

class Texture2DiOS {
public:
    enum EPixelFormat : int {
        kTexture2DPixelFormat_Automatic = 0, // image constructors only
        kTexture2DPixelFormat_RGBA8888 = 1,
        kTexture2DPixelFormat_RGBA4444 = 2,
        kTexture2DPixelFormat_RGB5A1 = 3,
        kTexture2DPixelFormat_RGB565 = 4,
        kTexture2DPixelFormat_RGB888 = 5,
        kTexture2DPixelFormat_L8 = 6,
        kTexture2DPixelFormat_A8 = 7,
        kTexture2DPixelFormat_LA88 = 8,
        kTexture2DPixelFormat_RGB_PVRTC2 = 9,
        kTexture2DPixelFormat_RGB_PVRTC4 = 10,
        kTexture2DPixelFormat_RGBA_PVRTC2 = 11,
        kTexture2DPixelFormat_RGBA_PVRTC4 = 12,
    };

    // The platform's image orientations: the transform that draws each upright.
    enum EOrientation : int {
        ORIENTATION_UP = 0,
        ORIENTATION_DOWN = 1,
        ORIENTATION_LEFT = 2,
        ORIENTATION_RIGHT = 3,
        ORIENTATION_UP_MIRRORED = 4,
        ORIENTATION_DOWN_MIRRORED = 5,
        ORIENTATION_LEFT_MIRRORED = 6,
        ORIENTATION_RIGHT_MIRRORED = 7,
    };

    struct Size {
        float width = 0;
        float height = 0;
    };

    // A decoded image, standing in for the platform's image: its pixels as 8-bit RGBA (straight
    // alpha, rows from the top) and what the platform would report about it.
    struct Image {
        enum EColourSpace { COLOUR_SPACE_NONE, COLOUR_SPACE_MONOCHROME, COLOUR_SPACE_RGB };
        enum EAlphaInfo {
            ALPHA_NONE,
            ALPHA_PREMULTIPLIED_LAST,
            ALPHA_PREMULTIPLIED_FIRST,
            ALPHA_LAST,
            ALPHA_FIRST,
            ALPHA_NONE_SKIP_LAST,
            ALPHA_NONE_SKIP_FIRST,
            ALPHA_ONLY,
        };
        int miWidth = 0;
        int miHeight = 0;
        EColourSpace meColourSpace = COLOUR_SPACE_RGB;
        EAlphaInfo meAlphaInfo = ALPHA_LAST;
        int miBitsPerPixel = 32;
        vystl::vector<uint8_t> maPixels; // miWidth x miHeight x 4
    };

    ~Texture2DiOS();
    Texture2DiOS(const Texture2DiOS&) = delete;
    Texture2DiOS& operator=(const Texture2DiOS&) = delete;

    // Uploads width x height pixels of the format (1 to 12; PVRTC formats as compressed data of
    // width x height / 4 or / 2 bytes) with linear minification; the texture bound before stays
    // bound. Null for a format outside the table or when GL reports an error.
    static Texture2DiOS* initWithData(const void* data, int pixelFormat, unsigned width, unsigned height,
                                      Size contentSize);
    // A relative path is looked up in the application bundle. PNG files only here (the platform
    // stand-in's decoder); they are read as RGB images with alpha, orientation up.
    static Texture2DiOS* initWithImagePath(const std::string& path);
    static Texture2DiOS* initWithImagePath(const std::string& path, bool sizeToFit);
    static Texture2DiOS* initWithImagePath(const std::string& path, bool sizeToFit, int pixelFormat);
    // Null for a null image, an orientation outside 0 to 7 or a format outside 0 to 8.
    static Texture2DiOS* initWithCGImage(const Image* image, int orientation, bool sizeToFit,
                                         int pixelFormat);

    // The platform's font as text drawing needs it: a name and a size in points.
    struct Font {
        std::string mName;
        float mfSize = 0;
    };
    // The platform's text alignments.
    enum EAlignment : int { ALIGNMENT_LEFT = 0, ALIGNMENT_CENTER = 1, ALIGNMENT_RIGHT = 2 };
    // The text (UTF-8) drawn into a box of the dimensions with the alignment, as format 6
    // (luminance 8) with the dimensions as content size; the texture's sides are the dimensions
    // raised to powers of two. Null without a font ("Invalid font").
    static Texture2DiOS* initWithString(const std::string& text, Size dimensions, int alignment,
                                        const Font* font);
    // The same with the font made from the name and size (no font for an empty name).
    static Texture2DiOS* initWithString(const std::string& text, Size dimensions, int alignment,
                                        const std::string& fontName, float fontSize);

    unsigned name() const { return muName; }
    unsigned pixelsWide() const { return muWidth; }
    unsigned pixelsHigh() const { return muHeight; }
    int pixelFormat() const { return miFormat; }
    Size contentSize() const { return mContentSize; }
    // Texture coordinates of the content's far edges.
    float maxS() const { return mfMaxS; }
    float maxT() const { return mfMaxT; }
    // "<Texture2DiOS = <address> | Name = <name> | Dimensions = <w>x<h> | Coordinates = (s, t)>"
    std::string description() const;

private:
    Texture2DiOS() = default;

    unsigned muName = 0;
    unsigned muWidth = 0;
    unsigned muHeight = 0;
    int miFormat = 0;
    Size mContentSize;
    float mfMaxS = 0;
    float mfMaxT = 0;
};
