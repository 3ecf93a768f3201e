#pragma once
// The game's shared table of 3D model resources. World managers request models by path (through
// their GameResourceLists): a path already in the table is shared and counted, a new path takes
// the lowest free row. A request only records the path; Update, called first thing in every
// update step, creates and loads the pending models in row order until one call has spent its
// real-time budget (LoadBudget), so a level's models load over as many frames as they need. A
// model lives while any request for it is outstanding and is destroyed when the last is
// released. The table holds 1,024 distinct paths at a time.
//
// Paths are matched exactly: case and separators count. A row is free (use count 0, no model,
// empty path), pending (in use, no model yet) or loaded (in use, with its model). All static;
// main thread only.

#include <string_view>

#include "VySTL/string.h"
#include "ZarvoLibResources/ResourceHandle.h"

namespace ZarvoLib {

class Model3D;

class ResourceManager {
public:
    static constexpr int KI_MAX_RESOURCES = 1024;

    struct GameResource {
        // The serial number of the request that claimed the row; -1 once freed, 0 if never used.
        int miId = 0;
        // Created and owned by the manager; null while pending and once freed.
        Model3D* mpModel = nullptr;
        // As the claiming request gave it; empty in a free row.
        vystl::wstring mFilepath;
        // Outstanding requests; 0 means free.
        int miUseCount = 0;
    };

    // Shares the in-use row of the path or claims the lowest free row for it (the model comes
    // with a later Update). Every call draws a serial number. With every row in use and the path
    // not among them, the handle's index is -1 and nothing changes.
    static ResourceHandle Load(vystl::wstring path);
    // Creates and loads pending models in row order; after each one, stops once the call has
    // spent its budget. Sets getIsLoading false first, and true after each model it creates.
    static void Update();
    // Releases one use of the row; the last use deletes the row's model and frees the row.
    static void Unload(GameResource& resource);
    // A copy of the path of the handle's row; empty for a handle of no row.
    static vystl::wstring GetFilepath(ResourceHandle* handle);
    // The model of the first in-use row whose path ends with "\\" and the name (null while that
    // row is pending, or when no row matches).
    static Model3D* FindModelByFilename(std::u16string_view name);
    // The model of the first in-use row whose path equals the path (null while pending, or when
    // no row matches).
    static Model3D* FindModelByFilepath(std::u16string_view path);
    // Whether the text ends with the suffix, unit for unit; an empty suffix ends every text.
    static bool EndsWith(std::u16string_view text, std::u16string_view suffix);
    // True from a claim of a new row, or a model created, until the start of the next Update.
    static bool getIsLoading() { return mbIsLoading; }

    // The row a handle names; null for an index outside the table (the table was full).
    static GameResource* GetResource(const ResourceHandle& handle);

    static GameResource maResources[KI_MAX_RESOURCES];
    static bool mbIsLoading;
    // The next serial number.
    static int miGlobalId;
};

} // namespace ZarvoLib
