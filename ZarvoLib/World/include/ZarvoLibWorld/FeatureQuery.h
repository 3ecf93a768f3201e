#pragma once
// Where the world's objects and the props ask their questions of the features: the answers the
// features give, or, without them, play with no feature. Static; main thread only.

#include "ZarvoLibWorld/IFeatureQuery.h"
#include "ZarvoLibWorld/HandlerSlot.h"

namespace ZarvoLib {

class FeatureQuery {
public:
    // The answers given from now on (null: none); returns the ones they replace.
    static const IFeatureQuery* SetHandler(const IFeatureQuery* handler);
    static const IFeatureQuery& Get() { return sHandler.Get(); }

private:
    static HandlerSlot<const IFeatureQuery> sHandler;
};

} // namespace ZarvoLib
