/*
 * Requests banners and in-app messages and turns the server's replies for the whole promotion
 * module into records and events. getBanner and getMessage return a request id and either answer
 * from what is held or queue a controller state. The reply later reaches handle through the
 * otherState hook, which picks the case by that state and sends the success or failure event under
 * the same id. In-app messages also pass through the user info's queue: they are bound to this
 * object, which messageShown and messageDismissed then serve. The fields noted at request time,
 * such as mIAMToShow, steer how the later reply is treated.
 */
#include "zelkpromo/Promotion.h"

#include <utility>

#include "fnd/Conversions.h"
#include "fnd/KeyedArchiver.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelkpromo/PictureCache.h"

namespace zelk {

namespace {

// Lives as long as the program, because handle binds a reference to it when a reply is not a
// dictionary.
const fnd::Dictionary K_NO_REPLY;

const fnd::Array* ArrayOf(const fnd::Dictionary& reply, const char* key)
{
    return reply[key].asArray();
}

template <class Record>
fnd::Array Values(const std::vector<std::shared_ptr<Record>>& records)
{
    fnd::Array out;
    for (const auto& record : records)
        out.emplace_back(fnd::ObjectRef(record));
    return out;
}

} // namespace

Promotion::Promotion(CoreSdk& sdk, PictureCache* pictures) : mSdk(sdk), mpPictures(pictures)
{
    registerPromotionClasses(fnd::ClassRegistry::shared());
    ReplyHandler& replies = sdk.replies();
    mPreviousOtherState = replies.otherState;
    auto previous = mPreviousOtherState;
    // A reply goes on to the earlier handler only when its state is not one of this module's.
    replies.otherState = [this, previous](const ResponseRecord& response, const fnd::Value& reply, int code) {
        if (!handle(response, reply, code) && previous)
            previous(response, reply, code);
    };
    // The user info is used only after the SDK has started; getMessage binds the queue again,
    // which covers a later start.
    if (sdk.started())
        bindMessages();
}

// The hook, the alert's delegate and the queued messages can all lead back to this object, so they
// are cut loose before it goes.
Promotion::~Promotion()
{
    mSdk.replies().otherState = mPreviousOtherState;
    if (mIAMView)
        mIAMView->setDelegate({});
    if (mSdk.started())
        for (const auto& queued : mSdk.userInfo().m_Messages)
            if (auto message = std::dynamic_pointer_cast<IAMessage>(queued))
                message->bind(nullptr);
}

void Promotion::bindMessages()
{
    for (const auto& queued : mSdk.userInfo().m_Messages)
        if (auto message = std::dynamic_pointer_cast<IAMessage>(queued))
            message->bind(this);
}

std::shared_ptr<Banner> Promotion::getBannerObj(const fnd::Dictionary& element)
{
    // Starts the period in which getBanner may answer with the cached banner.
    bannersUpdatedTime = currentDate();
    return Banner::fromElement(element);
}

// The list is rebuilt in place and returned by reference, so the next call changes what an earlier
// caller sees. A missing array gives an empty list, and items that are not dictionaries are
// skipped.
const std::vector<std::shared_ptr<Banner>>& Promotion::getThumbNails(const fnd::Dictionary& reply)
{
    m_ThumbsList.clear();
    if (const fnd::Array* banners = ArrayOf(reply, "banners"))
        for (const fnd::Value& item : *banners)
            if (const fnd::Dictionary* element = item.asDictionary())
                m_ThumbsList.push_back(getBannerObj(*element));
    thumbsUpdatedTime = currentDate();
    return m_ThumbsList;
}

std::shared_ptr<Ticker> Promotion::getTickerObj(const fnd::Dictionary& element)
{
    // Called for a list, this leaves m_CurrTicker at the last ticker in it.
    m_CurrTicker = Ticker::fromElement(element);
    return m_CurrTicker;
}

const std::vector<std::shared_ptr<Ticker>>& Promotion::getTickerList(const fnd::Dictionary& reply)
{
    m_TickersList.clear();
    if (const fnd::Array* tickers = ArrayOf(reply, "tickers"))
        for (const fnd::Value& item : *tickers)
            if (const fnd::Dictionary* element = item.asDictionary())
                m_TickersList.push_back(getTickerObj(*element));
    tickersUpdatedtime = currentDate();
    return m_TickersList;
}

// The result has the shape CRGetLogoMessages reads: messages keyed by type under
// "logoMessagesData". The code is stored as text, so 0 becomes "0".
fnd::Dictionary Promotion::fillLogoMessages(const fnd::Dictionary& reply, int code)
{
    fnd::Dictionary byType;
    if (const fnd::Array* messages = ArrayOf(reply, "logoMessages"))
        for (const fnd::Value& item : *messages)
            if (const fnd::Dictionary* element = item.asDictionary()) {
                auto message = LogoMessage::fromElement(*element);
                // A later message of the same type replaces an earlier one.
                byType.set(fnd::stringValue(message->m_messageType), fnd::Value(fnd::ObjectRef(message)));
            }
    return {{"resultCode", std::to_string(code)}, {"logoMessagesData", byType}};
}

fnd::Dictionary Promotion::fillGetGameInfo(const fnd::Dictionary& reply, int code)
{
    fnd::Dictionary games;
    if (const fnd::Array* elements = ArrayOf(reply, "games"))
        for (const fnd::Value& item : *elements)
            if (const fnd::Dictionary* element = item.asDictionary()) {
                auto game = GameInfo::fromElement(*element);
                // Keyed by the sell id as the server wrote it, not by its integer value.
                games.set(fnd::stringValue((*element)["plovSellId"]), fnd::Value(fnd::ObjectRef(game)));
                // The icon is fetched ahead with no waiter, so that a later request for it can be
                // met from the cache.
                const std::string icon = fnd::stringValue(game->m_imageUrl);
                if (mpPictures && !game->m_imageUrl.isNull() && !icon.empty())
                    mpPictures->getImage(std::weak_ptr<PictureWaiter>(), icon);
            }
    return {{"resultCode", std::to_string(code)}, {"gamesData", games}};
}

fnd::Dictionary Promotion::fillGetGamesOwned(const fnd::Dictionary& reply, int code)
{
    mSdk.log().print("FillGetGamesOwned dict = \n" + fnd::describe(reply["games"]));
    fnd::Dictionary result{{"resultCode", std::to_string(code)}, {"uids", reply["games"]}};
    mSdk.log().print("Result: " + fnd::describe(fnd::Value(result)));
    return result;
}

// Returns true for this module's states even when the request failed, since the failure event has
// then been sent here. False hands the reply to the earlier handler.
bool Promotion::handle(const ResponseRecord& response, const fnd::Value& reply, int code)
{
    const fnd::Dictionary* dictionary = reply.asDictionary();
    const fnd::Dictionary& r = dictionary ? *dictionary : K_NO_REPLY;
    const int id = response.requestId;
    // Negative codes are failures; zero and above are successes.
    const bool ok = code >= 0;
    const fnd::Value codeText(std::to_string(code));
    // Made only for a failure that carries it: most replies handed here are not this module's.
    const auto errorCode = [code] {
        return fnd::Value(fnd::Dictionary{{"errorCode", std::to_string(code)}});
    };
    Engine& engine = mSdk.engine();
    ReplyHandler& replies = mSdk.replies();
    switch (response.state) {
    case K_STATE_GET_BANNER:
        if (ok) {
            mCachedBanner = getBannerObj(r);
            engine.eventsSend(K_EVENT_BANNER, id, fnd::Value(fnd::ObjectRef(mCachedBanner)));
        } else {
            // With no language noted, the cache test in getBanner cannot match, so the next call
            // asks again.
            bannerLangCode.reset();
            engine.eventsSend(K_EVENT_BANNER_FAILED, id, codeText);
        }
        return true;
    case K_STATE_GET_BANNERS:
        if (ok)
            engine.eventsSend(K_EVENT_BANNERS, id, Values(getThumbNails(r)));
        else
            engine.eventsSend(K_EVENT_BANNERS_FAILED, id, codeText);
        return true;
    case K_STATE_GET_TICKERS:
        if (ok) {
            engine.eventsSend(K_EVENT_TICKERS, id, Values(getTickerList(r)));
        } else {
            tickersLangCode.reset();
            engine.eventsSend(K_EVENT_TICKERS_FAILED, id, codeText);
        }
        return true;
    case K_STATE_GET_MESSAGE:
        if (ok)
            message(r, id);
        else
            engine.eventsSend(K_EVENT_MESSAGE_FAILED, id, codeText);
        return true;
    // The success and failure events here are the two that a waiting CRGetLogoMessages accepts,
    // and the success goes out through the chained request manager.
    case K_STATE_GET_LOGO_MESSAGES:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_LOGO_MESSAGES, id, fillLogoMessages(r, code));
        else
            replies.split(code, K_EVENT_LOGO_MESSAGES_FAILED, id, errorCode(), true);
        return true;
    case K_STATE_GET_GAME_INFO_ONE:
    case K_STATE_GET_GAME_INFO_MANY:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_GAME_INFO, id, fillGetGameInfo(r, code));
        else
            replies.split(code, K_EVENT_GAME_INFO_FAILED, id, errorCode(), true);
        return true;
    case K_STATE_GET_OWNED_GAMES_ONE:
    case K_STATE_GET_OWNED_GAMES_MANY:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_GAMES_OWNED, id, fillGetGamesOwned(r, code));
        else
            replies.split(code, K_EVENT_GAMES_OWNED_FAILED, id, errorCode(), true);
        return true;
    default:
        return false;
    }
}

