/*
 * Collects sprite and text requests between Begin and End and replays them through the hardware
 * hooks in the order the sort mode asks for. Draw and DrawString either call the hook at once, in
 * Immediate mode, or fill a record in a fixed array. End sorts an array of record indices, replays
 * the records through it, empties the queue and closes the frame. Records are reused from frame to
 * frame, so each request must write every field its replay will read.
 */
#include "XnaDevice/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {

namespace {

// A depth that cannot order (NaN) sorts as 0 so that the comparison stays a strict ordering.
float DepthKey(const SpriteBatch::BatchedSprite& record)
{
    // Only the sort key is replaced. The record keeps its NaN, and the hook receives it on replay.
    return std::isnan(record.mfLayerDepth) ? 0.0f : record.mfLayerDepth;
}

// Strings count as texture handle 0.
int TextureKey(const SpriteBatch::BatchedSprite& record)
{
    // DrawString leaves mpTexture unwritten, so a string's record may still hold a pointer from an
    // earlier sprite; the flag must be tested before the pointer is followed.
    return record.mbIsSprite ? record.mpTexture->getHandle() : 0;
}

// Characters every record's text holds without growing: a string queued during play (a HUD
// message's line) then makes no heap call, its record having held no text as long before.
constexpr std::size_t KU_TEXT_ROOM = 64;

} // namespace

SpriteBatch::SpriteBatch(GraphicsDevice* device) : mpDevice(device)
{
    // A text longer than the reserved room still works; it just makes its own record grow.
    for (BatchedSprite& record : maRecords)
        record.mText.reserve(KU_TEXT_ROOM);
}

void SpriteBatch::Begin()
{
    // Only the mode is set. The queue is emptied by End, so requests already queued survive a
    // Begin.
    meSortMode = SpriteSortMode::Deferred;
}

void SpriteBatch::Begin(SpriteBlendMode::ESpriteBlendMode /*blendMode*/,
                        SpriteSortMode::ESpriteSortMode sortMode,
                        SaveStateMode::ESaveStateMode /*saveStateMode*/, const Matrix& /*transform*/)
{
    meSortMode = sortMode;
}

// Claims the next record and fills the fields sprites and strings share; the caller writes the
// rest. Returns null when the array is full, and the request is then dropped.
SpriteBatch::BatchedSprite* SpriteBatch::TakeRecord(bool isSprite, Vector2 position, Color colour,
                                                    float rotation, Vector2 scale, float layerDepth,
                                                    bool applyGlobalScale)
{
    // The count goes up even when no record is left, so it tells how many requests were made, not
    // how many are stored. End clamps it before using it as a length.
    const int slot = miRequestCount++;
    if (slot >= KI_MAX_BATCHED_SPRITES)
        return nullptr;
    BatchedSprite* record = &maRecords[slot];
    // Both flags are written because the slot may have held the other kind of request before.
    record->mbIsSprite = isSprite;
    record->mbIsString = !isSprite;
    record->mfPositionX = position.X;
    record->mfPositionY = position.Y;
    record->mColour = colour;
    record->mfRotation = rotation;
    record->mfScaleX = scale.X;
    record->mfScaleY = scale.Y;
    record->mfLayerDepth = layerDepth;
    record->mbApplyGlobalScale = applyGlobalScale;
    return record;
}

void SpriteBatch::Draw(Texture2D* texture, Vector2 position, const Rectangle* source, Color colour,
                       float rotation, Vector2 origin, Vector2 scale, SpriteEffects::ESpriteEffects effects,
                       float layerDepth, bool applyGlobalScale)
{
    if (meSortMode == SpriteSortMode::Immediate) {
        // The hook is given the address of a local copy, never the caller's rectangle; a null
        // source stays null.
        Rectangle copy = source ? *source : Rectangle();
        HardwareInterface::RenderSpriteFunction(texture->getHandle(), position, source ? &copy : nullptr,
                                                colour, rotation, origin, scale, effects, layerDepth,
                                                applyGlobalScale);
        return;
    }
    BatchedSprite* record = TakeRecord(true, position, colour, rotation, scale, layerDepth, applyGlobalScale);
    if (record == nullptr)
        return;
    // The pointer is stored, not the handle, and is followed while sorting by texture and on
    // replay. The texture must therefore stay alive until End has run.
    record->mpTexture = texture;
    record->mbHasSourceRectangle = source != nullptr;
    if (source != nullptr)
        record->mSourceRectangle = *source;
    record->mfOriginX = origin.X;
    record->mfOriginY = origin.Y;
    record->meEffects = effects;
}

