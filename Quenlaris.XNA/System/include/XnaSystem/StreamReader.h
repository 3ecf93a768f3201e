#pragma once
// Reads a text file under the data root line by line. The files are ASCII: each byte becomes one
// UTF-16 unit (no locale, no wide-character functions).

#include <cstdio>

#include "VySTL/string.h"
#include "XnaSystem/Stream.h"

namespace System {
namespace IO {

class StreamReader {
public:
    static constexpr int K_LINE_SIZE = 1024;

    explicit StreamReader(const vystl::wstring& name);
    virtual ~StreamReader();
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    virtual Stream* getBaseStream() { return nullptr; }
    virtual void Close();
    virtual int Peek() { return 0; }
    virtual int Read() { return 0; }
    // Reads count raw 16-bit little-endian units into buffer + index; the number read.
    virtual int Read(char16_t* buffer, int index, int count);
    // The next line without its end: a line ends at a line feed, and at a carriage return or NUL
    // the rest of that line is dropped. Lines longer than 1023 characters come back in pieces of
    // 1023. Empty at the end of the file and without a file.
    virtual vystl::wstring ReadLine();
    virtual vystl::wstring ReadToEnd() { return vystl::wstring(); }

    bool IsOpen() const { return mpFile != nullptr; }
    // The line ReadLine gave last ran to the end of the file without a line feed: a text file
    // whose last line lacks its end was cut short.
    bool LastLineUnended() const { return mbLastLineUnended; }

private:
    FILE* mpFile = nullptr;
    vystl::wstring msName;
    char16_t maLine[K_LINE_SIZE];
    char maReadBuffer[K_LINE_SIZE];
    bool mbLastLineUnended = false;
};

} // namespace IO
} // namespace System