void Promotion::message(const fnd::Dictionary& reply, int requestId)
{
    CoreUserInfo& info = mSdk.userInfo();
    auto message = IAMessage::fromReply(reply, info.m_LangCode.value_or(""));
    // Bound before it is queued, because showing the queue can lead back to messageShown on this
    // object.
    message->bind(this);
    info.addMessage(message);
    // Set by the latest getMessage. When messages are to be shown, no K_EVENT_MESSAGE is sent; if
    // an alert is already up, the new message just stays in the queue.
    if (mIAMToShow) {
        if (!mIAMView || !mIAMView->isVisible())
            info.showMessages();
    } else {
        mSdk.engine().eventsSend(K_EVENT_MESSAGE, requestId, fnd::Value(fnd::ObjectRef(message)));
    }
}

int Promotion::getBanner(int type)
{
    mSdk.checkController();
    CoreController& controller = mSdk.engine().controller();
    const int id = controller.getNextRequestId();
    CoreUserInfo& info = mSdk.userInfo();
    // Without a user id, and with no request for one queued, the id is obtained first: the return
    // state names the banner request to come back to, and the same request id is used throughout.
    // If such a request is already queued, the code goes on below and adds the banner state as
    // usual.
    if (!info.m_VYUID && !controller.isUIDReqInQ()) {
        mSdk.requests().miBannerType = type;
        controller.setReturnState(K_STATE_GET_BANNER);
        controller.addState(K_STATE_REQUIRE_UID, id);
        return id;
    }
    const std::string language = mSdk.getLanguage();
    // The banner must match in type and language and be younger than the cache time: with a cache
    // time of 300, it is used at 299 seconds and requested again at 300. The test has to come
    // before miBannerType and bannerLangCode are overwritten below.
    if (mCachedBanner && mSdk.requests().miBannerType == type && bannerLangCode == language &&
        bannersUpdatedTime && currentDate().secondsSince(*bannersUpdatedTime) < mSdk.cacheTime()) {
        // Sent delayed, so that the caller has the returned id before the event arrives.
        mSdk.engine().eventsSendDelayed(K_EVENT_BANNER, id, fnd::Value(fnd::ObjectRef(mCachedBanner)));
        return id;
    }
    mCachedBanner.reset();
    bannerLangCode = language;
    mSdk.requests().miBannerType = type;
    controller.addState(K_STATE_GET_BANNER, id);
    return id;
}

