#pragma once
// A world object's handle: its serial number and its slot in the object table. Serials start at
// 1 and are never reused in a process, so a handle to an object that has gone (or whose slot now
// holds another object) finds nothing. The default handle {-1, 0} names no object.

#include <cstdint>

namespace ZarvoLib {

class ObjectId {
public:
    ObjectId() = default;
    // {value, 0}.
    explicit ObjectId(int32_t value) : miSerial(value) { }

    bool IsValid() const { return miSerial != -1; }
    // This serial minus the other's, held to the int range: ordering and equality by serial alone.
    int32_t CompareTo(const ObjectId& other) const
    {
        const int64_t difference = int64_t{miSerial} - int64_t{other.miSerial};
        if (difference > INT32_MAX)
            return INT32_MAX;
        if (difference < INT32_MIN)
            return INT32_MIN;
        return static_cast<int32_t>(difference);
    }
    int32_t getDEBUGValue() const { return miSerial; }

    // -1: no object.
    int32_t miSerial = -1;
    // The slot in the object table, 0 to 1023.
    int32_t miIndex = 0;
};

} // namespace ZarvoLib
