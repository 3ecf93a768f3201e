/*
 * Turns the running game clock into a repeating wave between 0 and 1 and blends numbers and
 * colours with it. Nothing is kept between calls, so calls with equal rate and phase at one moment
 * agree.
 */
#include "ZarvoLibPulse/Pulse.h"

#include <cmath>
#include <cstdint>

namespace ZarvoLib {

namespace {

int Channel(uint8_t from, uint8_t to, float amount)
{
    return static_cast<int>(static_cast<float>(from) +
                            amount * (static_cast<float>(to) - static_cast<float>(from)));
}

} // namespace

float Pulse::Shape(float x)
{
    const float fraction = x - static_cast<float>(static_cast<int64_t>(x));
    float y = 7.0f * fraction;
    // Past the first seventh y falls from 1 to 0: fraction 4/7 gives 4, then (7 - 4) / 6 = 0.5.
    if (y > 1.0f)
        y = (7.0f - y) / 6.0f;
    return (std::sin(y * 3.1415927f - 1.5707964f) + 1.0f) * 0.5f;
}

float Pulse::GetPulseAmount(float rate, float phase)
{
    return Shape(rate * static_cast<float>(static_cast<double>(phase) + TotalGameSeconds()));
}

float Pulse::PulseTime(float rate, float from, float to)
{
    return from + Shape(rate * static_cast<float>(TotalGameSeconds())) * (to - from);
}

Pulse::Color Pulse::PulseColour(float rate, Color from, Color to, float phase)
{
    const float amount = GetPulseAmount(rate, phase);
    return Color(Channel(from.R, to.R, amount), Channel(from.G, to.G, amount), Channel(from.B, to.B, amount),
                 Channel(from.A, to.A, amount));
}

} // namespace ZarvoLib
