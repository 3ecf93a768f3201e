#pragma once
// Cuts JSON text held in UTF-16 into tokens. String tokens are decoded into blocks of the heap;
// the tokeniser owns the current string's block until the parser takes it with TakeString, and
// gives back a block nobody took when it moves on or is destructed. Constructed on an arena, it
// decodes strings into the arena instead, and a string nobody took stays there until the arena
// is given back.

#include <cstddef>
#include <cstdint>

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxJson {

class JsonArena;

class JsonTokeniser {
public:
    enum TokenType : int32_t {
        K_TOKEN_INVALID = 0,
        K_TOKEN_END = 1,
        K_TOKEN_STRING = 2,
        K_TOKEN_INT = 3,
        K_TOKEN_DOUBLE = 4,
        K_TOKEN_BOOL = 5,
        K_TOKEN_NULL = 6,
        K_TOKEN_ARRAY_BEGIN = '[',
        K_TOKEN_ARRAY_END = ']',
        K_TOKEN_OBJECT_BEGIN = '{',
        K_TOKEN_OBJECT_END = '}',
        K_TOKEN_COMMA = ',',
        K_TOKEN_COLON = ':',
    };

    // The longest number text read; a longer run of number characters is an invalid token.
    static constexpr size_t K_MAX_NUMBER_LENGTH = 255;

    // text holds length UTF-16 units; nothing at or past text + length is read.
    void Construct(HgxMemory::HeapMalloc* heap, const char16_t* text, size_t length);
    void Construct(JsonArena* arena, const char16_t* text, size_t length);
    // Gives back a string block that was not taken.
    void Destruct();

    // Reads the next token. An invalid token leaves the cursor on the character that is not
    // understood; reading on from there gives the same invalid token again.
    void AdvanceToken();

    int32_t getTokenType() const { return miTokenType; }
    int64_t getIntValue() const { return mValue.miInt; }
    double getDoubleValue() const { return mValue.mfDouble; }
    bool getBoolValue() const { return mValue.mbBool; }
    // The current string token's text; the tokeniser keeps owning it.
    const char16_t* getStringValue() const { return mValue.mpString; }
    // Hands the current string token's block to the caller, who must give it back to the heap
    // (on an arena: who leaves it there).
    char16_t* TakeString();

    // 1 for the first line; each line feed skipped or inside a string adds 1.
    int32_t getLineNumber() const { return miLineNumber; }

private:
    void ReleaseString();
    char16_t* AllocateString(size_t units);
    void FreeString(char16_t* block);
    void ReadNumber();
    void ReadString();
    bool ReadWord(const char16_t* word, size_t length);

    HgxMemory::HeapMalloc* mpHeap = nullptr;
    JsonArena* mpArena = nullptr;
    const char16_t* mpStart = nullptr;
    const char16_t* mpCursor = nullptr;
    const char16_t* mpEnd = nullptr;
    int32_t miTokenType = K_TOKEN_INVALID;
    union {
        char16_t* mpString;
        int64_t miInt;
        double mfDouble;
        bool mbBool;
    } mValue = {nullptr};
    int32_t miLineNumber = 1;
};

} // namespace HgxJson
