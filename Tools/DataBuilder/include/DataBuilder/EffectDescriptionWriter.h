#pragma once
// Writes effect descriptions (IOS/SHADERS/EFFECTS.XML and EFFECTS_SIMPLE.XML): one root element
// whose children are the effects in id order, each with its techniques as children:
//   <effects>
//     <effect name="DrawModel">
//       <technique name="Default" vertexshader_entrypoint="DrawModel"
//                  pixelshader_entrypoint="DrawModel"/>
//     </effect>
//   </effects>
// "name" is every effect's first attribute (the game reads the first attribute as the name). An
// entry point names the source files "IOS/SHADERS/<entry point>.VSH" and ".FSH" in the bundle.
// The game reads the file on a fixed heap: keep it well under 32 KiB.

#include <filesystem>
#include <string>
#include <vector>

namespace DataBuilder {

struct EffectTechniqueDescription {
    std::string name;
    std::string vertexEntryPoint;
    std::string pixelEntryPoint;
};

struct EffectDescription {
    std::string name;
    std::vector<EffectTechniqueDescription> techniques;
};

// The XML text. Fails, saying why, for a value the reader cannot take (over 255 characters, or
// holding a line break).
bool BuildEffectDescription(const std::vector<EffectDescription>& effects, std::string* text,
                            std::string* error);
bool WriteEffectDescription(const std::filesystem::path& path, const std::vector<EffectDescription>& effects,
                            std::string* error);

} // namespace DataBuilder
