// Reads the input as the mix file "Audio/audio_mix_v4.bin" with the mixer's Load, after putting
// every value back to its default. The values must be what a plain reading of the same lines
// gives: the threshold, then one category volume per line until an empty line or the 27th, then
// the thirteen proximity, stereo and master values, each line's integer (0 without one) and every
// line past the end empty. Then each proximity type's attenuation, at distances from 0 to far
// beyond any radius and with the listener still or not, must be a number from 0 to 1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "VyText/StringHelpers.h"
#include "XnaSystem/StreamReader.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;

const std::filesystem::path& File()
{
    static const std::filesystem::path file =
        FuzzSupport::MakeDataFolder("fuzz-audiomix", "AUDIO") / "AUDIO_MIX_V4.BIN";
    return file;
}

float* const kTail[] = {&AudioMixer::mfBuildingsRadius,
                        &AudioMixer::mfVehicleExplosionsRadius,
                        &AudioMixer::mfVehicleImpactsRadius,
                        &AudioMixer::mfPropsRadius,
                        &AudioMixer::mfStereo,
                        &AudioMixer::mfBuildingsFallOff,
                        &AudioMixer::mfVehicleExplosionsFallOff,
                        &AudioMixer::mfVehicleImpactsFallOff,
                        &AudioMixer::mfPropsFallOff,
                        &AudioMixer::mfVehicleRadius,
                        &AudioMixer::mfVehicleFallOff,
                        &AudioMixer::mfMasterFader};
const float kTailDefaults[] = {160, 80, 80, 20, 50, 25, 25, 25, 25, 80, 25, 100};

// The values a mix file finds before it is read: the defaults, every category at 50 percent.
void Defaults()
{
    AudioMixer::mfThreshold = 1000.0f;
    for (size_t i = 0; i < std::size(kTail); ++i)
        *kTail[i] = kTailDefaults[i];
    std::fill(std::begin(AudioMixer::mafCategoryVolumePercentage),
              std::end(AudioMixer::mafCategoryVolumePercentage), 50.0f);
}

float Number(const vystl::wstring& line)
{
    return static_cast<float>(Vy::Text::AtoI32(line.c_str()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteInput(File(), data, size);
    Defaults();
    AudioMixer::Load();

    System::IO::StreamReader reader(AudioMixer::K_AUDIO_MIX_FILE);
    Check(reader.IsOpen(), "the mix file did not open");
    Check(AudioMixer::mfThreshold == Number(reader.ReadLine()), "threshold");
    int categories = 0;
    for (; categories < AudioMixer::KI_NUM_CATEGORIES; ++categories) {
        const vystl::wstring line = reader.ReadLine();
        if (line.empty())
            break;
        Check(AudioMixer::mafCategoryVolumePercentage[categories] == Number(line), "a category volume");
    }
    for (int c = categories; c < AudioMixer::KI_NUM_CATEGORIES; ++c)
        Check(AudioMixer::mafCategoryVolumePercentage[c] == 50.0f,
              "a category after the list kept its volume");
    for (float* value : kTail)
        Check(*value == Number(reader.ReadLine()), "a proximity, stereo or master value");

    for (int type = 0; type <= 6; ++type) {
        for (float still : {-1.0f, 0.0f, 0.25f, 0.5f, 3.0f}) {
            for (float distance : {0.0f, 1.0f, 10.0f, 79.0f, 160.0f, 1e4f, 1e7f, 3e38f}) {
                const float volume = MixerInstance::ProximityVolume(
                    static_cast<MixerInstance::EProximityType>(type), distance, still);
                Check(volume >= 0.0f && volume <= 1.0f, "an attenuation outside 0 to 1");
            }
        }
    }
    return 0;
}
