#include "DataBuilder/DefaultEffects.h"

#include "DataBuilder/ShaderSourceWriter.h"

namespace DataBuilder {
namespace {

struct SourceFile {
    const char* name;
    const char* text;
};

// The back end's default shader, at the bundle's top.
const SourceFile K_DEFAULT_SHADER[] = {
    {"VdlVertex.vsh", R"(attribute vec3 Position;
uniform mat4 WorldViewProjection;
void main()
{
    gl_Position = WorldViewProjection * vec4(Position, 1.0);
}
)"},
    {"VdlVertex.fsh", R"(precision mediump float;
uniform vec4 DiffuseColour;
void main()
{
    gl_FragColor = DiffuseColour;
}
)"},
};

// IOS/SHADERS: includes first, then the techniques' sources.
const SourceFile K_SOURCES[] = {
    {"Transform.inc", R"(// Model vertices: position, normal and texture coordinate.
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
    {"LightUniforms.inc", R"(uniform vec3 LightDirection;
uniform vec3 LightColor;
uniform vec3 Light1Direction;
uniform vec3 Light1Color;
uniform vec3 AmbientColor;
)"},
    {"Lighting.inc", R"(#include "LightUniforms.inc"
// The light reaching a surface of unit normal n from the two directional lights and the
// ambient colour.
vec3 DiffuseLight(vec3 n)
{
    return AmbientColor + LightColor * max(dot(n, -LightDirection), 0.0) +
           Light1Color * max(dot(n, -Light1Direction), 0.0);
}
)"},
    {"Surface.inc", R"(uniform sampler2D TextureSampler;
uniform vec4 ObjectColour;
uniform float FlashAmount;

// The texture tinted by the object's colour and lit, plus any added light, then flashed towards
// white.
vec4 Shade(vec2 uv, vec3 light, vec3 added)
{
    vec4 texel = texture2D(TextureSampler, uv) * ObjectColour;
    vec3 colour = texel.rgb * light + added;
    return vec4(mix(colour, vec3(1.0), FlashAmount), texel.a);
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
    {"BasicEffect.FSH", R"(precision mediump float;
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
    {"BasicEffectTextured.FSH", R"(precision mediump float;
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
varying vec2 vTexCoord;
varying vec3 vNormal;
void main()
{
    gl_Position = ViewProjection * WorldPosition();
    vNormal = WorldNormal();
    vTexCoord = TexCoord;
}
)"},
    {"DrawModel.FSH", R"(precision mediump float;
#include "Surface.inc"
#include "Lighting.inc"
varying vec2 vTexCoord;
varying vec3 vNormal;
void main()
{
    gl_FragColor = Shade(vTexCoord, DiffuseLight(normalize(vNormal)), vec3(0.0));
}
)"},
    {"DrawIlluminance.FSH", R"(precision mediump float;
#include "Surface.inc"
#include "Lighting.inc"
uniform vec4 m_EmmissiveColourAndFactor;
varying vec2 vTexCoord;
varying vec3 vNormal;
void main()
{
    vec3 emitted = m_EmmissiveColourAndFactor.rgb * m_EmmissiveColourAndFactor.a;
    gl_FragColor = Shade(vTexCoord, DiffuseLight(normalize(vNormal)), emitted);
}
)"},
    {"DrawSpecular.VSH", R"(#include "Transform.inc"
uniform vec3 EyePosition;
varying vec2 vTexCoord;
varying vec3 vNormal;
varying vec3 vToEye;
void main()
{
    vec4 world = WorldPosition();
    gl_Position = ViewProjection * world;
    vNormal = WorldNormal();
    vToEye = EyePosition - world.xyz;
    vTexCoord = TexCoord;
}
)"},
    {"DrawSpecular.FSH", R"(precision mediump float;
#include "Surface.inc"
#include "Lighting.inc"
uniform vec4 m_SpecularColourAndShininess;
varying vec2 vTexCoord;
varying vec3 vNormal;
varying vec3 vToEye;
void main()
{
    vec3 n = normalize(vNormal);
    vec3 halfway = normalize(normalize(vToEye) - LightDirection);
    float shine = pow(max(dot(n, halfway), 0.0), max(m_SpecularColourAndShininess.a, 1.0));
    vec3 highlight = m_SpecularColourAndShininess.rgb * LightColor * shine;
    gl_FragColor = Shade(vTexCoord, DiffuseLight(n), highlight);
}
)"},
    // Simple set: lighting per vertex.
    {"DrawModelSimple.VSH", R"(#include "Transform.inc"
#include "Lighting.inc"
varying vec2 vTexCoord;
varying vec3 vLight;
void main()
{
    gl_Position = ViewProjection * WorldPosition();
    vLight = DiffuseLight(WorldNormal());
    vTexCoord = TexCoord;
}
)"},
    {"DrawModelSimple.FSH", R"(precision mediump float;
#include "Surface.inc"
varying vec2 vTexCoord;
varying vec3 vLight;
void main()
{
    gl_FragColor = Shade(vTexCoord, vLight, vec3(0.0));
}
)"},
    {"DrawIlluminanceSimple.FSH", R"(precision mediump float;
#include "Surface.inc"
uniform vec4 EmmissiveColourAndFactor;
varying vec2 vTexCoord;
varying vec3 vLight;
void main()
{
    gl_FragColor = Shade(vTexCoord, vLight, EmmissiveColourAndFactor.rgb * EmmissiveColourAndFactor.a);
}
)"},
};

EffectDescription Effect(const char* name, const char* vertex, const char* pixel)
{
    return {name, {{"Default", vertex, pixel}}};
}

EffectDescription BasicEffect()
{
    return {"BasicEffect",
            {{"Default", "BasicEffect", "BasicEffect"},
             {"Textured", "BasicEffectTextured", "BasicEffectTextured"}}};
}

} // namespace

const std::vector<EffectDescription>& GetDefaultEffects()
{
    static const std::vector<EffectDescription> effects = {
        BasicEffect(),
        Effect("DrawModel", "DrawModel", "DrawModel"),
        Effect("DrawSpecular", "DrawSpecular", "DrawSpecular"),
        Effect("DrawIlluminance", "DrawModel", "DrawIlluminance"),
    };
    return effects;
}

const std::vector<EffectDescription>& GetDefaultSimpleEffects()
{
    static const std::vector<EffectDescription> effects = {
        BasicEffect(),
        Effect("DrawModel", "DrawModelSimple", "DrawModelSimple"),
        Effect("DrawIlluminance", "DrawModelSimple", "DrawIlluminanceSimple"),
    };
    return effects;
}

bool WriteDefaultEffects(const std::filesystem::path& bundle, std::string* error)
{
    for (const SourceFile& file : K_DEFAULT_SHADER)
        if (!WriteShaderSource(bundle / file.name, file.text, error))
            return false;
    const std::filesystem::path folder = bundle / "IOS" / "SHADERS";
    for (const SourceFile& file : K_SOURCES)
        if (!WriteShaderSource(folder / file.name, file.text, error))
            return false;
    return WriteEffectDescription(folder / "EFFECTS.XML", GetDefaultEffects(), error) &&
           WriteEffectDescription(folder / "EFFECTS_SIMPLE.XML", GetDefaultSimpleEffects(), error);
}

} // namespace DataBuilder
