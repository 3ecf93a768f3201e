#pragma once
// The small value types records hold: object types, object ids and time values.

#include <cstdint>
#include <string>

#include "CorvaSDK/ContainerAllocator.h"

namespace Corva {

struct CorvaObjectType {
    uint16_t mComponent = 0;
    uint16_t mType = 0;

    bool operator==(const CorvaObjectType&) const = default;
};

struct CorvaObjectId {
    int64_t mId = 0;
    CorvaObjectType mType;

    bool operator==(const CorvaObjectId&) const = default;

    // "component<sep>type<sep>id", every number unsigned decimal ("4/1/42"), in the temporary
    // framework group.
    using String = std::basic_string<char, std::char_traits<char>, corva_vystl_allocator<char>>;
    String toString(char separator) const;
};

inline constexpr CorvaObjectType CORVA_OBJECT_TYPE_INVALID{};
inline constexpr CorvaObjectId CORVA_OBJECT_ID_INVALID{};

enum TimeFormat : uint8_t {
    TIME_FORMAT_INTERVAL = 0,
};

// Microseconds.
struct TimeValue {
    int64_t mMicroseconds = 0;

    TimeValue() = default;
    explicit TimeValue(int64_t microseconds) : mMicroseconds(microseconds) { }
    // Starts at 0; the interval form parses the text (parseTimeInterval), other forms keep 0.
    TimeValue(const char* text, TimeFormat format);

    bool operator==(const TimeValue&) const = default;

    // One or more groups of a decimal number (at most 4294967295) and a unit, d, h, m, s or ms,
    // each optionally followed by one ':'; a later group of a unit replaces an earlier one. On
    // success the value becomes the total in microseconds; an empty text, an unknown unit or a
    // number too large gives false and leaves the value.
    bool parseTimeInterval(const char* text);
};

} // namespace Corva
