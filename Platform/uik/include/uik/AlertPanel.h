#pragma once
// How a shown alert looks: the screen dimmed, and in its middle a light panel with the title, the
// message wrapped under it and a row of buttons (the cancel button on the left) below a rule, or
// one button a row when more than two. Built as a view tree so that the painter draws it as any
// other view; the screen's painting lays the front alert's panel over the windows.

#include <memory>

#include "uik/AlertView.h"
#include "uik/View.h"

namespace uik {

// A view covering the bounds (screen points) with the alert's panel in it.
std::shared_ptr<View> makeAlertPanel(const AlertView& alert, const Rect& screen);
// The index of the alert's button shown at the point (screen points) in that panel, or -1 where
// there is none.
int alertButtonAt(const AlertView& alert, const Rect& screen, Point point);

} // namespace uik
