/*
 * Passes the platform's log-once call a fixed message naming the service.
 */
#include "LogOnce.h"

#include "Platform/LogText.h"

namespace CSInterface {

void LogUnavailableOnce(const char* service)
{
    Platform::LogOnce("CSPS3Interface: %s is not available on this platform yet", service);
}

} // namespace CSInterface
