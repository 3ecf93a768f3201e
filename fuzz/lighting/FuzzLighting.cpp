// Feeds arbitrary bytes to the lighting preset reader, as the file of one preset. Every input
// must load without harm into exactly the values a plain reading of the same bytes gives: lines
// cut as the game's line reader cuts them (at a line feed, in pieces of at most 1023 characters,
// the text ending at a carriage return or NUL), the first 26 taken in the file's order, each the
// number at its start or 0, a missing line 0. The colours read must convert, and blend into hues
// below 360 with saturations and values within 0 to 1.

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "VyText/StringHelpers.h"
#include "ZarvoLibLighting/LightingDefinition.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::ColorHSV;
using ZarvoLib::LightingDefinition;

constexpr size_t K_LINE_PIECE = 1023;

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = FuzzSupport::MakeDataFolder("fuzz-lighting", "LIGHTING");
    return folder;
}

// The 26 values as a plain reading of the bytes gives them, in the file's order.
void ReadPlainly(const uint8_t* data, size_t size, float values[LightingDefinition::KI_NUM_FILE_VALUES])
{
    size_t at = 0;
    for (int i = 0; i < LightingDefinition::KI_NUM_FILE_VALUES; ++i) {
        const size_t start = at;
        while (at < size && at - start < K_LINE_PIECE) {
            if (data[at++] == '\n')
                break;
        }
        std::u16string text;
        for (size_t k = start; k < at && data[k] != 0 && data[k] != '\r' && data[k] != '\n'; ++k)
            text.push_back(static_cast<char16_t>(data[k]));
        const double value = Vy::Text::Atof(text.c_str());
        values[i] = !(value > -FLT_MAX) ? -FLT_MAX : value < FLT_MAX ? static_cast<float>(value) : FLT_MAX;
    }
}

void CheckBlend(const ColorHSV& a, const ColorHSV& b)
{
    a.GetColor();
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const ColorHSV blend = ColorHSV::Lerp(a, b, t);
        Check(blend.mfHue >= 0.0f && blend.mfHue < 360.0f, "a blend's hue outside [0, 360)");
        Check(blend.mfSaturation >= 0.0f && blend.mfSaturation <= 1.0f,
              "a blend's saturation outside [0, 1]");
        Check(blend.mfValue >= 0.0f && blend.mfValue <= 1.0f, "a blend's value outside [0, 1]");
    }
}

} // namespace

extern "C" void FuzzTargetPrepare()
{
    Folder();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::WriteInput(Folder() / "FUZZ.LIGHTING", data, size);
    LightingDefinition definition(u"fuzz");
    definition.Load();
    Check(definition.mName == u"fuzz", "the name changed");

    float expected[LightingDefinition::KI_NUM_FILE_VALUES];
    ReadPlainly(data, size, expected);
    const ColorHSV* const colours[] = {&definition.mLightColour,   &definition.mLight1Colour,
                                       &definition.mSpareColourB,  &definition.mLight2Colour,
                                       &definition.mLight4Colour,  &definition.mLight3Colour,
                                       &definition.mAmbientColour, &definition.mSpareColourA};
    Check(definition.mfLightRotationX == expected[0] && definition.mfLightRotationZ == expected[1],
          "the rotations differ from a plain reading");
    for (int i = 0; i < 8; ++i) {
        const float* value = expected + 2 + 3 * i;
        Check(colours[i]->mfHue == value[0] && colours[i]->mfSaturation == value[1] &&
                  colours[i]->mfValue == value[2],
              "a colour differs from a plain reading");
    }
    for (const ColorHSV* a : colours)
        CheckBlend(*a, definition.mLightColour);

    LightingDefinition again(u"fuzz");
    again.Load();
    Check(again == definition, "two loads of one file differ");
    return 0;
}
