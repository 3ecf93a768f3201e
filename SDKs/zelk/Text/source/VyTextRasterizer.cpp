#include "VyTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "VyIO/Allocator.h"
#include "VyText/FontServer.h"
#include "VyText/TextStreams.h"
#include "VyText/TextStyle.h"
#include "VyText/Typesetter.h"

namespace zelk {

namespace {

class VyTextFace : public uik::TextRasterizer::Face {
public:
    VyTextFace() = default;
    ~VyTextFace() override;
    VyTextFace(const VyTextFace&) = delete;
    VyTextFace& operator=(const VyTextFace&) = delete;

    // Reads the bytes (none: the built-in face); false, with the reason in error, when they are
    // no font the rasterizer reads.
    bool open(std::vector<uint8_t> bytes, std::string* error);

    const std::u16string& family() const override { return mFamily; }
    bool metrics(double size, uik::TextRasterizer::Metrics& metrics) override;
    bool stops(std::u16string_view line, double size, std::vector<double>& stops) override;
    void forEachGlyph(std::u16string_view line, double size,
                      const std::function<void(const uik::TextRasterizer::GlyphImage&)>& visit) override;

private:
    Vy::Text::Font* fontOfSize(double size);
    // Lays the line out into the typesetter; false when no font of the size is at hand.
    bool layout(std::u16string_view line, double size);

