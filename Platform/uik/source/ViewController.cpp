/*
 * Loads a controller's view on first use and runs modal presentation and rotation. A presenter
 * owns the controller it presents, which points back with a raw pointer, so controllers form a
 * chain that dismissal and rotation follow. The appearance hooks run around each change of the
 * view tree.
 */
#include "uik/ViewController.h"

#include "uik/Window.h"

namespace uik {

ViewController::~ViewController()
{
    // The presented controller may have another owner and outlive this one.
    if (mpPresented)
        mpPresented->mpPresenting = nullptr;
}

const ViewRef& ViewController::view()
{
    if (!mpView) {
        // mpView is still null here, so a loadView() that calls view() before setting it would
        // recurse. viewDidLoad() runs with the view set and may call it.
        loadView();
        if (!mpView)
            mpView = make<View>(Screen::main().bounds());
        viewDidLoad();
    }
    return mpView;
}

void ViewController::loadView()
{
    if (mLayoutName.empty())
        return;
    std::vector<ViewRef> views = LayoutRegistry::shared().load(mLayoutName, this);
    // A view already set during the load wins over the first one in the layout.
    if (!mpView && !views.empty())
        mpView = views.front();
}

bool ViewController::presentModalViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller || mpPresented || controller->mpPresenting || controller.get() == this)
        return false;
    // Looks for a window without forcing this controller's view to load. With no window at all the
    // hooks still run, but nothing is added.
    Window* window = isViewLoaded() ? view()->window() : nullptr;
    if (!window)
        window = Screen::main().keyWindow();
    mpPresented = std::move(controller);
    mpPresented->mpPresenting = this;
    const ViewRef& shown = mpPresented->view();
    viewWillDisappear(animated);
    mpPresented->viewWillAppear(animated);
    if (window) {
        shown->setFrame(window->bounds());
        window->addSubview(shown);
    }
    viewDidDisappear(animated);
    mpPresented->viewDidAppear(animated);
    return true;
}

void ViewController::dismissPresented(bool animated)
{
    if (!mpPresented)
        return;
    // The far end of the chain goes first, so each controller is dismissed by its own presenter.
    mpPresented->dismissPresented(animated);
    // Held until the hooks have run: the presenter may be its only owner.
    std::shared_ptr<ViewController> gone = std::move(mpPresented);
    gone->viewWillDisappear(animated);
    viewWillAppear(animated);
    if (gone->isViewLoaded())
        gone->view()->removeFromSuperview();
    gone->mpPresenting = nullptr;
    gone->viewDidDisappear(animated);
    viewDidAppear(animated);
}

void ViewController::dismissModalViewController(bool animated)
{
    // If A presents B and B presents C, a call on B removes C; a second call on B finds nothing
    // presented and has A remove B.
    if (mpPresented)
        dismissPresented(animated);
    else if (mpPresenting)
        mpPresenting->dismissPresented(animated);
}

bool ViewController::rotateToInterfaceOrientation(int orientation)
{
    if (orientation < 1 || orientation > 4 || !shouldAutorotateToInterfaceOrientation(orientation))
        return false;
    const int from = miOrientation;
    if (from != orientation) {
        willRotateToInterfaceOrientation(orientation);
        // Changed between the hooks: the first still sees the old orientation, the second the new
        // one.
        miOrientation = orientation;
        didRotateFromInterfaceOrientation(from);
    }
    if (mpPresented)
        mpPresented->rotateToInterfaceOrientation(orientation);
    return true;
}

} // namespace uik
