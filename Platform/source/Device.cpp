/*
 * Answers questions about the device and its screen from one static State instead of asking the
 * hardware. Setters overwrite that state for later getters. Reset assigns a fresh State, which
 * brings back the initial values, such as "iPhone4,1" and scale 2, so those are written only once.
 */
#include "Platform/Device.h"

namespace Platform {
namespace Device {
namespace {

struct State {
    std::string mMachineIdentifier = "iPhone4,1";
    int miIdiom = 0;
    ScreenFrame mFrame;
    float mfScale = 2.0f;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

std::string GetMachineIdentifier()
{
    return GetState().mMachineIdentifier;
}

void SetMachineIdentifier(const std::string& identifier)
{
    GetState().mMachineIdentifier = identifier;
}

int GetUserInterfaceIdiom()
{
    return GetState().miIdiom;
}

void SetUserInterfaceIdiom(int idiom)
{
    GetState().miIdiom = idiom;
}

ScreenFrame GetApplicationFrame()
{
    return GetState().mFrame;
}

float GetScreenScale()
{
    return GetState().mfScale;
}

void SetScreen(const ScreenFrame& frame, float scale)
{
    GetState().mFrame = frame;
    GetState().mfScale = scale;
}

void Reset()
{
    GetState() = State{};
}

} // namespace Device
} // namespace Platform
