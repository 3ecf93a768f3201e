#pragma once
// The outline font text is measured and drawn in, read from a TrueType file by the installed
// text engine (TextRasterizer.h), which lays it out line by line (kerning and the font's own
// advances) and rasterizes its glyphs. Sizes are in points; the stand-in's screen has one pixel
// per point, and the painter asks for a size times its scale when it draws at another.
//
// The process has one current typeface (current()): the one the host installed, else the font
// file the data builder puts in the application bundle, else the machine's system font file,
// else the engine's small built-in face of printable ASCII, so that text always has a size.
// With no engine installed, text takes no room and draws nothing (said once in the log). Main
// thread only, as the rest of the UI.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "uik/TextRasterizer.h"

namespace uik {

class Typeface {
public:
    // Where the machine's font with wide coverage lives (the Debian package's file).
    static constexpr const char* K_SYSTEM_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font's file in the application bundle.
    static constexpr const char* K_BUNDLE_FONT_NAME = "DejaVuSans";
    static constexpr const char* K_BUNDLE_FONT_TYPE = "ttf";

    // The file's bytes as a face; null, with the reason in error, when they are no font or no
    // engine is installed.
    static std::shared_ptr<Typeface> fromBytes(std::vector<uint8_t> bytes, std::string* error);
    static std::shared_ptr<Typeface> fromFile(const std::string& path, std::string* error);
    // The engine's built-in face alone; one without glyphs when no engine is installed.
    static std::shared_ptr<Typeface> builtIn();

    static Typeface& current();
    // Installs the typeface all text uses from now on; null goes back to the default.
    static void setCurrent(std::shared_ptr<Typeface> typeface);

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // The family the face registered under (empty without an engine).
    const std::u16string& family() const;

    // Distances from the baseline, in points: ascent above it, descent below it (positive), and
    // the distance from one line's baseline to the next.
    double ascent(double size);
    double descent(double size);
    double lineHeight(double size);

    // One line of UTF-8 text laid out from x = 0: the pen position at the start of each code
    // point, with the line's advance width as the last entry (so entry i+1 - entry i is the
    // width the code point takes). "\n" and other controls take no width.
    const std::vector<double>& stops(std::string_view text, double size);
    double width(std::string_view text, double size);

    // Each inked glyph of the line, with 8-bit coverage rows, at its place relative to the
    // line's left end and its top (the line's top is ascent above the baseline).
    using GlyphImage = TextRasterizer::GlyphImage;
    void forEachGlyph(std::string_view text, double size,
                      const std::function<void(const GlyphImage&)>& visit);

private:
    Typeface() = default;
    explicit Typeface(std::unique_ptr<TextRasterizer::Face> face);
    TextRasterizer::Metrics metrics(double size);
    // The line as UTF-16 for the engine, remembering where each code point starts.
    void toUtf16(std::string_view text);

    std::unique_ptr<TextRasterizer::Face> mpFace; // null without an engine
    // The last line measured, as labels measure the same text several times a frame.
    std::string mLastText;
    double mfLastSize = -1.0;
    std::vector<double> mLastStops;
    std::u16string mUtf16;
    std::vector<uint32_t> mUnitOfCodePoint;
    std::vector<double> mUnitStops;
};

} // namespace uik
