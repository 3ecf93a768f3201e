#pragma once
// A request of a model path from the resource manager: a plain value; copying it changes no use
// count.

namespace ZarvoLib {

struct ResourceHandle {
    // The serial number the request drew (every request draws one, also when it shares a row).
    int miId = 0;
    // The row, 0 to 1023, or -1 when the table was full.
    int miIndex = -1;
};

} // namespace ZarvoLib
