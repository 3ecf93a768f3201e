/*
 * Creates OpenGL textures from raw pixels, PNG files, decoded images or text, and deletes the GL
 * name with the object. The creation routes converge on initWithData: a path is decoded into an
 * Image, initWithCGImage has ImageDrawing render that into pixels, and initWithString has
 * TextDrawing fill a grey bitmap. Failures come back as null, and on success the caller owns the
 * new object. Creation and destruction both call GL, so the context must be current for each.
 */
#include "CSGraphicsIOS/Texture2DiOS.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "ImageDrawing.h"
#include "TextDrawing.h"
#include "Platform/Bundle.h"
#include "Platform/GLFunctions.h"
#include "Platform/PngFile.h"

namespace {

// The compressed formats of the PVRTC extension (absent from this machine's GL).
constexpr GLenum K_COMPRESSED_RGB_PVRTC_4BPP = 0x8C00;
constexpr GLenum K_COMPRESSED_RGB_PVRTC_2BPP = 0x8C01;
constexpr GLenum K_COMPRESSED_RGBA_PVRTC_4BPP = 0x8C02;
constexpr GLenum K_COMPRESSED_RGBA_PVRTC_2BPP = 0x8C03;

constexpr const char* K_INIT_WITH_DATA =
    "-[Texture2DiOS initWithData:pixelFormat:pixelsWide:pixelsHigh:contentSize:]";
constexpr const char* K_INIT_WITH_IMAGE_PATH = "-[Texture2DiOS initWithImagePath:sizeToFit:pixelFormat:]";
constexpr const char* K_INIT_WITH_CG_IMAGE =
    "-[Texture2DiOS initWithCGImage:orientation:sizeToFit:pixelFormat:]";

// Uploads one level; false for a format outside the table.
bool Upload(int format, GLsizei width, GLsizei height, const void* data)
{
    // Works on whatever texture is bound to GL_TEXTURE_2D and reads rows by the current unpack
    // alignment, so initWithData sets both before calling.
    const Platform::GLFunctions& gl = Platform::GL();
    struct Plain {
        GLenum format, type;
    };
    switch (format) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        // Indexed by the format number itself; entry 0 only fills the gap, as the switch admits 1
        // to 8 here.
        static const Plain kPlain[9] = {{0, 0},
                                        {GL_RGBA, GL_UNSIGNED_BYTE},
                                        {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
                                        {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
                                        {GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
                                        {GL_RGB, GL_UNSIGNED_BYTE},
                                        {GL_LUMINANCE, GL_UNSIGNED_BYTE},
                                        {GL_ALPHA, GL_UNSIGNED_BYTE},
                                        {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}};
        const Plain& plain = kPlain[format];
        // The same enum serves as internal format and as data format, since OpenGL ES 2 requires
        // the two to match.
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(plain.format), width, height, 0, plain.format,
                      plain.type, data);
        return true;
    }
    case 9:
    case 10:
    case 11:
    case 12: {
        // Ordered by format number from 9: RGB at 2 and 4 bits per pixel, then RGBA at 2 and 4.
        // The odd numbers are therefore the 2-bit ones.
        static const GLenum kCompressed[4] = {K_COMPRESSED_RGB_PVRTC_2BPP, K_COMPRESSED_RGB_PVRTC_4BPP,
                                              K_COMPRESSED_RGBA_PVRTC_2BPP, K_COMPRESSED_RGBA_PVRTC_4BPP};
        const bool twoBits = format == 9 || format == 11;
        // Bytes of the whole level: 2 bits per pixel is a quarter byte, 4 bits is half a byte. A
        // 64 x 64 level takes 1024 or 2048 bytes.
        const GLsizei size = width * height / (twoBits ? 4 : 2);
        gl.CompressedTexImage2D(GL_TEXTURE_2D, 0, kCompressed[format - 9], width, height, 0, size, data);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// A zero name means no texture was generated, so there is nothing to delete. initWithData relies
// on this destructor to release the name when an upload fails.
Texture2DiOS::~Texture2DiOS()
{
    if (muName)
        Platform::GL().DeleteTextures(1, &muName);
}

Texture2DiOS* Texture2DiOS::initWithData(const void* data, int pixelFormat, unsigned width, unsigned height,
                                         Size contentSize)
{
    // Checked before any GL call or allocation, so a rejected format leaves nothing to undo.
    // Format 0, the automatic choice, has to be resolved by the image path before it gets here.
    if (pixelFormat < kTexture2DPixelFormat_RGBA8888 || pixelFormat > kTexture2DPixelFormat_RGBA_PVRTC4) {
        std::fprintf(stderr, "%s: invalid pixel format %d\n", K_INIT_WITH_DATA, pixelFormat);
        return nullptr;
    }
    const Platform::GLFunctions& gl = Platform::GL();
    Texture2DiOS* texture = new Texture2DiOS();
    // The caller's texture binding and unpack alignment are saved here and put back after the
    // upload, so creating a texture in the middle of other drawing does not disturb them.
    GLint saveName = 0, saveAlignment = 4;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &saveName);
    gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &saveAlignment);
    gl.GenTextures(1, &texture->muName);
    gl.BindTexture(GL_TEXTURE_2D, texture->muName);
    // The default minifying filter expects mipmaps, and only level 0 is uploaded; without this the
    // texture would be incomplete and could not be sampled properly.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Rows are packed: with the default 4-byte alignment GL would read past the pixels of a
    // narrow texture (an RGB row of width 1 or 2, a one-byte row of width 1 or 2).
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Upload(pixelFormat, static_cast<GLsizei>(width), static_cast<GLsizei>(height), data);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, saveAlignment);
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saveName));

    const GLenum error = gl.GetError();
    if (error != GL_NO_ERROR) {
        std::printf("OpenGL error 0x%04X in %s\n", error, K_INIT_WITH_DATA);
        // The name was stored in muName when it was generated, so deleting the object also frees
        // the GL texture.
        delete texture;
        return nullptr;
    }
    texture->muWidth = width;
    texture->muHeight = height;
    texture->miFormat = pixelFormat;
    texture->mContentSize = contentSize;
    // The content's share of the texture, as the texture coordinate where it ends: 100 wide in a
    // 128-wide texture gives 0.78125. A zero side gives 0 instead of a division by zero.
    texture->mfMaxS = width ? contentSize.width / static_cast<float>(width) : 0;
    texture->mfMaxT = height ? contentSize.height / static_cast<float>(height) : 0;
    return texture;
}

