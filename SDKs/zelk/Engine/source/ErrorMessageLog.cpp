#include "zelkengine/ErrorMessageLog.h"

namespace zelk {

void ErrorMessageLog::logMessage(const std::optional<std::string>& message, int requestId)
{
    if (message)
        mMessages[requestId] = *message;
}

const std::string* ErrorMessageLog::getMessage(int requestId) const
{
    const auto it = mMessages.find(requestId);
    return it == mMessages.end() ? nullptr : &it->second;
}

void ErrorMessageLog::removeMessage(int requestId)
{
    mMessages.erase(requestId);
}

} // namespace zelk
