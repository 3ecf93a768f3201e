/*
 * Measures text and visits its glyphs through one face of the installed text engine, and holds the
 * typeface shared by all text, chosen on first use. Text becomes UTF-16 for the engine, and the
 * positions it returns for each unit are mapped back to code points. A Typeface may have no face:
 * its metrics are then zero, its text has no width and no glyph is visited, so callers need no
 * null check.
 */
#include "uik/Typeface.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Platform/LogText.h"
#include "Platform/Utf8.h"
#include "fnd/Bundle.h"

namespace uik {

namespace {

// A static inside a function is built on first use, so code that runs during static initialization
// can already reach it.
std::shared_ptr<Typeface>& installedTypeface()
{
    static std::shared_ptr<Typeface> installed;
    return installed;
}

} // namespace

Typeface::Typeface(std::unique_ptr<TextRasterizer::Face> face) : mpFace(std::move(face)) { }

Typeface::~Typeface() = default;

std::shared_ptr<Typeface> Typeface::fromBytes(std::vector<uint8_t> bytes, std::string* error)
{
    TextRasterizer* rasterizer = TextRasterizer::installed();
    if (rasterizer == nullptr) {
        if (error != nullptr)
            *error = "no text engine is installed";
        return nullptr;
    }
    // Refused here because the engine is asked for its built-in face with empty bytes, as builtIn
    // does; an empty font file would otherwise pass for that face.
    if (bytes.empty()) {
        if (error != nullptr)
            *error = "the file is empty";
        return nullptr;
    }
    std::unique_ptr<TextRasterizer::Face> face = rasterizer->open(std::move(bytes), error);
    if (face == nullptr)
        return nullptr;
    return std::shared_ptr<Typeface>(new Typeface(std::move(face)));
}

std::shared_ptr<Typeface> Typeface::fromFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr)
            *error = "cannot read font '" + path + "': no such file";
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::shared_ptr<Typeface> typeface = fromBytes(std::move(bytes), &why);
    if (typeface == nullptr && error != nullptr)
        *error = "cannot read font '" + path + "': " + why;
    return typeface;
}

// Never returns null: without an engine, or if the engine gives no face, the typeface simply has
// none.
std::shared_ptr<Typeface> Typeface::builtIn()
{
    TextRasterizer* rasterizer = TextRasterizer::installed();
    std::unique_ptr<TextRasterizer::Face> face =
        rasterizer != nullptr ? rasterizer->open({}, nullptr) : nullptr;
    return std::shared_ptr<Typeface>(new Typeface(std::move(face)));
}

// The reference is good until setCurrent replaces the typeface, which installing a rasterizer also
// does.
Typeface& Typeface::current()
{
    std::shared_ptr<Typeface>& installed = installedTypeface();
    if (installed == nullptr) {
        if (TextRasterizer::installed() == nullptr) {
            Platform::LogOnce("uik: no text engine is installed; text takes no room and is not drawn");
            // This faceless choice is kept like any other; TextRasterizer::install clears it, so
            // text gets a real face once an engine arrives.
            installed = builtIn();
            return *installed;
        }
        std::string error;
        const std::string bundled =
            fnd::Bundle::mainBundle().pathForResource(K_BUNDLE_FONT_NAME, K_BUNDLE_FONT_TYPE);
        if (!bundled.empty())
            installed = fromFile(bundled, &error);
        // Runs if the app has no bundled font or it could not be read. A failure here overwrites
        // the error, so the log below names the system font's problem.
        if (installed == nullptr)
            installed = fromFile(K_SYSTEM_FONT_PATH, &error);
        if (installed == nullptr) {
            Platform::LogOnce("uik: %s; text uses the built-in face", error.c_str());
            installed = builtIn();
        }
    }
    return *installed;
}

// Null is allowed and makes the next current() choose again.
void Typeface::setCurrent(std::shared_ptr<Typeface> typeface)
{
    installedTypeface() = std::move(typeface);
}

const std::u16string& Typeface::family() const
{
    static const std::u16string none;
    return mpFace != nullptr ? mpFace->family() : none;
}

// Zeros for a size of zero or less, no face or a failure in the engine, so a caller must not
// divide by the line height unchecked.
TextRasterizer::Metrics Typeface::metrics(double size)
{
    TextRasterizer::Metrics metrics;
    if (size <= 0.0 || mpFace == nullptr || !mpFace->metrics(size, metrics))
        return {};
    return metrics;
}

double Typeface::ascent(double size)
{
    return metrics(size).ascent;
}

double Typeface::descent(double size)
{
    return metrics(size).descent;
}

double Typeface::lineHeight(double size)
{
    return metrics(size).lineHeight;
}

// Fills mUtf16 and, for each code point, the index of its first unit. "a", U+1F600 and "b" take
// four units and give the indexes 0, 1 and 3.
void Typeface::toUtf16(std::string_view text)
{
    // A byte that starts no valid sequence stands for U+FFFD, and a line end for a space-less
    // control the line hides.
    mUtf16.clear();
    mUnitOfCodePoint.clear();
    for (size_t at = 0; at < text.size();) {
        const size_t length = Platform::Utf8SequenceLength(text, at);
        char32_t c = length == 0 ? U'\uFFFD' : Platform::Utf8CodePoint(text, at, length);
        // An invalid byte still moves on by one, or the loop would never end.
        at += length == 0 ? 1 : length;
        if (c == U'\n' || c == U'\r')
            c = U'\u200B';
        mUnitOfCodePoint.push_back(uint32_t(mUtf16.size()));
        // Beyond 16 bits a code point needs a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // bits give D83D and lower ten DE00.
        if (c >= 0x10000) {
            mUtf16.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            mUtf16.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            mUtf16.push_back(char16_t(c));
        }
    }
}

// Gives the x position of each code point's start plus the end of the line. The result is a member
// reused by the next call with other text or another size, so copy it to keep it.
const std::vector<double>& Typeface::stops(std::string_view text, double size)
{
    if (size == mfLastSize && text == mLastText)
        return mLastStops;
    mLastText.assign(text);
    mfLastSize = size;
    mLastStops.clear();
    toUtf16(text);
    mUnitStops.clear();
    if (size <= 0.0 || mpFace == nullptr || !mpFace->stops(mUtf16, size, mUnitStops) ||
        mUnitStops.size() != mUtf16.size() + 1) {
        // No font of the size: every code point takes no room.
        mLastStops.assign(mUnitOfCodePoint.size() + 1, 0.0);
        return mLastStops;
    }
    // With first units 0, 1 and 3 and unit stops 0, 7, 7, 20, 27, the result is 0, 7, 20 and, from
    // the line below, 27.
    for (uint32_t unit : mUnitOfCodePoint)
        mLastStops.push_back(mUnitStops[unit]);
    mLastStops.push_back(mUnitStops.back());
    // A later code point never starts before an earlier one on a left-to-right line.
    for (size_t i = 1; i < mLastStops.size(); ++i)
        mLastStops[i] = std::max(mLastStops[i], mLastStops[i - 1]);
    return mLastStops;
}

double Typeface::width(std::string_view text, double size)
{
    // There is always at least the end stop, even for empty text, so back() is valid.
    return stops(text, size).back();
}

void Typeface::forEachGlyph(std::string_view text, double size,
                            const std::function<void(const GlyphImage&)>& visit)
{
    if (size <= 0.0 || mpFace == nullptr)
        return;
    // Overwrites the UTF-16 buffers but not the last stops, so the cached measurement stays right.
    toUtf16(text);
    mpFace->forEachGlyph(mUtf16, size, visit);
}

} // namespace uik
