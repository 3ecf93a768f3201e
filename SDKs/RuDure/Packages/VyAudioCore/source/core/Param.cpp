/*
 * Builds and reads tagged parameter values. Each factory except Double starts from Tagged, which
 * puts the type code in the low four bits of mTag beneath a fixed base pattern, then stores the
 * payload. GetType decodes that tag, and GetFloat and SetFloat switch on it to convert between
 * float and the stored type.
 */
#include "VyAudioCore/core/Param.h"

#include <cmath>

namespace Vy::Audio::Core {
namespace {

Param Tagged(ParamType type)
{
    Param param;
    param.mTag = Param::K_TAG_BASE | type;
    return param;
}

} // namespace

int32_t FloatToIntSaturated(double value)
{
    // NaN fails both range comparisons below, so without this test it would reach the cast, which
    // is undefined for NaN and for values out of range.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    // Truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int32_t>(value);
}

uint32_t FloatToUnsignedSaturated(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

Param Param::Double(double value)
{
    // No tag is written; GetType reports 0 for any value whose upper tag bits differ from
    // K_TAG_BASE.
    Param param;
    param.mDouble = value;
    return param;
}

Param Param::Float(float value)
{
    Param param = Tagged(PARAMTYPE_FLOAT);
    param.mFloat = value;
    return param;
}

Param Param::Int(int32_t value)
{
    Param param = Tagged(PARAMTYPE_INT);
    param.mInt = value;
    return param;
}

Param Param::Unsigned(uint32_t value)
{
    Param param = Tagged(PARAMTYPE_UNSIGNED);
    param.mUnsigned = value;
    return param;
}

Param Param::Bool(bool value)
{
    Param param = Tagged(PARAMTYPE_BOOL);
    param.mBool = value ? 1 : 0;
    return param;
}

Param Param::String(const char* value)
{
    Param param = Tagged(PARAMTYPE_STRING);
    param.mpString = value;
    return param;
}

Param Param::Pointer(void* value)
{
    Param param = Tagged(PARAMTYPE_POINTER);
    param.mpPointer = value;
    return param;
}

int Param::GetType() const
{
    if ((mTag & 0xFFFFFFF0u) != K_TAG_BASE)
        return 0;
    const int code = static_cast<int>(mTag & 0xFu);
    // Codes 0 and 8 to 15 also count as untagged.
    return code >= 1 && code <= 7 ? code : 0;
}

float Param::GetFloat() const
{
    switch (GetType()) {
    case PARAMTYPE_FLOAT:
        return mFloat;
    case PARAMTYPE_UNSIGNED:
        return static_cast<float>(mUnsigned);
    case PARAMTYPE_INT:
        return static_cast<float>(mInt);
    case PARAMTYPE_BOOL:
        return mBool ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

// Keeps the parameter's type and converts the value to it: -2.5 becomes -2 in an int and 0 in an
// unsigned. Strings, pointers and untagged doubles stay unchanged.
void Param::SetFloat(float value)
{
    switch (GetType()) {
    case PARAMTYPE_FLOAT:
        mFloat = value;
        break;
    case PARAMTYPE_UNSIGNED:
        mUnsigned = FloatToUnsignedSaturated(value);
        break;
    case PARAMTYPE_INT:
        mInt = FloatToIntSaturated(value);
        break;
    case PARAMTYPE_BOOL:
        mBool = value != 0.0f ? 1 : 0; // NaN compares unequal, so it sets the flag
        break;
    default:
        break;
    }
}

// Neither checks nor changes the tag, so GetFloat converts the value as an int only if the
// parameter was already tagged as one.
void Param::SetInt(int32_t value)
{
    mInt = value;
}

} // namespace Vy::Audio::Core
