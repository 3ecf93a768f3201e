/*
 * Records the notification types asked for and answers each registration with the same fixed
 * token. The callback runs from a later RunLoop::RunPending, not inside the registering call, and
 * an empty callback is skipped.
 */
#include "Platform/Push.h"

#include "Platform/RunLoop.h"

namespace Platform {
namespace Push {
namespace {

unsigned& RegisteredTypes()
{
    static unsigned types = 0;
    return types;
}

} // namespace

void RegisterForRemoteNotifications(unsigned types,
                                    std::function<void(const std::vector<std::uint8_t>&)> onToken)
{
    RegisteredTypes() = types;
    RunLoop::Post([onToken = std::move(onToken)]() {
        if (onToken)
            onToken(GetDeviceToken());
    });
}

unsigned GetRegisteredTypes()
{
    return RegisteredTypes();
}

std::vector<std::uint8_t> GetDeviceToken()
{
    // 32 bytes counting up from 0xA0 to 0xBF.
    std::vector<std::uint8_t> token(32);
    for (std::size_t i = 0; i < token.size(); ++i)
        token[i] = static_cast<std::uint8_t>(0xA0 + i);
    return token;
}

void Reset()
{
    RegisteredTypes() = 0;
}

} // namespace Push
} // namespace Platform
