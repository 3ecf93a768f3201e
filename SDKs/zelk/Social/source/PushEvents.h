#pragma once
// The push package's events (zelknetworks/PushNotifications.h) that the social module's replies
// raise for it: the social module sits below the push package and cannot include its header.

namespace zelk {

enum SocialPushEvent : int {
    K_EVENT_PUSH_SENT = 88,
    K_EVENT_PUSH_FAILED = 89,
};

} // namespace zelk