int Promotion::getMessage(int type, bool show)
{
    mSdk.checkController();
    CoreController& controller = mSdk.engine().controller();
    const int id = controller.getNextRequestId();
    mSdk.requests().miMessageType = type;
    // Kept for message(), which decides by it what to do with a reply that comes later.
    mIAMToShow = show;
    CoreUserInfo& info = mSdk.userInfo();
    // A queued message answers the call without a request, whatever type was asked for.
    if (!info.m_Messages.empty()) {
        bindMessages();
        if (show) {
            if (!mIAMView || !mIAMView->isVisible())
                info.showMessages();
        } else {
            // The front message is reported but stays in the queue.
            mSdk.engine().eventsSendDelayed(K_EVENT_MESSAGE, id,
                                            fnd::Value(fnd::ObjectRef(info.m_Messages.front())));
        }
        return id;
    }
    // The same detour through the user id as in getBanner.
    if (!info.m_VYUID && !controller.isUIDReqInQ()) {
        controller.setReturnState(K_STATE_GET_MESSAGE);
        controller.addState(K_STATE_REQUIRE_UID, id);
    } else {
        controller.addState(K_STATE_GET_MESSAGE, id);
    }
    return id;
}

void Promotion::messageShown(std::shared_ptr<IAMessage> message, uik::AlertViewRef alert)
{
    // One in-app alert at a time. The queue's front is shown again on every resume, and whoever
    // hears that the message is shown may ask for that: the alert is up before anyone hears of it,
    // so that such a call finds it up instead of stacking a second alert over it (one that would
    // take the first Cancel with nothing seen to change).
    if (mIAMView && mIAMView->isVisible())
        return;
    // The replaced alert must not report to its old delegate any more.
    if (mIAMView)
        mIAMView->setDelegate({});
    mIAMView = std::move(alert);
    // Holds the message for as long as its alert is up; messageDismissed lets it go.
    mpShownMessage = message;
    mIAMView->show();
    mSdk.telemetry().logVyServer(K_TELEMETRY_MESSAGE_SHOWN, 18, std::to_string(fnd::intValue(message->mID)),
                                 0, std::nullopt, currentDate());
    // The request id is -1 because showing does not answer a particular request.
    mSdk.engine().switchboard().sendGameEvent(K_EVENT_MESSAGE_SHOWN, -1, fnd::Value());
}

