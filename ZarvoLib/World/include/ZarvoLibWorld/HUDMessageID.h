#pragma once
// The handle of a HUD message request, which its requester polls with
// HUDMessageManager::IsFinished; the default handle names no message. Ids count up from 2 over
// the whole run.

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