Texture2DiOS* Texture2DiOS::initWithImagePath(const std::string& path)
{
    // Pixel format 0 leaves the choice to ImageDrawing, which picks one from the image's
    // properties.
    return initWithImagePath(path, false, 0);
}

Texture2DiOS* Texture2DiOS::initWithImagePath(const std::string& path, bool sizeToFit)
{
    return initWithImagePath(path, sizeToFit, 0);
}

Texture2DiOS* Texture2DiOS::initWithImagePath(const std::string& path, bool sizeToFit, int pixelFormat)
{
    // A path starting with a slash is used as it stands; others are looked up as bundle resources.
    // An empty result ends in the load failure below, whose message shows the path as the caller
    // gave it.
    const std::string full =
        (!path.empty() && path[0] == '/') ? path : Platform::Bundle::GetPathForResource(path, "");
    Platform::RgbaImage decoded;
    std::string error;
    if (full.empty() || !Platform::ReadPng(full, &decoded, &error)) {
        const std::string message = "Failed loading image at path \"" + path + "\"";
        std::printf("%s: %s\n", K_INIT_WITH_IMAGE_PATH, message.c_str());
        return nullptr;
    }
    // Only the size and the pixels are filled in. Colour space, alpha info and bits per pixel keep
    // Image's defaults, and the automatic format choice works from those.
    Image image;
    image.miWidth = decoded.miWidth;
    image.miHeight = decoded.miHeight;
    image.maPixels.assign(decoded.maPixels.begin(), decoded.maPixels.end());
    return initWithCGImage(&image, ORIENTATION_UP, sizeToFit, pixelFormat);
}

