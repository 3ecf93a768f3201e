// Takes the fuzz bytes as a record (cut at a zero byte) in a 256-byte buffer with sentinels after
// it, then reads a few names from it, replaces and deletes fields, and formats it as one line.
// Checks that nothing is written past the buffer, that a string that was set reads back the same,
// and that results stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/TagField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    constexpr int32_t kSize = 256;
    char buffer[kSize + 16];
    std::memset(buffer, 0x5A, sizeof(buffer));
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::strncpy(buffer, text.c_str(), kSize - 1);
    buffer[kSize - 1] = 0;
    auto intact = [&] {
        for (int32_t i = kSize; i < kSize + 16; ++i)
            if (buffer[i] != 0x5A)
                return false;
        return std::memchr(buffer, 0, kSize) != nullptr;
    };

    static const char* const kNames[] = {"T", "STR", "TLM3", "AUTH", "LEVL", "a"};
    for (const char* name : kNames) {
        const char* value = TagFieldFind(buffer, name);
        Check(value == nullptr || (value > buffer && value <= buffer + std::strlen(buffer)),
              "value outside the record");
        char out[64];
        const int32_t length = TagFieldGetString(value, out, sizeof(out), nullptr);
        Check(length >= -1 && length < static_cast<int32_t>(sizeof(out)), "string length out of bounds");
        Check(length < 0 || std::strlen(out) <= static_cast<size_t>(length), "string not terminated");
        const int32_t whole = TagFieldGetString(value, nullptr, 0, nullptr);
        Check(whole >= -1 && whole <= kSize, "counted length out of bounds");
        TagFieldGetNumber(value, 0);
    }

    // A value taken from the input's tail, set as a string, reads back unchanged when it fits.
    const std::string tail = text.substr(text.size() / 2);
    // Only the first field of a name is replaced, so the read-back is checked on a new name.
    const bool fresh = TagFieldFind(buffer, "FUZZ") == nullptr;
    const int32_t set = TagFieldSetString(buffer, kSize, "FUZZ", tail.c_str());
    Check(set >= -1 && set < kSize && intact(), "string set wrote past the buffer");
    if (fresh && set > 0 && tail.find('\0') == std::string::npos) {
        char back[kSize];
        const char* value = TagFieldFind(buffer, "FUZZ");
        if (value != nullptr) {
            TagFieldGetString(value, back, sizeof(back), nullptr);
            Check(tail == back, "string did not read back");
        }
    }
    Check(TagFieldSetRaw(buffer, kSize, "RAW", tail.c_str()) < kSize && intact(),
          "raw set wrote past the buffer");
    Check(TagFieldSetFloat(buffer, kSize, "F", static_cast<float>(size) / 7.0f) < kSize && intact(), "float");
    Check(TagFieldSetBinary7(buffer, kSize, "BIN", data, static_cast<int32_t>(size % 64)) < kSize && intact(),
          "binary set wrote past the buffer");
    TagFieldDelete(buffer, "LEVL");
    Check(intact(), "delete broke the record");
    const int32_t line = TagFieldFormat(buffer, '&');
    Check(line >= 0 && line == static_cast<int32_t>(std::strlen(buffer)) && intact(), "format");
    return 0;
}
