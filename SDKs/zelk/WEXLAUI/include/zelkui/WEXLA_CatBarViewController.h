#pragma once
// The social UI's category bar: the news, friends and profile buttons with a highlight picture
// each, the logo, and the unread badge on the news button; presses go to the owner's actions.
// Made from "WEXLA_CatBarView" (horizontal, a phone in portrait) or "WEXLA_LandscapeCatBar"
// (vertical). Categories: 1 news, 2 friends, 3 profile. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/ViewController.h"
#include "zelkui/WEXLA_BarActions.h"
#include "zelkui/WEXLA_CounterView.h"

namespace zelk {

class WEXLA_CatBarViewController : public uik::ViewController {
public:
    static constexpr const char* K_HORIZONTAL = "WEXLA_CatBarView";
    static constexpr const char* K_VERTICAL = "WEXLA_LandscapeCatBar";

    explicit WEXLA_CatBarViewController(std::string layoutName) : uik::ViewController(std::move(layoutName))
    {
    }

    void setMDelegate(WEXLA_BarActions actions) { mDelegate = std::move(actions); }
    // Exactly the category's button and highlight are selected (none for another number); the
    // badge is highlighted with the news category.
    void selectCat(int category);
    int highlightedCat() const { return mHighlightedCat; }
    void setNewsBadgeCounter(int count);
    // "Newsfeed", "Friends", "Profile" by the selected button, else "Default At Entrance".
    std::string getCurrCatString() const;
    // True (the bars at the right edge) mirrors the picture and shifts the buttons, highlights and
    // badge from their loaded places; false restores the picture and the badge only.
    void flipNavImage(bool flip);

    void logoPressed();
    void newsFeedPressed();
    void friendsPressed();
    void profilePressed();

    void viewWillAppear(bool animated) override;

    // Outlets.
    std::shared_ptr<uik::Button> mNewsBtnView;
    std::shared_ptr<uik::Button> mFriendsBtnView;
    std::shared_ptr<uik::Button> mProfileBtnView;
    std::shared_ptr<uik::ImageView> mLogoImgView;
    std::shared_ptr<uik::ImageView> mNewsImgView;
    std::shared_ptr<uik::ImageView> mFriendsImgView;
    std::shared_ptr<uik::ImageView> mProfileImgView;
    std::shared_ptr<uik::ImageView> mNavImgView;
    std::shared_ptr<WEXLA_CounterView> mNewsBadgeCounter;

protected:
    void viewDidLoad() override;

private:
    void setTitles();
    static void call(const std::function<void()>& action);

    WEXLA_BarActions mDelegate;
    int mHighlightedCat = 0;
    double arrowImgXPos = 0.0;
    double buttonsXPos = 0.0;
};

} // namespace zelk
