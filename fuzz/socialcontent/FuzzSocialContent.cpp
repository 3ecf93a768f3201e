// Feeds reply texts of the social-content states to the core's reply handling, on a started,
// signed-in social service whose cache is the social cache itself, so feed replies go into the
// cache and out of it again. The first byte picks the state, or (the last two choices) hands the
// rest to the cache as its archive, or reads it as an archive of the sign-up records, which must
// write again and read back equal.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "ZelkSandbox.h"
#include "zelkcore/RequestBuilder.h"
#include "fnd/KeyedArchiver.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialService.h"

namespace {

struct Content {
    Content()
    {
        zelk::SocialLinks links;
        links.makeCache = [this]() -> std::unique_ptr<zelk::SocialCacheLink> {
            zelk::SocialCacheSetup setup;
            setup.preferences = &sandbox.sdk->preferences();
            setup.now = [] { return fnd::Date{1.8e9}; };
            setup.ownHaldrimId = [] { return std::optional<std::string>("500"); };
            auto made = std::make_unique<zelk::SocialCache>(setup);
            cache = made.get();
            return made;
        };
        sandbox.sdk->checkController();
        service = std::make_unique<zelk::SocialService>(*sandbox.sdk, std::move(links));
        service->start();
        service->setUserIds(9001, std::string("500"));
        service->setAuthToken(std::string("tok"));
        service->setLoggedIn(true);
        replies = std::make_unique<zelk::ContentReplies>(*sandbox.sdk, *service);
        replies->install();
    }
    ~Content()
    {
        replies.reset();
        service.reset();
    }

    FuzzSupport::ZelkSandbox sandbox{"socialcontent"};
    zelk::SocialCache* cache = nullptr;
    std::unique_ptr<zelk::SocialService> service;
    std::unique_ptr<zelk::ContentReplies> replies;
};

const int K_STATES[] = {
    zelk::K_STATE_GET_USER_FEEDS,
    zelk::K_STATE_GET_CHALLENGE_FEEDS,
    zelk::K_STATE_POST_STORY,
    zelk::K_STATE_DELETE_STORY,
    zelk::K_STATE_CLEAR_FEEDS,
    zelk::K_STATE_GET_REGISTRATION_MESSAGES,
    zelk::K_STATE_GET_DISABLED_MESSAGE,
    zelk::K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS,
    zelk::K_STATE_IS_APP_USER,
    zelk::K_STATE_GET_USER_PROFILE,
    zelk::K_STATE_CHANGE_USER_PROFILE,
    zelk::K_STATE_SET_OWNED_GAME,
    zelk::K_STATE_GET_POST_STORY_PRIVACY,
    zelk::K_STATE_CHANGE_POST_STORY_PRIVACY,
    zelk::K_STATE_SEND_PUSH_NOTIFICATION,
    zelk::K_STATE_GET_MESSAGE_TEMPLATE,
    // The cache's archive.
    -1,
    // An archive of the sign-up records.
    -2,
};

void SignUpRecordsArchive(const uint8_t* data, size_t size)
{
    static const fnd::ClassRegistry registry = [] {
        fnd::ClassRegistry made;
        made.registerClass<zelk::RegistrationMessage>();
        made.registerClass<zelk::OptionalRegistrationField>();
        return made;
    }();
    const auto value = fnd::KeyedUnarchiver::unarchive(data, size, registry);
    if (!value)
        return;
    const auto again = fnd::KeyedArchiver::archivedData(*value);
    FuzzSupport::Check(again.has_value(), "accepted sign-up records cannot be archived again");
    const auto back = fnd::KeyedUnarchiver::unarchive(*again, registry);
    FuzzSupport::Check(back.has_value() && *back == *value, "sign-up records read back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Content content;
    if (size == 0)
        return 0;
    const int state = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    if (state == -2) {
        SignUpRecordsArchive(data + 1, size - 1);
        return 0;
    }
    if (state < 0) {
        content.cache->loadFromData(fnd::Bytes(data + 1, data + size));
        content.cache->getNewsFeeds();
        content.cache->getFullSocialUserWithQuorvexIds(std::vector<std::string>{"1"},
                                                       std::vector<std::string>{"2"});
        return 0;
    }
    zelk::ResponseRecord response;
    response.state = state;
    response.requestId = 7;
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    content.sandbox.sdk->replies().handle(response);
    // Delayed events and chained requests are let run, so they stay bounded.
    content.sandbox.loop.advance(0.2);
    return 0;
}
