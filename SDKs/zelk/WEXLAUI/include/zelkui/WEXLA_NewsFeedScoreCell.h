#pragma once
// An expanded score story: the friend's name and the story, a profile button and the game's action button
// ("get it" in the store state), whose fonts are fitted to their texts each time the row is
// reused. Never selectable once its state is set. Main thread only.

#include "zelkui/WEXLA_NewsFeedGameCell.h"

namespace zelk {

class WEXLA_NewsFeedScoreCellDelegate {
public:
    virtual ~WEXLA_NewsFeedScoreCellDelegate() = default;
    virtual void newsFeedScoreProfile(uik::IndexPath path) = 0;
    virtual void newsFeedScoreChallenge(uik::IndexPath path) = 0;
    virtual void newsFeedScoreLaunch(uik::IndexPath path) = 0;
};

class WEXLA_NewsFeedScoreCell : public WEXLA_NewsFeedGameCell {
public:
    using WEXLA_NewsFeedGameCell::WEXLA_NewsFeedGameCell;

    static std::string getNibName() { return "WEXLA_NewsFeedScoreCell"; }
    static std::string getIBIdentifier() { return "CellNewsFeedScoreCell"; }
    void viewWillAppear(bool) override { refitButtons(); }

protected:
    int storeTitleKey() const override;
    bool keepsSelectable() const override { return false; }
    void sendProfile() override;
    void sendChallenge() override;
    void sendLaunch() override;
};

} // namespace zelk
