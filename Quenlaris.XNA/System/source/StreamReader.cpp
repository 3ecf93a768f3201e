/*
 * Reads text lines or raw 16-bit units through one standard I/O handle, opened in the constructor
 * from the resolved path. Both kinds of read advance the same file position, and without a handle
 * they return empty results.
 */
#include "XnaSystem/StreamReader.h"

#include <cerrno>

#include "Platform/MissingFiles.h"

#include "XnaSystem/FilePath.h"

namespace System {
namespace IO {

StreamReader::StreamReader(const vystl::wstring& name) : msName(name)
{
    char path[K_FILE_PATH_SIZE];
    if (BuildDataFilePath(name, path)) {
        mpFile = std::fopen(path, "r");
        if (!mpFile)
            Platform::ReportIfMissing(path, errno);
    }
}

StreamReader::~StreamReader()
{
    Close();
}

void StreamReader::Close()
{
    if (mpFile)
        std::fclose(mpFile);
    // Cleared so that a second Close, or the destructor after an explicit one, does not close the
    // handle twice.
    mpFile = nullptr;
}

int StreamReader::Read(char16_t* buffer, int index, int count)
{
    if (!mpFile || !buffer || index < 0 || count <= 0)
        return 0;
    int units = 0;
    for (; units < count; ++units) {
        const int low = std::fgetc(mpFile);
        // A lone last byte is consumed but not counted.
        const int high = low == EOF ? EOF : std::fgetc(mpFile);
        if (high == EOF)
            break;
        buffer[index + units] = char16_t(low | high << 8);
    }
    return units;
}

vystl::wstring StreamReader::ReadLine()
{
    mbLastLineUnended = false;
    if (!mpFile)
        return vystl::wstring();
    // Up to 1023 characters, stopping after a line feed.
    int count = 0;
    while (count < K_LINE_SIZE - 1) {
        const int c = std::fgetc(mpFile);
        if (c == EOF) {
            // A piece that fills all 1023 characters stops before seeing the end, so the flag
            // stays false.
            mbLastLineUnended = count > 0;
            break;
        }
        maReadBuffer[count++] = char(c);
        if (c == '\n')
            break;
    }
    int length = 0;
    for (; length < count; ++length) {
        const char c = maReadBuffer[length];
        if (c == 0 || c == '\r' || c == '\n')
            break;
        // Through uint8_t, byte 0xE9 becomes 0x00E9 even where char is signed.
        maLine[length] = char16_t(uint8_t(c));
    }
    return vystl::wstring(maLine, size_t(length));
}

} // namespace IO
} // namespace System
