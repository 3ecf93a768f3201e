// Reads the input as the effect description (the XML of the full shader set) through the
// registry's preparation, in place of the default one: the description is either refused whole (no effect)
// or every effect made from it has its name, its techniques and their names, and is found by
// them. GL calls go to the null table, so no driver is needed; the default effects' shader
// sources lie in the bundle for techniques that name them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Check.h"
#include "DataBuilder/DefaultEffects.h"
#include "FuzzTarget.h"
#include "Platform/GLFunctions.h"
#include "Platform/Paths.h"
#include "ProcessFolder.h"
#include "Vdl/Effect.h"
#include "Vdl/Registry.h"

namespace {

using FuzzSupport::Check;
namespace Vdl = Quenlaris::Vdl;

void CleanUp()
{
    Vdl::Registry::Release();
}

// The description's path in the bundle (the full shader set's), once the registry is made.
const std::string& DescriptionPath()
{
    static const std::string path = [] {
        Platform::InstallGL(&Platform::NullGL());
        const std::filesystem::path home = FuzzSupport::MakeProcessFolder("effects-fuzz");
        Check(!home.empty(), "no folder for the bundle");
        Platform::Paths::SetHomeDirectory(home.string());
        const std::string bundle = Platform::Paths::GetBundleDirectory();
        std::string error;
        Check(DataBuilder::WriteDefaultEffects(bundle, &error), "the default effects cannot be written");
        std::atexit(CleanUp);
        Vdl::Registry::SetShaderPreference(1);
        Vdl::Registry::Construct(nullptr);
        Vdl::Registry::RegisterDataRoot((bundle + "/IOS/").c_str());
        return bundle + "/IOS/SHADERS/EFFECTS.XML";
    }();
    return path;
}

} // namespace

extern "C" void FuzzTargetPrepare()
{
    DescriptionPath();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = DescriptionPath();
    FuzzSupport::WriteInput(path, data, size);
    // The registry's preparation reads the description (and compiles every technique).
    Vdl::Registry::Release();
    Check(Vdl::Registry::Prepare(nullptr), "the registry cannot be prepared");
    const unsigned count = Vdl::Registry::GetEffectCount();
    for (unsigned id = 0; id < count; ++id) {
        const Vdl::Effect* effect = Vdl::Registry::GetEffect(id);
        Check(effect != nullptr, "an effect id without its effect");
        Check(effect->GetId() == int(id), "an effect under another id");
        Check(effect->GetName()[0] != '\0', "an effect without a name");
        Check(std::strlen(effect->GetName()) <= size_t(Vdl::Effect::K_NAME_LENGTH), "a name past its room");
        Check(Vdl::Registry::GetEffect(effect->GetName()) != nullptr, "an effect not found by its name");
        Check(effect->GetNumTechniques() >= 1, "an effect without a technique");
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t) {
            const char* name = effect->GetTechniqueName(t);
            Check(name != nullptr && name[0] != '\0', "a technique without a name");
        }
        Check(effect->GetTechnique(effect->GetNumTechniques()) == nullptr, "a technique past the last");
        Check(effect->GetNumSlots() >= effect->GetNumTechniques(), "fewer slots than techniques");
        for (unsigned t = 0; t < effect->GetNumTechniques(); ++t) {
            const unsigned slot = effect->DrawSlot(t);
            Check(slot == t || (slot >= effect->GetNumTechniques() && slot < effect->GetNumSlots()),
                  "a technique drawing with another technique or a slot past the last");
        }
        Check(effect->GetSlotShader(effect->GetNumSlots()) == nullptr, "a slot past the last");
    }
    return 0;
}
