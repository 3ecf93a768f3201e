#pragma once
// The user-facing message a server returned for a request, kept by request id until the
// request's event has been delivered: a handler reads it while it runs, and every dispatch
// removes it afterwards. Main thread only.

#include <map>
#include <optional>
#include <string>

namespace zelk {

class ErrorMessageLog {
public:
    // No message (the reply had none) is not stored.
    void logMessage(const std::optional<std::string>& message, int requestId);
    // Null when none is stored.
    const std::string* getMessage(int requestId) const;
    void removeMessage(int requestId);
    std::map<int, std::string> getAllMessages() const { return mMessages; }
    size_t getNumMessages() const { return mMessages.size(); }

private:
    std::map<int, std::string> mMessages;
};

} // namespace zelk
