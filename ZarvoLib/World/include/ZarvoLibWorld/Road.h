#pragma once
// A named road of the junction with the indices of its entry and exit lanes.

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class Road {
public:
    explicit Road(vystl::wstring name) : mName(std::move(name)) { }

    // Each appends the lane index unless the list already holds it.
    void AddStartLane(int lane) { AddOnce(maStartLanes, lane); }
    void AddEndLane(int lane) { AddOnce(maEndLanes, lane); }

    vystl::wstring mName;
    vystl::vector<int> maStartLanes;
    vystl::vector<int> maEndLanes;

private:
    static void AddOnce(vystl::vector<int>& lanes, int lane)
    {
        for (int existing : lanes) {
            if (existing == lane)
                return;
        }
        lanes.push_back(lane);
    }
};

} // namespace ZarvoLib
