/*
 * Reads one line a byte at a time, accepting "\n", "\r\n" or a lone "\r" as its end, or only
 * measures it when line is null.
 */
#include "VyIO/ReadLine.h"

namespace Vy {
namespace IO {

size_type ReadLine(IStream* stream, char* line, size_type capacity)
{
    const off_type start = stream->GetPosition(E_POSITION_TYPE_BEGIN);
    size_type length = 0;
    bool any = false;
    for (;;) {
        char c;
        if (stream->Read(&c, 1) != 1)
            break;
        any = true;
        if (c == '\n')
            break;
        if (c == '\r') {
            char next;
            // The byte after a lone '\r' belongs to the next line and is put back.
            if (stream->Read(&next, 1) == 1 && next != '\n')
                stream->SetPosition(-1, E_POSITION_TYPE_CURRENT);
            break;
        }
        if (line && length + 1 < capacity)
            line[length] = c;
        ++length;
    }
    // With capacity 4, "hello" is stored as "hel" and 5 is returned.
    if (line && capacity > 0)
        line[length < capacity ? length : capacity - 1] = 0;
    if (!line)
        stream->SetPosition(start, E_POSITION_TYPE_BEGIN);
    return any ? length : K_SIZE_TYPE_DONE;
}

} // namespace IO
} // namespace Vy
