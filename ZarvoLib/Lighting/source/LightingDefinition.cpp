#include "ZarvoLibLighting/LightingDefinition.h"

#include <cfloat>
#include <cstdio>

#include "VySTL/map.h"
#include "VySTL/printable.h"
#include "VyText/StringHelpers.h"
#include "XnaSystem/FileStream.h"
#include "XnaSystem/StreamReader.h"

namespace ZarvoLib {

namespace {

// Whether the line starts with a decimal number as Vy::Text::Strtod reads it: some digit lies
// in the part it takes.
bool StartsWithNumber(const vystl::wstring& line)
{
    char16_t* end = nullptr;
    Vy::Text::Strtod(line.c_str(), &end);
    for (const char16_t* c = line.c_str(); c < end; ++c) {
        if (*c >= u'0' && *c <= u'9')
            return true;
    }
    return false;
}

// Values beyond the float range are held at its ends.
float ToFloat(double value)
{
    if (!(value > -FLT_MAX))
        return -FLT_MAX;
    return value < FLT_MAX ? static_cast<float>(value) : FLT_MAX;
}

// Location presets are read again at every stage load: each file is named once a process.
bool FirstReport(const vystl::wstring& path)
{
    static vystl::set<vystl::wstring> sReported;
    return sReported.insert(path).second;
}

} // namespace

void LightingDefinition::Load()
{
    ++miLoads;
    const vystl::wstring path = K_LIGHTING_DIRECTORY + mName + K_LIGHTING_FILE_EXTENSION;
    float values[KI_NUM_FILE_VALUES];
    int missing = 0;
    int firstMissing = 0;
    {
        // Opened as any data file is, so that an absent preset joins the run's list of missing
        // files.
        System::IO::StreamReader reader(path);
        if (!reader.IsOpen()) {
            if (FirstReport(path))
                std::fprintf(stderr, "Can't open lighting file '%s'; the preset keeps its values\n",
                             vystl::printable_ascii(path).c_str());
            return;
        }
        for (int i = 0; i < KI_NUM_FILE_VALUES; ++i) {
            const vystl::wstring line = reader.ReadLine();
            values[i] = ToFloat(Vy::Text::Atof(line.c_str()));
            if (!StartsWithNumber(line) && missing++ == 0)
                firstMissing = i + 1;
        }
    }
    if (missing > 0 && FirstReport(path))
        std::fprintf(stderr,
                     "Lighting file '%s': %d of its %d values missing or not numbers (first at line %d); "
                     "they read as 0\n",
                     vystl::printable_ascii(path).c_str(), missing, KI_NUM_FILE_VALUES, firstMissing);

    mfLightRotationX = values[0];
    mfLightRotationZ = values[1];
    ColorHSV* const colours[] = {&mLightColour,  &mLight1Colour, &mSpareColourB,  &mLight2Colour,
                                 &mLight4Colour, &mLight3Colour, &mAmbientColour, &mSpareColourA};
    const float* value = values + 2;
    for (ColorHSV* colour : colours) {
        *colour = ColorHSV{value[0], value[1], value[2]};
        value += 3;
    }
}

} // namespace ZarvoLib
