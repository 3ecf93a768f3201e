#pragma once
// What the social service's chained operations share: the numbered step the operation is in, the
// request id of the step's outstanding call (-1 when none is), the results its completion event
// carries, and the helpers every step machine uses to start a call, match a reply and deliver the
// result. The operations are the sign-in flows (SignInFlows.h), the friend and invitation
// operations (FriendRequests.h), the profile and avatar operations (ProfileRequests.h), the
// account operations (AccountRequests.h) and the content operations (ContentOperations.h).
// Main thread only.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fnd/Value.h"
#include "zelkengine/ChainedRequest.h"

namespace zelk {

class SocialFunctions;

class SocialOperation : public ChainedRequest {
public:
    // The users the user results ("userInfo") hold without taking more room; the results' room
    // holds one such list from the first operation on.
    static constexpr size_t K_USER_RESULTS_ROOM = 16;

    explicit SocialOperation(SocialFunctions& functions);
    // Hands the results' dictionary, emptied of its values, to the next operation (see
    // resultsRoom).
    ~SocialOperation() override;
    int state() const { return miState; }
    const fnd::Value& completedResults() const { return mCompletedResults; }

protected:
    // Whether the reply is for the pending request and is one of the events.
    bool pendingReply(int requestId, int event, std::initializer_list<int> events) const;
    // Starts a step's request: records it and moves to the waiting step, or, when it was refused
    // at once (a negative id), stores the refusal and moves to the error step.
    void startStep(int requestId, int waitingStep, int errorStep);
    // Cancels the pending request (unless it is the own one) and forgets it.
    void cancelPending();
    // The standard error dictionary of a refused request ("errorCode" "-21003").
    static fnd::Value refusal();
    // The text of a reply's value (a number as its decimal text), none when absent.
    static std::optional<std::string> textIn(const fnd::Value& data, const char* key);
    // Event 36 or the social module's 110.
    static bool isNetworkError(int event);
    // For a network error: no results, the step given; answers whether it was one.
    bool endOnNetworkError(int event, int networkErrorStep);
    // Ends in the error step with the reply turned into the standard error form.
    void endWithFormattedError(const fnd::Value& data, int errorStep);
    // The value under the key of a reply dictionary; null for anything else.
    static const fnd::Value& valueIn(const fnd::Value& data, const char* key);
    // The results as a dictionary to fill in place: the one they hold, else one a finished
    // operation left with the given keys (its keys and room kept, its values gone), else a new
    // one. The screens'
    // refreshes in play start the same operations again and again, so their results take the
    // room of the last ones instead of the heap's.
    fnd::Dictionary& resultsRoom(std::span<const std::string_view> keys);
    // The results set to a copy of the data: a dictionary copied into the results' room.
    void keepResults(const fnd::Value& data);
    // The results set to a success result with an empty list under the key, in the results'
    // room; the list, keeping the room of the last one of its key, to fill in place.
    fnd::Array& successListRoom(const char* key);
    // The results set to the success result of successResult, in the results' room.
    void setSuccessResult(const char* key, fnd::Array list);
    // Delivers the results under the own request id: to a chained request waiting for the event,
    // else to the request's owner.
    void sendByCRManager(int event);

    SocialFunctions& mFunctions;
    int miState = 0;
    int miPendingRequestId = -1;
    fnd::Value mCompletedResults;
};

// An operation's success result: the list under the key, and "resultCode" "0". The list is moved
// in (set one by one: a list of entries would copy it on the way in).
fnd::Value successResult(const char* key, fnd::Array list);

} // namespace zelk
