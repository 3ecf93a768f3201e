#pragma once
// The play session and the player whose turn it is, as far as the vehicle tables ask (the colour
// the player chose for each player vehicle) and the end of a round. Until the profile is built the colour indexes live
// here, per session player.

#include "VySTL/map.h"
#include "VySTL/string.h"

namespace ZarvoLib {

class SessionPlayer {
public:
    // The name of the colour this player chose for the player vehicle of that base name (a
    // player vehicle name without its colour, e.g. "medium_player"). A base name the player has
    // no colour for yet is entered with index 0, so the answer is "red".
    vystl::wstring GetColourName(const vystl::wstring& baseName);

    // Colour index (PlayerColourList) per base vehicle name.
    vystl::map<vystl::wstring, int> maVehicleColourIndices;
};

class Session {
public:
    // The player whose turn it is.
    SessionPlayer* GetCurrentPlayer() { return &mCurrentPlayer; }
    // The coloured player vehicle type the current player drives.
    const vystl::wstring& GetCurrentPlayerVehicle() const { return msCurrentPlayerVehicle; }
    void SetCurrentPlayerVehicle(const vystl::wstring& name) { msCurrentPlayerVehicle = name; }
    // A round (one level played to its end) is over; in this form only counted.
    void EndRound() { ++miRoundsEnded; }
    // Test aid.
    int getRoundsEnded() const { return miRoundsEnded; }

private:
    SessionPlayer mCurrentPlayer;
    vystl::wstring msCurrentPlayerVehicle = u"medium_player_red";
    int miRoundsEnded = 0;
};

} // namespace ZarvoLib
