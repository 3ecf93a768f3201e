#include "uik/Typeface.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Platform/LogText.h"
#include "fnd/Bundle.h"
#include "Platform/Utf8.h"
#include "VyIO/Allocator.h"
#include "VyText/FontServer.h"
#include "VyText/TextStreams.h"
#include "VyText/TextStyle.h"
#include "VyText/Typesetter.h"

namespace uik {

namespace {

std::shared_ptr<Typeface>& installedTypeface()
{
    // The engine's allocator is made first, so that it outlives the typeface kept here at exit.
    static std::shared_ptr<Typeface> installed = (Vy::IO::GetAllocator(), nullptr);
    return installed;
}

// The code point of the valid UTF-8 sequence of the length at text[at].
char32_t decodeTypefaceCodePoint(std::string_view text, size_t at, size_t length)
{
    const auto byte = [&](size_t i) { return char32_t(static_cast<unsigned char>(text[at + i])); };
    switch (length) {
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    default:
        return byte(0);
    }
}

} // namespace

std::shared_ptr<Typeface> Typeface::fromBytes(std::vector<uint8_t> bytes, std::string* error)
{
    std::shared_ptr<Typeface> typeface(new Typeface());
    if (!typeface->open(std::move(bytes), error))
        return nullptr;
    return typeface;
}

std::shared_ptr<Typeface> Typeface::fromFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr)
            *error = "cannot read font '" + path + "': no such file";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::shared_ptr<Typeface> typeface = fromBytes(std::move(bytes), &why);
    if (typeface == nullptr && error != nullptr)
        *error = "cannot read font '" + path + "': " + why;
    return typeface;
}

std::shared_ptr<Typeface> Typeface::builtIn()
{
    std::shared_ptr<Typeface> typeface(new Typeface());
    typeface->open({}, nullptr);
    return typeface;
}

Typeface& Typeface::current()
{
    std::shared_ptr<Typeface>& installed = installedTypeface();
    if (installed == nullptr) {
        std::string error;
        const std::string bundled =
            fnd::Bundle::mainBundle().pathForResource(K_BUNDLE_FONT_NAME, K_BUNDLE_FONT_TYPE);
        if (!bundled.empty())
            installed = fromFile(bundled, &error);
        if (installed == nullptr)
            installed = fromFile(K_SYSTEM_FONT_PATH, &error);
        if (installed == nullptr) {
            Platform::LogOnce("uik: %s; text uses the built-in face", error.c_str());
            installed = builtIn();
        }
    }
    return *installed;
}

void Typeface::setCurrent(std::shared_ptr<Typeface> typeface)
{
    installedTypeface() = std::move(typeface);
}

Typeface::~Typeface()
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

bool Typeface::open(std::vector<uint8_t> bytes, std::string* error)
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

Vy::Text::Font* Typeface::fontOfSize(double size)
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

double Typeface::ascent(double size)
{
    Vy::Text::FontMetrics metrics;
    Vy::Text::Font* font = fontOfSize(size);
    return font != nullptr && font->GetFontMetrics(metrics) ? double(metrics.mfAscent) : 0.0;
}

double Typeface::descent(double size)
{
    Vy::Text::FontMetrics metrics;
    Vy::Text::Font* font = fontOfSize(size);
    return font != nullptr && font->GetFontMetrics(metrics) ? -double(metrics.mfDescent) : 0.0;
}

double Typeface::lineHeight(double size)
{
    Vy::Text::FontMetrics metrics;
    Vy::Text::Font* font = fontOfSize(size);
    return font != nullptr && font->GetFontMetrics(metrics) ? double(metrics.mfLineHeight) : 0.0;
}

