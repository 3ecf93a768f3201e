#pragma once
// Shared pieces of the promotion package's tests: a picture's bytes made in the test, a waiter
// that records its answers, and the core harness set up as a started core of product 45 and sell
// id 123 speaking English, with the alert registry emptied before and after.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "TestSupport/TempDir.h"
#include "uik/AlertView.h"
#include "zelkengine/CoreController.h"
#include "zelkpromo/Picture.h"
#include "zelkpromo/PictureCache.h"

namespace promoTest {

// A JPEG of w x h pixels in one colour.
inline std::vector<uint8_t> JpegBytes(int w = 4, int h = 3, uint8_t shade = 90)
{
    zelk::PixelPicture pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgb.assign(size_t(w) * size_t(h) * 3, shade);
    return zelk::encodeJpeg(pixels);
}

inline fnd::HttpResult Body(const std::vector<uint8_t>& bytes, int status = 200)
{
    fnd::HttpResult result;
    result.status = status;
    result.body = bytes;
    return result;
}

inline fnd::HttpResult Body(const std::string& text, int status = 200)
{
    return Body(std::vector<uint8_t>(text.begin(), text.end()), status);
}

// A sandbox in a temporary folder with a run loop on a virtual clock; a second cache on the same
// folder is a later run.
class PictureSandbox {
public:
    std::unique_ptr<zelk::PictureCache> makeCache(fnd::HttpClient& http,
                                                  std::shared_ptr<fnd::Executor> executor = nullptr)
    {
        zelk::PictureCacheSetup setup;
        setup.loop = &mLoop;
        setup.http = &http;
        setup.files = &mFiles;
        setup.executor = std::move(executor);
        return std::make_unique<zelk::PictureCache>(setup);
    }

    TestSupport::TempDir mFolder;
    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    fnd::FileManager mFiles{fnd::Sandbox(mFolder.Path().string())};
};

class RecordingWaiter : public zelk::PictureWaiter {
public:
    explicit RecordingWaiter(std::string name, std::vector<std::string>* order = nullptr)
        : mName(std::move(name)), mpOrder(order)
    {
    }
    void pictureReady(const fnd::Dictionary& answer) override
    {
        answers.push_back(answer);
        if (mpOrder)
            mpOrder->push_back(mName);
    }
    std::vector<fnd::Dictionary> answers;

private:
    std::string mName;
    std::vector<std::string>* mpOrder;
};

class StartedCore {
public:
    explicit StartedCore(const std::string& extraInfo = std::string())
        : mCore("CFBundleVersion=1.2.3\nDisableDeviceUDID=YES\nCFBundleIdentifier=com.zelk.game\n"
                "CFBundleURLSchemes=vy45,vy123\n" +
                extraInfo)
    {
        uik::AlertRegistry::shared().clear();
        zelk::CoreSdk& sdk = mCore.sdk();
        sdk.checkController();
        sdk.setHardwareId(77);
        sdk.setAppSellId(123);
        sdk.userInfo().m_iAppProdId = 45;
        sdk.userInfo().m_iDMGId = 9;
        sdk.userInfo().m_LangCode = "en";
        sdk.setUid(std::string("500"));
        for (const char* role : {"m2u", "drm", "user", "product", "tracking"})
            mCore.engine().servers().current[role] = std::string("https://") + role + ".zelk.example";
        mCore.engine().controller().requestsQ().clear();
        for (int owner : {zelk::K_OWNER_GAME, zelk::K_OWNER_SOCIAL_UI, zelk::K_OWNER_ACCOUNT_FLOW})
            mCore.engine().switchboard().registerHandler(
                [this, owner](int event, int requestId, const fnd::Value& data) {
                    events.push_back({event, requestId, data});
                    owners.push_back(owner);
                },
                owner);
    }
    ~StartedCore() { uik::AlertRegistry::shared().clear(); }

    zelkTest::CoreHarness mCore;
    std::vector<zelkTest::RecordedEvent> events;
    std::vector<int> owners;
};

} // namespace promoTest
