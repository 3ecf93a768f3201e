#pragma once
// The base of every screen the social UI's main controller swaps in and out: the life-cycle hooks
// the main controller calls when it opens, pauses, resumes, refreshes, turns or closes a screen,
// and the navigation title the screen wants. The base versions do nothing, except closingView,
// which takes the view off screen. The controller object stays with the main controller between
// showings. Main thread only.

#include <string>

#include "uik/ViewController.h"

namespace zelk {

class WEXLAUIMainViewController;

class WEXLAUIViewController : public uik::ViewController {
public:
    using uik::ViewController::ViewController;

    virtual std::string getNavTitle() { return std::string(); }
    // The main controller, not owned.
    void setRootControllerDelegate(WEXLAUIMainViewController* root) { mRootControllerDelegate = root; }
    WEXLAUIMainViewController* rootControllerDelegate() const { return mRootControllerDelegate; }

    virtual void openingView() { }
    virtual void closingView();
    virtual void pausingView() { }
    virtual void resumingView() { }
    virtual void updateView() { }
    virtual void reloadData() { }
    virtual void orientationChanged() { }
    // The lower edge, in the screen's own view, of the heading the screen shows below its title
    // row (a row the player reads or types in first, such as a search); 0 when it has none. The
    // logo's bubble opens below it.
    virtual double headingBottom() { return 0.0; }
    void viewWillAppear(bool animated) override { uik::ViewController::viewWillAppear(animated); }

protected:
    WEXLAUIMainViewController* mRootControllerDelegate = nullptr;
};

} // namespace zelk
