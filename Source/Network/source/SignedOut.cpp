#include "SignedOut.h"

#include "Platform/LogText.h"

namespace CSNetwork {

void LogSignedOutOnce(const char* operation)
{
    Platform::LogOnce("Network: signed out, %s is not sent", operation);
}

} // namespace CSNetwork
