#pragma once
// Screen snapshots for sharing. This platform takes none: every operation succeeds and does
// nothing.

namespace CSSystem {

class SnapshotMananger {
public:
    void Construct() { }
    bool Prepare() { return true; }
    void Update() { }
    bool Release() { return true; }
    void Destruct() { }
    bool CreateSnapshot(int /*index*/) { return true; }
};

} // namespace CSSystem
