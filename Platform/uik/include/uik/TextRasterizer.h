#pragma once
// What the UI kit needs of a text engine: a face read from a font file's bytes, measured, laid
// out one line at a time and rasterized into 8-bit coverage. The engine lives above the platform
// and installs itself (install()) when a program that draws the UI's text starts; with none
// installed text takes no room and draws nothing (Typeface.h). Main thread only, as the rest of
// the UI.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace uik {

class TextRasterizer {
public:
    // One inked glyph of a line, with 8-bit coverage rows, at its place relative to the line's
    // left end and its top (the line's top is ascent above the baseline).
    struct GlyphImage {
        int x = 0, y = 0; // the image's top-left corner, pixels
        int width = 0, height = 0;
        int stride = 0; // bytes from one row to the next
        const uint8_t* coverage = nullptr;
    };

    // Distances from the baseline at a size, in points: ascent above it, descent below it
    // (positive), and the distance from one line's baseline to the next.
    struct Metrics {
        double ascent = 0.0, descent = 0.0, lineHeight = 0.0;
    };

    // A face the engine read; it keeps everything it reads from (the bytes included) and lasts
    // longer than the engine that opened it if need be.
    class Face {
    public:
        virtual ~Face() = default;
        // The family the face registered under.
        virtual const std::u16string& family() const = 0;
        // False when the face has no font of the size.
        virtual bool metrics(double size, Metrics& metrics) = 0;
        // The UTF-16 line laid out from x = 0: the pen position of the glyph each unit starts
        // (the line's end for a unit that starts none), then the line's advance width; false,
        // with stops unset, when the face has no font of the size.
        virtual bool stops(std::u16string_view line, double size, std::vector<double>& stops) = 0;
        // Each inked glyph of the line at the size; none when the face has no font of it.
        virtual void forEachGlyph(std::u16string_view line, double size,
                                  const std::function<void(const GlyphImage&)>& visit) = 0;
    };

    virtual ~TextRasterizer() = default;

    // The face of a font file's bytes, or the engine's own built-in face when bytes is empty;
    // null, with the reason in error, when the bytes are no font the engine reads.
    virtual std::unique_ptr<Face> open(std::vector<uint8_t> bytes, std::string* error) = 0;

    // The engine text is measured and drawn with; null when none is installed.
    static TextRasterizer* installed();
    // Installs the engine all text uses from now on (null: none), and puts the current typeface
    // back to the default, so that it is opened with the new engine. Answers the engine it
    // replaces.
    static std::shared_ptr<TextRasterizer> install(std::shared_ptr<TextRasterizer> rasterizer);
};

} // namespace uik
