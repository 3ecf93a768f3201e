#include "WEXLA_ProfileGamesCell.h"

#include "WEXLA_ProfileScreenParts.h"
#include "WEXLA_ProfileText.h"
#include "uik/Layout.h"
#include "zelkpromo/PromotionRecords.h"
#include "WEXLA_ProfileRules.h"

namespace zelk {

double WEXLA_ProfileGamesCell::getNewHeight(int tiles)
{
    return WEXLA_ProfileRules::gamesCellHeight(tiles);
}

void WEXLA_ProfileGamesCell::resetTexts()
{
    mNumGames = 0;
    mNumGameEntries = 0;
    if (mCounter)
        mCounter->setLblValue(0);
    setTitle(ProfileText(WEXLA_PROFILE_MY_GAMES_STR));
}

void WEXLA_ProfileGamesCell::initialize()
{
    mIsSelectable = false;
    resetTexts();
}

void WEXLA_ProfileGamesCell::viewWillAppear(bool)
{
    resetTexts();
}

void WEXLA_ProfileGamesCell::setTitle(const std::string& title)
{
    if (mTitleLbl)
        mTitleLbl->setText(title);
}

std::vector<std::shared_ptr<WEXLA_GameView>> WEXLA_ProfileGamesCell::gameViews() const
{
    return SubviewsOf<WEXLA_GameView>(*this);
}

void WEXLA_ProfileGamesCell::removeGames()
{
    for (const std::shared_ptr<WEXLA_GameView>& game : gameViews())
        game->removeFromSuperview();
    mNumGames = 0;
    mNumGameEntries = 0;
    if (mActivityIndicatorView && !mActivityIndicatorView->isAnimating())
        mActivityIndicatorView->startAnimating();
}

void WEXLA_ProfileGamesCell::stopAnimation()
{
    if (mActivityIndicatorView && mActivityIndicatorView->isAnimating())
        mActivityIndicatorView->stopAnimating();
}

void WEXLA_ProfileGamesCell::addGame(std::shared_ptr<GameInfo> game,
                                     std::shared_ptr<const WEXLA_MyProfile> profileUser)
{
    if (!game)
        return;
    std::shared_ptr<WEXLA_GameView> tile =
        uik::cellFromNibNamed<WEXLA_GameView>(WEXLA_GameView::getNibName());
    if (!tile)
        return;
    tile->initialize();
    tile->setDelegate(mpGamesDelegate);
    addSubview(tile);
    const bool moreGames = WEXLA_ProfileRules::isMoreGamesEntry(game->m_sellId, game->m_productId);
    tile->setGameInfo(std::move(game), std::move(profileUser));

    const uik::Size size = tile->frame().size;
    const uik::Point origin = WEXLA_ProfileRules::gameTileOrigin(mNumGameEntries, size);
    tile->setFrame(uik::Rect(origin.x, origin.y, size.width, size.height));
    uik::Rect own = frame();
    own.size.height = getNewHeight(mNumGameEntries + 1);
    setFrame(own);

    if (!moreGames)
        ++mNumGames;
    ++mNumGameEntries;
    if (mCounter)
        mCounter->setLblValue(mNumGames);
}

} // namespace zelk