bool Typeface::layout(std::string_view text, double size)
{
    Vy::Text::Font* font = fontOfSize(size);
    if (font == nullptr || mpTypesetter == nullptr)
        return false;
    // UTF-16 for the engine, remembering where each code point starts; a byte that starts no
    // valid sequence stands for U+FFFD, and a line end for a space-less control the line hides.
    mUtf16.clear();
    mUnitOfCodePoint.clear();
    for (size_t at = 0; at < text.size();) {
        const size_t length = Platform::Utf8SequenceLength(text, at);
        char32_t c = length == 0 ? U'\uFFFD' : decodeTypefaceCodePoint(text, at, length);
        at += length == 0 ? 1 : length;
        if (c == U'\n' || c == U'\r')
            c = U'\u200B';
        mUnitOfCodePoint.push_back(uint32_t(mUtf16.size()));
        if (c >= 0x10000) {
            mUtf16.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            mUtf16.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            mUtf16.push_back(char16_t(c));
        }
    }
    Vy::Text::LayoutSettings& settings = mpTypesetter->GetLayoutSettings();
    settings.mFontSet.clear();
    settings.mFontSet.insert(font);
    Vy::Text::TextStyle style;
    style.mfSize = float(size);
    style.mSmooth = 1;
    mpTypesetter->Reset(true);
    mpTypesetter->LayoutLine(mUtf16.data(), mUtf16.size(), 0.0f, 0.0f, &style);
    return true;
}

const std::vector<double>& Typeface::stops(std::string_view text, double size)
{
    if (size == mfLastSize && text == mLastText)
        return mLastStops;
    mLastText.assign(text);
    mfLastSize = size;
    mLastStops.clear();
    if (!layout(text, size)) {
        mLastStops.assign(mUnitOfCodePoint.size() + 1, 0.0);
        return mLastStops;
    }
    const Vy::Text::LineLayout& line = mpTypesetter->GetLineLayout();
    const size_t glyphs = line.mGlyphLayoutInfoArray.size();
    // A code point starts where its first glyph's pen stands; one merged into the glyph before
    // (a combining mark) starts where that glyph ends.
    double end = 0.0;
    for (size_t g = 0; g < glyphs; ++g) {
        const Vy::Text::GlyphLayoutInfo& info = line.mGlyphLayoutInfoArray[g];
        end = std::max(end, double(info.mfPenX + std::fabs(info.mfAdvance)));
    }
    for (uint32_t unit : mUnitOfCodePoint) {
        double x = end;
        if (unit < line.mCharIndexToGlyphIndexArray.size()) {
            const uint32_t g = line.mCharIndexToGlyphIndexArray[unit];
            if (g < glyphs)
                x = line.mGlyphLayoutInfoArray[g].mfPenX;
        }
        mLastStops.push_back(x);
    }
    mLastStops.push_back(end);
    // A later code point never starts before an earlier one on a left-to-right line.
    for (size_t i = 1; i < mLastStops.size(); ++i)
        mLastStops[i] = std::max(mLastStops[i], mLastStops[i - 1]);
    return mLastStops;
}

double Typeface::width(std::string_view text, double size)
{
    return stops(text, size).back();
}

void Typeface::forEachGlyph(std::string_view text, double size,
                            const std::function<void(const GlyphImage&)>& visit)
{
    mfLastSize = -1.0; // the typesetter's line is replaced
    if (!layout(text, size))
        return;
    const Vy::Text::LineLayout& line = mpTypesetter->GetLineLayout();
    for (size_t g = 0; g < line.mGlyphLayoutInfoArray.size(); ++g) {
        const Vy::Text::GlyphLayoutInfo& info = line.mGlyphLayoutInfoArray[g];
        if (info.mpFont == nullptr)
            continue;
        const Vy::Text::Font::GlyphBitmap* bitmap = nullptr;
        if (!info.mpFont->RenderGlyphBitmap(&bitmap, line.mGlyphIdArray[g], 0, 0.0f, 0.0f))
            continue;
        if (bitmap->mBitmapFormat == Vy::Text::K_BITMAP_FORMAT_8BIT && bitmap->mnWidth > 0 &&
            bitmap->mnHeight > 0) {
            GlyphImage image;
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

} // namespace uik
