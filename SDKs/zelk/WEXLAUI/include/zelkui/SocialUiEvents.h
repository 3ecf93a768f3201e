#pragma once
// What the social UI tells the game, always under request id -1. The refusal to open a UI the
// server has disabled (124) is the social back end's (SocialControl::K_EVENT_LOGO_DISABLED).

namespace zelk {

enum SocialUiEvent : int {
    // The UI is shown over the game.
    K_EVENT_UI_SHOWN = 122,
    // The UI was closed and play resumes.
    K_EVENT_UI_CLOSED = 123,
    // The UI's main controller was released.
    K_EVENT_UI_RELEASED = 125,
    // The game's "about" link was pressed (the UI then closes).
    K_EVENT_ABOUT_GAME_PRESSED = 127,
    // A logo message is shown; its data is the message type ("pelmar_logo_message" for the global
    // type).
    K_EVENT_LOGO_MESSAGE_SHOWN = 131,
    // A logo message was not shown: the logo is disabled, none was fetched or another one shows.
    K_EVENT_LOGO_MESSAGE_NOT_SHOWN = 132,
    // A logo message was closed; its data as for K_EVENT_LOGO_MESSAGE_SHOWN.
    K_EVENT_LOGO_MESSAGE_CLOSED = 133,
};

} // namespace zelk
