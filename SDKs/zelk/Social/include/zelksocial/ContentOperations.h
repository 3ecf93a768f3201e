#pragma once
// The chained requests behind the game-facing content functions:
//
//   CRPostStory, CRDeleteStory, CRSetOwnedGame  one request each (45 / 46, 47 / 48, 245 / 246)
//   CRGetGameInfo          catalogue records of games, the cached ones not asked for again
//                          (177 / 178)
//   CRGetGamesOwned        the games users own, then those games' records (175 / 176)
//   CRGetUserFeeds         news feeds or challenges: without owners the friend list first, with
//                          owners their user records, then the feeds (42 / 43 or 155 / 156)
//   CRGetPelmarDisabledMessage  the message shown while sign-in is disabled, falling back to the
//                          cached one or the bundle's page when the server fails (291 / 292)
//
// The logo messages' operation lives with the promotion records it completes (zelkpromo).
// Success and error events are those the starters give. A network error ends the multi-step
// operations with 36 and no data. Main thread only.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"
#include "zelksocial/SocialOperation.h"

namespace zelk {

class SocialUser;

// One request and its two reply events; the success event may change the social cache.
class CROneStepContent : public SocialOperation {
public:
    enum Step : int { K_SEND = 1, K_WAIT = 2, K_SUCCESS = 3, K_ERROR = 4 };

    CROneStepContent(SocialFunctions& functions, int replySuccess, int replyError);
    bool isWaitingToSendNextRequest() const override { return miState == K_SEND; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

protected:
    virtual int send() = 0;
    virtual void succeeded() { }

private:
    int miReplySuccess;
    int miReplyError;
};

class CRPostStory final : public CROneStepContent {
public:
    struct Story {
        std::optional<std::string> ownerId;
        std::optional<std::string> category;
        std::optional<std::string> templateLabel;
        fnd::Dictionary overrideValues;
        std::optional<std::string> actionLink;
        std::optional<std::string> metadata;
        std::optional<std::string> imageUrl;
    };
    CRPostStory(SocialFunctions& functions, Story story);

private:
    int send() override;
    Story mStory;
};

class CRDeleteStory final : public CROneStepContent {
public:
    CRDeleteStory(SocialFunctions& functions, std::string newsFeedId);

private:
    int send() override;
    void succeeded() override;
    std::string mNewsFeedId;
};

class CRSetOwnedGame final : public CROneStepContent {
public:
    explicit CRSetOwnedGame(SocialFunctions& functions);

private:
    int send() override;
    void succeeded() override;
};

class CRGetGameInfo final : public SocialOperation {
public:
    enum Step : int { K_ASK = 1, K_SUCCESS = 3, K_ERROR = 4 };

    CRGetGameInfo(SocialFunctions& functions, const fnd::Array& sellIds);
    bool isWaitingToSendNextRequest() const override { return miState == K_ASK; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

    const fnd::Array& sellIdsToRequest() const { return mSellIdsToRequest; }

private:
    void buildSuccessResults();

    fnd::Array mSellIds;
    fnd::Array mSellIdsToRequest;
};

class CRGetGamesOwned final : public SocialOperation {
public:
    enum Step : int {
        K_GAMES_OWNED = 1,
        K_WAIT_GAMES_OWNED = 2,
        K_GAME_INFO = 3,
        K_WAIT_GAME_INFO = 4,
        K_SUCCESS = 5,
        K_ERROR = 6,
        K_NETWORK_ERROR = 7,
        K_CANCELLED = 8,
    };

    CRGetGamesOwned(SocialFunctions& functions, const std::vector<std::string>& haldrimIds);
    bool isWaitingToSendNextRequest() const override
    {
        return miState == K_GAMES_OWNED || miState == K_GAME_INFO;
    }
    void sendNextRequest() override;
    std::span<const int> getSubRequestIds() const override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;
    bool cancel() override;

    bool isSingleUser() const { return mHaldrimIds.size() == 1; }
    const std::vector<std::string>& haldrimIdsToRequest() const { return mHaldrimIdsToRequest; }

private:
    void buildSuccessResults();
    // The sell ids of the cached owned-games lists of all the users, once each.
    fnd::Array ownedSellIds();

    std::vector<std::string> mHaldrimIds;
    std::vector<std::string> mHaldrimIdsToRequest;
    fnd::Dictionary mGameInfos;
};

class CRGetUserFeeds final : public SocialOperation {
public:
    enum Step : int {
        K_FRIEND_LIST = 1,
        K_USER_INFO = 3,
        K_FEEDS = 5,
        K_SUCCESS = 7,
        K_ERROR = 8,
        K_NETWORK_ERROR = 9,
        K_CANCELLED = 10,
    };
    static constexpr std::string_view K_CHALLENGE_CATEGORY = "pelmar_challenge";
    struct Query {
        std::optional<std::string> haldrimIds;
        std::optional<std::string> categories;
        bool includeGlobal = true;
        int pageNum = 0;
        int pageSize = 25;
        std::optional<fnd::Date> lastUpdateTime;
        // Only the challenge category, in place of the categories.
        bool challenges = false;
    };

    CRGetUserFeeds(SocialFunctions& functions, Query query);
    bool isWaitingToSendNextRequest() const override { return miState % 2 == 1 && miState < K_SUCCESS; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;
    bool cancel() override;

    const Query& query() const { return mQuery; }

private:
    Query mQuery;
};

class CRGetPelmarDisabledMessage final : public SocialOperation {
public:
    enum Step : int {
        K_ASK = 1,
        K_WAIT = 2,
        K_SUCCESS = 3,
        K_ERROR = 4,
        K_NETWORK_ERROR = 5,
        K_LOCAL = 6,
    };
    static constexpr int K_LOCAL_MESSAGE_TYPE = 13;

    explicit CRGetPelmarDisabledMessage(SocialFunctions& functions);
    bool isWaitingToSendNextRequest() const override { return miState == K_ASK; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

    // The cached message, else the bundle's page for the SDK language; none when neither exists.
    fnd::Value buildResultDictionaryFromLocal();
};

} // namespace zelk
