#pragma once
// An effect seen by the game: a view over one effect instance of the 3D back end. Its parameters
// are windows onto the instance's value memory (the instance and material values; the back end's
// global values are set through the back end), its techniques are the back-end effect's, and
// Begin makes the current technique the instance's and sends the program and instance values.
//
// Two phases: an empty effect, then Construct over an instance. The instance belongs to whoever
// made it and is never released here.

#include "VySTL/string.h"
#include "XnaEffects/EffectParameterCollection.h"
#include "XnaEffects/EffectTechniqueCollection.h"

namespace Quenlaris {
namespace Vdl {
class EffectInstance;
}
} // namespace Quenlaris

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class EffectTechnique;
class GraphicsDevice;

class Effect {
public:
    // No instance, no parameters, no techniques.
    Effect() = default;
    // Frees the parameters and the techniques with their passes.
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Lists the instance effect's techniques in order, each with one pass, and their parameters
    // that are not global, one per name, with the instance's value memory; makes the first
    // technique current. The device is not used. A null instance gives an effect with nothing.
    void Construct(GraphicsDevice* device, Quenlaris::Vdl::EffectInstance* instance);

    // Makes the current technique's position in the list the instance's technique (-1 when the
    // current technique is none or not in the list), then makes its program current and sends
    // the program's global values and the instance values.
    virtual void Begin();
    // Only the first half of Begin: the instance takes the current technique; nothing is sent.
    void SelectTechnique();
    void End() { }
    // "Unimplemented ToString Effect".
    virtual vystl::string ToString() const;

    EffectParameterCollection& getParameters() { return mParameters; }
    EffectTechniqueCollection& getTechniques() { return mTechniques; }
    EffectTechnique* getCurrentTechnique() const { return mpCurrentTechnique; }
    // Any technique, or none (null); Begin decides what the instance draws with.
    void setCurrentTechnique(EffectTechnique* technique) { mpCurrentTechnique = technique; }
    // The back end's effect id; -1 without an instance.
    int getEffectId() const { return miEffectId; }
    Quenlaris::Vdl::EffectInstance* getEffectInstance() const { return mpInstance; }

private:
    int miEffectId = -1;
    Quenlaris::Vdl::EffectInstance* mpInstance = nullptr;
    EffectTechnique* mpCurrentTechnique = nullptr;
    EffectParameterCollection mParameters;
    EffectTechniqueCollection mTechniques;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
