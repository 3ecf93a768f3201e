#pragma once
// The maker's promotions inside the game: the banner (answered from its cache while its type,
// language and age allow), banner thumbnails, ticker lines, in-app messages (reported to the game
// or shown as alerts), logo messages, the maker's game records and the games a user owns. It reads
// the replies of those states in front of the core reply handler's hook for other states (states
// it does not know go on to the hook that was there before, which the destructor puts back) and
// raises each state's event. Game icons are fetched into the picture cache ahead of use.
//
// Links an accepted in-app message carries go to openUrl (the SDK's link routing); with none set
// they go nowhere. Main thread only; one per core.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"
#include "uik/AlertView.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkengine/Records.h"
#include "zelkpromo/InAppMessage.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/GameRecordEvents.h"

namespace zelk {

class CoreSdk;
class PictureCache;

// The promotion states' events; those of the game records (owned games, game info) are the social
// back end's (zelksocial/GameRecordEvents.h).
enum PromotionEvent : int {
    K_EVENT_BANNER = 21,
    K_EVENT_BANNERS = 23,
    K_EVENT_TICKERS = 25,
    K_EVENT_MESSAGE = 27,
    K_EVENT_MESSAGE_SHOWN = 137,
    K_EVENT_MESSAGE_CLOSED = 138,
    K_EVENT_LOGO_MESSAGES = 167,
    K_EVENT_LOGO_MESSAGES_FAILED = 168,
};

// Telemetry of the in-app message alert: shown, declined, accepted, kept.
constexpr int K_TELEMETRY_MESSAGE_SHOWN = 30019;
constexpr int K_TELEMETRY_MESSAGE_DECLINED = 30020;
constexpr int K_TELEMETRY_MESSAGE_ACCEPTED = 30021;
constexpr int K_TELEMETRY_MESSAGE_KEPT = 30022;

class Promotion {
public:
    // The picture cache may be null: no icon is fetched ahead.
    Promotion(CoreSdk& sdk, PictureCache* pictures);
    ~Promotion();
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;

    // Answers whether the state is a promotion state (then it was handled).
    bool handle(const ResponseRecord& response, const fnd::Value& reply, int code);

    // The game's calls: each answers its request id; the result comes as the state's event.
    int getBanner(int type);
    int getMessage(int type, bool show);

    // Readers.
    std::shared_ptr<Banner> getBannerObj(const fnd::Dictionary& element);
    const std::vector<std::shared_ptr<Banner>>& getThumbNails(const fnd::Dictionary& reply);
    std::shared_ptr<Ticker> getTickerObj(const fnd::Dictionary& element);
    const std::vector<std::shared_ptr<Ticker>>& getTickerList(const fnd::Dictionary& reply);
    // {"resultCode", "logoMessagesData": messages by type, the later of one type kept}.
    static fnd::Dictionary fillLogoMessages(const fnd::Dictionary& reply, int code);
    // {"resultCode", "gamesData": games by their "plovSellId" as received}; icons are fetched.
    fnd::Dictionary fillGetGameInfo(const fnd::Dictionary& reply, int code);
    // {"resultCode", "uids": the reply's "games" as received}; both are on the debug log.
    fnd::Dictionary fillGetGamesOwned(const fnd::Dictionary& reply, int code);

    // The in-app message alert's side.
    // Holds the message while its alert is up.
    void messageShown(std::shared_ptr<IAMessage> message, uik::AlertViewRef alert);
    // Whether the identity keeps the message; nothing when only the game is told.
    std::optional<bool> messageDismissed(IAMessage& message, const std::string& chosenTitle);
    CoreSdk& sdk() { return mSdk; }

    // The SDK's link routing for accepted messages: answers 1 when handled.
    std::function<int(const std::string& link)> openUrl;
    // Now, for the cache ages; the system's clock when unset.
    std::function<fnd::Date()> now;

    std::shared_ptr<Banner> mCachedBanner;
    std::optional<std::string> bannerLangCode;
    std::optional<std::string> tickersLangCode;
    std::optional<fnd::Date> bannersUpdatedTime;
    std::optional<fnd::Date> tickersUpdatedtime;
    std::optional<fnd::Date> thumbsUpdatedTime;
    std::vector<std::shared_ptr<Ticker>> m_TickersList;
    std::shared_ptr<Ticker> m_CurrTicker;
    std::vector<std::shared_ptr<Banner>> m_ThumbsList;
    uik::AlertViewRef mIAMView;
    std::shared_ptr<IAMessage> mpShownMessage;
    bool mIAMToShow = false;
    bool bRequiredToShowAlert = false;

private:
    fnd::Date currentDate() const { return now ? now() : fnd::Date::now(); }
    void message(const fnd::Dictionary& reply, int requestId);
    // Every queued in-app message is bound to this promotion (after a load, and as they arrive).
    void bindMessages();

    CoreSdk& mSdk;
    PictureCache* mpPictures;
    decltype(ReplyHandler::otherState) mPreviousOtherState;
};

} // namespace zelk
