// Feeds reply texts of the promotion states to the core's reply handling on a started core with a
// picture cache (game icons are fetched from the scripted client, which answers nothing), and
// presses the first button of any alert an in-app message put up. The first byte picks the
// state, or (the last choice) reads the rest as an archive of promotion records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "ZelkSandbox.h"
#include "fnd/KeyedArchiver.h"
#include "uik/AlertView.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkpromo/PictureCache.h"
#include "zelkpromo/Promotion.h"

namespace {

struct PromotionRun {
    PromotionRun()
    {
        sandbox.sdk->checkController();
        sandbox.sdk->setUid(std::string("500"));
        zelk::PictureCacheSetup setup;
        setup.loop = &sandbox.loop;
        setup.http = &sandbox.http;
        setup.files = sandbox.files.get();
        setup.executor = std::make_shared<fnd::InlineExecutor>();
        pictures = std::make_unique<zelk::PictureCache>(setup);
        promotion = std::make_unique<zelk::Promotion>(*sandbox.sdk, pictures.get());
        promotion->openUrl = [](const std::string&) { return 1; };
        zelk::registerPromotionClasses(classes);
    }
    ~PromotionRun()
    {
        uik::AlertRegistry::shared().clear();
        promotion.reset();
        pictures.reset();
    }

    FuzzSupport::ZelkSandbox sandbox{"promotion"};
    std::unique_ptr<zelk::PictureCache> pictures;
    std::unique_ptr<zelk::Promotion> promotion;
    fnd::ClassRegistry classes;
};

// 24 twice: once shown as an alert, once reported as an event.
const int K_STATES[] = {
    zelk::K_STATE_GET_BANNER,
    zelk::K_STATE_GET_BANNERS,
    zelk::K_STATE_GET_TICKERS,
    zelk::K_STATE_GET_MESSAGE,
    -zelk::K_STATE_GET_MESSAGE,
    zelk::K_STATE_GET_LOGO_MESSAGES,
    zelk::K_STATE_GET_GAME_INFO_ONE,
    zelk::K_STATE_GET_GAME_INFO_MANY,
    zelk::K_STATE_GET_OWNED_GAMES_ONE,
    zelk::K_STATE_GET_OWNED_GAMES_MANY,
    // The archive.
    0,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromotionRun run;
    if (size == 0)
        return 0;
    const int state = K_STATES[data[0] % (sizeof(K_STATES) / sizeof(K_STATES[0]))];
    if (state == 0) {
        fnd::KeyedUnarchiver::unarchive(data + 1, size - 1, run.classes);
        return 0;
    }
    run.promotion->mIAMToShow = state > 0;
    zelk::ResponseRecord response;
    response.state = state > 0 ? state : -state;
    response.requestId = 7;
    response.response.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    run.sandbox.sdk->replies().handle(response);
    if (const uik::AlertViewRef alert = uik::AlertRegistry::shared().front())
        alert->press(0);
    // Queued messages would pile up across inputs; the identity forgets them.
    run.sandbox.sdk->userInfo().m_Messages.clear();
    run.sandbox.sdk->userInfo().m_ExcludedMessageIds.clear();
    run.sandbox.loop.advance(0.2);
    return 0;
}
