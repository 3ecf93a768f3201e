#pragma once
// The world's floor (the backdrop, then the ground's floor layers) kept as a picture while what it
// is drawn from stays the same, so that a frame under a still camera lays the picture down with
// one copy instead of shading every pixel of the floor again.
//
// Each frame, before the backdrop, Begin compares the key of the floor's drawing with the keys
// of the picture held and of the last frame. The key is everything those draws read: the camera's
// view and view-projection, the lighting and every shared value of the render pass (lights,
// point lights; a model whose effect reads the clock is never kept), and of each model its model,
// transform, colour, flash and blending. The frame then
//   - shows the picture when it was drawn from the same key, for the framebuffer and viewport
//     bound now, and none of the models' textures changed since;
//   - else draws the floor into the picture when the last frame had the same key (the floor held
//     still for a frame: a moving camera does not pay for pictures it never shows);
//   - else draws the floor directly, as without a picture.
// Where the driver copies the picture's depth and stencil with its colour, the floor's depth
// comes with it; else the owner lays the floor's depth down again after showing it, through a
// depth-only pass (Vdl/DepthOnlyPass.h: the layers whose textures hold no clear texel with a
// program that only places them). The render state is then put as the floor's draws leave it.
// A floor in a state that changes while it is drawn (the ground's quake or snow, the shadow pass)
// is drawn directly, and the last frame's key is forgotten. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZarvoLib {

class Camera;
class Model3D;

class FloorPicture {
public:
    enum class EMode { Direct, Drawing, Showing };

    FloorPicture();
    ~FloorPicture();
    FloorPicture(const FloorPicture&) = delete;
    FloorPicture& operator=(const FloorPicture&) = delete;

    // The frame's mode (see the top) for the floor drawn through the camera from the models (in
    // their drawing order; null or unloaded ones draw nothing). steady: the floor's state stays
    // as it is while it is drawn. Drawing binds the picture's framebuffer, which the caller
    // clears as the frame was cleared before drawing the floor into it.
    EMode Begin(bool steady, const Camera& camera, const Model3D* const* models, int count);
    // At a stage's load, once its floor's models are loaded (the same list Begin is handed): the
    // keys are given room for the largest key those models make (every one drawn), the textures'
    // list for their parts, and the picture's program is made where a context is current, so
    // that no frame of play grows a key or makes the picture's GL objects but its framebuffer.
    void Prepare(const Model3D* const* models, int count);
    EMode getMode() const { return meMode; }
    // After the floor's draws, Drawing and Showing: the frame's framebuffer bound again and the
    // picture laid over it. True when the picture brought no depth (Vdl::KeptPicture::ShowsDepth):
    // a depth-only pass is then open, for the caller to lay the floor's depth down on with colour
    // writes off. Then Finish, which ends the pass.
    bool Show();
    // After the floor's depth: the render state as the floor's draws leave it (as they left it
    // when the picture was drawn), the rest as it was before Show. The mode is Direct again.
    void Finish();
    // No picture held, and no last frame's key: the next two frames draw directly and then anew.
    void Forget();

private:
    // The key of the frame into maKey and the models' textures into maTextures; false when a
    // model reads the clock.
    bool MakeKey(const Camera& camera, const Model3D* const* models, int count);
    // The most bytes MakeKey writes for count models, all of them drawn (the shared values read
    // from the effects, which need not have made their table yet).
    static size_t KeyBound(int count);
    bool TexturesChangedSinceHeld() const;

    // The picture and the render state its floor's draws left, kept out of this header.
    struct Kept;
    Kept* mpKept;
    EMode meMode = EMode::Direct;
    std::vector<uint8_t> maKey, maLastKey, maHeldKey;
    bool mbLastKey = false;
    std::vector<unsigned> maTextures;
    uint64_t muHeldTextureStamp = 0;
};

} // namespace ZarvoLib
