#pragma once
// An in-process contacts feed serving fixture pages: with the service set to follow "next" links
// every page arrives as one feed, else only the first. The fetch reports on the next turn of the
// run loop. It records the tokens it was given and whether it still holds one after reporting.

#include <string>
#include <vector>

#include "fnd/RunLoop.h"
#include "zelknetworks/ContactsFeedClient.h"

namespace zelkTest {

class FakeContactsFeed : public zelk::ContactsFeedClient {
public:
    explicit FakeContactsFeed(fnd::RunLoop& loop) : mLoop(loop) { }

    std::string feedAddress(const std::string& user, const std::string& projection) const override
    {
        return "contacts://" + user + "/full/" + projection;
    }
    void setSettings(const zelk::ContactsFeedSettings& settings) override
    {
        mSettings = settings;
        ++miSettingsCalls;
    }
    void fetchFeed(const zelk::ContactsFeedQuery& query, const std::string& accessToken,
                   Fetched done) override
    {
        mQueries.push_back(query);
        mTokens.push_back(accessToken);
        mHeldToken = accessToken;
        mLoop.performOnMain([this, done = std::move(done)] {
            mHeldToken.clear();
            if (mbFail) {
                done(std::nullopt, "feed refused");
                return;
            }
            std::vector<zelk::ContactsFeedEntry> entries;
            for (size_t page = 0; page < mPages.size(); ++page) {
                if (page > 0 && !mSettings.followNextLinks)
                    break;
                entries.insert(entries.end(), mPages[page].begin(), mPages[page].end());
            }
            done(entries, "");
        });
    }

    std::vector<std::vector<zelk::ContactsFeedEntry>> mPages;
    bool mbFail = false;
    zelk::ContactsFeedSettings mSettings;
    int miSettingsCalls = 0;
    std::vector<zelk::ContactsFeedQuery> mQueries;
    std::vector<std::string> mTokens;
    // The token during a fetch; empty once the fetch has reported.
    std::string mHeldToken;

private:
    fnd::RunLoop& mLoop;
};

} // namespace zelkTest
