#pragma once
// A service the facade cannot reach yet is reported the first time the game asks for it.

namespace CSInterface {

void LogUnavailableOnce(const char* service);

} // namespace CSInterface
