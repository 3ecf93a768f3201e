/*
 * Holds the current main-screen flow as a raw pointer that SetHandler swaps, handing back the
 * previous one; Get falls back to a default object, so callers need no null test.
 */
#include "ZarvoLibHUD/MainScreenFlow.h"

namespace ZarvoLib {

namespace {

// A program with no main flow: the questions' defaults.
class NoMainScreenFlow final : public IMainScreenFlow { };

NoMainScreenFlow gNoMainScreenFlow;
IMainScreenFlow* gpMainScreenFlow = nullptr;

} // namespace

IMainScreenFlow* MainScreenFlow::SetHandler(IMainScreenFlow* handler)
{
    IMainScreenFlow* replaced = gpMainScreenFlow;
    gpMainScreenFlow = handler;
    return replaced;
}

IMainScreenFlow& MainScreenFlow::Get()
{
    return gpMainScreenFlow != nullptr ? *gpMainScreenFlow : gNoMainScreenFlow;
}

bool MainScreenFlow::IsGiven()
{
    return gpMainScreenFlow != nullptr;
}

} // namespace ZarvoLib
