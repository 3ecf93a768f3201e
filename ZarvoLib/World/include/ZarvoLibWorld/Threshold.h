#pragma once
// A zudav-count threshold and the feature it triggers.

#include "VySTL/string.h"

namespace ZarvoLib {

class Threshold {
public:
    Threshold(int count, vystl::wstring name) : miCount(count), mName(std::move(name)) { }

    // The zudav count at which the threshold is reached.
    int miCount;
    // The key of the feature it triggers.
    vystl::wstring mName;
};

} // namespace ZarvoLib
