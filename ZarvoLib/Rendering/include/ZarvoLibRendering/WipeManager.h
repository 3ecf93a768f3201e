#pragma once
// The world screen's screen wipe: while active it masks the screen with a shape through the
// stencil buffer (the sweeping circle, or a polygon of up to 5 vertices the caller sets), then
// draws inside the mask only, through a callback, in the view's sprite batch. The shapes are in
// layout pixels (1280 x 720, y down). The tornado sets its polygon (the black area right of the
// funnel); nothing in the game activates a wipe yet.

#include <array>
#include <cstdint>

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/CircleWipe.h"

namespace Microsoft::Xna::Framework::Graphics {
class BasicEffect;
class GraphicsDevice;
class SpriteBatch;
class VertexDeclaration;
} // namespace Microsoft::Xna::Framework::Graphics

namespace ZarvoLib {

class Camera;

class WipeManager : public CircleWipe {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_MAX_SHAPE_VERTICES = 5;
    enum EWipeType : int { E_WIPE_CIRCLE = 0, E_WIPE_SHAPE = 1, E_WIPE_NONE = 2 };
    // Draws inside the mask: the name, position and value given with the activation.
    using DrawCallback = void (*)(const vystl::wstring& name, Vector3 position, uint32_t value);
    // What the masked draw draws with: the device, the untextured effect and its position-and-
    // colour declaration, and the sprite batch the callback draws into.
    struct Targets {
        Microsoft::Xna::Framework::Graphics::GraphicsDevice* mpDevice = nullptr;
        Microsoft::Xna::Framework::Graphics::BasicEffect* mpEffect = nullptr;
        Microsoft::Xna::Framework::Graphics::VertexDeclaration* mpDeclaration = nullptr;
        Microsoft::Xna::Framework::Graphics::SpriteBatch* mpSpriteBatch = nullptr;
    };

    void LoadGlobal() { }
    // Inactive.
    void Reset() { mbActive = false; }
    // A wipe of the type starts, drawing through the callback with the name, position and value.
    // Nothing in the game calls it yet.
    void Activate(EWipeType type, DrawCallback callback, vystl::wstring name, Vector3 position,
                  uint32_t value);
    // While an active circle wipe runs, its sweep advances by the game step (s).
    void Update(float step);
    // The masked draw, while active; nothing otherwise. The camera is not used.
    void Draw(Camera& camera, const Targets& targets);

    // The shape's vertex count, held to 0 ... 5.
    void SetVertexCount(int count)
    {
        miShapeVertexCount = count < 0 ? 0 : (count > KI_MAX_SHAPE_VERTICES ? KI_MAX_SHAPE_VERTICES : count);
    }
    // Shape vertex index (0 ... 4; any other index is ignored) at p, layout pixels.
    void SetWipeVertex(int index, Vector2 p);
    int getVertexCount() const { return miShapeVertexCount; }
    Vector2 getWipeVertex(int index) const
    {
        const Vector3& p = maShapeVertices[static_cast<size_t>(index)].Position;
        return Vector2(p.X, p.Y);
    }
    bool getIsActive() const { return mbActive; }
    EWipeType getWipeType() const { return meWipeType; }

private:
    std::array<VertexPositionColor, KI_MAX_SHAPE_VERTICES> maShapeVertices{};
    int miShapeVertexCount = KI_MAX_SHAPE_VERTICES;
    EWipeType meWipeType = E_WIPE_NONE;
    DrawCallback mpDrawCallback = nullptr;
    uint32_t mDrawValue = 0;
    vystl::wstring mDrawName;
    bool mbActive = false;
    Vector3 mDrawPosition;
};

} // namespace ZarvoLib
