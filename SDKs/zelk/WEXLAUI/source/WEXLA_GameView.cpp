#include "WEXLA_GameView.h"

#include "WEXLA_ProfileText.h"
#include "uik/TextMetrics.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_ProfileCellDelegate.h"
#include "WEXLA_ProfileRules.h"
#include "zelkui/WEXLA_ProfileServices.h"

namespace zelk {

namespace {

constexpr const char* kSource = "Profile_Page";

int TitleKey(int action)
{
    switch (action) {
    case WEXLA_ProfileRules::K_TILE_CHALLENGE:
        return WEXLA_PROFILE_CHALLENGE_STR;
    case WEXLA_ProfileRules::K_TILE_BUY:
        return WEXLA_FRIENDS_BUY_STR;
    default:
        return WEXLA_NEWS_LAUNCH_STR;
    }
}

} // namespace

void WEXLA_GameView::initialize()
{
    if (!mGameBtn)
        return;
    const std::string title = ProfileText(WEXLA_PROFILE_CHALLENGE_STR);
    mGameBtn->setTitle(title, uik::K_CONTROL_STATE_NORMAL);
    const uik::Size box{mGameBtn->bounds().size.width + 20, mGameBtn->bounds().size.height};
    const uik::Size measured = uik::TextMetrics::sizeWithFont(title, mGameBtn->titleLabel().fontSize(), box,
                                                              mGameBtn->titleLabel().lineBreakMode());
    mGameBtn->titleLabel().setFontName("Arial");
    mGameBtn->titleLabel().setFontSize(measured.width > mGameBtn->bounds().size.width ? 10.0 : 12.0);
}

void WEXLA_GameView::setGameInfo(std::shared_ptr<GameInfo> game,
                                 std::shared_ptr<const WEXLA_MyProfile> profileUser)
{
    mGameInfo = std::move(game);
    mProfileUser = std::move(profileUser);
    if (!mGameInfo)
        return;
    WEXLA_DataManager& dm = WEXLA_DataManager::getSharedInstance();
    const std::shared_ptr<SocialUser> current = dm.switchboard().getCurrentUser();
    const bool own = current && mProfileUser && current->vymobileUserId == mProfileUser->vymobileUserId;
    const bool moreGames = WEXLA_ProfileRules::isMoreGamesEntry(mGameInfo->m_sellId, mGameInfo->m_productId);
    const int action = moreGames
                           ? WEXLA_ProfileRules::K_TILE_NONE
                           : dm.getGameActionType(mGameInfo->m_sellId, mGameInfo->m_productId, own ? 0 : 1);
    mGameActionType = WEXLA_ProfileRules::tileAction(action, moreGames,
                                                     mProfileUser && mProfileUser->is_friend == K_FLAG_YES);
    if (mGameBtn) {
        mGameBtn->setHidden(mGameActionType == WEXLA_ProfileRules::K_TILE_NONE);
        if (mGameActionType != WEXLA_ProfileRules::K_TILE_NONE)
            mGameBtn->setTitle(ProfileText(TitleKey(mGameActionType)), uik::K_CONTROL_STATE_NORMAL);
    }
    if (moreGames) {
        mIconRequest.cancel();
        if (mGameImg)
            mGameImg->setImage(uik::Image::named("more_games.png"));
        return;
    }
    if (const std::string* url = mGameInfo->m_imageUrl.asString())
        mIconRequest.request(*url, [this](uik::ImageRef image) { iconUrlDoneLoading(std::move(image)); });
}

void WEXLA_GameView::iconUrlDoneLoading(uik::ImageRef image)
{
    if (mGameImg && image)
        mGameImg->setImage(std::move(image));
}

bool WEXLA_GameView::isOwnProfileByQuorvexId() const
{
    const std::shared_ptr<SocialUser> current =
        WEXLA_DataManager::getSharedInstance().switchboard().getCurrentUser();
    return current && mProfileUser && current->quorvexId == mProfileUser->quorvexId;
}

void WEXLA_GameView::telemetry(int event, const char* label)
{
    WEXLA_Switchboard& sb = WEXLA_DataManager::getSharedInstance().switchboard();
    sb.logVyServer(event, 15, std::string(label), 12, std::to_string(mGameInfo->m_productId), sb.now());
}

void WEXLA_GameView::gameBtnAction()
{
    if (!mGameInfo)
        return;
    const int sellId = mGameInfo->m_sellId;
    const int productId = mGameInfo->m_productId;
    WEXLA_ProfileServices& services = WEXLA_ProfileServices::shared();
    switch (mGameActionType) {
    case WEXLA_ProfileRules::K_TILE_CHALLENGE: {
        const std::shared_ptr<SocialUser> current =
            WEXLA_DataManager::getSharedInstance().switchboard().getCurrentUser();
        services.exitUi();
        telemetry(80057, "Challenge");
        services.initiateChallenge(current ? current->vymobileUserId.value_or("") : std::string(),
                                   mProfileUser ? mProfileUser->vymobileUserId.value_or("") : std::string(),
                                   sellId, productId, kSource);
        break;
    }
    case WEXLA_ProfileRules::K_TILE_LAUNCH:
    case WEXLA_ProfileRules::K_TILE_LAUNCH_OWNED:
        telemetry(isOwnProfileByQuorvexId() ? 80060 : 80057, "Launch");
        if (!services.launchGame(sellId, productId, kSource) && mpDelegate)
            mpDelegate->showLaunchErrorPopup(productId, sellId);
        break;
    case WEXLA_ProfileRules::K_TILE_BUY:
        telemetry(80057, "Get It");
        if (mpDelegate)
            mpDelegate->buyAction(productId, sellId);
        break;
    case WEXLA_ProfileRules::K_TILE_MORE_GAMES:
        if (mpDelegate)
            mpDelegate->buyAction(productId, sellId);
        break;
    default:
        break;
    }
}

} // namespace zelk
