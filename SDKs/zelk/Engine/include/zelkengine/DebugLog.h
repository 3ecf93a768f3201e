#pragma once
// The SDK's debug log: off by default (the application's "DebugEnabled" setting turns it on), and
// even then it never shows a secret: every line passes through redactSecrets. Warnings of failed
// connections are written whether or not the log is on; they carry no request content.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace zelk {

class DebugLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Writes to standard error until a sink is set.
    DebugLog();

    bool isEnabled() const { return mbEnabled; }
    void setEnabled(bool enabled) { mbEnabled = enabled; }
    // Null restores standard error.
    void setSink(Sink sink);

    // Written only while the log is on, redacted.
    void print(std::string_view line) const;
    // Always written, redacted.
    void warn(std::string_view line) const;

private:
    bool mbEnabled = false;
    Sink mSink;
};

// Header fields whose values are credentials: "AuthToken", "br_session_key", "br_auth_params"
// (any case).
bool isSecretHeader(std::string_view name);

// The text with the value of every secret key replaced by "<redacted>": in queries and form
// bodies ("token=abc&x=1" gives "token=<redacted>&x=1") and in JSON ("\"password\":\"p\"" gives
// "\"password\":\"<redacted>\""). Secret keys, in any case: password, newPassword, token,
// encryptedToken, authToken, and the secret header names.
std::string redactSecrets(std::string_view text);

} // namespace zelk
