#pragma once
// The API layer's equality interface: value types that compare with others of their own type.
// A null argument is never equal.

namespace System {

template <class T>
class IEquatable {
public:
    virtual bool Equals(const T* other) const = 0;

protected:
    ~IEquatable() = default;
};

} // namespace System
