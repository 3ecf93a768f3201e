#pragma once
// Puts back the process-wide state of the network SDK's base that tests change: the memory hooks
// and the group stack, the socket module (destroyed when a test left it), its settings and the
// name resolver's override.

namespace GreltNetStatics {

void ResetMemory();
void ResetSockets();

} // namespace GreltNetStatics
