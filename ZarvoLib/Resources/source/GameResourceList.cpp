/*
 * Keeps one handle for each model request, duplicates included, so that Unload gives back exactly
 * the uses this list took from the shared table.
 */
#include "ZarvoLibResources/GameResourceList.h"

#include "ZarvoLibResources/ResourceManager.h"

namespace ZarvoLib {

ResourceHandle* GameResourceList::Load(vystl::wstring path)
{
    maResourceHandles.push_back(ResourceManager::Load(path));
    return &maResourceHandles.back();
}

vystl::vector<ResourceHandle> GameResourceList::Load(vystl::vector<vystl::wstring>& paths)
{
    for (const vystl::wstring& path : paths)
        maResourceHandles.push_back(ResourceManager::Load(path));
    // The answer is the whole list, earlier requests included, not just these paths.
    return maResourceHandles;
}

bool GameResourceList::IsLoaded()
{
    for (const ResourceHandle& handle : maResourceHandles) {
        const ResourceManager::GameResource* row = ResourceManager::GetResource(handle);
        // A handle without a row is passed over, so a full table cannot hold loading back.
        if (row && !row->mpModel)
            return false;
    }
    return true;
}

void GameResourceList::Unload()
{
    for (const ResourceHandle& handle : maResourceHandles)
        if (ResourceManager::GameResource* row = ResourceManager::GetResource(handle))
            ResourceManager::Unload(*row);
    maResourceHandles.clear();
}

} // namespace ZarvoLib
