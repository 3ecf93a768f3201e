#pragma once
// Building steps the profile and settings layouts share: a one-line text, a control's action on a
// view (a cell) while it lives, and a link-like text over a button. Main thread only.

#include <functional>
#include <memory>

#include "WEXLAUILayoutParts.h"
#include "uik/Label.h"
#include "zelkui/UnderlinedLabel.h"

namespace zelk {

inline std::shared_ptr<uik::Label> AddText(const uik::ViewRef& parent, const uik::Rect& frame, double size)
{
    auto label = Add<uik::Label>(parent, frame);
    label->setFontSize(size);
    label->setNumberOfLines(1);
    return label;
}

// A tap on the control runs the view's action while the view lives.
template <class V>
inline std::function<void()> OnView(const std::shared_ptr<V>& view, void (V::*action)())
{
    std::weak_ptr<V> weak = view;
    return [weak, action] {
        if (const std::shared_ptr<V> alive = weak.lock())
            (alive.get()->*action)();
    };
}

// A link-like text over a button that runs the action.
template <class V>
std::shared_ptr<UnderlinedLabel> AddLink(const std::shared_ptr<V>& cell, const uik::Rect& frame,
                                         void (V::*action)())
{
    auto tap = AddButton(cell, frame, OnView(cell, action));
    auto label = Add<UnderlinedLabel>(tap, uik::Rect(0, 0, frame.size.width, frame.size.height));
    label->setFontSize(12.0);
    return label;
}

// A screen's view (320 x 416) with its centred title and its back button's holder (60 x 30 at
// 5,7), over which a tap area sends the press (touch down shows the pressed look) to the screen.
struct WEXLA_ScreenHeader {
    uik::ViewRef view;
    std::shared_ptr<uik::Label> title;
    uik::ViewRef back;
};

template <class C>
WEXLA_ScreenHeader AddScreenHeader(C* screen, void (C::*pressed)(), void (C::*touchDown)())
{
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 416));
    // The title and the back button fill the 29 points between the screen's top and its table.
    auto title = AddText(view, uik::Rect(70, K_SCREEN_TOP + 2, 180, 24), 18.0);
    title->setTextAlignment(uik::TextAlignment::Center);
    auto back = Add<uik::View>(view, uik::Rect(5, K_SCREEN_TOP, 60, 28));
    auto tap = AddButton(view, uik::Rect(5, K_SCREEN_TOP, 60, 28), OnOwner(screen, pressed));
    if (std::function<void()> down = OnOwner(screen, touchDown))
        tap->addTarget(uik::K_CONTROL_TOUCH_DOWN, [down](uik::Control&, uik::ControlEvent) { down(); });
    return {view, title, back};
}

} // namespace zelk
