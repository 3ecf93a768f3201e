#pragma once
// The default data set's sounds outside the sound table (whose rows DefaultSoundTable.h writes),
// made here: a short looping music piece and the music player's nine songs (its theme edit and its
// eight tracks), which the game streams from their files. Each is written as a
// sound asset ("<name>.SPS" under the data root, upper case, as the game looks sounds up): the
// loop in XAS, the songs in VL31 (MP3 frames without bit reservoir, re-framed).

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/SndAssetWriter.h"

namespace DataBuilder {

struct DefaultSound {
    std::string name; // the game's asset name, e.g. "Audio/Incidentals/menu_up"
    SndAssetRecipe recipe;
    std::vector<std::vector<float>> channels;
    unsigned layer3Kbps = 0; // above 0: written as VL31 at this bit rate, else as XAS
};

// Every default sound, generated (deterministic).
std::vector<DefaultSound> MakeDefaultSounds();

// The file a sound asset name lies in under the data root.
std::filesystem::path SoundFilePath(const std::filesystem::path& dataRoot, const std::string& name);

bool WriteDefaultSounds(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