void SpriteBatch::DrawString(SpriteFont* font, const vystl::wstring& text, Vector2 position, Color colour,
                             float rotation, Vector2 scale, bool outline, Vector2 outlineOffset,
                             Color outlineColour, bool shadow, Vector2 shadowOffset, Color shadowColour,
                             bool applyGlobalScale)
{
    // Only the empty string and exactly one space are skipped, before the mode is looked at; two
    // spaces are drawn like other text.
    if (text.empty() || text == u" ")
        return;
    if (meSortMode == SpriteSortMode::Immediate) {
        HardwareInterface::DrawStringFunction(font->getHandle(), text, position, colour, rotation, scale,
                                              outline, outlineOffset, outlineColour, shadow, shadowOffset,
                                              shadowColour, applyGlobalScale);
        return;
    }
    // Strings have no depth of their own and queue at 0: after sprites of positive depth in
    // BackToFront, before them in FrontToBack.
    BatchedSprite* record = TakeRecord(false, position, colour, rotation, scale, 0.0f, applyGlobalScale);
    if (record == nullptr)
        return;
    record->mbHasSourceRectangle = false;
    record->meEffects = SpriteEffects::None;
    // The handle is copied out here, so unlike a texture the font object is not needed again at
    // End.
    record->miFontHandle = font->getHandle();
    record->mText = text;
    record->mbOutline = outline;
    record->mfOutlineOffsetX = outlineOffset.X;
    record->mfOutlineOffsetY = outlineOffset.Y;
    record->mOutlineColour = outlineColour;
    record->mbShadow = shadow;
    record->mfShadowOffsetX = shadowOffset.X;
    record->mfShadowOffsetY = shadowOffset.Y;
    record->mShadowColour = shadowColour;
}

void SpriteBatch::DrawString(SpriteFont* font, const vystl::wstring& text, Vector2 position, Color colour,
                             float rotation, Vector2 origin, float scale,
                             SpriteEffects::ESpriteEffects /*effects*/, float /*layerDepth*/,
                             bool applyGlobalScale)
{
    // The origin is subtracted as plain pixels, neither scaled nor rotated: position (100, 50)
    // with origin (10, 5) draws at (90, 45). The black colours only fill the arguments, as outline
    // and shadow are off.
    DrawString(font, text, position - origin, colour, rotation, Vector2(scale, scale), false, Vector2::mZero,
               Color::getBlack(), false, Vector2::mZero, Color::getBlack(), applyGlobalScale);
}

// Orders indices instead of records, so no record or its text is moved. The indices are 16-bit,
// which the queue's capacity must fit.
void SpriteBatch::SortQueue(int count)
{
    for (int i = 0; i < count; ++i)
        mau16Order[i] = static_cast<uint16_t>(i);
    uint16_t* first = mau16Order;
    uint16_t* last = mau16Order + count;
    // Ties fall back to the request order, so equal keys replay as they were drawn.
    switch (meSortMode) {
    // std::sort is not stable, hence the comparison of indices on a tie. Handles 101, 0, 103, 101
    // give the order 1, 0, 3, 2.
    case SpriteSortMode::Texture:
        std::sort(first, last, [this](uint16_t a, uint16_t b) {
            const int ka = TextureKey(maRecords[a]), kb = TextureKey(maRecords[b]);
            return ka != kb ? ka < kb : a < b;
        });
        break;
    case SpriteSortMode::BackToFront:
        std::sort(first, last, [this](uint16_t a, uint16_t b) {
            const float ka = DepthKey(maRecords[a]), kb = DepthKey(maRecords[b]);
            return ka != kb ? ka > kb : a < b;
        });
        break;
    case SpriteSortMode::FrontToBack:
        std::sort(first, last, [this](uint16_t a, uint16_t b) {
            const float ka = DepthKey(maRecords[a]), kb = DepthKey(maRecords[b]);
            return ka != kb ? ka < kb : a < b;
        });
        break;
    // Deferred keeps the request order laid down above.
    default:
        break;
    }
}

void SpriteBatch::Replay(const BatchedSprite& record) const
{
    if (record.mbIsSprite) {
        // The record is const, so the hook gets the address of a copy.
        Rectangle source = record.mSourceRectangle;
        HardwareInterface::RenderSpriteFunction(
            record.mpTexture->getHandle(), Vector2(record.mfPositionX, record.mfPositionY),
            record.mbHasSourceRectangle ? &source : nullptr, record.mColour, record.mfRotation,
            Vector2(record.mfOriginX, record.mfOriginY), Vector2(record.mfScaleX, record.mfScaleY),
            record.meEffects, record.mfLayerDepth, record.mbApplyGlobalScale);
    } else if (record.mbIsString) {
        HardwareInterface::DrawStringFunction(
            record.miFontHandle, record.mText, Vector2(record.mfPositionX, record.mfPositionY),
            record.mColour, record.mfRotation, Vector2(record.mfScaleX, record.mfScaleY), record.mbOutline,
            Vector2(record.mfOutlineOffsetX, record.mfOutlineOffsetY), record.mOutlineColour, record.mbShadow,
            Vector2(record.mfShadowOffsetX, record.mfShadowOffsetY), record.mShadowColour,
            record.mbApplyGlobalScale);
    }
}

void SpriteBatch::End()
{
    // With 1352 requests counted, only the 1350 stored ones are sorted and replayed.
    const int count = std::min(miRequestCount, KI_MAX_BATCHED_SPRITES);
    SortQueue(count);
    for (int i = 0; i < count; ++i)
        Replay(maRecords[mau16Order[i]]);
    // Resetting the count is all it takes to empty the queue; texts keep their storage for the
    // next frame. The mode stays as it was.
    miRequestCount = 0;
    // Called on every End, even with nothing queued or in Immediate mode.
    HardwareInterface::EndRenderingFunction();
}

} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
