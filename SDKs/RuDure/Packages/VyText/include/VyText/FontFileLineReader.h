#pragma once
// Reads the records of the engine's line-based font files one at a time. A record is a text line
// ended by "\n", or by "\r" and the one byte after it (neither stored), or, when its first byte
// is a tab, a block: the tab, 8 bytes giving a decimal length n, then exactly n bytes of any value.
// A block whose length is no number, is negative or runs past the end of the stream is refused.

#include "VySTL/string.h"
#include "VyIO/IStream.h"

namespace Vy {
namespace Text {

class FontFileLineReader {
public:
    // Width of a block's length field, in bytes.
    static constexpr unsigned K_BLOCK_LENGTH_DIGITS = 8;

    FontFileLineReader();

    // Reads one record into the line and returns its length; Vy::IO::K_SIZE_TYPE_DONE when the
    // stream ended before a byte of it, Vy::IO::K_SIZE_TYPE_ERROR (with an empty line) for a
    // refused block. A text line cut short by the end of the stream is returned as it is.
    Vy::IO::size_type ReadLine(Vy::IO::IStream* stream);

    const char* GetLine() const { return mLine.c_str(); }
    Vy::IO::size_type GetLength() const { return static_cast<Vy::IO::size_type>(mLine.size()); }

private:
    Vy::IO::size_type ReadBlock(Vy::IO::IStream* stream);

    vystl::string mLine;
};

} // namespace Text
} // namespace Vy
