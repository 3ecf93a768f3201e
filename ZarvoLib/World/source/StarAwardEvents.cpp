#include "ZarvoLibWorld/StarAwardEvents.h"

namespace ZarvoLib {

namespace {

// No star awards to tell: the events' defaults.
class NoStarAwardEvents final : public IStarAwardEvents { };

NoStarAwardEvents gNoStarAwardEvents;
IStarAwardEvents* gpStarAwardEvents = nullptr;

} // namespace

IStarAwardEvents* StarAwardEvents::SetHandler(IStarAwardEvents* handler)
{
    IStarAwardEvents* replaced = gpStarAwardEvents;
    gpStarAwardEvents = handler;
    return replaced;
}

IStarAwardEvents& StarAwardEvents::Get()
{
    return gpStarAwardEvents != nullptr ? *gpStarAwardEvents : gNoStarAwardEvents;
}

} // namespace ZarvoLib
