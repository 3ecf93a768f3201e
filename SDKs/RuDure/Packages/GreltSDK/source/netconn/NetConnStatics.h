#pragma once
// Puts back the network connection layer's process-wide state that tests change: shuts the
// layer down when a test left it started, empties the idle list, clears the MAC text, and
// restores the default settings (UPnP off) and the SDK's UPnP module.

namespace GreltNetStatics {

void ResetNetConn();

} // namespace GreltNetStatics
