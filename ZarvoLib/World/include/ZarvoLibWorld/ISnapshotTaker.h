#pragma once
// Takes a photo of the screen for the party's awards: the player's smashbreaker asks for one each
// time it fires in party play. The view's snapshot manager, which keeps the photos, implements it
// and gives it to the world (SetSnapshotTaker).

namespace ZarvoLib {

class ISnapshotTaker {
public:
    virtual void CreateSnapShot() const = 0;

protected:
    ~ISnapshotTaker() = default;
};

// The taker the world asks from now on, answering the one it replaces; null (the start) takes no
// photo. The taker outlives its use: the view gives its own, which lasts the program. Main thread
// only.
const ISnapshotTaker* SetSnapshotTaker(const ISnapshotTaker* taker);
// Asks the given taker for a photo (nothing without one).
void TakeSnapshot();

} // namespace ZarvoLib
