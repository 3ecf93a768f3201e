#pragma once
// Cuts an 8-bit text into tokens at delimiter characters and drops white-space characters
// wherever they stand (also inside a token). It works on the caller's NUL-terminated text in
// place: it neither copies nor changes it and never allocates.

#include <cstddef>
#include <cstdint>

namespace HgxDev {

class Tokenizer {
public:
    // Space, tab and carriage return.
    static const char KAC_DEFAULT_WHITESPACE_CHARS[3];

    // Clears every field; with useDefaultWhitespace, Prepare takes KAC_DEFAULT_WHITESPACE_CHARS
    // instead of the white space it is given.
    void Construct(bool useDefaultWhitespace);

    // The text, delimiters and white space stay the caller's and must outlive the tokenizer's use.
    // The cursor starts at the beginning of the text.
    void Prepare(const char* text, const char* delimiters, uint8_t delimiterCount,
                 const char* whitespaceChars, uint8_t whitespaceCount);

    // Writes the next token, terminated, into buffer (size in bytes). Leading delimiters are
    // skipped and the delimiter that ends a token is consumed. A token longer than size - 1
    // characters is cut there and its rest comes back as the next token. Returns true when text
    // remains after the token, false once the cursor has reached the end of the text.
    bool GetNextToken(char* buffer, size_t size);

protected:
    bool IsDelimiter(char c) const;
    bool IsWhitespace(char c) const;

    const char* mpText = nullptr;
    const char* mpDelimiters = nullptr;
    uint8_t muDelimiterCount = 0;
    const char* mpWhitespaceChars = nullptr;
    uint8_t muWhitespaceCount = 0;
    const char* mpCursor = nullptr;
    bool mbUseDefaultWhitespace = false;
};

} // namespace HgxDev
