/*
 * Keeps in one function-local static whether the window is key and visible and how often it was
 * made so; ResignKey clears the flag but leaves the count, and Reset clears both.
 */
#include "Platform/Window.h"

namespace Platform {
namespace Window {
namespace {

struct State {
    bool mbKeyAndVisible = false;
    int miMakeKeyAndVisibleCount = 0;
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

void MakeKeyAndVisible()
{
    GetState().mbKeyAndVisible = true;
    ++GetState().miMakeKeyAndVisibleCount;
}

void ResignKey()
{
    GetState().mbKeyAndVisible = false;
}

bool IsKeyAndVisible()
{
    return GetState().mbKeyAndVisible;
}

int GetMakeKeyAndVisibleCount()
{
    return GetState().miMakeKeyAndVisibleCount;
}

void Reset()
{
    GetState() = State{};
}

} // namespace Window
} // namespace Platform
