#pragma once
// The application's window, standing in for the platform's. The game draws offscreen and no
// window is ever shown, so this only records which window holds the screen: the game's (after
// MakeKeyAndVisible) or another (the mobile SDK's own screens, after another window took over).

namespace Platform {
namespace Window {

// Makes the game's window the key window and shows it.
void MakeKeyAndVisible();
// Another window took the screen (the SDK's screens).
void ResignKey();
bool IsKeyAndVisible();
// How often MakeKeyAndVisible was called.
int GetMakeKeyAndVisibleCount();
void Reset();

} // namespace Window
} // namespace Platform
