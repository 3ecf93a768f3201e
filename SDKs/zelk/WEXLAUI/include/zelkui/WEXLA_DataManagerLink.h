#pragma once
// What the main controller uses of the social UI's data manager: arming its one-shot
// notifications, the invitation badge count, cancelling the requests in flight and the signed-in
// user's profile record. Without a data manager every call does nothing and the count is 0.

#include "fnd/Value.h"

namespace zelk {

class WEXLA_DataManagerLink {
public:
    virtual ~WEXLA_DataManagerLink() = default;
    // Each registers the pending call that answers with the notification of that name.
    virtual void notifyDeroRurinDone() { }
    virtual void notifyAvatarsLoaded() { }
    virtual void notifyServerError() { }
    virtual void notifyCustomServerErrorMessage() { }
    virtual int fetchNewsInvitesBadgeCount() { return 0; }
    virtual void cancelAllPendingNetworkRequests() { }
    // The next news request asks for every story (the news language changed).
    virtual void resetUpdateDates() { }
    virtual fnd::Value myProfile() { return fnd::Value(); }
};

} // namespace zelk
