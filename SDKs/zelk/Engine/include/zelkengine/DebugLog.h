#pragma once
// The SDK's debug log: off by default (the application's "DebugEnabled" setting turns it on), and
// even then it never shows a secret: every line passes through redactSecrets. Warnings of failed
// connections are written whether or not the log is on; they carry no request content.
// Lines are joined and redacted in text the log keeps (room made as it is made), so that writing
// one, or not writing it while the log is off, makes no heap call. Main thread only.

#include <functional>
#include <initializer_list>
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
    // The pieces joined into one line, then as print and warn (nothing is joined while the log
    // is off, for printJoined).
    void printJoined(std::initializer_list<std::string_view> pieces) const;
    void warnJoined(std::initializer_list<std::string_view> pieces) const;

private:
    bool mbEnabled = false;
    Sink mSink;
    // The line being joined and its redacted text; a line written from inside the sink is
    // joined and redacted apart.
    mutable std::string mJoined;
    mutable std::string mRedacted;
    mutable bool mbWriting = false;
};

// The decimal digits of a number, in place (for the log's joined lines).
class DecimalText {
public:
    explicit DecimalText(long long value);
    std::string_view view() const { return {maDigits, miLength}; }

private:
    char maDigits[24];
    size_t miLength;
};

// Header fields whose values are credentials: "AuthToken", "br_session_key", "br_auth_params"
// (any case).
bool isSecretHeader(std::string_view name);

// The text with the value of every secret key replaced by "<redacted>": in queries and form
// bodies ("token=abc&x=1" gives "token=<redacted>&x=1") and in JSON ("\"password\":\"p\"" gives
// "\"password\":\"<redacted>\""). Secret keys, in any case: password, newPassword, token,
// encryptedToken, authToken, and the secret header names.
std::string redactSecrets(std::string_view text);
// The same, appended to out.
void appendRedacted(std::string_view text, std::string& out);

} // namespace zelk
