#pragma once
// An owner's list of model requests (traffic, parked vehicles, props): the handles of the paths
// it requested through the resource manager, in request order. A plain value: copying, assigning
// or destroying a list changes no use count, so an owner calls Unload before it drops its
// handles. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibResources/ResourceHandle.h"

namespace ZarvoLib {

class GameResourceList {
public:
    // Requests the path and appends its handle; the pointer is to the appended handle and stays
    // valid until the list next grows or is unloaded.
    ResourceHandle* Load(vystl::wstring path);
    // Requests each path in order and appends each handle; returns a copy of all the list's
    // handles, those of earlier requests included.
    vystl::vector<ResourceHandle> Load(vystl::vector<vystl::wstring>& paths);
    // True when the row of every handle has its model (an empty list is loaded). A handle of no
    // row (the table was full) has nothing to wait for and is passed over.
    bool IsLoaded();
    // Releases every handle's use of its row, in list order, then empties the list; handles of
    // no row release nothing.
    void Unload();
    vystl::vector<ResourceHandle>& getResourceHandles() { return maResourceHandles; }

    vystl::vector<ResourceHandle> maResourceHandles;
};

} // namespace ZarvoLib
