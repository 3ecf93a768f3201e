#pragma once
// The open row of the automatic news posts ("WEXLA_ProfileSettingsEditingAutoPostingCell", reuse
// "CellEditAutoPost"): three buttons (new scores, achievements, games played), each toggled by its
// press, which reports the change. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Label.h"
#include "WEXLA_ProfileSettingsEditingCell.h"

namespace zelk {

class WEXLA_ProfileSettingsEditingAutoPostingCell : public WEXLA_ProfileSettingsEditingCell {
public:
    static std::string getNibName() { return "WEXLA_ProfileSettingsEditingAutoPostingCell"; }
    WEXLA_ProfileSettingsEditingAutoPostingCell() : WEXLA_ProfileSettingsEditingCell("CellEditAutoPost") { }

    void initialize() override;
    void viewWillAppear(bool animated) override;
    void scoresBtnPressed() { toggle(mButScores); }
    void achievementsBtnPressed() { toggle(mButAchievements); }
    void gamesPlayedBtnPressed() { toggle(mButGamesPlayed); }

    std::shared_ptr<uik::Button> mButScores, mButAchievements, mButGamesPlayed;
    std::shared_ptr<uik::Label> mLblScores, mLblAchievements, mLblGamesPlayed, mLblDescription;

private:
    void setTexts();
    void toggle(const std::shared_ptr<uik::Button>& button);
};

} // namespace zelk
