/*
 * Keeps a process-wide table from layout names to builders and runs the named one for an owner to
 * get its views.
 */
#include "uik/Layout.h"

namespace uik {

LayoutOwner::~LayoutOwner() = default;

LayoutRegistry& LayoutRegistry::shared()
{
    static LayoutRegistry registry;
    return registry;
}

void LayoutRegistry::registerLayout(const std::string& name, Builder builder)
{
    // Registering a name again replaces its builder.
    mBuilders[name] = std::move(builder);
}

std::vector<ViewRef> LayoutRegistry::load(const std::string& name, LayoutOwner* owner) const
{
    auto found = mBuilders.find(name);
    // An unknown name and an empty builder both give an empty list.
    if (found == mBuilders.end() || !found->second)
        return {};
    // Copied: a builder may register others while it runs.
    const Builder builder = found->second;
    return builder(owner);
}

} // namespace uik
