// Parses the input as an .ANIMBIN file's bytes in memory (the same checks as the animation
// dictionary's reads of the game's layouts), then plays an instance of it through every phase. A file
// is either refused whole (no layers) or loads layers whose key counts fit its bytes; nothing
// reads past the file's bytes (the sanitizers watch), whatever times and values the keys hold.

#include <cstdint>
#include <filesystem>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "ZarvoLibAnimation/AnimationSet.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::AnimationSet;
using ZarvoLib::AnimationSetInstance;
using ZarvoLib::View;

// An empty data root of this process: the layers' image look-ups find nothing there.
const std::filesystem::path& DataRoot()
{
    static const std::filesystem::path root = FuzzSupport::MakeDataRoot("fuzz-animbin");
    return root;
}

void Steps(AnimationSetInstance* instance, int count)
{
    for (int i = 0; i < count; ++i)
        instance->Update();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataRoot();
    AnimationSet set(u"fuzz.animbin", data, size);

    const auto& layers = set.getLayerDefinitions();
    Check(set.getNumLayers() == static_cast<int>(layers.size()), "layer count differs from the table");
    uint64_t needed = 28;
    for (const ZarvoLib::AnimationLayerDefinition* layer : layers) {
        Check(layer->mNumPositionKeys >= 0 && layer->mNumRotationKeys >= 0 && layer->mNumScaleKeys >= 0 &&
                  layer->mNumAlphaKeys >= 0 && layer->mNumHandleKeys >= 0 && layer->mNumTintKeys >= 0,
              "negative key count");
        needed += layer->mName.size() + layer->mSource.size() + 34;
        needed += 12u * uint64_t(layer->mNumPositionKeys + layer->mNumScaleKeys + layer->mNumHandleKeys) +
                  8u * uint64_t(layer->mNumRotationKeys + layer->mNumAlphaKeys + layer->mNumTintKeys);
    }
    Check(layers.empty() || needed <= size, "counts point past the file");

    AnimationSetInstance* instance = set.CreateInstance();
    Check(instance->getLayers().size() == layers.size(), "one layer per record");
    View::SetGameTimestep(0.25f);
    instance->Play();
    Steps(instance, 12);
    instance->SetToStartOfIdle();
    Steps(instance, 2);
    instance->PlayOut(true);
    Steps(instance, 4);
    instance->Loop();
    instance->SetTimeToStopAt(2.0f);
    instance->PlayThrough();
    Steps(instance, 12);
    instance->Reset();
    Check(instance->IsStopped(), "reset leaves every layer stopped");
    delete instance;
    // Look-ups of the layers' images leave empty entries; start each input afresh.
    ZarvoLib::TextureSheetManager::Release();
    View::SetGameTimestep(0.0f);
    return 0;
}
