#pragma once
// A number as the game writes it in its debug labels: two decimals at most. The view takes it as
// its own (View::FormatFloat); the vehicles' punt-distance label, below the view, writes with it
// here. Main thread only (the wide-string formatting it uses is shared).

#include "VySTL/string.h"

namespace ZarvoLib {

class NumberText {
public:
    // Two decimals at most.
    static vystl::wstring FormatFloat(float value);
};

} // namespace ZarvoLib
