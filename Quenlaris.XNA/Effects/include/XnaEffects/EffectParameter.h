#pragma once
// One parameter of an effect: a typed window onto the value memory of the effect's back-end
// instance, so a value set here is the one the back end uploads when the effect begins. A
// parameter of one name has one value address, shared by every technique that uses it.
// Global parameters of the back end (camera, lights) never appear here.

#include "VySTL/string.h"
#include "XnaEffects/EffectParameterTypes.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class Effect;

class EffectParameter {
public:
    // value: the instance's memory for the parameter, of rows x columns floats (a sampler holds
    // one texture id); null when the instance has none, and every SetValue then does nothing.
    EffectParameter(const vystl::string& name, Effect* effect, int index, void* value,
                    EffectParameterClass::EEffectParameterClass parameterClass,
                    EffectParameterType::EEffectParameterType type, int columns, int rows);
    EffectParameter(const EffectParameter&) = delete;
    EffectParameter& operator=(const EffectParameter&) = delete;

    // true writes 1.0, false 0.0.
    void SetValue(bool value);
    void SetValue(float value);
    // 3 floats.
    void SetValue(const Vector3& value);
    // 4 floats.
    void SetValue(const Vector4& value);
    // The 16 floats in memory order (M11, M12, ... M44).
    void SetValue(const Matrix& value);

    const vystl::string& getName() const { return mName; }
    Effect* getEffect() const { return mpEffect; }
    // The parameter's position in the technique where it was first met.
    int getIndex() const { return miIndex; }
    // Where the back end uploads the value from.
    void* getValueAddress() const { return mpValue; }
    // Bytes the value memory holds (4 x rows x columns).
    int getValueSize() const { return 4 * miRows * miColumns; }
    EffectParameterClass::EEffectParameterClass getParameterClass() const { return meClass; }
    EffectParameterType::EEffectParameterType getParameterType() const { return meType; }
    int getColumnCount() const { return miColumns; }
    int getRowCount() const { return miRows; }

private:
    // The value's kind is not checked against the parameter's class (a float may go into a
    // sampler); only its size is held to the memory the parameter owns.
    void Write(const void* value, int bytes);

    vystl::string mName;
    Effect* mpEffect;
    int miIndex;
    void* mpValue;
    EffectParameterClass::EEffectParameterClass meClass;
    EffectParameterType::EEffectParameterType meType;
    int miColumns;
    int miRows;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
