#pragma once
// Fetches the user's web contacts through the shared contacts feed service (the feed of the user
// "default" in the "thin" projection, at most 2000 results, every page) and reports them to its
// delegate as GoogleUser records in feed order: the title, the primary e-mail address (else the
// first), the primary phone number (else the first) and the gender (0 "male", 1 "female", 2 any
// other or none).
//
// The feed is read with an opaque access token, never the user's password; the token is handed to
// the service for that one fetch and kept nowhere, and it is never logged. A report that comes
// after the agent is gone reaches nobody. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zelkengine/DebugLog.h"
#include "zelknetworks/ContactsFeedClient.h"
#include "zelksocial/SocialPeople.h"

namespace zelk {

class GoogleAgentDelegate {
public:
    virtual void contactsFetched(const std::vector<std::shared_ptr<GoogleUser>>& /*contacts*/) { }
    virtual void contactsFetchedError() { }

protected:
    ~GoogleAgentDelegate() = default;
};

class GoogleAgent {
public:
    static constexpr int K_MAX_RESULTS = 2000;

    // The service is shared by every agent and outlives them; log may be null.
    GoogleAgent(ContactsFeedClient& service, DebugLog* log) : mService(service), mpLog(log) { }

    // Not owned.
    void setDelegate(GoogleAgentDelegate* delegate) { mpDelegate = delegate; }
    // Without a user or a token the delegate hears contactsFetchedError at once.
    void getContacts(const std::string& user, const std::string& accessToken);
    // The service's report.
    void contactsFetched(const std::optional<std::vector<ContactsFeedEntry>>& entries,
                         const std::string& error);

    // A contact record of a feed entry.
    static std::shared_ptr<GoogleUser> userFromEntry(const ContactsFeedEntry& entry);

private:
    void print(const std::string& line) const;

    ContactsFeedClient& mService;
    DebugLog* mpLog;
    GoogleAgentDelegate* mpDelegate = nullptr;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace zelk
