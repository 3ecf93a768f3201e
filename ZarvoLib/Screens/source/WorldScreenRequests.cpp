/*
 * Keeps the current world screen handler and falls back to a default object, so Get always has
 * something to refer to.
 */
#include "ZarvoLibScreens/WorldScreenRequests.h"

namespace ZarvoLib {

namespace {

// No world screen: the requests' defaults.
class NoWorldScreenRequests final : public IWorldScreenRequests { };

NoWorldScreenRequests gNoWorldScreenRequests;
IWorldScreenRequests* gpWorldScreenRequests = nullptr;

} // namespace

// Returns the replaced handler, null if none, so a caller can restore it.
IWorldScreenRequests* WorldScreenRequests::SetHandler(IWorldScreenRequests* handler)
{
    IWorldScreenRequests* replaced = gpWorldScreenRequests;
    gpWorldScreenRequests = handler;
    return replaced;
}

IWorldScreenRequests& WorldScreenRequests::Get()
{
    return gpWorldScreenRequests != nullptr ? *gpWorldScreenRequests : gNoWorldScreenRequests;
}

} // namespace ZarvoLib
