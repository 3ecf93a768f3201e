#pragma once
// The layout registry, in place of the interface files of the application bundle: a builder per
// class name makes the top-level views of that layout and may connect them to the owner (a view
// controller's outlets). Builders are registered by the code that owns the class, once, before
// its layouts are loaded. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uik/View.h"

namespace uik {

// What a layout is loaded for (a view controller); builders cast it to the class they expect.
class LayoutOwner {
public:
    virtual ~LayoutOwner();
};

class LayoutRegistry {
public:
    // The owner is null when nobody owns the load (a cell made by its class).
    using Builder = std::function<std::vector<ViewRef>(LayoutOwner* owner)>;

    static LayoutRegistry& shared();

    // Replaces a builder of the same name.
    void registerLayout(const std::string& name, Builder builder);
    bool has(const std::string& name) const { return mBuilders.count(name) != 0; }
    // The top-level views in the builder's order; none for a name not registered.
    std::vector<ViewRef> load(const std::string& name, LayoutOwner* owner = nullptr) const;
    void remove(const std::string& name) { mBuilders.erase(name); }
    // Drops every builder (tests).
    void clear() { mBuilders.clear(); }

private:
    std::map<std::string, Builder> mBuilders;
};

// The first top-level view of the named layout that is a T (a table cell of some class), or null
// when the layout is not registered or holds none.
template <class T>
std::shared_ptr<T> cellFromNibNamed(const std::string& name, LayoutOwner* owner = nullptr)
{
    for (const ViewRef& view : LayoutRegistry::shared().load(name, owner)) {
        if (auto cell = std::dynamic_pointer_cast<T>(view))
            return cell;
    }
    return nullptr;
}

} // namespace uik
