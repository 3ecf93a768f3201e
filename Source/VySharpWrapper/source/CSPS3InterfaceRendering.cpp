// Textures, sprites and the renderer's frame state.
#include <cmath>

#include "CSGame/CSGame.h"
#include "CSInterface/CSPS3Interface.h"
#include "VyStdC/Strlcpy3Class.h"

namespace CSInterface {

namespace {

// Texture sheets drawn at high resolution are stored uncompressed.
bool IsHighResolutionSheet(const vystl::string& name)
{
    // Either spelling of the folder counts, but HIRES must be in capitals, and both words may
    // stand anywhere in the name. "TextureSheets/HIRES/sheet" passes; "TextureSheets/LOWRES/SHEET"
    // and "UI/HIRES/LOGO" do not.
    const bool sheet = name.find("TEXTURESHEETS") != vystl::string::npos ||
                       name.find("TextureSheets") != vystl::string::npos;
    return sheet && name.find("HIRES") != vystl::string::npos;
}

} // namespace

// Callers pass the name without an extension. The kind is judged on the bare name, then the
// matching ending is added, so a name that already has one would end up with two.
int CSPS3Interface::TextureLoad(const vystl::wstring& name)
{
    vystl::string path = Vy::StdC::Strlcpy<vystl::string>(name);
    path += IsHighResolutionSheet(path) ? ".pvru" : ".pvr";
    return Game().GetTextureResourceSystem()->ReadTextureResource(path.c_str(), nullptr);
}

// A negative handle measures 128 instead of reaching the texture system. RenderSprite divides by
// this value, so the fallback also keeps its divisor above zero when there is no texture.
int CSPS3Interface::TextureGetWidth(int texture)
{
    return texture < 0 ? 128 : Game().GetTextureResourceSystem()->TextureGetWidth(texture);
}

int CSPS3Interface::TextureGetHeight(int texture)
{
    return texture < 0 ? 128 : Game().GetTextureResourceSystem()->TextureGetHeight(texture);
}

int CSPS3Interface::TextureCreate(int width, int height)
{
    return Game().GetTextureResourceSystem()->CreateTextureResource(width, height, nullptr);
}

int CSPS3Interface::TextureCreate(const vystl::string& name, int width, int height)
{
    return Game().GetTextureResourceSystem()->CreateTextureResource(name.c_str(), width, height, nullptr);
}

// Works out the four screen corners and the texture range of one quad. The origin is given in
// unscaled source pixels, since it is multiplied by the scale here, and it is the point of the
// sprite that lands on the position. The layer depth has no effect.
void CSPS3Interface::RenderSprite(int texture, CSPS3Interface_Vector2D position,
                                  CSPS3Interface_Rectangle* source, CSPS3Interface_Colour colour,
                                  float rotation, CSPS3Interface_Vector2D origin,
                                  CSPS3Interface_Vector2D scale, CSPS3Interface_SpriteEffects effects,
                                  float /*layerDepth*/, bool applyGlobalScale)
{
    const float textureWidth = static_cast<float>(TextureGetWidth(texture));
    const float textureHeight = static_cast<float>(TextureGetHeight(texture));
    // The angle is negated, so a clockwise quarter turn gives s = -1 and c = 0. With position
    // (100, 100), origin (8, 4) and scale 2 the top-left corner becomes x = 100 + 4 * 2 = 108 and
    // y = 100 - 8 * 2 = 84.
    const float s = std::sin(-rotation);
    const float c = std::cos(-rotation);

    float uA = 0.0f, uB = 1.0f, vA = 0.0f, vB = 1.0f;
    float w = textureWidth, h = textureHeight;
    // The source rectangle is in texture pixels and also sets the drawn size. In a 64 x 32
    // texture, a 16 x 8 cell at (32, 8) gives u from 0.5 to 0.75 and v from 0.25 to 0.5. Without a
    // rectangle the whole texture is used.
    if (source != nullptr) {
        uA = source->x / textureWidth;
        uB = (source->x + source->width) / textureWidth;
        vA = source->y / textureHeight;
        vB = (source->y + source->height) / textureHeight;
        w = source->width;
        h = source->height;
    }

    // With y growing downwards this turns the sprite clockwise by the rotation about its origin.
    const float px = position.x, py = position.y;
    const float ox = origin.x, oy = origin.y;
    const float sx = scale.x, sy = scale.y;
    float x0 = px - c * ox * sx - s * oy * sy; // top-left
    float y0 = py + s * ox * sx - c * oy * sy;
    float x1 = x0 + c * sx * w; // top-right
    float y1 = y0 - s * sx * w;
    float x3 = x0 + s * sy * h; // bottom-left
    float y3 = y0 + c * sy * h;
    float x2 = x1 + s * sy * h; // bottom-right
    float y2 = y1 + c * sy * h;

    // This has to wait until the four corners are known: the later ones are built from the first,
    // so scaling that one early would mix canvas and screen units.
    if (applyGlobalScale) {
        ApplyGlobalScaleToPoint(x0, y0);
        ApplyGlobalScaleToPoint(x1, y1);
        ApplyGlobalScaleToPoint(x3, y3);
        ApplyGlobalScaleToPoint(x2, y2);
    }

    // The two flags are separate bits and may be combined. Exchanging texture coordinates mirrors
    // the image inside an unchanged quad, so a flip does not move the sprite about its origin.
    float leftU = uA, rightU = uB, topV = vA, bottomV = vB;
    if (effects & CSPS3Interface_SpriteEffects_FlipHorizontally) {
        leftU = uB;
        rightU = uA;
    }
    if (effects & CSPS3Interface_SpriteEffects_FlipVertically) {
        topV = vB;
        bottomV = vA;
    }
    // The bottom-left corner goes before the bottom-right one, so the fourth pair is x2, y2 and
    // not x3, y3.
    Game().GetGraphicsSystem()->RenderSprite(texture, colour.r, colour.g, colour.b, colour.a, x0, y0, x1, y1,
                                             x3, y3, x2, y2, leftU, rightU, topV, bottomV);
}

void CSPS3Interface::FlushRendering()
{
    Game().GetGraphicsSystem()->FlushSprites();
}

void CSPS3Interface::ClearBackground(uint8_t red, uint8_t green, uint8_t blue, uint8_t /*alpha*/)
{
    Game().GetGraphicsSystem()->ClearBackgroundColour(red, green, blue);
}

void CSPS3Interface::EnableScissorRectangle(bool enable)
{
    Game().GetGraphicsSystem()->EnableScissorRectangle(enable);
}

void CSPS3Interface::SetScissorRectangle(int x, int y, int width, int height)
{
    Game().GetGraphicsSystem()->SetScissorRectangle(x, y, width, height);
}

void CSPS3Interface::SuspendRendering()
{
    Game().GetGraphicsSystem()->SuspendRendering();
}

void CSPS3Interface::ResumeRendering()
{
    Game().GetGraphicsSystem()->ResumeRendering();
}

} // namespace CSInterface
