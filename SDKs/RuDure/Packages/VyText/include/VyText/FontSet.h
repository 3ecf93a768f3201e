#pragma once
// Counted font references: AutoRefCount holds one reference on a font for as long as it lives, and
// FontSet is an ordered set of up to eight of them (ordered by the fonts' addresses), copied
// element by element. Neither allocates.

#include <array>
#include <cstdint>
#include <utility>

#include "VyText/Font.h"

namespace Vy {
namespace Text {

template <class T>
class AutoRefCount {
public:
    AutoRefCount() = default;
    explicit AutoRefCount(T* object) : mpObject(object)
    {
        if (mpObject != nullptr) {
            mpObject->AddRef();
        }
    }
    AutoRefCount(const AutoRefCount& other) : AutoRefCount(other.mpObject) { }
    AutoRefCount(AutoRefCount&& other) noexcept : mpObject(std::exchange(other.mpObject, nullptr)) { }
    AutoRefCount& operator=(AutoRefCount other) noexcept
    {
        std::swap(mpObject, other.mpObject);
        return *this;
    }
    ~AutoRefCount()
    {
        if (mpObject != nullptr) {
            mpObject->Release();
        }
    }

    T* get() const { return mpObject; }
    T* operator->() const { return mpObject; }
    explicit operator bool() const { return mpObject != nullptr; }

private:
    T* mpObject = nullptr;
};

class FontSet {
public:
    static constexpr unsigned K_CAPACITY = 8;

    // Adds a reference on the font; false (and no reference) for null, a font already in the set,
    // or a full set.
    bool insert(Font* font);
    void clear();

    unsigned size() const { return mnCount; }
    bool empty() const { return mnCount == 0; }
    bool contains(const Font* font) const;
    // In set order.
    Font* operator[](unsigned index) const { return maFonts[index].get(); }

private:
    std::array<AutoRefCount<Font>, K_CAPACITY> maFonts;
    unsigned mnCount = 0;
};

} // namespace Text
} // namespace Vy
