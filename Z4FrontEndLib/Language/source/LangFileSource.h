#pragma once
// The byte source of a string file: the API layer's file stream opened for reading. A file
// that cannot be opened reads as empty.

#include <cstdint>
#include <cstdio>
#include <string>

#include "VySTL/string.h"

namespace ZarvoLib {

class LangFileSource {
public:
    explicit LangFileSource(const vystl::wstring& path);
    ~LangFileSource();
    LangFileSource(const LangFileSource&) = delete;
    LangFileSource& operator=(const LangFileSource&) = delete;

    // LangRecordReader's read function; context is a LangFileSource.
    static int32_t Read(void* context, uint8_t* buffer, int32_t count);

    // The path as given, in 8-bit text (non-ASCII units become '?').
    std::string getPathForLog() const;

private:
    vystl::wstring mPath;
    std::FILE* mpFile = nullptr;
};

} // namespace ZarvoLib
