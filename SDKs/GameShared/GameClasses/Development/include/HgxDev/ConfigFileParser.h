#pragma once
// A tokenizer set up for "name = value" lines: it answers, for a name, the token that follows it.
// Names and values are not told apart: any token that begins with the name matches, and the last
// token of the text is never compared (the call that yields it reports the end of the text).

#include <cstddef>

#include "HgxDev/Tokenizer.h"

namespace HgxDev {

class ConfigFileParser : public Tokenizer {
public:
    // "=" and line feed; not terminated.
    static const char KAC_DELIMITERS[2];

    void Construct();

    // text: the caller's NUL-terminated buffer, read in place.
    void Prepare(const char* text);

    // True when a token beginning with name is found; the cursor then stands after that token.
    bool FindVariable(const char* name);

    // True when name was found: the token after it (at most 255 characters) is copied into output,
    // cut to outputSize - 1 characters and terminated; an empty value also counts. When the name
    // is not found the output is left as it was.
    bool GetVariableValueAsString(const char* name, char* output, size_t outputSize);

private:
    // Tokens are read through a buffer of this size (255 characters and the terminator).
    static constexpr size_t K_TOKEN_BUFFER_SIZE = 256;
};

} // namespace HgxDev
