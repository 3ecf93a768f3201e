#pragma once
// The steps that turn a decoded image into texture pixels: the automatic pixel format, the
// orientation transforms, power-of-two sizing, drawing into a bitmap of the texture's size and
// the conversion to the pixel format. Software stand-ins for the platform's bitmap contexts.

#include <cstdint>

#include "AffineTransform.h"
#include "CSGraphicsIOS/Texture2DiOS.h"
#include "VySTL/vector.h"

namespace ImageDrawing {

constexpr unsigned K_MAX_TEXTURE_SIZE = 1024;

// The format chosen for pixel format 0.
int GetAutomaticPixelFormat(const Texture2DiOS::Image& image);
bool HasAlpha(const Texture2DiOS::Image& image);

// The transform that draws an image of width x height upright; false for an orientation outside
// 0 to 7. swapsSides: the upright image is height x width.
bool GetOrientationTransform(int orientation, float width, float height, AffineTransform* transform,
                             bool* swapsSides);

// n when it is 1 or a power of two; otherwise the next power of two up, or with sizeToFit the
// one below. 0 gives 1.
unsigned GetTextureDimension(unsigned n, bool sizeToFit);

// Draws the image through ctm (image space, y up, to the bitmap's space, y up, origin at its
// bottom left) into a cleared bitmap of width x height of the format's context (premultiplied
// RGBA for 1, 2 and 8; 16-bit RGB 5:5:5 for 3; RGB with a skipped byte for 4 and 5; grey for 6;
// alpha for 7), then converts it to the format's upload layout, rows from the top. False for a
// format outside 1 to 8 or a transform that cannot be inverted.
bool DrawAndConvert(const Texture2DiOS::Image& image, const AffineTransform& ctm, unsigned width,
                    unsigned height, int format, vystl::vector<uint8_t>* out);

enum ERenderResult { RENDER_OK, RENDER_BAD_ORIENTATION, RENDER_BAD_FORMAT, RENDER_NO_BITMAP };

// An image drawn upright into texture pixels.
struct Rendered {
    int miFormat = 0; // the format chosen (format 0 resolved)
    unsigned muWidth = 0; // texture size, powers of two, at most K_MAX_TEXTURE_SIZE
    unsigned muHeight = 0;
    Texture2DiOS::Size mContent; // the upright image's size within the texture
    vystl::vector<uint8_t> maPixels;
};

// The whole image path: format, orientation, sizing (halving above K_MAX_TEXTURE_SIZE), placement
// (scaled to fill with sizeToFit, else at the top edge), drawing and conversion.
ERenderResult Render(const Texture2DiOS::Image& image, int orientation, bool sizeToFit, int format,
                     Rendered* out);

} // namespace ImageDrawing
