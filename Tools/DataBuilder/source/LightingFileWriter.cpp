/*
 * Turns a set of lighting values into text with one number per line, and saves it under the data
 * root's LIGHTING folder. Two rotations come first, then hue, saturation and value for eight
 * colours, 26 lines in all. Nothing in the text names a value, so position alone identifies it.
 */
#include "DataBuilder/LightingFileWriter.h"

#include <cmath>

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/StageTextFormat.h"

namespace DataBuilder {

namespace {

bool CheckColour(const LightingFileColour& colour, const char* what, std::string* error)
{
    const char* problem = nullptr;
    // Negated so that NaN, which fails every comparison, is rejected too. Hue 360 is refused,
    // while saturation or value 1 passes.
    if (!(colour.hue >= 0.0f && colour.hue < 360.0f))
        problem = "hue outside [0, 360)";
    else if (!(colour.saturation >= 0.0f && colour.saturation <= 1.0f))
        problem = "saturation outside [0, 1]";
    else if (!(colour.value >= 0.0f && colour.value <= 1.0f))
        problem = "value outside [0, 1]";
    if (problem != nullptr && error)
        *error = std::string(what) + " colour has a " + problem;
    return problem == nullptr;
}

} // namespace

std::filesystem::path LightingFilePath(const std::filesystem::path& dataRoot, std::string_view name)
{
    return dataRoot / "LIGHTING" / (UpperCase(name) + ".LIGHTING");
}

bool BuildLightingText(const LightingFileValues& values, std::string* text, std::string* error)
{
    struct NamedColour {
        const LightingFileColour* colour;
        const char* name;
    };
    // The file's line order.
    const NamedColour colours[] = {
        {&values.main, "main light"},     {&values.light1, "fill light 1"},
        {&values.spareB, "spare B"},      {&values.light2, "fill light 2"},
        {&values.light4, "fill light 4"}, {&values.above, "light from above"},
        {&values.ambient, "ambient"},     {&values.spareA, "spare A"},
    };
    // A failure leaves the lines already added: a bad ambient hue stops after 2 + 6 * 3 = 20
    // lines. Use the text only when the result is true.
    text->clear();
    auto append = [text, error](float number, const char* what) {
        std::string line;
        if (!FormatStageNumber(number, &line)) {
            if (error)
                *error = std::string(what) + " is not a finite number";
            return false;
        }
        *text += line + "\n";
        return true;
    };
    if (!append(values.rotationX, "rotation about X") || !append(values.rotationZ, "rotation about Z"))
        return false;
    for (const NamedColour& named : colours) {
        // Checking all three components first means a bad colour adds none of its lines.
        if (!CheckColour(*named.colour, named.name, error))
            return false;
        if (!append(named.colour->hue, named.name) || !append(named.colour->saturation, named.name) ||
            !append(named.colour->value, named.name))
            return false;
    }
    return true;
}

bool WriteLightingFile(const std::filesystem::path& path, const LightingFileValues& values,
                       std::string* error)
{
    std::string text;
    // The && keeps rejected values from reaching the disk.
    return BuildLightingText(values, &text, error) && WriteFileText(path, text, error);
}

} // namespace DataBuilder
