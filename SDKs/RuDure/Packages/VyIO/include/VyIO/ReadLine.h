#pragma once
// Reading 8-bit text lines from a stream.

#include "VyIO/IStream.h"

namespace Vy {
namespace IO {

// Reads bytes up to a line feed or carriage return (a carriage return followed by a line feed is
// one line end), storing at most capacity - 1 of them and a terminator. Returns the number of
// characters of the line, including those that did not fit, or K_SIZE_TYPE_DONE when the stream
// ended before any character. With a null line it only measures and puts the position back.
size_type ReadLine(IStream* stream, char* line, size_type capacity);

} // namespace IO
} // namespace Vy
