#pragma once
// What the client core reads of one local user's login: the signed-in user's Corva id, persona
// name and session key. The sign-in sequences that fill them come with the login manager's own
// issue; until then a login manager is a holder that the platform layer or a test fills and
// registers with the hub (CorvaHub::setLoginManager).

#include <cstdint>
#include <cstdio>

namespace Corva {
namespace LoginManager {

class LoginManager {
public:
    LoginManager() = default;
    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;
    virtual ~LoginManager() = default;

    int64_t getCorvaId() const { return miCorvaId; }
    const char* getPersonaName() const { return maPersonaName; }
    // The session key of the current login; empty while signed out.
    const char* getSessionKey() const { return maSessionKey; }

    // Records a completed sign-in (texts cut to their buffers).
    void setSignedIn(int64_t corvaId, const char* personaName, const char* sessionKey)
    {
        miCorvaId = corvaId;
        std::snprintf(maPersonaName, sizeof(maPersonaName), "%s", personaName ? personaName : "");
        std::snprintf(maSessionKey, sizeof(maSessionKey), "%s", sessionKey ? sessionKey : "");
    }
    void clear() { setSignedIn(0, "", ""); }

private:
    int64_t miCorvaId = 0;
    char maPersonaName[256] = "";
    char maSessionKey[64] = "";
};

} // namespace LoginManager
} // namespace Corva
