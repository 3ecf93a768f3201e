#include "XnaEffects/EffectParameter.h"

#include <algorithm>
#include <cstring>

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

EffectParameter::EffectParameter(const vystl::string& name, Effect* effect, int index, void* value,
                                 EffectParameterClass::EEffectParameterClass parameterClass,
                                 EffectParameterType::EEffectParameterType type, int columns, int rows)
    : mName(name), mpEffect(effect), miIndex(index), mpValue(value), meClass(parameterClass), meType(type),
      miColumns(columns), miRows(rows)
{
}

void EffectParameter::Write(const void* value, int bytes)
{
    // A larger value (a matrix set on a float) would run past the parameter's memory into its
    // neighbours on the back end's heap: only the parameter's own bytes are written.
    const int size = std::min(bytes, getValueSize());
    if (mpValue && size > 0)
        std::memcpy(mpValue, value, static_cast<size_t>(size));
}

void EffectParameter::SetValue(bool value)
{
    SetValue(value ? 1.0f : 0.0f);
}

void EffectParameter::SetValue(float value)
{
    Write(&value, sizeof value);
}

void EffectParameter::SetValue(const Vector3& value)
{
    const float floats[3] = {value.X, value.Y, value.Z};
    Write(floats, sizeof floats);
}

void EffectParameter::SetValue(const Vector4& value)
{
    const float floats[4] = {value.X, value.Y, value.Z, value.W};
    Write(floats, sizeof floats);
}

void EffectParameter::SetValue(const Matrix& value)
{
    const float floats[16] = {value.M11, value.M12, value.M13, value.M14, value.M21, value.M22,
                              value.M23, value.M24, value.M31, value.M32, value.M33, value.M34,
                              value.M41, value.M42, value.M43, value.M44};
    Write(floats, sizeof floats);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
