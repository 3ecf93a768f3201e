/*
 * Moves one cursor through the prepared text, a character at a time, and sorts each into end,
 * delimiter, white space or token character. Construct chooses where the white-space set comes
 * from, Prepare applies that choice and sets the cursor, and each GetNextToken call goes on where
 * the last one stopped.
 */
#include "HgxDev/Tokenizer.h"

namespace HgxDev {

const char Tokenizer::KAC_DEFAULT_WHITESPACE_CHARS[3] = {' ', '\t', '\r'};

void Tokenizer::Construct(bool useDefaultWhitespace)
{
    mpText = nullptr;
    mpDelimiters = nullptr;
    muDelimiterCount = 0;
    mpWhitespaceChars = nullptr;
    muWhitespaceCount = 0;
    mpCursor = nullptr;
    mbUseDefaultWhitespace = useDefaultWhitespace;
}

void Tokenizer::Prepare(const char* text, const char* delimiters, uint8_t delimiterCount,
                        const char* whitespaceChars, uint8_t whitespaceCount)
{
    mpText = text;
    mpDelimiters = delimiters;
    muDelimiterCount = delimiterCount;
    if (mbUseDefaultWhitespace) {
        mpWhitespaceChars = KAC_DEFAULT_WHITESPACE_CHARS;
        muWhitespaceCount = sizeof(KAC_DEFAULT_WHITESPACE_CHARS);
    } else {
        mpWhitespaceChars = whitespaceChars;
        // A null set gets the count 0, so IsWhitespace never reads through it.
        muWhitespaceCount = whitespaceChars != nullptr ? whitespaceCount : 0;
    }
    mpCursor = text;
}

bool Tokenizer::IsDelimiter(char c) const
{
    for (uint8_t i = 0; i < muDelimiterCount; ++i) {
        if (mpDelimiters[i] == c) {
            return true;
        }
    }
    return false;
}

bool Tokenizer::IsWhitespace(char c) const
{
    for (uint8_t i = 0; i < muWhitespaceCount; ++i) {
        if (mpWhitespaceChars[i] == c) {
            return true;
        }
    }
    return false;
}

bool Tokenizer::GetNextToken(char* buffer, size_t size)
{
    if (size == 0) {
        return mpCursor != nullptr && *mpCursor != '\0';
    }
    size_t count = 0;
    if (mpCursor != nullptr) {
        while (count < size - 1) {
            const char c = *mpCursor;
            if (c == '\0') {
                break;
            }
            // Stepping first consumes the delimiter that ends a token, so the next call starts
            // behind it.
            ++mpCursor;
            if (IsDelimiter(c)) {
                if (count == 0) {
                    continue;
                }
                break;
            }
            if (!IsWhitespace(c)) {
                buffer[count++] = c;
            }
        }
    }
    buffer[count] = '\0';
    // Leftover delimiters count as text: after the 1 of "1\n\n" this is true, and the next call
    // gives an empty token.
    return mpCursor != nullptr && *mpCursor != '\0';
}

} // namespace HgxDev
