#pragma once
// The view's text formatting that the areas below the view use: the view takes it as its own
// (View derives from ViewText, so View::FormatTime and View::FormatFloat name it). Main thread
// only (the wide-string formatting it uses is shared).

#include "VySTL/string.h"

namespace ZarvoLib {

class ViewText {
public:
    // Whole minutes, ":", whole seconds with two digits: 75.9 gives "1:15".
    static vystl::wstring FormatTime(float seconds);
    // Two decimals at most, as the debug labels write numbers (the vehicles' punt distance).
    static vystl::wstring FormatFloat(float value);
};

} // namespace ZarvoLib
