#pragma once
// The default data set's sounds for the game's sound table: one short generated sound for every
// path of the table's 748 rows (rows that share a path share its file), the same speech again under
// the French speech folder ("Audio/VO 2/FR/"), and the mixer's mix file. The sounds fit their
// rows: engine hums and tyre squeals loop, crashes, glass and explosions are noise bursts of their
// size, the interface clicks and chimes, rewards and HUD messages play fanfares, the features'
// songs are little tunes, and speech lines are voice-like babble. Each is a sound asset
// (SndAssetWriter.h), held in memory or, for speech and music, streamed from its file, and lies
// where the game's sound-load hook looks for it: the data root, the resource path in upper case,
// ".SPS".

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/SndAssetWriter.h"

namespace DataBuilder {

struct TableSound {
    std::vector<std::vector<float>> channels;
    // Version 1 assets; speech and music are streamed, loops return to their start.
    SndAssetRecipe recipe;
};

// The generated sound of the table's row (0 to 747).
TableSound MakeTableSound(int id);

// The file of a sound resource name under the data root (a name of the music folder,
// "../ContentMusic/...", lies under the data root's "AUDIO/MUSIC/").
std::filesystem::path SoundResourceFile(const std::filesystem::path& dataRoot, const std::u16string& name);

// Writes every row's sound, the French speech (linked to the same sound's file where the file
// system allows it) and the mix file.
bool WriteDefaultSoundTable(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
