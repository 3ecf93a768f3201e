/*
 * Keeps one borrowed query for the pause button: setting returns the previous one for later
 * restoring, and without a query nothing counts as held.
 */
#include "ZarvoLibWorld/IPauseButtonQuery.h"

namespace ZarvoLib {

namespace {

const IPauseButtonQuery* gpPauseButtonQuery = nullptr;

} // namespace

const IPauseButtonQuery* SetPauseButtonQuery(const IPauseButtonQuery* query)
{
    const IPauseButtonQuery* replaced = gpPauseButtonQuery;
    gpPauseButtonQuery = query;
    return replaced;
}

bool IsPauseButtonHolding()
{
    return gpPauseButtonQuery != nullptr && gpPauseButtonQuery->IsPauseButtonHolding();
}

} // namespace ZarvoLib
