#pragma once
// The game's default effects and shaders (our own), for both shader sets:
//   <bundle>/VdlVertex.vsh, VdlVertex.fsh           the back end's default shader
//   <bundle>/IOS/SHADERS/EFFECTS.XML                 full set: per-pixel lighting
//   <bundle>/IOS/SHADERS/EFFECTS_SIMPLE.XML          simple set: per-vertex lighting
//   <bundle>/IOS/SHADERS/*.VSH, *.FSH, *.inc         the techniques' sources and their includes
// Bundle resources are looked up in exact case.
//
// Effects and their uniforms (scope by name: "World", "ObjectColour" and "FlashAmount" per object;
// "TextureSampler" and "m_*" per material; the rest global, or per object in "BasicEffect"):
//   BasicEffect      World, View, Projection, Alpha; techniques "Default" (white) and
//                    "Textured" (adds TextureSampler; the texture times the vertex colour)
// The four model effects, each with the one technique "DrawWithShadowMap" (the technique the
// game names while it draws the world; no shadow map is sampled), all with World,
// ViewProjection, ObjectColour, FlashAmount, TextureSampler, LightDirection and the colours
// LightColor, Light1Color, AmbientColor (vec4):
//   full set (lighting per pixel) adds Light1Direction, the side lights Light2 and Light4, the
//   light from above Light3 (direction and colour each), and the point lights PointLight1 and
//   PointLight2 (Position, Range, Attenuation, Color, and ShowPointLight as a float):
//     DrawModel        no more
//     DrawSpecular     ViewPosition, m_SpecularColourAndShininess
//     DrawWater        ViewPosition, Time (the texture drifts, the sun glitters)
//     DrawIlluminance  m_EmmissiveColourAndFactor
//   each full-set model effect also has a variant of its technique without the point lights'
//   work ("<pixel program>NoPointLights"), drawn while ShowPointLight1 and ShowPointLight2 are 0;
//   DrawSpecular's also has both with the highlight exponent 16 built in ("...16"), drawn for
//   materials of that exponent
//   simple set (lighting per vertex; the uniforms the game uploads itself) adds Light1Direction:
//     DrawModel, DrawWater, DrawSpecular  the same program
//     DrawIlluminance  EmmissiveColourAndFactor
// Every model effect does the alpha test in its fragment shader: a fragment whose alpha (the
// texture's times the object colour's) is not above 0 is discarded, colour and depth.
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
