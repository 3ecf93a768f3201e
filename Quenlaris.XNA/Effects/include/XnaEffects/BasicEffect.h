#pragma once
// The game's plain effect: an instance of the back end's "BasicEffect" (parameters "World",
// "View", "Projection", "Alpha", "TextureSampler"; techniques "Default", untextured, and
// "Textured"). It makes its own instance and gives it back when destroyed.
// A setter whose parameter the effect lacks does nothing.

#include "XnaEffects/Effect.h"
#include "XnaFramework/Matrix.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class GraphicsDevice;
class Texture2D;

class BasicEffect : public Effect {
public:
    static constexpr const char* K_EFFECT_NAME = "BasicEffect";

    // Makes an instance of "BasicEffect" in the back end (none when the back end has no such
    // effect), makes "Default" current (none when absent) and sets the alpha to 1.
    explicit BasicEffect(GraphicsDevice* device);
    // Gives the instance back to the back end's registry heap.
    ~BasicEffect() override;

    // As Effect::Begin, then sends the material values (the texture).
    void Begin() override;

    bool getTextureEnabled() const { return mbTextureEnabled; }
    // true makes "Textured" current (none when absent); false keeps the current technique.
    void setTextureEnabled(bool enabled);
    void setWorld(const Matrix& world);
    void setView(const Matrix& view);
    void setProjection(const Matrix& projection);
    void setAlpha(float alpha);
    Texture2D* getTexture() const { return mpTexture; }
    // Keeps the texture and writes its handle (a back-end texture id; -1 for none, and for a
    // null texture) into "TextureSampler".
    void setTexture(Texture2D* texture);

private:
    void SetParameter(const char* name, const Matrix& value);

    bool mbTextureEnabled = false;
    Texture2D* mpTexture = nullptr;
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
