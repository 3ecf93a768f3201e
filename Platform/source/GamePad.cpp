#include "Platform/GamePad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Platform {
namespace GamePad {
namespace {

constexpr int KI_NUM_SOURCES = 2;

struct PadState {
    bool maHeld[KI_NUM_SOURCES][KI_NUM_BUTTONS] = {};
    // Pressed since the last Read, whether or not still held.
    bool maPressed[KI_NUM_BUTTONS] = {};
    // Taken by TakePress: read up until no source holds it.
    bool maTaken[KI_NUM_BUTTONS] = {};
    float mafAxes[KI_NUM_AXES] = {};
};

PadState& GetPad()
{
    static PadState pad;
    return pad;
}

bool IsTrigger(EAxis axis)
{
    return axis == EAxis::LeftTrigger || axis == EAxis::RightTrigger;
}

} // namespace

void SetButton(ESource source, EButton button, bool down)
{
    PadState& pad = GetPad();
    const int index = static_cast<int>(button);
    // A new press (no source held the button) is the game's again, whatever was taken before.
    if (down && !pad.maHeld[0][index] && !pad.maHeld[1][index])
        pad.maTaken[index] = false;
    pad.maHeld[static_cast<int>(source)][index] = down;
    if (down)
        pad.maPressed[index] = true;
}

void SetAxis(EAxis axis, float value)
{
    if (std::isnan(value))
        value = 0.0f;
    const float low = IsTrigger(axis) ? 0.0f : -1.0f;
    GetPad().mafAxes[static_cast<int>(axis)] = std::clamp(value, low, 1.0f);
}

void ReleaseAll(ESource source)
{
    PadState& pad = GetPad();
    std::fill(std::begin(pad.maHeld[static_cast<int>(source)]),
              std::end(pad.maHeld[static_cast<int>(source)]), false);
    // The axes are the controller's alone.
    if (source == ESource::Controller)
        std::fill(std::begin(pad.mafAxes), std::end(pad.mafAxes), 0.0f);
}

State Read()
{
    PadState& pad = GetPad();
    State state;
    for (int i = 0; i < KI_NUM_BUTTONS; ++i) {
        const bool held = pad.maHeld[0][i] || pad.maHeld[1][i];
        if (pad.maTaken[i] && !held)
            pad.maTaken[i] = false;
        state.mabButtons[i] = (pad.maPressed[i] || held) && !pad.maTaken[i];
        pad.maPressed[i] = false;
    }
    std::copy(std::begin(pad.mafAxes), std::end(pad.mafAxes), state.mafAxes);
    return state;
}

bool HasPress(EButton button)
{
    return GetPad().maPressed[static_cast<int>(button)];
}

bool TakePress(EButton button)
{
    PadState& pad = GetPad();
    const int index = static_cast<int>(button);
    if (!pad.maPressed[index])
        return false;
    pad.maPressed[index] = false;
    pad.maTaken[index] = true;
    return true;
}

void Reset()
{
    GetPad() = PadState{};
}

} // namespace GamePad
} // namespace Platform
