/*
 * Runs one back-end effect instance by name: the constructor creates it, and the setters find a
 * parameter by name and copy the value into the instance's memory. Setters send nothing
 * themselves, so a changed value takes effect at the next Begin. The destructor gives the instance
 * back, since the base class does not own it.
 */
#include "XnaEffects/BasicEffect.h"

#include <cstring>

#include "HgxMemory/HeapMalloc.h"
#include "Vdl/EffectInstance.h"
#include "Vdl/Registry.h"
#include "XnaDevice/Texture2D.h"
#include "XnaEffects/EffectParameter.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace Vdl = Quenlaris::Vdl;

BasicEffect::BasicEffect(GraphicsDevice* device)
{
    // Construct has to come first, because the next two lines search the lists it fills. With a
    // null instance both lists stay empty, the current technique is null and setAlpha does
    // nothing.
    Construct(device, Vdl::Registry::CreateEffectInstance(K_EFFECT_NAME));
    setCurrentTechnique(getTechniques()["Default"]);
    setAlpha(1.0f);
}

BasicEffect::~BasicEffect()
{
    Vdl::EffectInstance* instance = getEffectInstance();
    HgxMemory::HeapMalloc* heap = Vdl::Registry::GetRegistryAllocator();
    if (!instance || !heap)
        return;
    // The instance's values can only be found through its effect; once the back end has released
    // its effects (the game object destroyed after the back end) they stay in the registry heap.
    if (Vdl::Registry::GetEffect(K_EFFECT_NAME) == instance->GetEffect())
        instance->Release(heap);
    // The parameters still hold addresses into the instance's memory here; the base destructor
    // deletes them afterwards without reading through those addresses.
    heap->Free(instance);
}

void BasicEffect::Begin()
{
    // The base call comes first because it selects the technique and makes its program current
    // before the material values are sent.
    Effect::Begin();
    if (Vdl::EffectInstance* instance = getEffectInstance())
        instance->BindMaterialScope();
}

void BasicEffect::setTextureEnabled(bool enabled)
{
    mbTextureEnabled = enabled;
    if (enabled)
        setCurrentTechnique(getTechniques()["Textured"]);
}

void BasicEffect::SetParameter(const char* name, const Matrix& value)
{
    if (EffectParameter* parameter = getParameters()[name])
        parameter->SetValue(value);
}

void BasicEffect::setWorld(const Matrix& world)
{
    SetParameter("World", world);
}

void BasicEffect::setView(const Matrix& view)
{
    SetParameter("View", view);
}

void BasicEffect::setProjection(const Matrix& projection)
{
    SetParameter("Projection", projection);
}

void BasicEffect::setAlpha(float alpha)
{
    if (EffectParameter* parameter = getParameters()["Alpha"])
        parameter->SetValue(alpha);
}

void BasicEffect::setTexture(Texture2D* texture)
{
    mpTexture = texture;
    EffectParameter* parameter = getParameters()["TextureSampler"];
    // This copy bypasses EffectParameter::Write, so the address and size are checked here.
    if (!parameter || !parameter->getValueAddress() ||
        parameter->getValueSize() < static_cast<int>(sizeof(int)))
        return;
    const int handle = texture ? texture->getHandle() : -1;
    // The id is copied as raw int bytes. Through SetValue(float), id 3 would be stored as 3.0f,
    // whose bits are 0x40400000.
    std::memcpy(parameter->getValueAddress(), &handle, sizeof handle);
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
