#pragma once
// The 2D drawing front of the game: every sprite and every string becomes one call of a hook of
// the platform (RenderSpriteFunction, DrawStringFunction). In the immediate sort mode the hook is
// called at once; in the others the request is queued in a fixed array of records and replayed,
// possibly sorted, at End. Merging sprites into GPU batches happens below the hooks.
//
// Requests beyond the 1350th between two Ends are dropped without a message. A frame's drawing
// allocates nothing but the copy of each queued string's text. Nothing checks that Begin came
// before Draw or End; the sort mode persists from Begin to the next Begin.

#include <cstdint>

#include "VySTL/string.h"
#include "XnaDevice/SpriteModes.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/Rectangle.h"
#include "XnaGraphics/SpriteEffects.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

class GraphicsDevice;
class SpriteFont;
class Texture2D;

class SpriteBatch {
public:
    static constexpr int KI_MAX_BATCHED_SPRITES = 1350;

    // One queued request: a sprite or a string.
    struct BatchedSprite {
        bool mbIsSprite = false;
        bool mbIsString = false;
        float mfPositionX = 0.0f;
        float mfPositionY = 0.0f;
        Color mColour;
        float mfRotation = 0.0f; // radians
        float mfScaleX = 0.0f;
        float mfScaleY = 0.0f;
        float mfLayerDepth = 0.0f; // 0 for strings
        bool mbApplyGlobalScale = false;
        // Sprites only.
        Texture2D* mpTexture = nullptr;
        Rectangle mSourceRectangle;
        bool mbHasSourceRectangle = false;
        float mfOriginX = 0.0f;
        float mfOriginY = 0.0f;
        SpriteEffects::ESpriteEffects meEffects = SpriteEffects::None;
        // Strings only.
        int miFontHandle = -1;
        vystl::wstring mText;
        bool mbOutline = false;
        float mfOutlineOffsetX = 0.0f;
        float mfOutlineOffsetY = 0.0f;
        Color mOutlineColour;
        bool mbShadow = false;
        float mfShadowOffsetX = 0.0f;
        float mfShadowOffsetY = 0.0f;
        Color mShadowColour;
    };

    // The queue is built here, once: sort mode Deferred, nothing queued.
    explicit SpriteBatch(GraphicsDevice* device);
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Sort mode Deferred.
    void Begin();
    // Sets the sort mode; blend mode, save-state mode and matrix are accepted and not used.
    void Begin(SpriteBlendMode::ESpriteBlendMode blendMode, SpriteSortMode::ESpriteSortMode sortMode,
               SaveStateMode::ESaveStateMode saveStateMode, const Matrix& transform);

    // A sprite of texture (not null) at position, of the source rectangle (null for the whole
    // texture), tinted by colour, turned by rotation (radians) about origin (texels of the
    // source), scaled, mirrored by effects; layerDepth orders the sorted modes.
    void Draw(Texture2D* texture, Vector2 position, const Rectangle* source, Color colour, float rotation,
              Vector2 origin, Vector2 scale, SpriteEffects::ESpriteEffects effects, float layerDepth,
              bool applyGlobalScale);
    // A string with an optional outline and drop shadow, drawn by the platform's font service.
    // An empty text or a single " " draws nothing and takes no place in the queue.
    void DrawString(SpriteFont* font, const vystl::wstring& text, Vector2 position, Color colour,
                    float rotation, Vector2 scale, bool outline, Vector2 outlineOffset, Color outlineColour,
                    bool shadow, Vector2 shadowOffset, Color shadowColour, bool applyGlobalScale);
    // The same at position - origin, scaled by scale on both axes, without outline or shadow;
    // effects and layerDepth are not used.
    void DrawString(SpriteFont* font, const vystl::wstring& text, Vector2 position, Color colour,
                    float rotation, Vector2 origin, float scale, SpriteEffects::ESpriteEffects effects,
                    float layerDepth, bool applyGlobalScale);

    // Sorts and replays the queue, empties it, then calls EndRenderingFunction.
    void End();

    GraphicsDevice* getGraphicsDevice() const { return mpDevice; }
    SpriteSortMode::ESpriteSortMode getSortMode() const { return meSortMode; }
    // Requests queued since the last End, dropped ones included.
    int getRequestCount() const { return miRequestCount; }

private:
    // The next free record with the fields sprites and strings share filled in, or null when the
    // queue is full (the request still counts).
    BatchedSprite* TakeRecord(bool isSprite, Vector2 position, Color colour, float rotation, Vector2 scale,
                              float layerDepth, bool applyGlobalScale);
    // Orders mau16Order[0, count) by the sort mode; equal keys keep their request order.
    void SortQueue(int count);
    void Replay(const BatchedSprite& record) const;

    GraphicsDevice* mpDevice;
    SpriteSortMode::ESpriteSortMode meSortMode = SpriteSortMode::Deferred;
    int miRequestCount = 0;
    BatchedSprite maRecords[KI_MAX_BATCHED_SPRITES];
    // The replay order, as record indices.
    uint16_t mau16Order[KI_MAX_BATCHED_SPRITES];
};

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
