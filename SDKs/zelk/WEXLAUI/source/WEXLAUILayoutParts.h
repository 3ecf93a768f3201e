#pragma once
// The small steps the social UI's layouts are built from: a view of a type at a frame in a
// parent, a named picture, a button that runs an action on a tap. Main thread only.

#include <functional>
#include <memory>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/View.h"
#include "uik/ViewController.h"

namespace zelk {

// The top of a screen's view that nothing is laid in: the main controller places the screens 22
// points higher than the room it gives them, under the navigation bar in portrait and above the
// screen's edge in landscape.
constexpr double K_SCREEN_TOP = 22.0;

template <class T>
std::shared_ptr<T> Add(const uik::ViewRef& parent, const uik::Rect& frame)
{
    auto view = uik::make<T>(frame);
    parent->addSubview(view);
    return view;
}

inline std::shared_ptr<uik::ImageView> AddImage(const uik::ViewRef& parent, const uik::Rect& frame,
                                                const char* name)
{
    auto view = Add<uik::ImageView>(parent, frame);
    view->setImage(uik::Image::named(name));
    return view;
}

// A button that calls the action on a tap (touch up inside).
inline std::shared_ptr<uik::Button> AddButton(const uik::ViewRef& parent, const uik::Rect& frame,
                                              std::function<void()> action)
{
    auto button = Add<uik::Button>(parent, frame);
    if (action)
        button->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                          [action](uik::Control&, uik::ControlEvent) { action(); });
    return button;
}

// The action on the owner of the load while it lives; nothing without one.
template <class Owner>
std::function<void()> OnOwner(Owner* owner, void (Owner::*action)())
{
    if (!owner)
        return {};
    std::weak_ptr<uik::ViewController> weak = owner->weak_from_this();
    return [weak, action] {
        if (const auto alive = weak.lock())
            (static_cast<Owner*>(alive.get())->*action)();
    };
}

} // namespace zelk
