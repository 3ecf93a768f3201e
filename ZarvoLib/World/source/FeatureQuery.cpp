/*
 * Keeps the handler that answers questions about features in play, starting with one that
 * overrides none of the interface's defaults.
 */
#include "ZarvoLibWorld/FeatureQuery.h"

namespace ZarvoLib {

namespace {

// Play with no feature: the questions' defaults.
class NoFeatureQuery final : public IFeatureQuery { };

const NoFeatureQuery gNoFeatureQuery;

} // namespace

HandlerSlot<const IFeatureQuery> FeatureQuery::sHandler{gNoFeatureQuery};

const vystl::vector<Manhole*>& IFeatureQuery::getManholes() const
{
    // Static because the caller gets a reference to it.
    static const vystl::vector<Manhole*> kNone;
    return kNone;
}

const IFeatureQuery* FeatureQuery::SetHandler(const IFeatureQuery* handler)
{
    return sHandler.Set(handler);
}

} // namespace ZarvoLib
