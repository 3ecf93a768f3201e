#pragma once
// The game's main screen states. The flow manager takes them as its own
// (FlowManager::EScreenState, FlowManager::E_SCREEN_WORLD, ...); the pop-ups, the profile and the
// other areas below the screens name a state here when they ask the main flow for a move
// (MainScreenFlow).

namespace ZarvoLib {

class ScreenStates {
public:
    // The main screen states; 29 is not used.
    enum EScreenState : int {
        E_SCREEN_NONE = 0,
        E_SCREEN_CREDITS = 1,
        E_SCREEN_CHOOSE_PROFILE = 2,
        E_SCREEN_TAKE_PICTURE = 3,
        E_SCREEN_MAIN_MENU = 4,
        E_SCREEN_CHALLENGE_SCREEN = 5,
        E_SCREEN_CHALLENGE_COMPLETE = 6,
        E_SCREEN_SETTINGS = 7,
        E_SCREEN_PAUSE = 8,
        E_SCREEN_LEVEL_LOAD = 9,
        E_SCREEN_NATURAL_INPUT_HOLD = 10,
        E_SCREEN_START_LOAD = 11,
        E_SCREEN_WORLD = 12,
        E_SCREEN_LEVEL_SELECT = 13,
        E_SCREEN_INTERSECTION_SELECT = 14,
        E_SCREEN_INITIAL_CONNECT = 15,
        E_SCREEN_CONNECT_TO_FERROBY = 16,
        E_SCREEN_ACCEPT_TOS = 17,
        E_SCREEN_SHOW_TOS = 18,
        E_SCREEN_CREATE_ACCOUNT_DESCRIPTION = 19,
        E_SCREEN_CREATE_ACCOUNT = 20,
        E_SCREEN_ASSOCIATE_ACCOUNT = 21,
        E_SCREEN_QUORVEX_SETTINGS = 22,
        E_SCREEN_LEVEL_INTRO = 23,
        E_SCREEN_VEHICLE_SELECT = 24,
        E_SCREEN_BREAKDOWN = 25,
        E_SCREEN_REWARDS = 26,
        E_SCREEN_HISCORES = 27,
        E_SCREEN_FRONT_END_LOAD = 28,
        E_SCREEN_RECOMMENDS = 30,
        E_SCREEN_AUTOSAVE = 31,
        E_SCREEN_RATING = 32,
        E_SCREEN_ACHIEVEMENTS = 33,
        E_SCREEN_BLANK_1 = 34,
        E_SCREEN_ABOUT = 35,
        E_SCREEN_ABOUT_DETAILS = 36,
        E_SCREEN_LOCATION_SELECT = 37,
        E_SCREEN_EVENT_SELECT = 38,
        E_SCREEN_FERROBY = 39,
        E_SCREEN_FRIENDS_RECOMMENDATIONS = 40,
    };
    static constexpr int KI_NUM_SCREEN_STATES = 41;
};

} // namespace ZarvoLib
