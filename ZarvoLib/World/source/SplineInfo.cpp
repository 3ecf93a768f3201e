#include "ZarvoLibWorld/SplineInfo.h"

#include "ZarvoLibWorld/StageNames.h"

namespace ZarvoLib {

bool SplineInfo::getTurnsRight() const
{
    return Contains(mName, u"inside") && Contains(mName, u"turn");
}

bool SplineInfo::getTurnsLeft() const
{
    return Contains(mName, u"outside") && Contains(mName, u"turn");
}

bool SplineInfo::getFromNorth() const
{
    return BeginsWith(mFrom, u"north");
}

bool SplineInfo::getFromSouth() const
{
    return BeginsWith(mFrom, u"south");
}

bool SplineInfo::getFromEast() const
{
    return BeginsWith(mFrom, u"east");
}

bool SplineInfo::getFromWest() const
{
    return BeginsWith(mFrom, u"west");
}

bool SplineInfo::getToNorth() const
{
    return BeginsWith(mTo, u"north");
}

bool SplineInfo::getToSouth() const
{
    return BeginsWith(mTo, u"south");
}

bool SplineInfo::getToEast() const
{
    return BeginsWith(mTo, u"east");
}

bool SplineInfo::getToWest() const
{
    return BeginsWith(mTo, u"west");
}

} // namespace ZarvoLib
