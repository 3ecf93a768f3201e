/*
 * Turns touches and state changes into redraws and action calls. The touch handlers update the
 * tracking flag and the highlight before they send their event, so an action already sees the new
 * state. Targets live in one list, matched by event mask when sending and by id when removing.
 */
#include "uik/Control.h"

#include <algorithm>

namespace uik {

void Control::setEnabled(bool enabled)
{
    // Setting the present value again must cost no redraw and no stateDidChange call.
    if (mbEnabled == enabled)
        return;
    mbEnabled = enabled;
    setNeedsDisplay();
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (mbSelected == selected)
        return;
    mbSelected = selected;
    setNeedsDisplay();
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (mbHighlighted == highlighted)
        return;
    mbHighlighted = highlighted;
    setNeedsDisplay();
    stateDidChange();
}

uint32_t Control::state() const
{
    // Flags add up: a control that is both disabled and selected answers both bits.
    uint32_t bits = K_CONTROL_STATE_NORMAL;
    if (mbHighlighted)
        bits |= K_CONTROL_STATE_HIGHLIGHTED;
    if (!mbEnabled)
        bits |= K_CONTROL_STATE_DISABLED;
    if (mbSelected)
        bits |= K_CONTROL_STATE_SELECTED;
    return bits;
}

Control::ActionId Control::addTarget(uint32_t events, Action action)
{
    // The stored id and the returned one are equal, because the counter moves on only in the
    // return.
    mTargets.push_back(Target{miNextId, events, std::move(action)});
    return miNextId++;
}

void Control::removeTarget(ActionId id)
{
    mTargets.erase(
        std::remove_if(mTargets.begin(), mTargets.end(), [&](const Target& t) { return t.id == id; }),
        mTargets.end());
}

void Control::sendActionsForControlEvents(uint32_t events)
{
    // Held: an action may drop the last owner of the control.
    std::shared_ptr<View> keep = weak_from_this().lock();
    // Lowest event first: a mask of 5 serves the targets of bit 1, then those of bit 4. Shifting
    // the top bit out leaves 0, which ends the loop.
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (!(events & bit))
            continue;
        // Copied, so that actions may add or remove targets; a removed one is not called.
        const std::vector<Target> targets = mTargets;
        for (const Target& target : targets) {
            if (!(target.events & bit))
                continue;
            // Looked up by id in the live list, since earlier actions may have changed it. A
            // target added meanwhile is not in the copy and can first be called for a later bit.
            const bool stillThere = std::any_of(mTargets.begin(), mTargets.end(),
                                                [&](const Target& t) { return t.id == target.id; });
            if (stillThere && target.action)
                target.action(*this, ControlEvent(bit));
        }
    }
}

void Control::simulateTap()
{
    if (!mbEnabled)
        return;
    touchBegan(Point{bounds().midX(), bounds().midY()});
    touchEnded(Point{bounds().midX(), bounds().midY()}, true);
}

bool Control::touchBegan(Point)
{
    mbTrackingInside = true;
    setHighlighted(true);
    sendActionsForControlEvents(K_CONTROL_TOUCH_DOWN);
    return true;
}

void Control::touchMoved(Point, bool inside)
{
    // Only crossing the edge counts; moves that stay on one side send nothing.
    if (inside == mbTrackingInside)
        return;
    mbTrackingInside = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? K_CONTROL_TOUCH_DRAG_ENTER : K_CONTROL_TOUCH_DRAG_EXIT);
}

void Control::touchEnded(Point, bool inside)
{
    mbTrackingInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? K_CONTROL_TOUCH_UP_INSIDE : K_CONTROL_TOUCH_UP_OUTSIDE);
}

} // namespace uik
