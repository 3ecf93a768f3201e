#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

// A HUD that shows nothing: the requests' defaults.
class NoHUDRequests final : public IHUDRequests { };

NoHUDRequests gNoHUDRequests;
IHUDRequests* gpHUDRequests = nullptr;

} // namespace

IHUDRequests* HUDRequests::SetHandler(IHUDRequests* handler)
{
    IHUDRequests* replaced = gpHUDRequests;
    gpHUDRequests = handler;
    return replaced;
}

IHUDRequests& HUDRequests::Get()
{
    return gpHUDRequests != nullptr ? *gpHUDRequests : gNoHUDRequests;
}

} // namespace ZarvoLib
