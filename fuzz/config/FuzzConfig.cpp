// Feeds configuration text to the parser the way the platform game object reads its optional
// configuration file: at most 511 bytes into a zeroed 512-byte buffer. Also drives the tokenizer
// with small token buffers so the cut-token path is exercised. The dictionary beside holds the
// file's words (its key and values, delimiters, white space, and the section headers and comment
// marks that hand-written files carry, which the parser reads as plain tokens).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "FuzzTarget.h"
#include "HgxDev/ConfigFileParser.h"
#include "HgxDev/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char text[512];
    std::memset(text, 0, sizeof(text));
    std::memcpy(text, data, size < sizeof(text) - 1 ? size : sizeof(text) - 1);

    HgxDev::ConfigFileParser parser;
    parser.Construct();
    parser.Prepare(text);
    // The key the game reads, an empty name, one letter, and the text's own first line up to its
    // "=" (so that the keys of the input are looked up too); each into a full-size value and
    // into small ones, which cut it.
    char firstKey[64] = {};
    for (size_t i = 0; i < sizeof(firstKey) - 1 && text[i] != '\0' && text[i] != '=' && text[i] != '\n';
         ++i) {
        firstKey[i] = text[i];
    }
    char value[256];
    for (const char* name : {"NetworkEnv", "", "A", static_cast<const char*>(firstKey)}) {
        for (size_t valueSize : {sizeof(value), size_t(1), size_t(4)}) {
            if (parser.GetVariableValueAsString(name, value, valueSize)) {
                if (std::strlen(value) >= valueSize) {
                    __builtin_trap();
                }
            }
        }
    }

    // The first byte picks a token buffer size from 1 to 8.
    const size_t tokenSize = size > 0 ? 1 + data[0] % 8 : 1;
    char token[8];
    HgxDev::Tokenizer tokenizer;
    tokenizer.Construct(false);
    tokenizer.Prepare(text, "=\n,", 3, " \t", 2);
    // Every call either consumes at least one character or reports the end.
    for (size_t calls = 0; calls <= sizeof(text); ++calls) {
        if (!tokenizer.GetNextToken(token, tokenSize) || tokenSize == 1) {
            break;
        }
        if (std::strlen(token) >= tokenSize) {
            __builtin_trap();
        }
    }
    return 0;
}
