#include "LogOnce.h"

#include "HgxCore/Log.h"

namespace CSInterface {

void LogUnavailableOnce(const char* service)
{
    HgxCore::LogOnce("CSPS3Interface: %s is not available on this platform yet", service);
}

} // namespace CSInterface
