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
// A technique with "when_zero" (float globals separated by spaces) or "when_equal" (items
// "name[component]=value" of float material values) is a variant of the technique of its name,
// drawn in its place while those globals are all zero and those values hold.
// The game reads the file on a fixed heap: keep it well under 32 KiB.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace DataBuilder {

struct EffectTechniqueDescription {
    EffectTechniqueDescription(std::string name_, std::string vertex, std::string pixel,
                               std::string whenZero_ = {}, std::string whenEqual_ = {})
        : name(std::move(name_)), vertexEntryPoint(std::move(vertex)), pixelEntryPoint(std::move(pixel)),
          whenZero(std::move(whenZero_)), whenEqual(std::move(whenEqual_))
    {
    }
    std::string name;
    std::string vertexEntryPoint;
    std::string pixelEntryPoint;
    std::string whenZero; // both empty: a technique, not a variant
    std::string whenEqual;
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
