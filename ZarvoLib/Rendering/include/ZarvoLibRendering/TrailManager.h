#pragma once
// The tyre trails vehicles leave (on snow, through water), in the least form the ground needs
// until they are built: the operations the ground calls. No trail is kept or drawn.

namespace ZarvoLib {

class TrailManager {
public:
    void Update() { }
    // One triangle strip per trail.
    void Draw() { }
    // Every trail removed.
    void Reset() { }
};

} // namespace ZarvoLib
