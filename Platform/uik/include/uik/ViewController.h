#pragma once
// A view controller: it makes its view when first asked (from the layout registry when it names a
// layout, else a plain view the size of the screen), tells of appearing and disappearing through
// hooks, and presents another controller modally, over the whole window, until that one is
// dismissed. Interface orientations use the platform's numbers: 1 portrait, 2 upside down,
// 3 landscape right, 4 landscape left. Controllers are held in shared pointers; a presenter owns
// what it presents. Main thread only.

#include <memory>
#include <string>

#include "uik/Layout.h"
#include "uik/View.h"

namespace uik {

class ViewController : public LayoutOwner, public std::enable_shared_from_this<ViewController> {
public:
    // The layout of that name gives the view (the view its builder sets, else its first view).
    explicit ViewController(std::string layoutName = std::string()) : mLayoutName(std::move(layoutName)) { }
    ~ViewController() override;

    const ViewRef& view();
    bool isViewLoaded() const { return mpView != nullptr; }
    // Builders set the view this way.
    void setView(ViewRef view) { mpView = std::move(view); }
    const std::string& layoutName() const { return mLayoutName; }

    const std::string& title() const { return mTitle; }
    void setTitle(std::string title) { mTitle = std::move(title); }

    // Over the window of this controller's view (or, with none, over the key window); answers
    // false when this controller already presents one or the controller is already presented.
    bool presentModalViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Dismisses what this controller presents, or, when it presents nothing, this controller
    // from its presenter. Whatever the dismissed one presents goes with it.
    void dismissModalViewController(bool animated);
    const std::shared_ptr<ViewController>& presentedViewController() const { return mpPresented; }
    ViewController* presentingViewController() const { return mpPresenting; }

    int interfaceOrientation() const { return miOrientation; }
    // Turns the controller (and what it presents) to the orientation when it allows it; answers
    // whether it turned.
    bool rotateToInterfaceOrientation(int orientation);
    // The default allows portrait only.
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

protected:
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }
    virtual void willRotateToInterfaceOrientation(int) { }
    virtual void didRotateFromInterfaceOrientation(int) { }

private:
    void dismissPresented(bool animated);

    std::string mLayoutName;
    std::string mTitle;
    ViewRef mpView;
    std::shared_ptr<ViewController> mpPresented;
    ViewController* mpPresenting = nullptr;
    int miOrientation = 1;
};

} // namespace uik
