// The mix file: a text file of integers, one per line, read once at start. In order: the
// threshold, up to 27 category percentages (an empty line ends that list early), the proximity
// radii and fall-offs, the stereo width and the master fader: 40 lines when complete. A line that
// holds no number reads as 0, and so does a line past the end of the file; both are reported on
// the error stream, and the values are kept as the file gives them.
#include <cstdio>
#include <string>

#include "VySTL/printable.h"
#include "VyText/StringHelpers.h"
#include "XnaSystem/FileStream.h"
#include "XnaSystem/StreamReader.h"
#include "ZarvoLibAudio/AudioMixer.h"

namespace ZarvoLib {

namespace {

// A name or line as a report shows it: its first 40 code units.
std::string Printable(std::u16string_view text)
{
    return vystl::printable_ascii(text.substr(0, 40));
}

// What AtoI32 reads a number from: optional blanks, an optional sign, then a digit.
bool HoldsNumber(const vystl::wstring& line)
{
    size_t i = line.find_first_not_of(u" \t\v\f");
    if (i != vystl::wstring::npos && (line[i] == u'+' || line[i] == u'-'))
        ++i;
    return i < line.size() && line[i] >= u'0' && line[i] <= u'9';
}

class MixFileReader {
public:
    explicit MixFileReader(const vystl::wstring& name) : mReader(name), msName(Printable(name)) { }
    ~MixFileReader()
    {
        if (miEmpty > 0)
            std::fprintf(stderr, "Mix file '%s': %d values empty or past the end of the file, read as 0\n",
                         msName.c_str(), miEmpty);
    }
    MixFileReader(const MixFileReader&) = delete;
    MixFileReader& operator=(const MixFileReader&) = delete;

    bool IsOpen() const { return mReader.IsOpen(); }

    vystl::wstring Line()
    {
        ++miLine;
        return mReader.ReadLine();
    }
    float Value() { return Value(Line()); }
    float Value(const vystl::wstring& line)
    {
        if (line.empty())
            ++miEmpty;
        else if (!HoldsNumber(line))
            std::fprintf(stderr, "Mix file '%s' line %d ('%s') holds no number: read as 0\n", msName.c_str(),
                         miLine, Printable(line).c_str());
        return static_cast<float>(Vy::Text::AtoI32(line.c_str()));
    }

private:
    System::IO::StreamReader mReader;
    std::string msName;
    int miLine = 0;
    int miEmpty = 0;
};

} // namespace

// The counters live with the mix file's reader, which needs nothing else of the mixer.
AudioMixer::Counters AudioMixer::mCounters;

void AudioMixer::Load()
{
    ++mCounters.miLoad;
    // Opened as any data file is, so that an absent mix file joins the run's list of missing files.
    MixFileReader file(K_AUDIO_MIX_FILE);
    if (!file.IsOpen()) {
        std::fprintf(stderr, "Mix file '%s' not found: the mixer keeps its default mix\n",
                     Printable(K_AUDIO_MIX_FILE).c_str());
        return;
    }
    mfThreshold = file.Value();
    for (float& percentage : mafCategoryVolumePercentage) {
        const vystl::wstring line = file.Line();
        if (line.empty())
            break; // the list ends early; the other categories keep their volumes
        percentage = file.Value(line);
    }
    for (float* value :
         {&mfBuildingsRadius, &mfVehicleExplosionsRadius, &mfVehicleImpactsRadius, &mfPropsRadius, &mfStereo,
          &mfBuildingsFallOff, &mfVehicleExplosionsFallOff, &mfVehicleImpactsFallOff, &mfPropsFallOff,
          &mfVehicleRadius, &mfVehicleFallOff, &mfMasterFader})
        *value = file.Value();
}

} // namespace ZarvoLib
