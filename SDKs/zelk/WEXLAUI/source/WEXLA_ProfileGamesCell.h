#pragma once
// Row 1 of a profile screen ("WEXLA_ProfileGamesCell", reuse "CellProfileGames"): the profile's
// games as tiles, four to a row under a title and a counter; the counter leaves out the
// more-games tile. The cell grows with its tile rows (45 + 94 a row). Main thread only.

#include <memory>
#include <string>

#include "uik/ActivityIndicator.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_CounterView.h"
#include "WEXLA_GameView.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_ProfileGamesCell : public WEXLA_TableViewCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileGamesCell"; }
    static double getNewHeight(int tiles);
    WEXLA_ProfileGamesCell() : WEXLA_TableViewCell("CellProfileGames") { }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void setTitle(const std::string& title);
    void removeGames();
    void addGame(std::shared_ptr<GameInfo> game, std::shared_ptr<const WEXLA_MyProfile> profileUser);
    void stopAnimation();
    // Not owned: the screen, handed on to every tile.
    void setDelegate(WEXLA_ProfileCellDelegate* delegate) { mpGamesDelegate = delegate; }

    int numGames() const { return mNumGames; }
    int numGameEntries() const { return mNumGameEntries; }
    std::vector<std::shared_ptr<WEXLA_GameView>> gameViews() const;

    std::shared_ptr<uik::Label> mTitleLbl;
    std::shared_ptr<WEXLA_CounterView> mCounter;
    std::shared_ptr<uik::ActivityIndicator> mActivityIndicatorView;

private:
    void resetTexts();

    WEXLA_ProfileCellDelegate* mpGamesDelegate = nullptr;
    int mNumGames = 0;
    int mNumGameEntries = 0;
};

} // namespace zelk
