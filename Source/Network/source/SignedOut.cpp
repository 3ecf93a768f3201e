#include "SignedOut.h"

#include "HgxCore/Log.h"

namespace CSNetwork {

void LogSignedOutOnce(const char* operation)
{
    HgxCore::LogOnce("Network: signed out, %s is not sent", operation);
}

} // namespace CSNetwork
