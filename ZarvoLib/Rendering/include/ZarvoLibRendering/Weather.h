#pragma once
// The weather drawn over the junction: rain, snow, the level's ticker tape. The world screen
// creates it once, loads it with each level, resets it at each level start, updates it every frame
// (paused or not) and draws it on top of the world. In this form no weather is built: it holds no
// particles, draws nothing, and its snow and ticker tape are fully transparent.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class Texture2D;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class Camera;

class Weather {
public:
    void LoadLevel() { }
    void UnloadLevel() { }
    void Reset() { }
    void Update(Camera& /*camera*/) { }
    // The 2D part, inside the world screen's sprite batch.
    void Draw2d() { }
    // The particles, inside a pass of the effect the world screen has set up.
    void DrawSnow() { }
    void DrawTickerTape() { }
    // The snow's texture (none here) and the alphas of snow and ticker tape.
    Microsoft::Xna::Framework::Graphics::Texture2D* getSnowTexture() const { return nullptr; }
    float getSnowAlpha() const { return 0.0f; }
    float getTickerTapeAlpha() const { return 0.0f; }
};

} // namespace ZarvoLib
