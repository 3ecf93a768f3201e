#include "DataBuilder/AudioMixWriter.h"

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

bool AudioMixText(const AudioMix& mix, std::string* text, std::string* error)
{
    if (mix.categoryPercentages.size() > 27) {
        if (error)
            *error = "the mix holds " + std::to_string(mix.categoryPercentages.size()) +
                     " category volumes; there are 27 categories";
        return false;
    }
    text->clear();
    auto line = [text](int value) { text->append(std::to_string(value)).append("\n"); };
    line(mix.threshold);
    for (int percentage : mix.categoryPercentages)
        line(percentage);
    if (mix.categoryPercentages.size() < 27)
        text->append("\n");
    for (int value :
         {mix.buildingsRadius, mix.vehicleExplosionsRadius, mix.vehicleImpactsRadius, mix.propsRadius,
          mix.stereo, mix.buildingsFallOff, mix.vehicleExplosionsFallOff, mix.vehicleImpactsFallOff,
          mix.propsFallOff, mix.vehicleRadius, mix.vehicleFallOff, mix.masterFader})
        line(value);
    return true;
}

bool WriteAudioMix(const std::filesystem::path& path, const AudioMix& mix, std::string* error)
{
    std::string text;
    return AudioMixText(mix, &text, error) && WriteFileText(path, text, error);
}

std::filesystem::path AudioMixPath(const std::filesystem::path& dataRoot)
{
    return dataRoot / "AUDIO" / "AUDIO_MIX_V4.BIN";
}

AudioMix DefaultAudioMix()
{
    AudioMix mix;
    // Speech and the game's own announcements over the world; the world's loops and the ambience
    // beneath it; the music between. The threshold of 1000 % cuts only when a crowd of categories
    // plays at once, the last (the world's) first.
    mix.categoryPercentages = {
        80, // HUD stingers
        50, // spare
        80, // feature effects
        70, // feature music
        70, // special vehicle jingles
        60, // feature loops
        100, // speech
        100, // radio speech
        70, // chain explosions
        80, // cash
        90, // punts
        90, // high score
        80, // bell
        70, // interface
        90, // rewards
        90, // level end
        70, // impacts
        90, // large explosions
        80, // medium explosions
        70, // small explosions
        50, // skids
        50, // engines
        60, // horns
        50, // spare
        70, // playlist music
        60, // ambience
        70, // level music
    };
    // The loudest moments (a building coming down in a chain of explosions over the music) sum to
    // just past full scale at the full master: 80 % keeps them about 1 dB under it.
    mix.masterFader = 80;
    return mix;
}

} // namespace DataBuilder
