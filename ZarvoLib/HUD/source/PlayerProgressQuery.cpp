/*
 * Holds the one handler that answers questions about player progress, falling back to a default
 * object so that Get can return a reference even with none set.
 */
#include "ZarvoLibHUD/PlayerProgressQuery.h"

namespace ZarvoLib {

namespace {

// No profile player and no event: the questions' defaults.
class NoPlayerProgress final : public IPlayerProgressQuery { };

const NoPlayerProgress gNoPlayerProgress{};
const IPlayerProgressQuery* gpPlayerProgress = nullptr;

} // namespace

// The handler is not owned; returning the old one lets a caller restore it.
const IPlayerProgressQuery* PlayerProgressQuery::SetHandler(const IPlayerProgressQuery* handler)
{
    const IPlayerProgressQuery* replaced = gpPlayerProgress;
    gpPlayerProgress = handler;
    return replaced;
}

const IPlayerProgressQuery& PlayerProgressQuery::Get()
{
    return gpPlayerProgress != nullptr ? *gpPlayerProgress : gNoPlayerProgress;
}

} // namespace ZarvoLib
