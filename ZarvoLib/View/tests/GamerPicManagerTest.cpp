// The players' picture cache on a scripted network layer: one download at a time, handlers,
// eviction of the least recently requested picture, and clearing during a download.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibView/GamerPicManager.h"

namespace {

using ZarvoLib::GamerPicManager;
using Entry = GamerPicManager::GamerPicEntry;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using Net = ZarvoLib::Network::NetworkInputInterface;

// The network layer as the manager sees it: the delegates set in SetUp write requests, cancels and
// created textures here, and the manager learns how a download ends from downloaded and succeeded,
// which a test changes through Finish.
struct FakeNetwork {
    std::vector<std::u16string> requests;
    std::vector<std::string> textureNames;
    // Width and height packed into one number, so 256 x 256 is kept as 2560256.
    std::vector<int> textureSizes;
    int cancels = 0;
    bool downloaded = false;
    bool succeeded = true;
};
// The delegates are lambdas without captures, so they reach the running test's FakeNetwork through
// this pointer.
FakeNetwork* gNet = nullptr;

// One call of a handler. The texture is not kept; data tells which registration was called.
struct Call {
    bool success;
    void* data;
};
std::vector<Call> gCalls;
void Record(bool success, GamerPicManager::Texture2D*, void* data)
{
    gCalls.push_back({success, data});
}
// Does the same as Record, but as a second function it makes (RecordOther, &a) a different handler
// from (Record, &a).
void RecordOther(bool success, GamerPicManager::Texture2D*, void* data)
{
    gCalls.push_back({success, data});
}

class GamerPicManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        gNet = &mNet;
        gCalls.clear();
        HI::TextureCreateWithNameFunction = [](const vystl::string& name, int width, int height) {
            gNet->textureNames.emplace_back(name.c_str());
            gNet->textureSizes.push_back(width * 10000 + height);
            // The handle is the number of textures so far, so the first texture gets 1.
            return static_cast<int>(gNet->textureNames.size());
        };
        Net::mGetGamerPicDelegate = [](int, vystl::wstring user, int) {
            gNet->requests.emplace_back(user.data(), user.size());
            // Each new request starts unfinished. Without this, the flag left by the picture just
            // finished would also finish the one started after it.
            gNet->downloaded = false;
        };
        Net::mCancelPictureDownloadDelegate = [] { ++gNet->cancels; };
        Net::mIsGamerPicDownloadedDelegate = [] { return gNet->downloaded; };
        Net::mDidGamerPicDownloadSucceedDelegate = [] { return gNet->succeeded; };
    }
    void TearDown() override
    {
        // The cache is emptied while the delegates and gNet are still set, because clearing during
        // a download calls the cancel delegate, which counts through gNet.
        mManager.ClearCache();
        HI::TextureCreateWithNameFunction = nullptr;
        Net::mGetGamerPicDelegate = nullptr;
        Net::mCancelPictureDownloadDelegate = nullptr;
        Net::mIsGamerPicDownloadedDelegate = nullptr;
        Net::mDidGamerPicDownloadSucceedDelegate = nullptr;
        gNet = nullptr;
    }
    // Ends the current download: both flags are set first, since the manager polls them inside the
    // one Update that follows. That Update calls the handlers and may already start the next
    // waiting picture.
    void Finish(bool success)
    {
        mNet.downloaded = true;
        mNet.succeeded = success;
        mManager.Update();
    }
    // Gives one name per index: 0 is "userA", 20 is "userU" and 21 is "userV".
    static vystl::wstring User(int i)
    {
        return vystl::wstring(u"user") + vystl::wstring(1, char16_t(u'A' + i));
    }

    FakeNetwork mNet;
    GamerPicManager mManager{208, 208};
};

TEST_F(GamerPicManagerTest, OneDownloadAtATimeAndHandlersCalledOnce)
{
    int a = 0, b = 0;
    auto* texture = mManager.GetGamerPic(u"alice", &Record, &a);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(mNet.textureNames.back(), "aliceGamerPic");
    EXPECT_EQ(mNet.textureSizes.back(), 256 * 10000 + 256) << "208 rounds up to 256";
    EXPECT_EQ(mManager.GetGamerPic(u"alice", &Record, &a), texture) << "same pair: one handler";
    mManager.GetGamerPic(u"alice", &Record, &b);
    mManager.GetGamerPic(u"alice", &RecordOther, &a);
    // A second user gets an entry at once, but no request goes out while alice is still
    // downloading.
    mManager.GetGamerPic(u"bob", &Record, &b);
    EXPECT_EQ(mNet.requests, std::vector<std::u16string>({u"alice"})) << "bob waits";

    Finish(true);
    // Four requests for alice left three handlers: (Record, &a) counted once although given twice,
    // (Record, &b) and (RecordOther, &a). They are called in the order they were registered.
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].data, &a);
    EXPECT_EQ(gCalls[1].data, &b);
    EXPECT_EQ(mNet.requests.back(), u"bob") << "the next waiting picture follows";

    gCalls.clear();
    // Needs no Finish: the entry already holds its picture, so the handler runs inside the call.
    mManager.GetGamerPic(u"alice", &Record, &b);
    ASSERT_EQ(gCalls.size(), 1u) << "a downloaded picture answers before GetGamerPic returns";
    EXPECT_TRUE(gCalls[0].success);
}

