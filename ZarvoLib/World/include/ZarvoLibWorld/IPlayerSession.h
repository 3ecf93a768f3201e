#pragma once
// What the player's side of the world asks of the session being played, which the progression
// keeps above it: whether a party plays, the vehicle of the party team whose turn it is, and the
// vehicle chosen for the player in turn, and the party's smashbreaker gesture. Every question keeps the session's own name
// (Session::getIsInParty, Session::GetCurrentPlayerVehicle). The progression gives its answers
// (PlayerSession::SetHandler); without them these defaults answer, as one player who has chosen
// no vehicle yet: no party, no team, no vehicle.

#include "VySTL/string.h"

namespace ZarvoLib {

class IPlayerSession {
public:
    IPlayerSession() = default;
    IPlayerSession(const IPlayerSession&) = delete;
    IPlayerSession& operator=(const IPlayerSession&) = delete;

    virtual bool getIsInParty() const { return false; }
    // The vehicle of the party team whose turn it is; null outside a party or without a team.
    virtual const vystl::wstring* GetCurrentPartyTeamVehicle() const { return nullptr; }
    // The vehicle chosen for the player in turn; empty until one is chosen.
    virtual vystl::wstring GetCurrentPlayerVehicle() const { return vystl::wstring(); }
    // The gesture with which the party team in turn fires its smashbreaker.
    virtual int getPartyCrashbreakGesture() const { return 0; }

protected:
    ~IPlayerSession() = default;
};

} // namespace ZarvoLib
