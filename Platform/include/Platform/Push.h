#pragma once
// Push notifications, standing in for the platform's: registering gives a fixed device token
// (delivered on the run loop); payloads come from the run's script.

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {
namespace Push {

// Notification types: badge 1, sound 2, alert 4.
void RegisterForRemoteNotifications(unsigned types,
                                    std::function<void(const std::vector<std::uint8_t>&)> onToken);
unsigned GetRegisteredTypes();
// The token handed out: 32 fixed bytes.
std::vector<std::uint8_t> GetDeviceToken();
void Reset();

} // namespace Push
} // namespace Platform
