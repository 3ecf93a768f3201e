#pragma once
// Writes the mixer's mix file ("Audio/audio_mix_v4.bin" under the data root): a text file of
// integers, one per line: the threshold, the category volumes in percent (an empty line ends the
// list when it holds fewer than 27), then the proximity radii and fall-offs, the stereo width and
// the master fader.

#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

struct AudioMix {
    int threshold = 1000; // percent
    std::vector<int> categoryPercentages = std::vector<int>(27, 50); // 0 to 27 of them
    int buildingsRadius = 160;
    int vehicleExplosionsRadius = 80;
    int vehicleImpactsRadius = 80;
    int propsRadius = 20;
    int stereo = 50;
    int buildingsFallOff = 25;
    int vehicleExplosionsFallOff = 25;
    int vehicleImpactsFallOff = 25;
    int propsFallOff = 25;
    int vehicleRadius = 80;
    int vehicleFallOff = 25;
    int masterFader = 100; // percent
};

// The file's text. Fails, saying why, for more than 27 category volumes.
bool AudioMixText(const AudioMix& mix, std::string* text, std::string* error);
bool WriteAudioMix(const std::filesystem::path& path, const AudioMix& mix, std::string* error);

// The mix file under a data root.
std::filesystem::path AudioMixPath(const std::filesystem::path& dataRoot);
// The default data set's mix.
AudioMix DefaultAudioMix();

} // namespace DataBuilder
