/*
 * Keeps one replaceable handler: null means none is set, so Get then answers with the default
 * object, while SetHandler hands back the null itself.
 */
#include "ZarvoLibWorld/WorldProps.h"

namespace ZarvoLib {

namespace {

// No props: the calls' defaults.
class NoWorldProps final : public IWorldProps { };

const NoWorldProps gNoWorldProps;
const IWorldProps* gpWorldProps = nullptr;

} // namespace

const IWorldProps* WorldProps::SetHandler(const IWorldProps* handler)
{
    const IWorldProps* replaced = gpWorldProps;
    gpWorldProps = handler;
    return replaced;
}

const IWorldProps& WorldProps::Get()
{
    return gpWorldProps != nullptr ? *gpWorldProps : gNoWorldProps;
}

} // namespace ZarvoLib
