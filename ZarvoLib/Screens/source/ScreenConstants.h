#pragma once
// The values the screens share with their layout and menu data: the layers of their animated
// layouts that their own frames follow, the names of their menu items and edit boxes, and the
// in-game screen's layout and colour constants. Screens find layers and menu entries by these
// exact names, so they must match the shipped data. Grouped by the screens that use them; each
// screen class takes its constants from here. Backslashes are single characters.

#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {
namespace ScreenConstants {

// The sign-in and terms screens (accept and show terms, connect, create account and its
// description, initial connect).
struct SignInScreens {
    static constexpr const char16_t* K_LEFT_POST_LAYER_TO_FOLLOW = u"{POST}9";
    static constexpr const char16_t* K_RIGHT_POST_LAYER_TO_FOLLOW = u"{POST}10";
    static constexpr const char16_t* K_BUS_TRANSITION_LAYER_TO_FOLLOW =
        u"UI\\V2\\VY_SIGN_IN\\VY_BUS_TRANSITION";
};

struct AutosaveScreen {
    static constexpr const char16_t* K_POST_LAYER_TO_FOLLOW = u"UI\\ios_style\\POST.png";
};

struct ChallengeCompleteScreen {
    static constexpr const char16_t* K_HEADING_POST = u"{CRASHWALL_POST}1";
    static constexpr const char16_t* K_GAME_MODE_LAYER = u"{VOVA_RA}1";
    static constexpr const char16_t* K_INTERSECTION_LAYER = u"{EVENT_TITLE_WINDRUSH&1st}1";
};

struct AcceptTOSScreen {
    static constexpr const char16_t* K_MENU_ITEM_NAME_REVIEW_TOS = u"reviewtos";
    static constexpr const char16_t* K_MENU_ITEM_VIEW_TOS = u"tos";
    static constexpr const char16_t* K_MENU_ITEM_VIEW_PRIVACY_POLICY = u"privacy_policy";
    static constexpr const char16_t* K_MENU_ITEM_NAME_VY_EMAIL = u"vyemail";
    static constexpr const char16_t* K_MENU_ITEM_NAME_3RD_PARTY_EMAIL = u"3rdpartyemail";
    static constexpr const char16_t* K_MENU_ITEM_NAME_ACCEPT = u"accept";
    static constexpr const char16_t* K_MENU_ITEM_NAME_REJECT = u"reject";
    static constexpr const char16_t* K_MENU_ITEM_NAME_UPDATE = u"update";
    static constexpr const char16_t* K_MENU_ITEM_NAME_FRIEND_RECOMMENDATIONS = u"friendsRecommendations";
    static constexpr const char16_t* K_MENU_ITEM_NAME_BACK = u"back";
    static constexpr const char16_t* K_MENU_ITEM_NAME_CONTINUE = u"continue";
};

struct CreateAccountScreen {
    static constexpr const char16_t* K_EDIT_BOX_NAME_EMAIL = u"Email";
    static constexpr const char16_t* K_EDIT_BOX_NAME_PASSWORD = u"Password";
    static constexpr const char16_t* K_EDIT_BOX_NAME_CONFIRM_PASSWORD = u"Confirm Password";
};

struct CreateAccountDescriptionScreen {
    static constexpr const char16_t* K_MENU_ITEM_NAME_TEXT = u"text";
    static constexpr const char16_t* K_MENU_ITEM_NAME_SEPARATOR = u"separator";
    static constexpr const char16_t* K_MENU_ITEM_NAME_CREATE_ACCOUNT = u"create_account";
    static constexpr const char16_t* K_MENU_ITEM_NAME_DECLINE = u"decline";
};

// The in-game screen, in world metres (layout units for the camera boundary).
struct WorldScreen {
    static constexpr Microsoft::Xna::Framework::Vector3 K_SUN_DIRECTION{55.6f, -161.4f, 0.0f};
    // Left, top, right, bottom.
    static constexpr Microsoft::Xna::Framework::Vector4 K_PLAY_RECTANGLE{-10.0f, 30.0f, 175.0f, 130.0f};
    static constexpr Microsoft::Xna::Framework::Vector3 K_SCREEN_CENTRE{80.0f, 85.0f, 0.0f};
    static constexpr Microsoft::Xna::Framework::Vector4 K_CAM_VIEW_BOUNDARY{0.0f, 0.0f, 160.0f, 90.0f};
    // Orange, opaque and at a quarter.
    static inline const Microsoft::Xna::Framework::Graphics::Color K_PULSE_ON_COLOUR{255, 165, 0, 255};
    static inline const Microsoft::Xna::Framework::Graphics::Color K_PULSE_OFF_COLOUR{255, 165, 0, 64};
};

} // namespace ScreenConstants
} // namespace ZarvoLib
