#pragma once
// The queue of feature countdowns, registered with the overlay as "feature_countdowns": the
// countdowns that features start (the detonator, the super multiplier, the timed mode's last ten
// seconds), oldest first. Every countdown in the queue runs; only the oldest is shown and heard.
// A countdown leaves the queue (out of the tree, voices freed, deleted) in the update in which its
// time falls below 0.
//
// The queue owns its countdowns and takes each out of the 2D tree before deleting it. Main thread
// only.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/DetonatorCountdown.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class FeatureCountdowns : public HUDComponent {
public:
    // Countdowns the queue has room for from the start: more than the features start at once,
    // so that the first of a play grows no queue (more grow it).
    static constexpr int KI_RESERVED_COUNTDOWNS = 8;

    FeatureCountdowns() { maDetonatorCountdowns.reserve(KI_RESERVED_COUNTDOWNS); }
    // Deletes the countdowns still queued.
    ~FeatureCountdowns() override;

    // Attaches every countdown in order; detaches every countdown.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The base's, at (0, 0).
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Deletes every countdown (out of the tree first) and empties the queue.
    void UnloadContent() override;
    // Unpaused; every countdown ends (time -1, silent), so the next Update removes them all.
    void Reset() override;
    // Runs every countdown, the oldest as the front, and removes those whose time fell below 0.
    void Update() override;

    // Appends a countdown of the seconds, spoken or not, of the kind; attached when the queue is
    // in the tree.
    void AddCountdown(float time, bool spoken, DetonatorCountdown::ECountdownType type);
    // No countdown of the kind with time 0 or more is queued (true for an empty queue).
    bool CountdownFinished(DetonatorCountdown::ECountdownType type) const;

    const vystl::vector<DetonatorCountdown*>& getCountdowns() const { return maDetonatorCountdowns; }

protected:
    vystl::vector<DetonatorCountdown*> maDetonatorCountdowns;

private:
    void DeleteCountdown(DetonatorCountdown* countdown);
};

} // namespace ZarvoLib
