#pragma once
// The typed value that carries constructor parameters, attributes and event parameters. A value
// is either a double, or a 32-bit (or pointer) payload tagged with its type. The tag is the
// quiet-NaN pattern 0x7FF7FFF0 OR the type code, so a tag can never be mistaken for a number the
// engine stores.
//
// On this 64-bit platform a pointer does not fit beside the tag in 8 bytes, so the payload is a
// whole 64-bit word and the tag has a word of its own: a Param is 16 bytes. Doubles carry the tag
// word 0 (no tag).

#include <cstdint>

namespace Vy::Audio::Core {

enum ParamType : uint8_t {
    PARAMTYPE_ENUM = 0, // stored as an int, with the int tag
    PARAMTYPE_FLOAT = 1,
    PARAMTYPE_DOUBLE = 2, // untagged: the payload is the double
    PARAMTYPE_STRING = 3,
    PARAMTYPE_POINTER = 4,
    PARAMTYPE_UNSIGNED = 5,
    PARAMTYPE_INT = 6,
    PARAMTYPE_BOOL = 7,
};

struct Param {
    static constexpr uint32_t K_TAG_BASE = 0x7FF7FFF0u;

    union {
        double mDouble;
        float mFloat;
        int32_t mInt;
        uint32_t mUnsigned;
        uint8_t mBool; // 0 or 1
        const char* mpString;
        void* mpPointer;
        uint64_t mBits = 0;
    };
    uint32_t mTag = 0;
    uint32_t mReserved = 0;

    static Param Double(double value);
    static Param Float(float value);
    static Param Int(int32_t value);
    static Param Unsigned(uint32_t value);
    static Param Bool(bool value);
    static Param String(const char* value);
    static Param Pointer(void* value);

    // The type code 1 to 7 of a tagged value; 0 for a double or any other untagged value.
    int GetType() const;

    // Reads the value as a float: a float as it is, an unsigned or int converted, a bool as 0.0
    // or 1.0; doubles, strings, pointers and untagged values read as 0.0.
    float GetFloat() const;

    // Writes a float converted to the value's own type: unsigned and int are converted towards
    // zero (saturating at the type's range, NaN giving 0, as the ARM conversion does), a bool
    // becomes 1 unless the value is 0.0 (NaN counts as not 0.0). Other types are left unchanged.
    void SetFloat(float value);

    // Stores the 32 bits in the payload's first word whatever the value's type.
    void SetInt(int32_t value);
};

static_assert(sizeof(Param) == 16, "a Param is a payload word and a tag word");

// Float to integer conversions towards zero that saturate instead of overflowing.
int32_t FloatToIntSaturated(double value);
uint32_t FloatToUnsignedSaturated(double value);

} // namespace Vy::Audio::Core
