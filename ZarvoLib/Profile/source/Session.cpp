#include "ZarvoLibProfile/Session.h"

#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

namespace {

Session gCurrentSession;

} // namespace

vystl::wstring SessionPlayer::GetColourName(const vystl::wstring& baseName)
{
    const int index = maVehicleColourIndices.insert({baseName, 0}).first->second;
    return PlayerColourList::GetColourNameByIndex(index);
}

Session* Progression::getCurrentSession()
{
    return &gCurrentSession;
}

} // namespace ZarvoLib
