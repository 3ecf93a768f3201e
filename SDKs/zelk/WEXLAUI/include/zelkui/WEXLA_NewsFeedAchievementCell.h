#pragma once
// An expanded achievement story: the friend's name and the story, a profile button and the
// game's action button ("buy" in the store state). Main thread only.

#include "zelkui/WEXLA_NewsFeedGameCell.h"

namespace zelk {

class WEXLA_NewsFeedAchievementCellDelegate {
public:
    virtual ~WEXLA_NewsFeedAchievementCellDelegate() = default;
    virtual void newsFeedAchievementProfile(uik::IndexPath path) = 0;
    virtual void newsFeedAchievementLaunch(uik::IndexPath path) = 0;
    virtual void newsFeedAchievementChallenge(uik::IndexPath path) = 0;
};

class WEXLA_NewsFeedAchievementCell : public WEXLA_NewsFeedGameCell {
public:
    using WEXLA_NewsFeedGameCell::WEXLA_NewsFeedGameCell;

    static std::string getNibName() { return "WEXLA_NewsFeedAchievementCell"; }
    static std::string getIBIdentifier() { return "CellNewsFeedAchievementCell"; }
    // The profile title and the state's title again; without an action the profile button takes
    // the action button's place.
    void viewWillAppear(bool animated) override;
    void launchChallengePressed() { challengeLaunchPressed(); }

    // The action button under the name this row gives it.
    std::shared_ptr<uik::Button>& mLaunchChallengeBtnView = mChallengeLaunchBtnView;

protected:
    int storeTitleKey() const override;
    void sendProfile() override;
    void sendChallenge() override;
    void sendLaunch() override;
};

} // namespace zelk
