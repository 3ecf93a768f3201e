#pragma once
// A control: a view that tracks touches and sends actions to its targets for control events
// (touch down, up inside or outside, dragging out of and back into it, value and editing
// changes). A disabled control takes no touch, so a touch goes to what lies below it. Targets are
// functions called in the order they were added; one added during a send waits for the next.
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "uik/View.h"

namespace uik {

enum ControlEvent : uint32_t {
    K_CONTROL_TOUCH_DOWN = 1u << 0,
    K_CONTROL_TOUCH_DRAG_ENTER = 1u << 4,
    K_CONTROL_TOUCH_DRAG_EXIT = 1u << 5,
    K_CONTROL_TOUCH_UP_INSIDE = 1u << 6,
    K_CONTROL_TOUCH_UP_OUTSIDE = 1u << 7,
    K_CONTROL_VALUE_CHANGED = 1u << 12,
    K_CONTROL_EDITING_DID_BEGIN = 1u << 16,
    K_CONTROL_EDITING_CHANGED = 1u << 17,
    K_CONTROL_EDITING_DID_END = 1u << 18,
    K_CONTROL_EDITING_DID_END_ON_EXIT = 1u << 19,
};

// The state bits that pick a button's title and picture.
enum ControlState : uint32_t {
    K_CONTROL_STATE_NORMAL = 0,
    K_CONTROL_STATE_HIGHLIGHTED = 1u << 0,
    K_CONTROL_STATE_DISABLED = 1u << 1,
    K_CONTROL_STATE_SELECTED = 1u << 2,
};

class Control : public View {
public:
    using ActionId = uint64_t;
    // The control and the one event being sent.
    using Action = std::function<void(Control&, ControlEvent)>;

    using View::View;

    bool isEnabled() const { return mbEnabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return mbSelected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return mbHighlighted; }
    void setHighlighted(bool highlighted);
    uint32_t state() const;

    // For any of the events in the mask; ids start at 1.
    ActionId addTarget(uint32_t events, Action action);
    void removeTarget(ActionId id);
    size_t targetCount() const { return mTargets.size(); }
    // Sends each event of the mask, lowest bit first, to the targets of that event.
    void sendActionsForControlEvents(uint32_t events);

    // A touch down and up inside, without a window (tests); nothing for a disabled control.
    void simulateTap();

    bool takesTouches() const override { return mbEnabled; }
    bool touchBegan(Point point) override;
    void touchMoved(Point point, bool inside) override;
    void touchEnded(Point point, bool inside) override;

protected:
    // Called after enabled, selected or highlighted changes.
    virtual void stateDidChange() { }

private:
    struct Target {
        ActionId id;
        uint32_t events;
        Action action;
    };

    bool mbEnabled = true;
    bool mbSelected = false;
    bool mbHighlighted = false;
    bool mbTrackingInside = false;
    std::vector<Target> mTargets;
    ActionId miNextId = 1;
};

} // namespace uik
