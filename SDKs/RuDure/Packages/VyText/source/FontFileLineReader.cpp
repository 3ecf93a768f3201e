#include "VyText/FontFileLineReader.h"

#include <cstdlib>

namespace Vy {
namespace Text {

namespace {

// Lines of this length need no allocation.
constexpr size_t K_LINE_RESERVE = 4096;

} // namespace

FontFileLineReader::FontFileLineReader()
{
    mLine.reserve(K_LINE_RESERVE);
}

Vy::IO::size_type FontFileLineReader::ReadLine(Vy::IO::IStream* stream)
{
    mLine.clear();
    char c = 0;
    if (stream->Read(&c, 1) != 1) {
        return Vy::IO::K_SIZE_TYPE_DONE;
    }
    if (c == '\t') {
        return ReadBlock(stream);
    }
    for (;;) {
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            char dropped;
            stream->Read(&dropped, 1);
            break;
        }
        mLine.push_back(c);
        if (stream->Read(&c, 1) != 1) {
            break;
        }
    }
    return GetLength();
}

Vy::IO::size_type FontFileLineReader::ReadBlock(Vy::IO::IStream* stream)
{
    char digits[K_BLOCK_LENGTH_DIGITS + 1] = {};
    if (stream->Read(digits, K_BLOCK_LENGTH_DIGITS) != K_BLOCK_LENGTH_DIGITS) {
        return Vy::IO::K_SIZE_TYPE_ERROR;
    }
    // Read as atoi reads it (blanks, a sign, digits), but a length without digits, a negative
    // one, or one the stream cannot supply is refused rather than taken.
    char* end = nullptr;
    const long length = std::strtol(digits, &end, 10);
    const bool hasDigits = end != digits && end[-1] >= '0' && end[-1] <= '9';
    const Vy::IO::size_type available = stream->GetAvailable();
    if (!hasDigits || length < 0 ||
        (available != Vy::IO::K_SIZE_TYPE_ERROR && static_cast<unsigned long>(length) > available)) {
        return Vy::IO::K_SIZE_TYPE_ERROR;
    }
    mLine.resize(static_cast<size_t>(length));
    if (stream->Read(mLine.data(), static_cast<Vy::IO::size_type>(length)) !=
        static_cast<Vy::IO::size_type>(length)) {
        mLine.clear();
        return Vy::IO::K_SIZE_TYPE_ERROR;
    }
    return GetLength();
}

} // namespace Text
} // namespace Vy
