/*
 * Turns a decoded image into texture-ready pixels. Render picks the format, builds the transform
 * that stands the image upright, chooses power-of-two sides and places the content in them.
 * DrawAndConvert then walks the destination pixels, maps each back through the inverse transform,
 * takes the nearest source pixel and packs it. Transforms work with y pointing up, while both
 * pixel buffers store rows from the top, so rows are flipped on reading and on writing.
 */
#include "ImageDrawing.h"

#include <cmath>
#include <cstring>

namespace ImageDrawing {
namespace {

constexpr float K_PI = 3.14159265358979323846f;

using Image = Texture2DiOS::Image;

// Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha
// 255 leaves a channel unchanged.
uint8_t Premultiply(uint8_t channel, uint8_t alpha)
{
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

// Copies in the machine's own byte order, which is how GL reads packed 16-bit pixels; memcpy
// avoids an aligned write through a byte pointer.
void PutU16(uint8_t* out, uint16_t value)
{
    std::memcpy(out, &value, sizeof value);
}

// 0 marks a format that DrawAndConvert cannot produce, such as the compressed ones.
int BytesPerPixel(int format)
{
    switch (format) {
    case 1:
        return 4;
    case 2:
    case 3:
    case 4:
    case 8:
        return 2;
    case 5:
        return 3;
    case 6:
    case 7:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// The "skip" layouts count as opaque, so DrawAndConvert ignores their fourth byte and uses 255.
bool HasAlpha(const Image& image)
{
    switch (image.meAlphaInfo) {
    case Image::ALPHA_PREMULTIPLIED_LAST:
    case Image::ALPHA_PREMULTIPLIED_FIRST:
    case Image::ALPHA_LAST:
    case Image::ALPHA_FIRST:
        return true;
    default:
        return false;
    }
}

// Colour space decides first; bit depth matters only for RGB images without alpha.
int GetAutomaticPixelFormat(const Image& image)
{
    const bool alpha = HasAlpha(image);
    if (image.meColourSpace == Image::COLOUR_SPACE_NONE)
        return Texture2DiOS::kTexture2DPixelFormat_A8;
    if (image.meColourSpace == Image::COLOUR_SPACE_MONOCHROME)
        return alpha ? Texture2DiOS::kTexture2DPixelFormat_LA88 : Texture2DiOS::kTexture2DPixelFormat_L8;
    if (alpha)
        return Texture2DiOS::kTexture2DPixelFormat_RGBA8888;
    return image.miBitsPerPixel == 16 ? Texture2DiOS::kTexture2DPixelFormat_RGB5A1
                                      : Texture2DiOS::kTexture2DPixelFormat_RGB565;
}

// The result maps the image's w by h box onto an upright box with its corner at the origin. The
// rotation or mirroring applies first and the translation brings the box back to positive
// coordinates: for ORIENTATION_RIGHT, (x, y) turns to (-y, x), then moves to (h - y, x). Quarter
// turns set swapsSides, because the upright box is h wide and w high.
bool GetOrientationTransform(int orientation, float w, float h, AffineTransform* transform, bool* swapsSides)
{
    *swapsSides = false;
    switch (orientation) {
    case Texture2DiOS::ORIENTATION_UP:
        *transform = AffineTransform();
        break;
    case Texture2DiOS::ORIENTATION_DOWN:
        *transform = AffineTransform::MakeTranslation(w, h).Rotated(K_PI);
        break;
    case Texture2DiOS::ORIENTATION_LEFT:
        *transform = AffineTransform::MakeTranslation(0, w).Rotated(3 * K_PI / 2);
        *swapsSides = true;
        break;
    case Texture2DiOS::ORIENTATION_RIGHT:
        *transform = AffineTransform::MakeTranslation(h, 0).Rotated(K_PI / 2);
        *swapsSides = true;
        break;
    case Texture2DiOS::ORIENTATION_UP_MIRRORED:
        *transform = AffineTransform::MakeTranslation(w, 0).Scaled(-1, 1);
        break;
    case Texture2DiOS::ORIENTATION_DOWN_MIRRORED:
        *transform = AffineTransform::MakeTranslation(0, h).Scaled(1, -1);
        break;
    case Texture2DiOS::ORIENTATION_LEFT_MIRRORED:
        *transform = AffineTransform::MakeTranslation(h, w).Scaled(-1, 1).Rotated(3 * K_PI / 2);
        *swapsSides = true;
        break;
    case Texture2DiOS::ORIENTATION_RIGHT_MIRRORED:
        *transform = AffineTransform::MakeScale(-1, 1).Rotated(K_PI / 2);
        *swapsSides = true;
        break;
    default:
        return false;
    }
    return true;
}

// Powers of two pass unchanged in both modes. Otherwise 600 becomes 1024, or 512 with sizeToFit,
// which shrinks the image instead of padding it.
unsigned GetTextureDimension(unsigned n, bool sizeToFit)
{
    if (n == 0)
        return 1;
    if ((n & (n - 1)) == 0)
        return n;
    unsigned power = 1;
    while (power < n)
        power *= 2;
    return sizeToFit ? power / 2 : power;
}

bool DrawAndConvert(const Image& image, const AffineTransform& ctm, unsigned width, unsigned height,
                    int format, vystl::vector<uint8_t>* out)
{
    const int bytes = BytesPerPixel(format);
    AffineTransform inverse;
    // Checked before out is resized, so a failure leaves the caller's buffer untouched.
    if (bytes == 0 || !ctm.Invert(&inverse))
        return false;
    // Zero fill with no padding between rows; 3-byte formats therefore have rows that may not be a
    // multiple of 4 bytes.
    out->assign(size_t(width) * height * bytes, 0);
    const bool alpha = HasAlpha(image);
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            // The pixel's centre in the bitmap's space (y up), back into the image's.
            float u, v;
            // Sampling at centres keeps the tiny error of the float rotations from tipping a
            // lookup into the neighbouring pixel at full scale.
            inverse.Apply(column + 0.5f, static_cast<float>(height - row) - 0.5f, &u, &v);
            uint8_t r = 0, g = 0, b = 0, a = 0;
            // Pixels outside the image stay transparent black; format 3 still sets their alpha
            // bit.
            if (u >= 0 && v >= 0 && u < image.miWidth && v < image.miHeight) {
                const size_t x = static_cast<size_t>(u);
                // With a height of 4, v = 0.5 is the bottom line and reads stored row 3.
                const size_t y = static_cast<size_t>(image.miHeight - 1 - static_cast<int>(v));
                const uint8_t* p = &image.maPixels[(y * image.miWidth + x) * 4];
                // Drawn over the cleared bitmap: colours end premultiplied by alpha.
                a = alpha ? p[3] : 255;
                r = Premultiply(p[0], a), g = Premultiply(p[1], a), b = Premultiply(p[2], a);
            }
            uint8_t* o = out->data() + (size_t(row) * width + column) * bytes;
            switch (format) {
            case 1:
                o[0] = r, o[1] = g, o[2] = b, o[3] = a;
                break;
            case 2:
                PutU16(o, static_cast<uint16_t>((r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | a >> 4));
                break;
            case 3:
                // RGB 5:5:5 in the low bits, shifted up over an opaque alpha bit.
                PutU16(o, static_cast<uint16_t>(((r >> 3) << 10 | (g >> 3) << 5 | b >> 3) << 1 | 1));
                break;
            case 4:
                PutU16(o, static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3));
                break;
            case 5:
                o[0] = r, o[1] = g, o[2] = b;
                break;
            case 6:
                // The weights add up to 1000 and 500 rounds: pure green gives 150185 / 1000 = 150.
                o[0] = static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
                break;
            case 7:
                o[0] = a;
                break;
            case 8:
                o[0] = r, o[1] = a;
                break;
            }
        }
    }
    return true;
}

// Each failure returns before out is written. An unknown orientation is reported ahead of an
// unsupported format.
ERenderResult Render(const Image& image, int orientation, bool sizeToFit, int format, Rendered* out)
{
    if (format == Texture2DiOS::kTexture2DPixelFormat_Automatic)
        format = GetAutomaticPixelFormat(image);
    const float imageWidth = static_cast<float>(image.miWidth),
                imageHeight = static_cast<float>(image.miHeight);
    AffineTransform transform;
    bool swaps = false;
    if (!GetOrientationTransform(orientation, imageWidth, imageHeight, &transform, &swaps))
        return RENDER_BAD_ORIENTATION;
    Texture2DiOS::Size content =
        swaps ? Texture2DiOS::Size{imageHeight, imageWidth} : Texture2DiOS::Size{imageWidth, imageHeight};
    unsigned width = GetTextureDimension(static_cast<unsigned>(content.width), sizeToFit);
    unsigned height = GetTextureDimension(static_cast<unsigned>(content.height), sizeToFit);
    // Both sides halve together to keep the proportions, stopping at 1. With a limit of 1024, a
    // 3000x100 image starts at 4096x128 and ends at 1024x32 with content 750x25.
    while (width > K_MAX_TEXTURE_SIZE || height > K_MAX_TEXTURE_SIZE) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        // The upright image is halved as a whole (after its orientation), so that it stays
        // within the halved texture whatever its orientation.
        transform = AffineTransform::Concat(transform, AffineTransform::MakeScale(0.5f, 0.5f));
        content.width *= 0.5f;
        content.height *= 0.5f;
    }
    if (format < Texture2DiOS::kTexture2DPixelFormat_RGBA8888 ||
        format > Texture2DiOS::kTexture2DPixelFormat_LA88)
        return RENDER_BAD_FORMAT;
    // Without sizeToFit the content moves up to the top edge, by 32 - 25 = 7 in that example. With
    // it, each side stretches on its own to fill the texture.
    const AffineTransform placement =
        sizeToFit ? AffineTransform::MakeScale(width / content.width, height / content.height)
                  : AffineTransform::MakeTranslation(0, static_cast<float>(height) - content.height);
    // Placement comes second because it is measured in the upright, already halved content.
    if (!DrawAndConvert(image, AffineTransform::Concat(transform, placement), width, height, format,
                        &out->maPixels))
        return RENDER_NO_BITMAP;
    out->miFormat = format;
    out->muWidth = width;
    out->muHeight = height;
    out->mContent = content;
    return RENDER_OK;
}

} // namespace ImageDrawing
