/*
 * Holds the GLSL text of the default shaders and the effect tables that choose between them, and
 * writes both into a bundle. Two effect sets offer the same effect names: one lights models per
 * pixel, with point lights and highlights, the other per vertex. Small helpers build each effect
 * from techniques, whose program names are the names of entries in K_SOURCES without their
 * endings, so renaming a source means changing the techniques too. Writing goes from the default
 * shader to the sources and then to the two descriptions that name them, and stops at the first
 * failure.
 */
#include "DataBuilder/DefaultEffects.h"

#include "DataBuilder/ShaderSourceWriter.h"

namespace DataBuilder {
namespace {

// One shader file to be written. Both members point at string literals, so the tables own no
// memory and stay valid for the whole run; an entry pointing into a temporary std::string would be
// left dangling.
struct SourceFile {
    // The file name with its ending, joined to the target folder as it stands. It must be
    // relative, because joining an absolute path would replace the folder, and unique in its
    // table, because two entries of one name would go to the same path.
    const char* name;
    // The whole text, ended by a null. Order inside it matters, since GLSL needs a name declared
    // before its use: ObjectValues.inc reads TexCoord from Transform.inc, and PixelLight.inc needs
    // Surface.inc, Lighting.inc and ModelVaryings.inc ahead of it. A define such as POINT_LIGHTS
    // has to stand before the include whose #ifdef tests it. The .inc texts have no guard against
    // a second inclusion, so each program's chain of includes reaches each of them once at most.
    const char* text;
};

// Fragment programs ask for high precision floats: the software rasteriser runs medium precision
// as half floats, converting at every step, which costs several times the work of full floats for
// a picture no better.

// The back end's default shader, at the bundle's top.
const SourceFile K_DEFAULT_SHADER[] = {
    {"VdlVertex.vsh", R"(attribute vec3 Position;
uniform mat4 WorldViewProjection;
void main()
{
    gl_Position = WorldViewProjection * vec4(Position, 1.0);
}
)"},
    {"VdlVertex.fsh", R"(precision highp float;
uniform vec4 DiffuseColour;
void main()
{
    gl_FragColor = DiffuseColour;
}
)"},
};

// IOS/SHADERS: includes first, then the techniques' sources.
//
// The full set lights a model per pixel as the sum of the ambient light, five directional lights,
// two point lights and the main light's highlight. The data set's faces are flat (one normal at
// all three corners), so what depends on the normal and a direction only is the same at every
// pixel of a face: the vertex stage works out the directional lights once per corner, and the
// pixel stage adds what changes across a face (the point lights, the highlight).
const SourceFile K_SOURCES[] = {
    {"Transform.inc",
     R"(// Model vertices: position, normal and texture coordinate. World places the model in the
// render space, whose x is the world's mirrored.
attribute vec3 Position;
attribute vec3 Normal;
attribute vec2 TexCoord;
uniform mat4 World;
uniform mat4 ViewProjection;

vec4 WorldPosition()
{
    return World * vec4(Position, 1.0);
}

vec3 WorldNormal()
{
    return normalize((World * vec4(Normal, 0.0)).xyz);
}
)"},
    {"LightUniforms.inc", R"(// The main light and the back light; colours carry 1 in their fourth component.
uniform vec3 LightDirection;
uniform vec4 LightColor;
uniform vec3 Light1Direction;
uniform vec4 Light1Color;
uniform vec4 AmbientColor;
)"},
    {"Lighting.inc", R"(#include "LightUniforms.inc"
// The full set's other lights: two side lights, the light from straight above and two point
// lights, which effects switch on (ShowPointLight 1) with a range in metres and an attenuation
// over the distance as a fraction of that range.
uniform vec3 Light2Direction;
uniform vec4 Light2Color;
uniform vec3 Light3Direction;
uniform vec4 Light3Color;
uniform vec3 Light4Direction;
uniform vec4 Light4Color;
uniform vec3 PointLight1Position;
uniform float PointLight1Range;
uniform vec3 PointLight1Attenuation;
uniform vec4 PointLight1Color;
uniform float ShowPointLight1;
uniform vec3 PointLight2Position;
uniform float PointLight2Range;
uniform vec3 PointLight2Attenuation;
uniform vec4 PointLight2Color;
uniform float ShowPointLight2;

float Facing(vec3 n, vec3 direction)
{
    return max(dot(n, -direction), 0.0);
}

// The ambient and directional light reaching a surface of unit normal n.
vec3 DirectionalLight(vec3 n)
{
    return AmbientColor.rgb + LightColor.rgb * Facing(n, LightDirection) +
           Light1Color.rgb * Facing(n, Light1Direction) + Light2Color.rgb * Facing(n, Light2Direction) +
           Light3Color.rgb * Facing(n, Light3Direction) + Light4Color.rgb * Facing(n, Light4Direction);
}

// Positions are given in the world; p is in the mirrored render space.
vec3 PointLight(vec3 n, vec3 p, vec3 position, float range, vec3 attenuation, vec4 colour, float show)
{
    vec3 toLight = vec3(-position.x, position.y, position.z) - p;
    float distance = length(toLight);
    float d = distance / max(range, 0.001);
    float falloff = show * step(d, 1.0) / max(attenuation.x + attenuation.y * d + attenuation.z * d * d, 0.001);
    return colour.rgb * falloff * max(dot(n, toLight / max(distance, 0.001)), 0.0);
}
)"},
    {"ModelVaryings.inc",
     R"(// What the full set's vertex stage hands each pixel of a model besides the object's values
// (ObjectVaryings.inc): the ambient and directional light tinted by the object's colour, the unit
// normal and the position in the render space (for the point lights), the way to the eye and the
// highlight's terms that are linear across a flat face (see Highlight.inc), and the specular
// material's colour in the main light. A program reading only some of them gets only those: the
// others are dropped when the program is linked.
varying vec3 vLight;
varying vec3 vNormal;
varying vec3 vPosition;
varying vec3 vToEye;
varying vec3 vHighlightTerms;
varying vec3 vHighlightColour;
)"},
    {"PixelLight.inc",
     R"(// The light at a pixel, tinted by the object's colour: the vertex stage's ambient and
// directional light (tinted there), plus the point lights in the programs built with
// POINT_LIGHTS. Each model effect has such a program and a variant without, which draws while
// neither point light shows (the same picture: a light not shown adds nothing), so most frames
// pay nothing for them.
vec3 PixelLight()
{
#ifdef POINT_LIGHTS
    vec3 n = normalize(vNormal);
    return vLight +
           (PointLight(n, vPosition, PointLight1Position, PointLight1Range, PointLight1Attenuation,
                       PointLight1Color, ShowPointLight1) +
            PointLight(n, vPosition, PointLight2Position, PointLight2Range, PointLight2Attenuation,
                       PointLight2Color, ShowPointLight2)) *
               vObjectColour;
#else
    return vLight;
#endif
}
)"},
    {"SimpleLighting.inc", R"(#include "LightUniforms.inc"
// The simple set's light: the ambient colour (which holds the side lights) and two directional
// lights.
vec3 DiffuseLight(vec3 n)
{
    return AmbientColor.rgb + LightColor.rgb * max(dot(n, -LightDirection), 0.0) +
           Light1Color.rgb * max(dot(n, -Light1Direction), 0.0);
}
)"},
    {"ObjectVaryings.inc",
     R"(// The object's values, handed on by the vertex stage because a software rasteriser
// interpolates a varying for a group of pixels for less than it costs to fetch a uniform there.
// Its colour tints the light the vertex stage hands on (vLight), so the pixel stage needs it only
// for the point lights (vObjectColour, dropped from the programs without them); its opacity and
// how far it is flashed towards white share the texture coordinate's varying. As few components
// as possible are handed on, because the rasteriser sets up every one of them for each triangle
// on the drawing thread.
// vTexCoord: xy the texture coordinate, z the object's opacity, w its flash amount.
varying vec4 vTexCoord;
varying vec3 vObjectColour;
)"},
    {"ObjectValues.inc", R"(#include "ObjectVaryings.inc"
uniform vec4 ObjectColour;
uniform float FlashAmount;

// Hands on the texture coordinate with the object's values; the light handed on is to be tinted
// by ObjectColour.rgb.
void PassObjectValues()
{
    vTexCoord = vec4(TexCoord, ObjectColour.a, FlashAmount);
    vObjectColour = ObjectColour.rgb;
}
)"},
    {"Surface.inc", R"(#include "ObjectVaryings.inc"
uniform sampler2D TextureSampler;

// The texel's opacity times the object's (its colour tints the light instead). The alpha test:
// what is not more opaque than nothing is not drawn at all (colour or depth). It comes before any
// lighting work, so that a group of pixels that are all see-through skips that work.
vec4 Tint(vec4 texel)
{
    texel.a *= vTexCoord.z;
    if (texel.a <= 0.0)
        discard;
    return texel;
}

// The texel lit by the tinted light, plus any added light, then flashed towards white.
vec4 Shade(vec4 tinted, vec3 light, vec3 added)
{
    vec3 colour = tinted.rgb * light + added;
    return vec4(mix(colour, vec3(1.0), vTexCoord.w), tinted.a);
}
)"},
    {"BasicEffect.VSH", R"(attribute vec3 Position;
attribute vec2 TexCoord;
uniform mat4 World;
uniform mat4 View;
uniform mat4 Projection;
varying vec2 vTexCoord;
void main()
{
    gl_Position = Projection * (View * (World * vec4(Position, 1.0)));
    vTexCoord = TexCoord;
}
)"},
    {"BasicEffect.FSH", R"(precision highp float;
uniform float Alpha;
void main()
{
    gl_FragColor = vec4(1.0, 1.0, 1.0, Alpha);
}
)"},
    // Textured: the texture times the vertex colour, which user vertices carry in attribute slot 1.
    {"BasicEffectTextured.VSH", R"(attribute vec3 Position;
attribute vec4 Color;
attribute vec2 TexCoord;
uniform mat4 World;
uniform mat4 View;
uniform mat4 Projection;
varying vec2 vTexCoord;
varying vec4 vColour;
void main()
{
    gl_Position = Projection * (View * (World * vec4(Position, 1.0)));
    vTexCoord = TexCoord;
    vColour = Color;
}
)"},
    {"BasicEffectTextured.FSH", R"(precision highp float;
uniform float Alpha;
uniform sampler2D TextureSampler;
varying vec2 vTexCoord;
varying vec4 vColour;
void main()
{
    vec4 texel = texture2D(TextureSampler, vTexCoord) * vColour;
    gl_FragColor = vec4(texel.rgb, texel.a * Alpha);
}
)"},
    // Full set: lighting per pixel.
    {"DrawModel.VSH", R"(#include "Transform.inc"
#include "Lighting.inc"
#include "ModelVaryings.inc"
#include "ObjectValues.inc"
// The eye in the world.
uniform vec3 ViewPosition;
// The specular effect's material: its colour and exponent.
uniform vec4 m_SpecularColourAndShininess;
void main()
{
    vec4 world = WorldPosition();
    gl_Position = ViewProjection * world;
    PassObjectValues();
    vec3 n = WorldNormal();
    vec3 toEye = vec3(-ViewPosition.x, ViewPosition.y, ViewPosition.z) - world.xyz;
    vLight = DirectionalLight(n) * ObjectColour.rgb;
    vNormal = n;
    vPosition = world.xyz;
    vToEye = toEye;
    float k = 1.0 / (1.0 + dot(LightDirection, LightDirection));
    float rootK = sqrt(k);
    vHighlightTerms = vec3(dot(n, toEye) * rootK, 2.0 * dot(LightDirection, toEye) * k, dot(n, LightDirection) * rootK);
    vHighlightColour = m_SpecularColourAndShininess.rgb * LightColor.rgb;
}
)"},
    {"DrawModel.inc", R"(precision highp float;
#include "Surface.inc"
#include "Lighting.inc"
#include "ModelVaryings.inc"
#include "PixelLight.inc"
void main()
{
    vec4 tinted = Tint(texture2D(TextureSampler, vTexCoord.xy));
    gl_FragColor = Shade(tinted, PixelLight(), vec3(0.0));
}
)"},
    {"DrawIlluminance.inc", R"(precision highp float;
#include "Surface.inc"
#include "Lighting.inc"
#include "ModelVaryings.inc"
#include "PixelLight.inc"
uniform vec4 m_EmmissiveColourAndFactor;
void main()
{
    vec4 tinted = Tint(texture2D(TextureSampler, vTexCoord.xy));
    vec3 emitted = m_EmmissiveColourAndFactor.rgb * m_EmmissiveColourAndFactor.a;
    gl_FragColor = Shade(tinted, PixelLight(), emitted);
}
)"},
    {"Highlight.inc",
     R"(// The main light's highlight seen from the eye: n.h for the unit normal n and the halfway
// vector h between the way to the eye t = toEye / d, d = |toEye|, and the way to the light -L.
// With h = (t - L) / |t - L| and both sides times d,
//   n.h = (n.toEye - d n.L) / sqrt(d^2 (1 + L.L) - d 2 L.toEye)
//       = (n.toEye k' - d n.L k') / sqrt(d^2 - d 2 L.toEye k)   for k = 1 / (1 + L.L), k' = sqrt(k),
// where the terms times k' or k are linear across a flat face and come interpolated
// (vHighlightTerms), so only d needs the pixel's own way to the eye and the pixel stage reads no
// uniform for it (a software rasteriser fetches uniforms anew for every group of pixels, at more
// cost than interpolating). The powers drawn of n.h are of its square, which needs no second
// root: a pixel pays one root and one division.
float HighlightFacingSquared()
{
    float d2 = dot(vToEye, vToEye);
    float d = sqrt(d2);
    float facing = max(vHighlightTerms.x - d * vHighlightTerms.z, 0.0);
    return facing * facing / max(d2 - d * vHighlightTerms.y, 1e-12 * d2);
}

// Programs built with SHININESS_16 draw only materials of that exponent (their variant's
// condition): three squarings of the square instead of a power of any exponent.
float Highlight(float shininess)
{
#ifdef SHININESS_16
    float x = HighlightFacingSquared();
    x *= x;
    x *= x;
    return x * x;
#else
    return pow(HighlightFacingSquared(), max(shininess, 1.0) * 0.5);
#endif
}
)"},
    {"DrawSpecular.inc", R"(precision highp float;
#include "Surface.inc"
#include "Lighting.inc"
#include "ModelVaryings.inc"
#include "PixelLight.inc"
#include "Highlight.inc"
uniform vec4 m_SpecularColourAndShininess;
void main()
{
    vec4 tinted = Tint(texture2D(TextureSampler, vTexCoord.xy));
    float shine = Highlight(m_SpecularColourAndShininess.a);
    vec3 highlight = vHighlightColour * shine;
    gl_FragColor = Shade(tinted, PixelLight(), highlight);
}
)"},
    // Water: the texture read twice, drifting two ways over the simulation's time, and the sun's
    // glitter on it (the highlight to the 40th power: its square to the fifth, doubled twice).
    {"DrawWater.inc", R"(precision highp float;
#include "Surface.inc"
#include "Lighting.inc"
#include "ModelVaryings.inc"
#include "PixelLight.inc"
#include "Highlight.inc"
uniform float Time;
void main()
{
    float t = mod(Time, 100.0);
    vec4 a = texture2D(TextureSampler, vTexCoord.xy + vec2(0.013, 0.007) * t);
    vec4 b = texture2D(TextureSampler, vTexCoord.xy * 1.37 + vec2(-0.009, 0.011) * t);
    vec4 tinted = Tint(mix(a, b, 0.5));
    float x2 = HighlightFacingSquared();
    float x4 = x2 * x2;
    float x10 = x4 * x4 * x2;
    float x20 = x10 * x10;
    float glitter = x20 * x20 * (0.5 + b.g);
    gl_FragColor = Shade(tinted, PixelLight(), LightColor.rgb * glitter * 0.6);
}
)"},
    // The full set's pixel programs: each body with the point lights, and without (the variant).
    {"DrawModel.FSH", "#define POINT_LIGHTS\n#include \"DrawModel.inc\"\n"},
    {"DrawModelNoPointLights.FSH", "#include \"DrawModel.inc\"\n"},
    {"DrawIlluminance.FSH", "#define POINT_LIGHTS\n#include \"DrawIlluminance.inc\"\n"},
    {"DrawIlluminanceNoPointLights.FSH", "#include \"DrawIlluminance.inc\"\n"},
    {"DrawSpecular.FSH", "#define POINT_LIGHTS\n#include \"DrawSpecular.inc\"\n"},
    {"DrawSpecularNoPointLights.FSH", "#include \"DrawSpecular.inc\"\n"},
    {"DrawSpecular16.FSH", "#define POINT_LIGHTS\n#define SHININESS_16\n#include \"DrawSpecular.inc\"\n"},
    {"DrawSpecularNoPointLights16.FSH", "#define SHININESS_16\n#include \"DrawSpecular.inc\"\n"},
    {"DrawWater.FSH", "#define POINT_LIGHTS\n#include \"DrawWater.inc\"\n"},
    {"DrawWaterNoPointLights.FSH", "#include \"DrawWater.inc\"\n"},
    // Simple set: lighting per vertex.
    {"DrawModelSimple.VSH", R"(#include "Transform.inc"
#include "SimpleLighting.inc"
#include "ObjectValues.inc"
varying vec3 vLight;
void main()
{
    PassObjectValues();
    gl_Position = ViewProjection * WorldPosition();
    vLight = DiffuseLight(WorldNormal()) * ObjectColour.rgb;
}
)"},
    {"DrawModelSimple.FSH", R"(precision highp float;
#include "Surface.inc"
varying vec3 vLight;
void main()
{
    gl_FragColor = Shade(Tint(texture2D(TextureSampler, vTexCoord.xy)), vLight, vec3(0.0));
}
)"},
    {"DrawIlluminanceSimple.FSH", R"(precision highp float;
#include "Surface.inc"
uniform vec4 EmmissiveColourAndFactor;
varying vec3 vLight;
void main()
{
    gl_FragColor = Shade(Tint(texture2D(TextureSampler, vTexCoord.xy)), vLight,
                         EmmissiveColourAndFactor.rgb * EmmissiveColourAndFactor.a);
}
)"},
};

// The technique the world's models draw with (the game names it while it draws the world).
constexpr const char* K_MODEL_TECHNIQUE = "DrawWithShadowMap";

// The global values that switch the point lights on; while both are zero the full set's model
// effects draw with their variant without point lights.
constexpr const char* K_POINT_LIGHT_SWITCHES = "ShowPointLight1 ShowPointLight2";

// Builds an effect with a single technique and no conditions. That is enough for the simple set,
// whose programs read no point light or exponent values and so have nothing to choose a variant
// by.
EffectDescription ModelEffect(const char* name, const char* vertex, const char* pixel)
{
    // The vertex and pixel names are separate because effects may share one stage: DrawIlluminance
    // in the simple set pairs the vertex program DrawModelSimple with a pixel program of its own.
    return {name, {{K_MODEL_TECHNIQUE, vertex, pixel}}};
}

// A full-set model effect: the pixel program "<pixel>" with the point lights and its variant
// "<pixel>NoPointLights" without.
EffectDescription LitModelEffect(const char* name, const char* pixel)
{
    // The entry without conditions comes first and the conditional variant second;
    // SpecularModelEffect relies on these positions. For "DrawWater" the second name becomes
    // "DrawWaterNoPointLights", which must exist in K_SOURCES, as nothing here checks it. Leaving
    // the point lights out is exact, not an approximation: PointLight multiplies its falloff by
    // the switch, so a switch of 0 adds 0. With a switch of 1, a range of 10, a distance of 5 and
    // an attenuation of (1, 2, 4), d is 0.5 and the falloff is 1 / (1 + 1 + 1), a third; beyond
    // the range, step makes it 0.
    return {name,
            {{K_MODEL_TECHNIQUE, "DrawModel", pixel},
             {K_MODEL_TECHNIQUE, "DrawModel", std::string(pixel) + "NoPointLights", K_POINT_LIGHT_SWITCHES}}};
}

// The specular effect also has variants for the exponent the data set's modelled surfaces use
// (16): the first variant whose conditions hold draws, so the exponent's come first.
EffectDescription SpecularModelEffect()
{
    // Component 3 is the one DrawSpecular.inc hands to Highlight as the exponent. Programs built
    // with SHININESS_16 ignore that argument and always raise to the 16th power, so this condition
    // and the squarings in Highlight have to change together. For n.h = 0.5 the square is 0.25,
    // and the squarings give 1/16, 1/256 and 1/65536, which is 0.5 to the 16th; the general path
    // reaches the same value as 0.25 to the power 16 * 0.5.
    constexpr const char* K_SHININESS_16 = "m_SpecularColourAndShininess[3]=16";
    // Starts with two entries: DrawSpecular without conditions, and DrawSpecularNoPointLights for
    // when both switches are zero.
    EffectDescription effect = LitModelEffect("DrawSpecular", "DrawSpecular");
    // Goes in at position 1, between those two, so the entry without conditions stays first and
    // this stricter variant is tried before the one that asks for the switches alone. Were it
    // placed after that one, it would never be chosen, because whenever its own conditions hold,
    // the looser variant's hold as well. The position is valid because LitModelEffect returns two
    // entries.
    effect.techniques.insert(effect.techniques.begin() + 1,
                             EffectTechniqueDescription(K_MODEL_TECHNIQUE, "DrawModel",
                                                        "DrawSpecularNoPointLights16", K_POINT_LIGHT_SWITCHES,
                                                        K_SHININESS_16));
    // Serves exponent 16 while a point light shows, when both NoPointLights variants have failed
    // on the switches. It must stay behind DrawSpecularNoPointLights16: ahead of it, it would also
    // take the frames without point lights, giving the same picture but paying for the lights at
    // each pixel.
    effect.techniques.push_back(
        EffectTechniqueDescription(K_MODEL_TECHNIQUE, "DrawModel", "DrawSpecular16", "", K_SHININESS_16));
    // The order is now DrawSpecular, DrawSpecularNoPointLights16, DrawSpecularNoPointLights,
    // DrawSpecular16. Exponent 16 with no point light showing draws with the second, exponent 8
    // with none showing with the third, exponent 16 with one showing with the fourth. Exponent 8
    // with one showing meets no variant's conditions, which leaves the first.
    return effect;
}

// The effect for geometry other than the lit models, used unchanged by both sets. Its programs
// read no light values and take World, View and Projection as separate matrices, where the model
// programs take View and Projection already multiplied into ViewProjection.
EffectDescription BasicEffect()
{
    // Default paints plain white with Alpha as its opacity and reads neither texture nor vertex
    // colour. Textured multiplies the texel by the vertex colour and then its opacity by Alpha, so
    // its vertices must supply Color: a texel opacity of 0.8, a vertex opacity of 0.5 and an Alpha
    // of 0.5 give 0.2.
    return {"BasicEffect",
            {{"Default", "BasicEffect", "BasicEffect"},
             {"Textured", "BasicEffectTextured", "BasicEffectTextured"}}};
}

} // namespace

// The full set, lit per pixel. Its model effects all use the vertex program DrawModel, which
// therefore computes the highlight terms for each of them; the pixel program decides which are
// read. Light directions are used against the normal as given, so they have to be in the mirrored
// render space already, while the eye and point light positions are given in the world and have
// their x negated in the shaders.
const std::vector<EffectDescription>& GetDefaultEffects()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. C++ makes this first initialisation happen once even if threads arrive
    // together.
    static const std::vector<EffectDescription> effects = {
        BasicEffect(),
        LitModelEffect("DrawModel", "DrawModel"),
        LitModelEffect("DrawWater", "DrawWater"),
        SpecularModelEffect(),
        LitModelEffect("DrawIlluminance", "DrawIlluminance"),
    };
    // The caller gets the shared list itself, not a copy; it is const, since a change would show
    // in every later call.
    return effects;
}