Texture2DiOS* Texture2DiOS::initWithCGImage(const Image* image, int orientation, bool sizeToFit,
                                            int pixelFormat)
{
    // A null image returns silently, while the other failures here print a message. The image is
    // only read and stays the caller's.
    if (!image)
        return nullptr;
    // Rendering reads four bytes per pixel, so a shorter buffer is refused. The sides are tested
    // for being positive first, which keeps the size_t conversion from turning a negative side
    // into a huge one.
    if (image->miWidth <= 0 || image->miHeight <= 0 ||
        image->maPixels.size() < size_t(image->miWidth) * image->miHeight * 4) {
        std::printf("%s: the image has no pixels\n", K_INIT_WITH_CG_IMAGE);
        return nullptr;
    }
    ImageDrawing::Rendered rendered;
    switch (ImageDrawing::Render(*image, orientation, sizeToFit, pixelFormat, &rendered)) {
    case ImageDrawing::RENDER_OK:
        // Passes the format Render settled on, since pixelFormat may still be 0. The pixels are
        // local to this call, which is enough because GL copies them during the upload.
        return initWithData(rendered.maPixels.data(), rendered.miFormat, rendered.muWidth, rendered.muHeight,
                            rendered.mContent);
    case ImageDrawing::RENDER_BAD_ORIENTATION:
        std::fprintf(stderr, "%s: Invalid image orientation\n", K_INIT_WITH_CG_IMAGE);
        return nullptr;
    case ImageDrawing::RENDER_BAD_FORMAT:
        std::fprintf(stderr, "%s: Invalid pixel format\n", K_INIT_WITH_CG_IMAGE);
        return nullptr;
    case ImageDrawing::RENDER_NO_BITMAP:
        break;
    }
    std::printf("Failed creating CGBitmapContext\n");
    return nullptr;
}

Texture2DiOS* Texture2DiOS::initWithString(const std::string& text, Size dimensions, int alignment,
                                           const Font* font)
{
    // Tested before the font is dereferenced for its size below. The overload taking a font name
    // sends null here for an empty name, so both report the problem alike.
    if (!font) {
        std::printf("Invalid font\n");
        return nullptr;
    }
    // Negative dimensions are raised to 0 before the cast, because converting a negative float to
    // unsigned is undefined; a 0 then becomes a side of 1. A 100 x 20 box gets a 128 x 32 texture,
    // with the box kept as the content size.
    const unsigned width =
        ImageDrawing::GetTextureDimension(unsigned(std::max(dimensions.width, 0.0f)), false);
    const unsigned height =
        ImageDrawing::GetTextureDimension(unsigned(std::max(dimensions.height, 0.0f)), false);
    vystl::vector<uint8_t> pixels;
    TextDrawing::DrawText(text, font->mfSize, dimensions.width, dimensions.height, alignment, width, height,
                          &pixels);
    return initWithData(pixels.data(), kTexture2DPixelFormat_L8, width, height, dimensions);
}

Texture2DiOS* Texture2DiOS::initWithString(const std::string& text, Size dimensions, int alignment,
                                           const std::string& fontName, float fontSize)
{
    if (fontName.empty())
        return initWithString(text, dimensions, alignment, nullptr);
    // Lives on the stack, which suffices because the overload reads the font only during the call.
    const Font font{fontName, fontSize};
    return initWithString(text, dimensions, alignment, &font);
}

std::string Texture2DiOS::description() const
{
    // snprintf cuts the text off at this size and still terminates it, so unusually long numbers
    // shorten the description and cannot overrun the buffer.
    char text[160];
    // The address in full: 64-bit addresses need up to 16 digits (at least 8 are shown).
    std::snprintf(text, sizeof text,
                  "<Texture2DiOS = %08" PRIXPTR
                  " | Name = %u | Dimensions = %ux%u | Coordinates = (%.2f, %.2f)>",
                  reinterpret_cast<uintptr_t>(this), muName, muWidth, muHeight, static_cast<double>(mfMaxS),
                  static_cast<double>(mfMaxT));
    return text;
}
