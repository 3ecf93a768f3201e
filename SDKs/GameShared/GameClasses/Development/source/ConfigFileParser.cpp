/*
 * Looks a name up by scanning the text again from its start, then takes the next token as the
 * value. Construct clears the text, so it has to run before Prepare.
 */
#include "HgxDev/ConfigFileParser.h"

#include <algorithm>
#include <cstring>

namespace HgxDev {

const char ConfigFileParser::KAC_DELIMITERS[2] = {'=', '\n'};

void ConfigFileParser::Construct()
{
    Tokenizer::Construct(true);
}

void ConfigFileParser::Prepare(const char* text)
{
    Tokenizer::Prepare(text, KAC_DELIMITERS, sizeof(KAC_DELIMITERS), KAC_DEFAULT_WHITESPACE_CHARS,
                       sizeof(KAC_DEFAULT_WHITESPACE_CHARS));
}

bool ConfigFileParser::FindVariable(const char* name)
{
    if (mpText == nullptr) {
        return false;
    }
    mpCursor = mpText;
    const size_t nameLength = std::strlen(name);
    char token[K_TOKEN_BUFFER_SIZE];
    while (GetNextToken(token, sizeof(token))) {
        // An empty name has length 0 and so matches the first token compared.
        if (std::strncmp(token, name, nameLength) == 0) {
            return true;
        }
    }
    return false;
}

bool ConfigFileParser::GetVariableValueAsString(const char* name, char* output, size_t outputSize)
{
    if (!FindVariable(name)) {
        return false;
    }
    char token[K_TOKEN_BUFFER_SIZE];
    // The result is ignored: false only means that the value was the last token, and the buffer
    // holds it all the same.
    GetNextToken(token, sizeof(token));
    if (outputSize > 0) {
        const size_t length = std::min(std::strlen(token), outputSize - 1);
        std::memcpy(output, token, length);
        output[length] = '\0';
    }
    return true;
}

} // namespace HgxDev
