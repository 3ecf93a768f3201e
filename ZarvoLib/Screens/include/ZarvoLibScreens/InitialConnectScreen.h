#pragma once
// The entry of the sign-in flow, in the least form the flow needs until the online screens are
// built: shown as a placeholder, it keeps where the sign-in flow was entered from, which
// FlowManager::LeaveSignInFlow returns to.

#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class InitialConnectScreen : public PlaceholderScreen {
public:
    // Where the sign-in flow was entered from. No screen sets 1, 3, 4 or 5 (3: the challenges,
    // 4: the recommends screen).
    enum EConnectionLocation : int {
        E_CONNECTION_LOCATION_NONE = 0,
        E_CONNECTION_LOCATION_MAIN_MENU = 2,
        E_CONNECTION_LOCATION_CHALLENGES = 3,
        E_CONNECTION_LOCATION_RECOMMENDS = 4,
        E_CONNECTION_LOCATION_SETTINGS = 6,
        E_CONNECTION_LOCATION_FERROBY = 7,
    };

    InitialConnectScreen() : PlaceholderScreen(FlowManager::E_SCREEN_INITIAL_CONNECT) { }

    void SetConnectionLocation(EConnectionLocation location) { meConnectionLocation = location; }
    // The stored location, which becomes none.
    EConnectionLocation RetrieveConnectionLocation()
    {
        const EConnectionLocation location = meConnectionLocation;
        meConnectionLocation = E_CONNECTION_LOCATION_NONE;
        return location;
    }
    // Test aid: the stored location, kept.
    EConnectionLocation getConnectionLocation() const { return meConnectionLocation; }

private:
    EConnectionLocation meConnectionLocation = E_CONNECTION_LOCATION_NONE;
};

} // namespace ZarvoLib
