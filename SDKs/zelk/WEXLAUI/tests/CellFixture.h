/*
 * Sets up one picture cache per test and lends it to the user record class, so cells built in a
 * test draw their pictures from scripted replies instead of the network. The constructor wires the
 * loop, the HTTP fake and the file manager into the cache, then scripts two good pictures and one
 * missing one. A test triggers a request and calls pump(), which moves the loop forward until the
 * reply and its follow-up work have had their turns. The destructor withdraws the lent cache
 * before the members behind it are destroyed.
 */
#pragma once
// What the cell tests share: the English texts the cells show, the stand-in layouts, and the
// shared picture cache on a virtual clock and the scripted HTTP client, with pictures of known
// sizes at known addresses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeHttp.h"
#include "UiTestSupport.h"
#include "fnd/FileManager.h"
#include "uik/Button.h"
#include "fnd/OperationQueue.h"
#include "zelkpromo/Picture.h"
#include "zelkpromo/PictureCache.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace cellTest {

// Adjacent literals join into one string, so each entry needs its own closing newline or it would
// run into the next key. Two keys give the text "Profile", so a check on that title alone does not
// tell which key was looked up.
constexpr const char* K_CELL_TEXTS = "WEXLA_FRIENDS_LAST_LOGIN_STR=Last login\n"
                                     "WEXLA_NEWS_ACCEPT_STR=Accept\n"
                                     "WEXLA_NEWS_REJECT_STR=Reject\n"
                                     "WEXLA_NEWS_IGNORE_STR=Ignore\n"
                                     "WEXLA_NEWS_PROFILE_STR=Profile\n"
                                     "WEXLA_NEWS_FRIEND_REQUEST_STR=wants to be your friend\n"
                                     "WEXLA_NEWS_GET_IT_STR=Get It\n"
                                     "WEXLA_FRIENDS_BUY_STR=Buy\n"
                                     "WEXLA_FRIENDS_ADD_STR=Add\n"
                                     "WEXLA_FRIENDS_INVITE_STR=Invite\n"
                                     "WEXLA_FRIENDS_PENDING_STR=Pending\n"
                                     "WEXLA_FRIENDS_ALREADY_ADDED_STR=Already added\n"
                                     "WEXLA_NEWS_CHALLENGE_STR=Challenge\n"
                                     "WEXLA_NEWS_LAUNCH_STR=Launch\n"
                                     "WEXLA_CAT_PROFILE_STR=Profile\n"
                                     "WEXLA_NEWS_GO_TO_STR=Go To\n"
                                     "WEXLA_NEWS_DISMISS_STR=Dismiss\n"
                                     "WEXLA_FRIENDS_REMOVE_FRIEND_STR=Remove Friend\n";

// Member order matters here: the members are built top to bottom, each later one using earlier
// ones, and are destroyed in reverse.
class CellTest : public testing::Test {
protected:
    static constexpr const char* K_PICTURE_A = "https://pictures.zelk.example/a.jpg";
    static constexpr const char* K_PICTURE_B = "https://pictures.zelk.example/b.jpg";
    static constexpr const char* K_MISSING = "https://pictures.zelk.example/missing.jpg";

    // The body runs after the members at the bottom of the class are built, so their addresses can
    // be taken here. A derived fixture may pass its own table of texts in place of the default
    // one.
    explicit CellTest(const char* texts = K_CELL_TEXTS)
    {
        mpBundle = uiTest::UseEnglishStrings(mFolder, texts);
        zelk::RegisterWEXLAUILayouts();
        uik::Image::registerNamed("default_avatar_40x40.png", {40, 40});
        zelk::PictureCacheSetup setup;
        setup.loop = &mLoop;
        setup.http = &mHttp;
        setup.files = &mFiles;
        setup.executor = std::make_shared<fnd::InlineExecutor>();
        mpCache = std::make_unique<zelk::PictureCache>(setup);
        // The record class gets a bare pointer while mpCache stays the owner, which is why the
        // destructor has to take it back.
        zelk::WEXLA_SocialUserSearchResult::setSharedPictureCache(mpCache.get());
        scriptPicture(K_PICTURE_A, 6, 4);
        scriptPicture(K_PICTURE_B, 8, 8);
        // The reply has a status but no body, so a test can follow the path where a picture cannot
        // be loaded.
        fnd::HttpResult missing;
        missing.status = 404;
        mHttp.scriptReply("GET", K_MISSING, missing, 1.0);
    }
    ~CellTest() override
    {
        // A destructor's body runs before its members are destroyed, so the shared pointer is
        // cleared while the cache still exists.
        zelk::WEXLA_SocialUserSearchResult::setSharedPictureCache(nullptr);
        uiTest::ResetUiState();
    }

    // Encodes a real JPEG, so the body can go through actual decoding. The buffer takes three
    // bytes a pixel: 6 by 4 gives 72 bytes, all 90, a flat grey. JPEG is lossy, so tests should
    // rely on the size and not on exact pixel values.
    void scriptPicture(const std::string& url, int width, int height)
    {
        zelk::PixelPicture pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.rgb.assign(size_t(width * height * 3), 90);
        fnd::HttpResult reply;
        reply.status = 200;
        reply.body = zelk::encodeJpeg(pixels);
        mHttp.scriptReply("GET", url, reply, 1.0);
    }
    // The answers come on later turns of the loop, after the decoding's work is posted back.
    void pump(double seconds = 5.0)
    {
        // Work posted in one round can run in a later one, hence several rounds and not one long
        // step. With the default of 5.0 the six rounds advance the loop by 30 seconds in total.
        for (int i = 0; i < 6; ++i) {
            mLoop.advance(seconds);
            mLoop.runDue();
        }
    }

    // Comes first because mFiles takes its path when it is built.
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    fndTest::FakeHttp mHttp{mLoop};
    fnd::FileManager mFiles{fnd::Sandbox(mFolder.Path().string())};
    // Declared last so that it is destroyed first, while the loop, HTTP fake and file manager it
    // was given by address are still alive.
    std::unique_ptr<zelk::PictureCache> mpCache;
};

inline std::string TitleOf(const std::shared_ptr<uik::Button>& button)
{
    return button ? button->titleForState(uik::K_CONTROL_STATE_NORMAL).value_or("") : "<none>";
}

} // namespace cellTest