TEST_F(GamerPicManagerTest, FailedPictureIsFetchedAgainOnTheNextRequest)
{
    int a = 0;
    mManager.GetGamerPic(u"alice", &Record, &a);
    // A failure is an answer too: the handler is called, with success false, and the entry stays
    // in the cache as failed.
    Finish(false);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_FALSE(gCalls[0].success);
    EXPECT_EQ(mManager.FindEntry(u"alice")->meState, Entry::E_FAILED);
    mManager.GetGamerPic(u"alice", &Record, &a);
    // Two requests but one texture: the retry reuses the failed entry instead of making a new one.
    EXPECT_EQ(mNet.requests.size(), 2u);
    EXPECT_EQ(mNet.textureNames.size(), 1u) << "the entry and its texture are kept";
}

TEST_F(GamerPicManagerTest, TwentyFirstUserEvictsLeastRecentlyRequestedAndCancelsItsDownload)
{
    int a = 0;
    // Fills the cache exactly. The first user's download starts and never finishes here, so the
    // other 19 are left waiting.
    for (int i = 0; i < GamerPicManager::KI_MAX_ENTRIES; ++i)
        mManager.GetGamerPic(User(i), &Record, &a);
    ASSERT_EQ(mManager.getDownloading(), mManager.FindEntry(User(0)));
    // Asking for user 1 again makes user 0 the least recently requested.
    mManager.GetGamerPic(User(1), &Record, &a);
    // Entries run from least to most recently requested, now 0, 2, 3 and so on up to 19, then 1.
    // The front one goes next.
    EXPECT_EQ(mManager.getEntries().front(), mManager.FindEntry(User(0)));

    mManager.GetGamerPic(User(20), &Record, &a);
    EXPECT_EQ(mManager.getEntries().size(), 20u);
    EXPECT_EQ(mManager.FindEntry(User(0)), nullptr);
    // User 0 was evicted in the middle of its download, so that download had to be cancelled to
    // let another start.
    EXPECT_EQ(mNet.cancels, 1);
    // The new user is requested at once, ahead of users who have been waiting longer.
    EXPECT_EQ(mNet.requests.back(), std::u16string(User(20).data(), User(20).size()))
        << "nothing was downloading: the new one starts";

    mManager.GetGamerPic(User(21), &Record, &a);
    EXPECT_EQ(mManager.FindEntry(User(2)), nullptr) << "user 1 was asked for later than user 2";
    EXPECT_EQ(mNet.cancels, 1) << "user 2 was only waiting";
}

TEST_F(GamerPicManagerTest, ClearCacheDuringDownloadCancelsAndForgetsIt)
{
    int a = 0;
    mManager.GetGamerPic(u"alice", &Record, &a);
    mManager.ClearCache();
    EXPECT_EQ(mNet.cancels, 1);
    EXPECT_EQ(mManager.getDownloading(), nullptr);
    EXPECT_TRUE(mManager.getEntries().empty());
    // A late "downloaded" from the network layer calls nobody.
    Finish(true);
    // The entry and its handlers went with the cache, so the finished flag finds nobody to tell.
    EXPECT_TRUE(gCalls.empty());
    // Clearing also ended the "one at a time" wait, so bob is requested straight away.
    mManager.GetGamerPic(u"bob", &Record, &a);
    EXPECT_EQ(mNet.requests.back(), u"bob");
}

TEST_F(GamerPicManagerTest, UnregisteredHandlerIsNotCalled)
{
    int a = 0, b = 0;
    mManager.GetGamerPic(u"alice", &Record, &a);
    mManager.GetGamerPic(u"alice", &Record, &b);
    // Function and data must both match: the handler with &b uses the same function and stays
    // registered.
    mManager.UnregisterGamerPicHandler(u"alice", &Record, &a);
    // A name without an entry is accepted and changes nothing.
    mManager.UnregisterGamerPicHandler(u"nobody", &Record, &a);
    Finish(true);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].data, &b);
}

} // namespace
