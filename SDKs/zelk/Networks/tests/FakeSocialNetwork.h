/*
 * Records what the agent asks for and answers from a script that the test owns and may change
 * between calls. Logins, logouts, requests and dialogs queue a report on the run loop, and the
 * report goes to the delegate set at that moment. Requests are matched against the rules when they
 * are answered, either at once or by a call to answer with the request's index. A successful login
 * stores a token and an expiry, which the session check compares with the injected time.
 */
#pragma once
// An in-process social network client scripted by the test: a login succeeds (a token and an
// expiry an hour on), is cancelled or fails; each "fql.query" is answered with the JSON of the
// first rule whose text the query contains, or fails when the rule says so; dialogs complete,
// are not completed or fail. Reports come on the next turn of the run loop, as a client's would.
// Requests can be held back (autoReply off) and answered later, to test an outstanding request.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "fnd/RunLoop.h"
#include "zelknetworks/SocialNetworkClient.h"

namespace zelkTest {

struct FakeSocialScript {
    enum class Outcome { Succeed, Cancel, Fail };
    struct Rule {
        std::string contains;
        std::string json;
        bool fail = false;
    };
    Outcome login = Outcome::Succeed;
    Outcome dialog = Outcome::Succeed;
    std::string token = "fb-secret-token-77";
    double tokenLifetime = 3600.0;
    // Tried in order, so a specific text belongs before a more general one that the same query
    // contains.
    std::vector<Rule> rules;
    bool autoReply = true;
};

class FakeSocialNetwork : public zelk::SocialNetworkClient {
public:
    // Serves dialogs too: there method holds the action and httpMethod stays empty.
    struct Request {
        std::string method;
        fnd::Dictionary params;
        std::string httpMethod;
    };

    FakeSocialNetwork(fnd::RunLoop& loop, FakeSocialScript& script, std::function<fnd::Date()> now)
        : mLoop(loop), mScript(script), mNow(std::move(now))
    {
    }
    ~FakeSocialNetwork() override { *mpAlive = false; }

    void setDelegate(zelk::SocialNetworkClientDelegate* delegate) override { mpDelegate = delegate; }
    bool isSessionValid() const override
    {
        // The expiry must lie strictly after now: with a lifetime of 120 seconds the session is
        // valid at 119 and no longer at 120.
        return !mToken.empty() && mExpiry && mExpiry->secondsSince1970 > mNow().secondsSince1970;
    }
    std::string accessToken() const override { return mToken; }
    void setAccessToken(const std::string& token) override { mToken = token; }
    std::optional<fnd::Date> expirationDate() const override { return mExpiry; }
    void setExpirationDate(const std::optional<fnd::Date>& date) override { mExpiry = date; }
    void logout() override
    {
        mToken.clear();
        mExpiry.reset();
        later([](zelk::SocialNetworkClientDelegate& d) { d.clientDidLogout(); });
    }
    bool handleOpenURL(const std::string& url) override
    {
        mOpenedUrls.push_back(url);
        return true;
    }
    void authorize(const std::vector<std::string>& permissions) override
    {
        mAuthorized.push_back(permissions);
        // The outcome is fixed at the call, but the token and its lifetime are read from the
        // script when the report runs.
        const FakeSocialScript::Outcome outcome = mScript.login;
        later([this, outcome](zelk::SocialNetworkClientDelegate& d) {
            if (outcome == FakeSocialScript::Outcome::Succeed) {
                // Set before the delegate hears of the login, so it can read the token and expiry
                // from within clientDidLogin.
                mToken = mScript.token;
                mExpiry = mNow().addingSeconds(mScript.tokenLifetime);
                d.clientDidLogin();
            } else {
                d.clientDidNotLogin(outcome == FakeSocialScript::Outcome::Cancel);
            }
        });
    }
    void requestWithMethodName(const std::string& method, const fnd::Dictionary& params,
                               const std::string& httpMethod) override
    {
        // Recorded first because answer finds the request by its index.
        mRequests.push_back({method, params, httpMethod});
        if (mScript.autoReply)
            answer(mRequests.size() - 1);
    }
    void dialog(const std::string& action, const fnd::Dictionary& params) override
    {
        mDialogs.push_back({action, params, ""});
        const FakeSocialScript::Outcome outcome = mScript.dialog;
        later([outcome](zelk::SocialNetworkClientDelegate& d) {
            d.dialogWillAppear();
            if (outcome == FakeSocialScript::Outcome::Succeed)
                d.dialogDidComplete("fbconnect://success");
            else if (outcome == FakeSocialScript::Outcome::Cancel)
                d.dialogDidNotComplete("fbconnect://cancel");
            else
                d.dialogDidFail("dialog failed");
        });
    }

    // Answers the request by the script's rules.
    void answer(size_t index)
    {
        // The index has to be that of a recorded request. The request stays in the list, so
        // answering it again queues another report.
        const std::string query = fnd::describe(mRequests[index].params["query"]);
        for (const FakeSocialScript::Rule& rule : mScript.rules) {
            // The match is case-sensitive and takes spaces as they are.
            if (query.find(rule.contains) == std::string::npos)
                continue;
            if (rule.fail) {
                later([](zelk::SocialNetworkClientDelegate& d) { d.requestDidFail("scripted failure"); });
            } else {
                // JSON that can't be parsed becomes a default value and is still reported as
                // loaded.
                const fnd::Value result = fnd::parseJson(rule.json).value_or(fnd::Value());
                later([result](zelk::SocialNetworkClientDelegate& d) { d.requestDidLoad(result); });
            }
            return;
        }
        // A query that no rule matches succeeds with an empty array.
        later([](zelk::SocialNetworkClientDelegate& d) { d.requestDidLoad(fnd::Value(fnd::Array())); });
    }
    std::vector<std::string> queries() const
    {
        std::vector<std::string> out;
        for (const Request& request : mRequests)
            out.push_back(fnd::describe(request.params["query"]));
        return out;
    }

    std::vector<Request> mRequests;
    std::vector<Request> mDialogs;
    std::vector<std::vector<std::string>> mAuthorized;
    // The addresses handed over by handleOpenURL, in order.
    std::vector<std::string> mOpenedUrls;

private:
    void later(std::function<void(zelk::SocialNetworkClientDelegate&)> report)
    {
        // The flag is shared, so it outlives the client whose destructor clears it. It is read
        // before mpDelegate, which belongs to the client and is gone with it.
        mLoop.performOnMain([this, alive = mpAlive, report = std::move(report)] {
            if (*alive && mpDelegate)
                report(*mpDelegate);
        });
    }

    fnd::RunLoop& mLoop;
    FakeSocialScript& mScript;
    std::function<fnd::Date()> mNow;
    zelk::SocialNetworkClientDelegate* mpDelegate = nullptr;
    std::string mToken;
    std::optional<fnd::Date> mExpiry;
    std::shared_ptr<bool> mpAlive = std::make_shared<bool>(true);
};

} // namespace zelkTest
