#pragma once
// How the players read event parameters and write their answers: a value is read in the type
// the caller's Param carries, and an answer is written in the type of the Param it goes to (a
// float as it is, unsigned and int converted towards zero with saturation, a bool as "not 0", an
// untagged Param as a double).

#include <cmath>
#include <cstdint>

#include "VyAudioCore/core/Param.h"

namespace Vy::Audio::Core {

// A float or double parameter as a double (a double that is not finite reads as 0); other types
// convert as Param::GetFloat does.
inline double ReadParamDouble(const Param& param)
{
    if (param.GetType() == 0)
        return std::isfinite(param.mDouble) ? param.mDouble : 0.0;
    return double(param.GetFloat());
}

// A request handle in the caller's Param.
inline float ReadParamHandle(const Param& param)
{
    return param.GetType() == 0 ? float(param.mDouble) : param.GetFloat();
}

// A byte offset in a file from a double parameter: 0 for anything not above 0.
inline int64_t ToFileOffset(double value)
{
    if (!(value > 0.0))
        return 0;
    return value >= 9.0e18 ? INT64_MAX : int64_t(value);
}

inline void WriteParamOutput(Param& param, float value)
{
    if (param.GetType() == 0)
        param.mDouble = double(value);
    else
        param.SetFloat(value);
}

} // namespace Vy::Audio::Core
