#pragma once
// The device, standing in for the platform's: the kernel's machine identifier, the user-interface
// idiom and the main screen's application frame (in points, portrait) and scale. All are set by
// the program (command line) or by tests; the defaults describe a phone of the full shader class
// with a 320 x 480 point screen at scale 2.

#include <string>

namespace Platform {
namespace Device {

// "iPhone4,1" by default.
std::string GetMachineIdentifier();
void SetMachineIdentifier(const std::string& identifier);

// 0 phone, 1 tablet.
int GetUserInterfaceIdiom();
void SetUserInterfaceIdiom(int idiom);

struct ScreenFrame {
    float mfWidth = 320.0f;
    float mfHeight = 480.0f;
};
ScreenFrame GetApplicationFrame();
float GetScreenScale();
void SetScreen(const ScreenFrame& frame, float scale);

void Reset();

} // namespace Device
} // namespace Platform
