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

} // namespace zelk
