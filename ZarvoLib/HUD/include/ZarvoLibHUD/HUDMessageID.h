#pragma once
// The handle of a HUD message request; the default handle names no message.

namespace ZarvoLib {

class HUDMessageID {
public:
    HUDMessageID() = default;
    explicit HUDMessageID(int id) : miId(id) { }
    bool IsValid() const { return miId != -1; }
    int getDEBUGValue() const { return miId; }

    // -1: no message.
    int miId = -1;
};

} // namespace ZarvoLib