// The result is true for the third button, false for the other outcomes, and empty when
// bRequiredToShowAlert is set. The closed event goes out in each case, before the choice is looked
// at.
std::optional<bool> Promotion::messageDismissed(IAMessage& message, const std::string& chosenTitle)
{
    if (mpShownMessage.get() == &message)
        mpShownMessage.reset();
    mSdk.engine().switchboard().sendGameEvent(K_EVENT_MESSAGE_CLOSED, -1, fnd::Value());
    // Leaves before any telemetry is written or a link opened.
    if (bRequiredToShowAlert)
        return std::nullopt;
    const std::string idText = std::to_string(fnd::intValue(message.mID));
    const auto log = [&](int type) {
        mSdk.telemetry().logVyServer(type, 18, idText, 0, std::nullopt, currentDate());
    };
    // Buttons are told apart by title alone, in the order 2, 1, 3, so with equal titles the
    // earlier test wins. The second button counts only if the message has a URL; otherwise its
    // title falls through to the later tests.
    if (message.mBut2Title && message.hasUrl() && chosenTitle == *message.mBut2Title) {
        log(K_TELEMETRY_MESSAGE_ACCEPTED);
        // PromoStack sets this to open the link through LaunchLinks; when it is empty, the choice
        // is logged and nothing opens.
        if (openUrl)
            openUrl(fnd::stringValue(message.mURL));
        return false;
    }
    if (message.mBut1Title && chosenTitle == *message.mBut1Title) {
        log(K_TELEMETRY_MESSAGE_DECLINED);
        return false;
    }
    if (message.mBut3Title && chosenTitle == *message.mBut3Title) {
        log(K_TELEMETRY_MESSAGE_KEPT);
        return true;
    }
    // A title that matches no button ends here, without telemetry.
    return false;
}

} // namespace zelk
