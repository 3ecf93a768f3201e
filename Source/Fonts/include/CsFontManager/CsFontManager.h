#pragma once
// The platform font manager's life cycle inside the platform game object. No text is laid out or
// drawn yet: every step succeeds.

namespace CsFontManager {

class CsFontManager {
public:
    void Construct() { mbPrepared = false; }
    bool Prepare()
    {
        mbPrepared = true;
        return true;
    }
    void Update() { }
    // Draws the frame's text (and the frame-rate text while that preference is on).
    void Render() { }
    bool Release()
    {
        mbPrepared = false;
        return true;
    }
    void Destruct() { }

    bool getPrepared() const { return mbPrepared; }

private:
    bool mbPrepared = false;
};

} // namespace CsFontManager
