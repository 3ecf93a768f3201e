#pragma once
// The pass over the idle list, which the network connection layer runs at its own pace.

#include <cstdint>

namespace GreltNetIdle {

// Calls every procedure on the list, in slot order, with the pass's tick.
void CallAll(uint32_t tick);

} // namespace GreltNetIdle
