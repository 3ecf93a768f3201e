#include "ZarvoLibProfile/Session.h"

#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

vystl::wstring SessionPlayer::GetColourName(const vystl::wstring& baseName)
{
    const int index = maVehicleColourIndices.insert({baseName, 0}).first->second;
    return PlayerColourList::GetColourNameByIndex(index);
}

} // namespace ZarvoLib
