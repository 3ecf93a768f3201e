/*
 * Shares models between users by file path through a fixed table of counted rows. Load only claims
 * a row and records the path; Update later creates the models of claimed rows within a time
 * budget, and Unload frees a row when its last use ends. A row with a use count of 0 is free, and
 * one with a count but no model is still pending, so the look-ups can give null for a resource
 * already asked for.
 */
#include "ZarvoLibResources/ResourceManager.h"

#include "ZarvoLibResources/LoadBudget.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

ResourceManager::GameResource ResourceManager::maResources[KI_MAX_RESOURCES];
bool ResourceManager::mbIsLoading = false;
int ResourceManager::miGlobalId = 10000;

ResourceHandle ResourceManager::Load(vystl::wstring path)
{
    ResourceHandle handle;
    // Each call gets its own id, even when the handle shares a row; the row keeps the id of the
    // Load that claimed it.
    handle.miId = miGlobalId++;
    for (int i = 0; i < KI_MAX_RESOURCES; ++i) {
        GameResource& row = maResources[i];
        if (row.miUseCount > 0 && row.mFilepath == path) {
            ++row.miUseCount;
            handle.miIndex = i;
            return handle;
        }
    }
    for (int i = 0; i < KI_MAX_RESOURCES; ++i) {
        GameResource& row = maResources[i];
        if (row.miUseCount == 0) {
            row.miId = handle.miId;
            row.mpModel = nullptr;
            row.mFilepath = path;
            row.miUseCount = 1;
            mbIsLoading = true;
            handle.miIndex = i;
            return handle;
        }
    }
    return handle;
}

void ResourceManager::Update()
{
    // Stays false only if this call finds nothing pending, so the flag clears one Update after the
    // last model was loaded.
    mbIsLoading = false;
    LoadBudget budget;
    bool started = false;
    for (GameResource& row : maResources) {
        if (row.miUseCount == 0 || row.mpModel)
            continue;
        // A call with nothing pending never reads the clock.
        if (!started) {
            budget.Start();
            started = true;
        }
        row.mpModel = new Model3D();
        row.mpModel->Load(row.mFilepath);
        mbIsLoading = true;
        // Tested after a model is loaded, so a call with work pending finishes at least one
        // however small the budget. The other rows keep their null model, which is how the next
        // call finds them.
        if (budget.IsSpent())
            return;
    }
}

void ResourceManager::Unload(GameResource& resource)
{
    if (--resource.miUseCount != 0)
        return;
    delete resource.mpModel;
    resource.mpModel = nullptr;
    resource.miId = -1;
    resource.mFilepath.clear();
}

ResourceManager::GameResource* ResourceManager::GetResource(const ResourceHandle& handle)
{
    if (handle.miIndex < 0 || handle.miIndex >= KI_MAX_RESOURCES)
        return nullptr;
    return &maResources[handle.miIndex];
}

vystl::wstring ResourceManager::GetFilepath(ResourceHandle* handle)
{
    const GameResource* row = GetResource(*handle);
    return row ? row->mFilepath : vystl::wstring();
}

Model3D* ResourceManager::FindModelByFilename(std::u16string_view name)
{
    for (const GameResource& row : maResources) {
        const std::u16string_view path = row.mFilepath;
        // The name must begin right after a backslash: bus.x matches models\bus.x but not
        // models\minibus.x, nor a path that is just bus.x.
        if (row.miUseCount > 0 && path.size() > name.size() && EndsWith(path, name) &&
            path[path.size() - name.size() - 1] == u'\\')
            return row.mpModel;
    }
    return nullptr;
}

Model3D* ResourceManager::FindModelByFilepath(std::u16string_view path)
{
    for (const GameResource& row : maResources)
        if (row.miUseCount > 0 && std::u16string_view(row.mFilepath) == path)
            return row.mpModel;
    return nullptr;
}

bool ResourceManager::EndsWith(std::u16string_view text, std::u16string_view suffix)
{
    // The sizes are unsigned, so the length test has to come first: with a longer suffix the
    // subtraction would wrap round and substr would throw.
    return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace ZarvoLib