// The simple set, lit per vertex by the ambient colour and two directional lights. It has the same
// five effect names as GetDefaultEffects, so a material's effect name is found whichever set is in
// use; an effect added to one list needs a counterpart in the other to keep that true.
const std::vector<EffectDescription>& GetDefaultSimpleEffects()
{
    // Only DrawIlluminance has a pixel program of its own here, because emitted light is added
    // after the texel is multiplied by the vertex light and cannot be folded into vLight. Shade
    // applies the flash last, over the emission too: a colour of 0.4 at a flash amount of 0.25
    // becomes 0.4 * 0.75 + 0.25 = 0.55.
    static const std::vector<EffectDescription> effects = {
        BasicEffect(),
        ModelEffect("DrawModel", "DrawModelSimple", "DrawModelSimple"),
        // The simple set draws water and specular parts with the simple model program; these
        // effects give such parts the effect their material names.
        ModelEffect("DrawWater", "DrawModelSimple", "DrawModelSimple"),
        ModelEffect("DrawSpecular", "DrawModelSimple", "DrawModelSimple"),
        ModelEffect("DrawIlluminance", "DrawModelSimple", "DrawIlluminanceSimple"),
    };
    // As with the full set, this is a reference to one list that lasts for the program's run.
    return effects;
}

// Writes everything under bundle and returns true only if every single write succeeded. Nothing is
// rolled back on failure: files written before the failing one stay, so a false result can leave a
// partly filled bundle. The error pointer is handed unchanged to each writer, and this function
// adds no message of its own.
bool WriteDefaultEffects(const std::filesystem::path& bundle, std::string* error)
{
    // These two go directly into bundle, not into the effects' folder. Their endings are lower
    // case, unlike the .VSH and .FSH of K_SOURCES, which matters on a file system that tells case
    // apart.
    for (const SourceFile& file : K_DEFAULT_SHADER)
        if (!WriteShaderSource(bundle / file.name, file.text, error))
            return false;
    // The sources and both descriptions share this one folder.
    const std::filesystem::path folder = bundle / "IOS" / "SHADERS";
    // The .inc files are written along with the programs, because the programs' #include lines
    // name them without a folder. Finishing the sources before the descriptions means that a
    // failure here returns before either description is written.
    for (const SourceFile& file : K_SOURCES)
        if (!WriteShaderSource(folder / file.name, file.text, error))
            return false;
    // The && stops after a failed first write, so EFFECTS_SIMPLE.XML is attempted only once
    // EFFECTS.XML has been written. Both sets draw on the same K_SOURCES files, which is why these
    // were written once and not per set.
    return WriteEffectDescription(folder / "EFFECTS.XML", GetDefaultEffects(), error) &&
           WriteEffectDescription(folder / "EFFECTS_SIMPLE.XML", GetDefaultSimpleEffects(), error);
}

} // namespace DataBuilder
