#include "uik/TextRasterizer.h"

#include "uik/Typeface.h"

namespace uik {

namespace {

std::shared_ptr<TextRasterizer>& installedRasterizer()
{
    static std::shared_ptr<TextRasterizer> installed;
    return installed;
}

} // namespace

TextRasterizer* TextRasterizer::installed()
{
    return installedRasterizer().get();
}

std::shared_ptr<TextRasterizer> TextRasterizer::install(std::shared_ptr<TextRasterizer> rasterizer)
{
    // The faces already open keep what they read, so the old engine may go first.
    Typeface::setCurrent(nullptr);
    std::swap(installedRasterizer(), rasterizer);
    return rasterizer;
}

} // namespace uik
