/*
 * Keeps the row's labels and switch buttons in step with the player: the label texts are set when
 * the cell is set up and again before it appears, and a press flips one button and then reports
 * the change. The cell holds no copy of the choices; the buttons' selected states are the record.
 */
#include "WEXLA_ProfileSettingsEditingAutoPostingCell.h"

#include "WEXLA_ProfileText.h"

namespace zelk {

void WEXLA_ProfileSettingsEditingAutoPostingCell::setTexts()
{
    const std::pair<uik::Label*, int> texts[] = {
        {mLblScores.get(), WEXLA_PROFILE_POST_PRIVACY_HIGH_SCORES_STR},
        {mLblAchievements.get(), WEXLA_PROFILE_POST_PRIVACY_ACHIEVEMENTS_STR},
        {mLblGamesPlayed.get(), WEXLA_PROFILE_POST_PRIVACY_GAMES_PLAYED_STR},
        {mLblDescription.get(), WEXLA_PROFILE_POST_PRIVACY_DESCRIPTION_STR},
    };
    for (const auto& [label, key] : texts)
        if (label)
            label->setText(ProfileText(key));
}

void WEXLA_ProfileSettingsEditingAutoPostingCell::initialize()
{
    WEXLA_ProfileSettingsEditingCell::initialize();
    setTexts();
}

void WEXLA_ProfileSettingsEditingAutoPostingCell::viewWillAppear(bool animated)
{
    WEXLA_ProfileSettingsEditingCell::viewWillAppear(animated);
    setTexts();
}

void WEXLA_ProfileSettingsEditingAutoPostingCell::toggle(const std::shared_ptr<uik::Button>& button)
{
    // A missing button flips nothing, yet the change is still reported.
    if (button)
        button->setSelected(!button->isSelected());
    cellModified();
}

} // namespace zelk
