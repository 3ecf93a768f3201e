#pragma once
// The list behind the effect's parameter and technique collections: items owned by the list, in
// the order they were added, found by exact name (same length, same bytes) or by position.
// T has getName() returning a vystl::string.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

template <class T>
class NamedCollection {
public:
    NamedCollection() = default;
    ~NamedCollection() { Clear(); }
    NamedCollection(const NamedCollection&) = delete;
    NamedCollection& operator=(const NamedCollection&) = delete;

    // The first item of that name; null when none.
    T* Find(const vystl::string& name) const
    {
        for (T* item : maItems)
            if (item->getName() == name)
                return item;
        return nullptr;
    }
    // Null for a position out of range.
    T* At(int index) const
    {
        return index >= 0 && index < Count() ? maItems[static_cast<size_t>(index)] : nullptr;
    }
    // -1 when the item is not in the list (null included).
    int IndexOf(const T* item) const
    {
        for (size_t i = 0; i < maItems.size(); ++i)
            if (maItems[i] == item)
                return static_cast<int>(i);
        return -1;
    }
    int Count() const { return static_cast<int>(maItems.size()); }
    void Add(T* item) { maItems.push_back(item); }
    // Deletes the items.
    void Clear()
    {
        for (T* item : maItems)
            delete item;
        maItems.clear();
    }

private:
    vystl::vector<T*> maItems;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
