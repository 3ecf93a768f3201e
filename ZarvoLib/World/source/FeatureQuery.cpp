#include "ZarvoLibWorld/FeatureQuery.h"

namespace ZarvoLib {

namespace {

// Play with no feature: the questions' defaults.
class NoFeatureQuery final : public IFeatureQuery { };

const NoFeatureQuery gNoFeatureQuery;
const IFeatureQuery* gpFeatureQuery = nullptr;

} // namespace

const vystl::vector<Manhole*>& IFeatureQuery::getManholes() const
{
    static const vystl::vector<Manhole*> kNone;
    return kNone;
}

const IFeatureQuery* FeatureQuery::SetHandler(const IFeatureQuery* handler)
{
    const IFeatureQuery* replaced = gpFeatureQuery;
    gpFeatureQuery = handler;
    return replaced;
}

const IFeatureQuery& FeatureQuery::Get()
{
    return gpFeatureQuery != nullptr ? *gpFeatureQuery : gNoFeatureQuery;
}

} // namespace ZarvoLib
