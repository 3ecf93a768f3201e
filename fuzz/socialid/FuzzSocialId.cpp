// Feeds reply texts to the social id service's reply reading, on a core started over a temporary
// sandbox with a few friends. The first byte picks the state; the rest is the reply (XML; JSON for
// the message template).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "ZelkSandbox.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/SocialIdReplies.h"

namespace {

// The core with the reader of these replies, a few friends and a signed-in user for the
// leaderboard replies to match against.
struct Core {
    Core()
    {
        base.sdk->checkController();
        base.sdk->setHardwareId(77);
        replies = std::make_unique<zelk::SocialIdReplies>(*base.sdk);
        for (const char* id : {"1", "2", "3"}) {
            auto user = std::make_shared<zelk::SocialUser>();
            user->briselApplicationUserId = id;
            user->briselUserId = std::string("b") + id;
            replies->hub().friendsArray.push_back(user);
        }
        replies->hub().currentUser = std::make_shared<zelk::SocialUser>();
        base.sdk->requests().socialId().currentUserBriselId = "b9";
    }
    ~Core() { replies.reset(); }

    FuzzSupport::ZelkSandbox base{"socialid", "ZelkServerHosts=127.0.0.1\n"};
    std::unique_ptr<zelk::SocialIdReplies> replies;
};

const int K_STATES[] = {54, 55, 56, 57, 58, 59, 60, 61, 62, 65, 66, 67, 68, 70};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Core core;
    if (size == 0)
        return 0;
    zelk::ResponseRecord response;
    response.state = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    response.requestId = 7;
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    core.base.sdk->replies().handle(response);
    // The follow-up states and the kept leaderboards stay bounded however many replies came.
    zelk::CoreController& controller = core.base.sdk->engine().controller();
    if (controller.requestsQ().size() > 64) {
        controller.requestsQ().clear();
        controller.networkRequests().clear();
    }
    core.replies->hub().leaderboards.clear();
    return 0;
}
