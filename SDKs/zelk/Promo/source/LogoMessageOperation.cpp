/*
 * Delivers one logo message of a requested type, taken from the social cache or fetched first. The
 * constructor picks the path: an up-to-date cache leads straight to K_SUCCESS, otherwise the
 * operation starts in K_ASK and moves through K_WAIT to K_SUCCESS or K_ERROR. Both paths build
 * their result in replaceTokens, which reads the cache, so a reply has to be stored there before
 * the result is built.
 */
#include "LogoMessageOperation.h"

#include <algorithm>
#include <cctype>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/UrlCoding.h"
#include "zelkpromo/Promotion.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialFunctions.h"

namespace zelk {

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a holds. The
// lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can have.
bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

CRGetLogoMessages::CRGetLogoMessages(SocialFunctions& functions, std::string messageType,
                                     fnd::Dictionary tokenReplacements)
    : SocialOperation(functions), mMessageType(std::move(messageType)),
      mTokenReplacements(std::move(tokenReplacements))
{
    SocialCache* cache = mFunctions.cache();
    const bool upToDate = cache && (isGlobalMessage() ? cache->isGlobalLogoMessageUpdated()
                                                      : cache->isGameLogoMessageUpdated());
    if (upToDate) {
        replaceTokens();
        miState = K_SUCCESS;
    } else {
        // Without a cache upToDate is false, so the operation asks here too.
        miState = K_ASK;
    }
}

bool CRGetLogoMessages::isGlobalMessage() const
{
    return equalsIgnoringCase(mMessageType, SocialCache::K_GLOBAL_LOGO_TYPE);
}

void CRGetLogoMessages::sendNextRequest()
{
    // The type is passed on for the global message alone; for a game's message the pick by type
    // happens in replaceTokens.
    miPendingRequestId =
        mFunctions.sdk().requests().getLogoMessages(isGlobalMessage() ? mMessageType : std::string());
    // Noted at sending, so that the reply is cached under the language in force then, even if the
    // language changes during the wait.
    mLanguage = mFunctions.sdk().getLanguage();
    miState = K_WAIT;
}

// The two failure events are accepted as well, so that a failed request ends the wait.
bool CRGetLogoMessages::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_WAIT &&
           pendingReply(requestId, event,
                        {K_EVENT_LOGO_MESSAGES, K_EVENT_LOGO_MESSAGES_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRGetLogoMessages::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    mCompletedResults = data;
    if (event == K_EVENT_LOGO_MESSAGES) {
        const fnd::Dictionary* d = data.asDictionary();
        const fnd::Dictionary* messages = d ? (*d)["logoMessagesData"].asDictionary() : nullptr;
        if (SocialCache* cache = mFunctions.cache(); cache && messages) {
            if (isGlobalMessage())
                cache->updateGlobalLogoMessages(*messages, mLanguage);
            else
                cache->updateGameLogoMessages(*messages, mLanguage);
        }
    }
    // Runs after a failure too: the error result then carries what the cache still holds for the
    // type, or the empty message.
    replaceTokens();
    miState = event == K_EVENT_LOGO_MESSAGES ? K_SUCCESS : K_ERROR;
}

void CRGetLogoMessages::replaceTokens()
{
    fnd::Dictionary results;
    if (const fnd::Dictionary* held = mCompletedResults.asDictionary())
        results = *held;
    else
        results.set("resultCode", "0");
    std::shared_ptr<LogoMessage> message;
    // Stays at -1 without a cache; message is then null as well, so the comparison below is not
    // reached.
    int32_t lastShownId = -1;
    if (SocialCache* cache = mFunctions.cache()) {
        const fnd::Dictionary& cached =
            isGlobalMessage() ? cache->getGlobalLogoMessages() : cache->getGameLogoMessages();
        message = cached[mMessageType].asObjectOf<LogoMessage>();
        lastShownId = cache->mLastGlobalLogoMessageId;
    }
    DebugLog& log = mFunctions.sdk().log();
    log.print("theMessage content = " + std::string(message ? "message" : "(null)") + ", body = " +
              (message && !message->m_body.isNull() ? fnd::stringValue(message->m_body) : std::string()));
    // Three cases. With a last shown id of 7, a global message with id 7 or 5 is reported with id
    // -1, while one with id 8 has its tokens replaced.
    if (!message) {
        message = std::make_shared<LogoMessage>();
        message->m_messageId = -1;
        message->m_messageType = mMessageType;
    } else if (isGlobalMessage() && message->m_messageId <= lastShownId) {
        // Already shown: reported with no id and its tokens left as they are.
        message->m_messageId = -1;
        message->m_messageType = mMessageType;
    } else {
        std::string body = message->m_body.isNull() ? std::string() : fnd::stringValue(message->m_body);
        // The replacements work in turn on the same string, so text put in by one token can be
        // matched by a later one.
        for (const auto& [key, value] : mTokenReplacements) {
            log.print("replaceTokens string = " + key + ", " + fnd::stringValue(value));
            replaceAll(body, key, fnd::stringValue(value));
        }
        message->m_body = body;
        log.print("theMessage body = " + body);
    }
    // The single message takes the place of the reply's whole set under this key.
    results.set("logoMessagesData", fnd::Value(fnd::ObjectRef(message)));
    mCompletedResults = fnd::Value(std::move(results));
}

void CRGetLogoMessages::sendCompleteEvent()
{
    sendByCRManager(miState == K_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

int getLogoMessages(SocialFunctions& functions, const std::string& messageType, const fnd::Dictionary& tokens)
{
    CoreSdk& sdk = functions.sdk();
    sdk.checkController();
    const int requestId = sdk.engine().controller().getNextRequestId();
    auto operation = std::make_shared<CRGetLogoMessages>(functions, messageType, tokens);
    // The original id and events are set before the operation is handed over, because it may
    // already be complete when constructed.
    operation->initOriginalRequestId(requestId, K_EVENT_LOGO_MESSAGES, K_EVENT_LOGO_MESSAGES_FAILED);
    sdk.engine().chainedRequests().addChainedRequest(std::move(operation));
    return requestId;
}

void attachLogoMessages(SocialFunctions& functions)
{
    // The lambda holds a reference to the object that owns the link, and replaces whatever link
    // was set before.
    functions.links().getLogoMessages = [&functions](const std::string& type, const fnd::Dictionary& tokens) {
        return getLogoMessages(functions, type, tokens);
    };
}

} // namespace zelk
