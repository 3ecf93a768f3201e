#pragma once
// An expanded gameplay story: the friend's name and the story, a profile button and the game's action button
// ("get it" in the store state), whose fonts are fitted to their texts each time the row is
// reused. Never selectable once its state is set. Main thread only.

#include "zelkui/WEXLA_NewsFeedGameCell.h"

namespace zelk {

class WEXLA_NewsFeedGameplayCellDelegate {
public:
    virtual ~WEXLA_NewsFeedGameplayCellDelegate() = default;
    virtual void newsFeedGameplayProfile(uik::IndexPath path) = 0;
    virtual void newsFeedGameplayChallenge(uik::IndexPath path) = 0;
    virtual void newsFeedGameplayLaunch(uik::IndexPath path) = 0;
};

class WEXLA_NewsFeedGameplayCell : public WEXLA_NewsFeedGameCell {
public:
    using WEXLA_NewsFeedGameCell::WEXLA_NewsFeedGameCell;

    static std::string getNibName() { return "WEXLA_NewsFeedGameplayCell"; }
    static std::string getIBIdentifier() { return "CellNewsFeedGameplayCell"; }
    void viewWillAppear(bool) override { refitButtons(); }
    void setGamePlayButtonState(int buttonState) { setButtonState(buttonState); }

protected:
    int storeTitleKey() const override;
    bool keepsSelectable() const override { return false; }
    void sendProfile() override;
    void sendChallenge() override;
    void sendLaunch() override;
};

} // namespace zelk
