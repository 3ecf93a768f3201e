#pragma once
// The events of the social networks (Facebook sign-in and sign-out, dialogs, wall posts, likes,
// permissions, and the contacts feed). They are declared with the social back end rather than
// with the networks package so that the social UI, which does not depend on the networks, can
// name what it receives. The outcomes of a Facebook login (signed in, failed, cancelled) are the
// engine's (zelkengine/Events.h), which frees the login's request id on them.

#include "zelkengine/Events.h"

namespace zelk {

enum SocialNetworkEvent : int {
    // Raised by no network: the error event a caller registers for its Facebook sign-out request.
    K_EVENT_FACEBOOK_LOGOUT_FAILED = 71,
    K_EVENT_FACEBOOK_DIALOG_CANCELLED = 74,
    K_EVENT_FACEBOOK_DIALOG_FAILED = 75,
    K_EVENT_FACEBOOK_DIALOG_APPEARS = 76,
    K_EVENT_FACEBOOK_DIALOG_DISAPPEARS = 77,
    K_EVENT_FACEBOOK_FRIENDS_FAILED = 79,
    K_EVENT_FACEBOOK_TOKEN_EXPIRED = 90,
    K_EVENT_FACEBOOK_POSTED = 143,
    K_EVENT_FACEBOOK_POST_FAILED = 144,
    K_EVENT_FACEBOOK_POST_CANCELLED = 145,
    K_EVENT_FACEBOOK_LIKE = 146,
    K_EVENT_FACEBOOK_LIKE_FAILED = 147,
    K_EVENT_FACEBOOK_PERMISSION = 148,
    K_EVENT_FACEBOOK_PERMISSION_FAILED = 149,
    K_EVENT_FACEBOOK_PERMISSION_CANCELLED = 150,
    K_EVENT_CONTACTS = 231,
    K_EVENT_CONTACTS_FAILED = 232,
};

} // namespace zelk
