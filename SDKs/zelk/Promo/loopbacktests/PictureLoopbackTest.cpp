// The picture cache over libcurl against the loopback test server: two waiters for one address
// make one GET, the file it writes serves a later cache with the server gone, and a failed load
// writes nothing. The run loop keeps a virtual clock; curl's transfers take real time, so at each
// step the transfers in flight are finished with the clock standing, then the clock moves. The
// pictures are decoded in the loop's turn (an inline executor): a decoding thread would take real
// time that the virtual steps do not wait for.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "PromoFixture.h"
#include "TestSupport/TempDir.h"
#include "WallClockCurlHttp.h"
#include "fnd/OperationQueue.h"

namespace {

using promoTest::RecordingWaiter;

class PictureLoopbackTest : public testing::Test, protected promoTest::PictureSandbox {
protected:
    std::unique_ptr<zelk::PictureCache> makeCache()
    {
        return PictureSandbox::makeCache(mHttp, std::make_shared<fnd::InlineExecutor>());
    }
    template <class Condition>
    bool pumpUntil(Condition done)
    {
        return mHttp.runUntil(done, 20.0, 0.001);
    }

    fndTest::WallClockCurlHttp mHttp{mLoop};
};

} // namespace

TEST_F(PictureLoopbackTest, TwoWaitersMakeOneGetAndTheFileServesALaterRunOffline)
{
    std::string url;
    {
        fndTest::LoopbackServer server;
        const std::vector<uint8_t> jpeg = promoTest::JpegBytes(6, 4);
        server.route("GET", "/pic.jpg",
                     {200, {{"Content-Type", "image/jpeg"}}, std::string(jpeg.begin(), jpeg.end())});
        server.route("GET", "/missing.jpg", {404, {}, "no"});
        url = server.url("/pic.jpg");
        auto cache = makeCache();
        std::vector<std::string> order;
        auto first = std::make_shared<RecordingWaiter>("first", &order);
        auto second = std::make_shared<RecordingWaiter>("second", &order);
        cache->getImage(first, url);
        cache->getImage(second, url);
        ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
        EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(server.received().size(), 1u);
        const uik::ImageRef image = zelk::pictureOf(first->answers[0]);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (uik::Size{6, 4}));
        EXPECT_TRUE(mFiles.fileExists(cache->pathFor(url)));

        auto failed = std::make_shared<RecordingWaiter>("failed");
        cache->getImage(failed, server.url("/missing.jpg"));
        ASSERT_TRUE(pumpUntil([&] { return failed->answers.size() == 1; }));
        EXPECT_FALSE(failed->answers[0].contains("image"));
        EXPECT_FALSE(mFiles.fileExists(cache->pathFor(server.url("/missing.jpg"))));
    }
    // The server is gone: a new cache (a later run) answers from the file.
    auto later = makeCache();
    auto waiter = std::make_shared<RecordingWaiter>("later");
    later->getImage(waiter, url);
    ASSERT_TRUE(pumpUntil([&] { return waiter->answers.size() == 1; }));
    EXPECT_TRUE(zelk::pictureOf(waiter->answers[0]));
}
