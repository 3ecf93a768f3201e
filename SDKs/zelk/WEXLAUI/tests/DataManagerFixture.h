/*
 * Runs the real data manager between two recorders: the switchboard fake takes the requests going
 * out, and a notification observer takes what is posted back. A test calls dm(), plays the answer
 * with deliver(), then checks requests(), countOf() or last(). The data manager is a shared
 * instance, so the fixture points it at its own switchboard before use and destroys it after each
 * test, which keeps state from passing between tests.
 */
#pragma once
// The shared data manager over the recording switchboard, with every "DM_" notification it posts
// recorded, and an English table holding the texts the data manager looks up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeSwitchboard.h"
#include "TestSupport/TempDir.h"
#include "UiTestSupport.h"
#include "fnd/Bundle.h"
#include "fnd/NotificationCenter.h"
#include "zelkui/WEXLA_DataManager.h"

namespace uiTest {

// The %DATE%, %DAYS%, %WEEKS% and %MONTHS% marks stand in the table as they are; the code that
// looks a text up has to fill them in. One day, week or month has its own key without a mark.
constexpr const char* K_DATA_TEXTS = "WEXLA_NEWS_FRIEND_REQUEST_BODY_STR=wants to be your friend\n"
                                     "WEXLA_STRING_TODAY_WITH_DATE_STR=Today at %DATE%\n"
                                     "WEXLA_STRING_ONE_DAY_AGO_STR=Yesterday\n"
                                     "WEXLA_STRING_DAYS_AGO_STR=%DAYS% days ago\n"
                                     "WEXLA_STRING_ONE_WEEK_AGO_STR=A week ago\n"
                                     "WEXLA_STRING_WEEKS_AGO_STR=%WEEKS% weeks ago\n"
                                     "WEXLA_STRING_ONE_MONTH_AGO_STR=A month ago\n"
                                     "WEXLA_STRING_MONTHS_AGO_STR=%MONTHS% months ago\n";

// Holds copies of the name and the user info, so a record can be read after the notification
// itself is gone.
struct Posted {
    std::string name;
    fnd::Dictionary userInfo;
};

class DataManagerTest : public testing::Test {
protected:
    DataManagerTest()
    {
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_DATA_TEXTS);
        // The switchboard is lent by address, so the shared instance must be destroyed before this
        // member is.
        zelk::WEXLA_DataManager::setSources(&mSwitchboard);
        mObserver =
            fnd::NotificationCenter::defaultCenter().addObserver("", [this](const fnd::Notification& n) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test: "DM_X" is kept, "X_DM_" is not.
                if (n.name.rfind("DM_", 0) == 0)
                    mPosted.push_back({n.name, n.userInfo});
            });
    }
    ~DataManagerTest() override
    {
        // The observer's callback captures this, so it is removed first; whatever is posted while
        // the shared instance is destroyed no longer reaches the fixture.
        fnd::NotificationCenter::defaultCenter().removeObserver(mObserver);
        zelk::WEXLA_DataManager::destroySharedInstance();
        ResetUiState();
    }

    zelk::WEXLA_DataManager& dm() { return zelk::WEXLA_DataManager::getSharedInstance(); }
    // The event as the core delivers it to owner 2.
    void deliver(int event, int requestId, const fnd::Value& data = fnd::Value())
    {
        // A fatal assertion returns from deliver() only. The calling test is marked as failed but
        // goes on with its next line.
        ASSERT_TRUE(mSwitchboard.mHandler);
        mSwitchboard.mHandler(event, requestId, data);
    }
    size_t countOf(const std::string& name) const
    {
        size_t n = 0;
        // The comparison adds 1 or 0, so only exact names count: after DM_A, DM_B, DM_A the count
        // of DM_A is 2.
        for (const Posted& p : mPosted)
            n += p.name == name;
        return n;
    }
    // The last post of the name; a failure and an empty post when there is none.
    const Posted* last(const std::string& name) const
    {
        // Searches from the newest post back. The pointer returned leads into mPosted, so read it
        // before anything else is posted, as a growing vector may move its elements.
        for (auto it = mPosted.rbegin(); it != mPosted.rend(); ++it)
            if (it->name == name)
                return &*it;
        ADD_FAILURE() << "nothing posted as " << name;
        // Static, so its address stays valid after the return and the caller can go on reading
        // without a null check.
        static const Posted kNone;
        return &kNone;
    }
    // Every line ends with a newline, the last one too: requests "a" and "b" give "a\nb\n", and no
    // requests give an empty string.
    std::string requests() const
    {
        std::string out;
        for (const std::string& r : mSwitchboard.mRequests)
            out += r + "\n";
        return out;
    }
    static fnd::Value record(std::shared_ptr<fnd::Object> object)
    {
        return fnd::Value(fnd::ObjectRef(std::move(object)));
    }
    static std::shared_ptr<zelk::SocialUser> user(const std::string& quorvexId, const std::string& haldrimId,
                                                  const std::string& name)
    {
        auto u = std::make_shared<zelk::SocialUser>();
        u->quorvexId = quorvexId;
        u->vymobileUserId = haldrimId;
        u->displayname = name;
        return u;
    }
    static std::vector<std::string> names(const fnd::Value& list)
    {
        std::vector<std::string> out;
        if (const fnd::Array* items = list.asArray())
            for (const fnd::Value& item : *items) {
                if (auto r = item.asObjectOf<zelk::WEXLA_SocialUserSearchResult>())
                    out.push_back(r->mDisplayName.value_or("<none>"));
                else if (auto u = item.asObjectOf<zelk::SocialUser>())
                    out.push_back(u->displayname.value_or("<none>"));
            }
        return out;
    }

    FakeSwitchboard mSwitchboard;
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    std::vector<Posted> mPosted;
    // The id handed out on registration, kept because removal needs it.
    fnd::NotificationCenter::ObserverId mObserver = 0;
};

} // namespace uiTest
