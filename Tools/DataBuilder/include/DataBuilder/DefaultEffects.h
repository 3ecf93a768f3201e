#pragma once
// The game's default effects and shaders (our own), for both shader sets:
//   <bundle>/VdlVertex.vsh, VdlVertex.fsh           the back end's default shader
//   <bundle>/IOS/SHADERS/EFFECTS.XML                 full set: per-pixel lighting
//   <bundle>/IOS/SHADERS/EFFECTS_SIMPLE.XML          simple set: per-vertex lighting
//   <bundle>/IOS/SHADERS/*.VSH, *.FSH, *.inc         the techniques' sources and their includes
// Bundle resources are looked up in exact case.
//
// Effects and their uniforms (scope by name: "World", "ObjectColour", "FlashAmount" per object;
// "TextureSampler" and "m_*" per material; the rest global, or per object in "BasicEffect"):
//   BasicEffect      World, View, Projection, Alpha; techniques "Default" (white) and
//                    "Textured" (adds TextureSampler; the texture times the vertex colour)
//   DrawModel        ViewProjection, World, LightDirection, LightColor, Light1Direction,
//                    Light1Color, AmbientColor, ObjectColour, FlashAmount, TextureSampler
//   DrawIlluminance  as DrawModel, plus m_EmmissiveColourAndFactor (full set) or
//                    EmmissiveColourAndFactor (simple set)
//   DrawSpecular     (full set only) as DrawModel, plus EyePosition and
//                    m_SpecularColourAndShininess
// Light directions point from the light into the scene.

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/EffectDescriptionWriter.h"

namespace DataBuilder {

const std::vector<EffectDescription>& GetDefaultEffects();
const std::vector<EffectDescription>& GetDefaultSimpleEffects();

bool WriteDefaultEffects(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