    // Destroyed in this order's reverse by hand: the fonts, the server, then the stream and the
    // bytes the face reads in place.
    std::vector<uint8_t> mBytes;
    std::unique_ptr<Vy::IO::VyTextMemoryStream> mpStream;
    std::u16string mFamily;
    std::unique_ptr<Vy::Text::FontServer> mpServer;
    std::unique_ptr<Vy::Text::Typesetter> mpTypesetter;
    std::map<double, Vy::Text::Font*> mFonts; // one reference each, given back at destruction
};

VyTextFace::~VyTextFace()
{
    mpTypesetter.reset();
    for (auto& [size, font] : mFonts)
        font->Release();
    mFonts.clear();
    if (mpServer != nullptr)
        mpServer->Shutdown();
    mpServer.reset();
    if (mpStream != nullptr)
        mpStream->Release();
    mpStream.reset();
}

bool VyTextFace::open(std::vector<uint8_t> bytes, std::string* error)
{
    Vy::Allocator::ICoreAllocator* allocator = Vy::IO::GetAllocator();
    mpServer = std::make_unique<Vy::Text::FontServer>(allocator);
    if (!mpServer->Init()) {
        if (error != nullptr)
            *error = "the font server does not start";
        return false;
    }
    // 72 dots an inch: a font's size is its em in pixels, and one pixel is one point here.
    mpServer->SetOption(Vy::Text::FontServer::K_OPTION_RESOLUTION, 72);
    // Unhinted outlines keep their fractional advances: a line measured in points is then the
    // same line at any scale the painter draws it, and is not cut at its end.
    mpServer->SetOption(Vy::Text::FontServer::K_OPTION_HINTING, 0);
    mFamily = u"Embedded";
    if (!bytes.empty()) {
        mBytes = std::move(bytes);
        mpStream = std::make_unique<Vy::IO::VyTextMemoryStream>(
            mBytes.data(), Vy::IO::size_type(mBytes.size()), true, false);
        mpStream->AddRef();
        Vy::Text::FontDescription description;
        if (mpServer->AddFace(mpStream.get(), Vy::Text::K_FONT_TYPE_OUTLINE, &description) == 0) {
            if (error != nullptr)
                *error = "not a TrueType font the rasterizer reads";
            return false;
        }
        mFamily = description.mFamily;
    }
    mpTypesetter = std::make_unique<Vy::Text::Typesetter>(allocator);
    Vy::Text::LayoutSettings& settings = mpTypesetter->GetLayoutSettings();
    // The one font of the size asked for lays out every character; one the face lacks shows
    // the face's missing-glyph box, which makes the gap visible.
    settings.mbDynamicFontSelection = false;
    settings.mbHideControls = true;
    return true;
}

Vy::Text::Font* VyTextFace::fontOfSize(double size)
{
    if (size <= 0.0 || mpServer == nullptr)
        return nullptr;
    auto found = mFonts.find(size);
    if (found != mFonts.end())
        return found->second;
    Vy::Text::TextStyle style;
    const size_t length = std::min(mFamily.size(), size_t(Vy::Text::K_FAMILY_NAME_CAPACITY - 1));
    std::copy_n(mFamily.begin(), length, style.mFamilyNameArray[0]);
    style.mfSize = float(size);
    style.mSmooth = 1; // 8-bit coverage
    Vy::Text::Font* font = mpServer->GetFont(&style, nullptr, 0, u'a', Vy::Text::K_SCRIPT_LATIN, true);
    if (font != nullptr)
        mFonts.emplace(size, font);
    return font;
}

bool VyTextFace::metrics(double size, uik::TextRasterizer::Metrics& metrics)
{
    Vy::Text::FontMetrics fontMetrics;
    Vy::Text::Font* font = fontOfSize(size);
    if (font == nullptr || !font->GetFontMetrics(fontMetrics))
        return false;
    metrics.ascent = double(fontMetrics.mfAscent);
    metrics.descent = -double(fontMetrics.mfDescent);
    metrics.lineHeight = double(fontMetrics.mfLineHeight);
    return true;
}

bool VyTextFace::layout(std::u16string_view line, double size)
{
    Vy::Text::Font* font = fontOfSize(size);
    if (font == nullptr || mpTypesetter == nullptr)
        return false;
    Vy::Text::LayoutSettings& settings = mpTypesetter->GetLayoutSettings();
    settings.mFontSet.clear();
    settings.mFontSet.insert(font);
    Vy::Text::TextStyle style;
    style.mfSize = float(size);
    style.mSmooth = 1;
    mpTypesetter->Reset(true);
    mpTypesetter->LayoutLine(line.data(), line.size(), 0.0f, 0.0f, &style);
    return true;
}

bool VyTextFace::stops(std::u16string_view line, double size, std::vector<double>& stops)
{
    if (!layout(line, size))
        return false;
    const Vy::Text::LineLayout& laidOut = mpTypesetter->GetLineLayout();
    const size_t glyphs = laidOut.mGlyphLayoutInfoArray.size();
    // A unit starts where its first glyph's pen stands; one merged into the glyph before (a
    // combining mark) starts where the line ends, and the caller keeps the stops in order.
    double end = 0.0;
    for (size_t g = 0; g < glyphs; ++g) {
        const Vy::Text::GlyphLayoutInfo& info = laidOut.mGlyphLayoutInfoArray[g];
        end = std::max(end, double(info.mfPenX + std::fabs(info.mfAdvance)));
    }
    stops.clear();
    for (size_t unit = 0; unit < line.size(); ++unit) {
        double x = end;
        if (unit < laidOut.mCharIndexToGlyphIndexArray.size()) {
            const uint32_t g = laidOut.mCharIndexToGlyphIndexArray[unit];
            if (g < glyphs)
                x = laidOut.mGlyphLayoutInfoArray[g].mfPenX;
        }
        stops.push_back(x);
    }
    stops.push_back(end);
    return true;
}

void VyTextFace::forEachGlyph(std::u16string_view line, double size,
                              const std::function<void(const uik::TextRasterizer::GlyphImage&)>& visit)
{
    if (!layout(line, size))
        return;
    const Vy::Text::LineLayout& laidOut = mpTypesetter->GetLineLayout();
    for (size_t g = 0; g < laidOut.mGlyphLayoutInfoArray.size(); ++g) {
        const Vy::Text::GlyphLayoutInfo& info = laidOut.mGlyphLayoutInfoArray[g];
        if (info.mpFont == nullptr)
            continue;
        const Vy::Text::Font::GlyphBitmap* bitmap = nullptr;
        if (!info.mpFont->RenderGlyphBitmap(&bitmap, laidOut.mGlyphIdArray[g], 0, 0.0f, 0.0f))
            continue;
        if (bitmap->mBitmapFormat == Vy::Text::K_BITMAP_FORMAT_8BIT && bitmap->mnWidth > 0 &&
            bitmap->mnHeight > 0) {
            uik::TextRasterizer::GlyphImage image;
            image.x = int(std::lround(info.mfX1));
            image.y = int(std::lround(info.mfY1));
            image.width = int(bitmap->mnWidth);
            image.height = int(bitmap->mnHeight);
            image.stride = int(bitmap->mnStride);
            image.coverage = static_cast<const uint8_t*>(bitmap->mpData);
            visit(image);
        }
        info.mpFont->DoneGlyphBitmap(bitmap);
    }
}

} // namespace

std::unique_ptr<uik::TextRasterizer::Face> VyTextRasterizer::open(std::vector<uint8_t> bytes,
                                                                  std::string* error)
{
    auto face = std::make_unique<VyTextFace>();
    if (!face->open(std::move(bytes), error))
        return nullptr;
    return face;
}

} // namespace zelk
