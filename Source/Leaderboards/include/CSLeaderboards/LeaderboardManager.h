#pragma once
// The platform's score tables. This platform has none: every operation has no effect.

namespace CS {

class LeaderboardManager {
public:
    void Construct() { }
    void Update() { }
    void Destruct() { }
};

} // namespace CS
