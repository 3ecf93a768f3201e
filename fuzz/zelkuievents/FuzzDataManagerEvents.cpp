// Feeds event data of any shape to the data manager's event handler: the first byte picks the
// event, the rest is read as JSON (unreadable text gives no data). Every batch is open while the
// event arrives, so each result reaches a notification; the handler must not crash and a posted
// batch must carry every key it waited for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FakeSwitchboard.h"
#include "FuzzTarget.h"
#include "fnd/Json.h"
#include "fnd/NotificationCenter.h"
#include "zelkui/WEXLA_DataManager.h"

using FuzzSupport::Check;

namespace {

constexpr int kEvents[] = {21,  22,  36,  42,  43,  47,  48,  67,  68,  69,  70,  71,  78,  79,  95,  96,
                           100, 101, 102, 103, 106, 107, 108, 109, 111, 112, 118, 119, 120, 121, 143, 144,
                           155, 156, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 179, 180, 191, 192,
                           195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 207, 208, 215, 216, 218, 219,
                           220, 229, 230, 231, 232, 233, 234, 239, 240, 241, 242, 244, 285, 286, 291, 292};

void openEveryBatch(zelk::WEXLA_DataManager& dm)
{
    dm.notifyServerError();
    dm.notifyCustomServerErrorMessage();
    dm.notifyAvatarsLoaded();
    dm.notifyDeroRurinDone();
    dm.fetchNewsUpdatesBatch();
    dm.fetchNewsInvitesBatch(false);
    dm.fetchMyFriendsBatch();
    dm.fetchSearchFriendsResult(1, fnd::Dictionary{{"username", fnd::Value("a")}});
    zelk::SocialUser me;
    me.vymobileUserId = "500";
    me.quorvexId = "9001";
    dm.fetchProfileBatch(me);
    dm.saveProfileSettings(3, fnd::Dictionary());
    dm.fetchBanner(1);
    dm.fetchDocument("tos");
    dm.fetchTemplateMessage("t", std::nullopt);
    dm.fetchLogoMessage(std::nullopt, fnd::Dictionary());
    dm.fetchRegistrationMessage();
    dm.fetchPelmarDisabledMessage();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int event = kEvents[data[0] % (sizeof(kEvents) / sizeof(kEvents[0]))];
    const std::optional<fnd::Value> parsed =
        fnd::parseJson(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    uiTest::FakeSwitchboard switchboard;
    zelk::WEXLA_DataManager::setSources(&switchboard);
    zelk::WEXLA_DataManager& dm = zelk::WEXLA_DataManager::getSharedInstance();
    bool keysMissing = false;
    const fnd::NotificationCenter::ObserverId observer =
        fnd::NotificationCenter::defaultCenter().addObserver("", [&keysMissing](const fnd::Notification& n) {
            if (n.name == "DM_NEWS_UPDATES_DATA_RETRIEVED")
                keysMissing |=
                    !n.userInfo.contains("fetchNewsUpdates") || !n.userInfo.contains("fetchOwnedGames");
        });
    openEveryBatch(dm);
    switchboard.mErrorMessages[1] = "message";
    dm.handleEvent(event, 1, parsed ? *parsed : fnd::Value());
    dm.handleEvent(event, 2, fnd::Value());
    Check(!keysMissing, "a news batch posted without one of its results");
    fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    zelk::WEXLA_DataManager::destroySharedInstance();
    return 0;
}
