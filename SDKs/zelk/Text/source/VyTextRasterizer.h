#pragma once
// The UI kit's text rasterizer on the text engine: a face is a TrueType file's bytes read by the
// engine's outline rasterizer (or the engine's built-in face of printable ASCII), laid out line
// by line by its typesetter (kerning and the font's own advances), unhinted, at 72 dots an inch
// so that a size is the em in pixels, and rasterized into 8-bit coverage.

#include "uik/TextRasterizer.h"

namespace zelk {

class VyTextRasterizer : public uik::TextRasterizer {
public:
    std::unique_ptr<Face> open(std::vector<uint8_t> bytes, std::string* error) override;
};

} // namespace zelk
