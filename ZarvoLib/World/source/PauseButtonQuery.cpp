#include "ZarvoLibWorld/IPauseButtonQuery.h"

namespace ZarvoLib {

namespace {

const IPauseButtonQuery* gpPauseButtonQuery = nullptr;

} // namespace

void SetPauseButtonQuery(const IPauseButtonQuery* query)
{
    gpPauseButtonQuery = query;
}

bool IsPauseButtonHolding()
{
    return gpPauseButtonQuery != nullptr && gpPauseButtonQuery->IsPauseButtonHolding();
}

} // namespace ZarvoLib
