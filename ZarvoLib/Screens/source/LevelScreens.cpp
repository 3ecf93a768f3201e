/*
 * Keeps one replaceable maker of level screens; while none is set, Get hands out a shared default
 * object, so callers need no null check.
 */
#include "ZarvoLibScreens/LevelScreens.h"

namespace ZarvoLib {

namespace {

// No level: the maker's defaults.
class NoLevelScreens final : public ILevelScreens { };

NoLevelScreens gNoLevelScreens;
ILevelScreens* gpLevelScreens = nullptr;

} // namespace

// Null brings the defaults back. The returned maker lets a caller restore it later.
ILevelScreens* LevelScreens::SetMaker(ILevelScreens* maker)
{
    ILevelScreens* replaced = gpLevelScreens;
    gpLevelScreens = maker;
    return replaced;
}

ILevelScreens& LevelScreens::Get()
{
    return gpLevelScreens != nullptr ? *gpLevelScreens : gNoLevelScreens;
}

} // namespace ZarvoLib
