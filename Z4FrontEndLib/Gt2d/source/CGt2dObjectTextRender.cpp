// The drawing half of the text frame: walks the laid-out lines again with the layout's item
// cursor, skips the lines scrolled out of the box, places every item along the frame's rotated
// and scaled axes, and draws words through the font with the text effect and tags through the
// tag callback.

#include "Z4Gt2d/CGt2dObjectText.h"

#include "Z4Gt2d/CGt2dFont.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

// Every word, separator run and tag must be fetched with GetNextItem in the order the layout saw
// them, because lines store item counts, not text positions. If one line consumes an item too many
// or too few, every later line draws the wrong text.
void CGt2dObjectText::Render()
{
    CGt2dFrame::Render();
    if (!mState.mpFont)
        return;

    Vector2 xAxis, yAxis;
    CGt2dFrameSpace::CalculateRotatedVectors(mWorldSpace.mfRotation, &xAxis, &yAxis);
    const Vector2 scale = mWorldSpace.getScale();
    const Vector2 X = xAxis * scale.X, Y = yAxis * scale.Y;
    const Vector2 origin = mWorldSpace.mTopLeft + mWorldSpace.mTopLeftMargin;
    // Adding 4 before the second modulo brings negative values into 0..3 as well: -1 gives -1,
    // then 3. A justified line shares its spare width among its separator runs, so 30 spare units
    // over 3 runs widen each by 10. Lines that end a paragraph are left as they are.
    const bool justified = ((mState.meLineJustification % 4) + 4) % 4 == E_JUSTIFY_FULL;

    // The tag callback receives a pointer to the working state, so each pass starts from a fresh
    // copy. Otherwise a font or colour set by a tag would carry over into the next Render.
    mWorkingState = mState;
    Item item;
    for (const Line& line : maLines) {
        // Distance of the line below the scrolled top, before scaling. A line at 40 with a scroll
        // of 50 gives -10 and is skipped whole.
        const float d = line.mOffset.Y - mScroll.Y;
        if (d < 0.0f) {
            // Above the box: only step over the line's items. A cut line is cut again as the
            // layout cut it, so the cursor lands where the next line starts.
            for (int32_t i = 0; i < line.miItemCount; ++i) {
                GetNextItem(&item);
                if (line.mbCut) {
                    Vector2 size;
                    MeasureItem(&item, &size);
                    if (mbWordWrap && item.meType == E_ITEM_WORD && size.X > mfBoxWidth)
                        CutWordToBox(&item, &size);
                }
            }
            // Break items are not part of miItemCount, so each one is stepped over separately.
            if (line.mbEndsLine)
                GetNextItem(&item);
            if (line.mbEndsParagraph)
                GetNextItem(&item);
            continue;
        }
        // Lines are taken to be in downward order, so the first one too low ends the pass. With no
        // scroll, a box height of 100 and a text height of 20, a line at 79 is drawn and one at 80
        // stops the loop.
        if (line.mOffset.Y >= mScroll.Y + mfBoxHeight - mState.mfTextHeight)
            break;

        const Vector2 start = origin + X * (line.mOffset.X - mScroll.X) + Y * d;
        // The shift grows evenly with the distance from the top: an indent of 20 in a box 100 high
        // moves a line at 50 by 10. It is added along screen x, not along the rotated axis.
        const Vector2 slant(mfIndent * d / mfBoxHeight, 0.0f);

        // Here the whole text is drawn as one word, without using the item cursor.
        if (line.mbSingleItem) {
            Item whole{0, static_cast<int32_t>(mText.size()), E_ITEM_WORD};
            Vector2 size;
            MeasureItem(&whole, &size);
            RenderItemWithEffect(&whole, start + Y * ((line.mfHeight - size.Y) * 0.5f) + slant, size);
            continue;
        }

        Vector2 pen = start;
        float advance = 0.0f;
        // The loop header has no increment because break items met on the way must not count
        // towards the line's items.
        for (int32_t i = 0; i < line.miItemCount;) {
            GetNextItem(&item);
            if (item.meType == E_ITEM_LINE_BREAK || item.meType == E_ITEM_PARAGRAPH_BREAK)
                continue;
            if (item.meType == E_ITEM_END)
                break;
            ++i;
            // Leading separators are counted but neither drawn nor measured. The test is on width,
            // so separators after a zero-width tag still count as leading.
            if (item.meType == E_ITEM_SEPARATORS && advance == 0.0f)
                continue;
            Vector2 size;
            MeasureItem(&item, &size);
            if (advance == 0.0f && mbWordWrap && item.meType == E_ITEM_WORD && size.X > mfBoxWidth)
                CutWordToBox(&item, &size);
            // A line whose only separator run trails it has no share to give.
            if (justified && item.meType == E_ITEM_SEPARATORS && !line.mbEndsParagraph &&
                line.miSeparatorCount > 0)
                pen += X * ((mfBoxWidth - line.mfWidth) / static_cast<float>(line.miSeparatorCount));
            // Each item is centred in the line's height: an item 10 high in a line of 30 moves
            // down by 10 along the frame's own Y axis.
            RenderItemWithEffect(&item, pen + Y * ((line.mfHeight - size.Y) * 0.5f) + slant, size);
            // The pen moves along the scaled axis, while advance stays unscaled and only tells
            // whether anything with width has been placed on this line.
            pen += X * size.X;
            advance += size.X;
        }
    }
}

// Turns the text effect into the outline and shadow arguments of RenderItem. Offsets follow the
// frame's local scale, and both effect colours are built with its world alpha. With both effects
// on, the shadow offset is added to the outline's: 2 and 3 at scale 1 put the shadow at 5.
void CGt2dObjectText::RenderItemWithEffect(const Item* item, Vector2 position, Vector2 size)
{
    const Vector2 localScale = getScale();
    const unsigned char worldAlpha = mWorldSpace.mColour.A;
    const Vector2 outlineOffset = mOutlineOffset * localScale;
    const Color outlineColour(mOutlineColour, worldAlpha);
    const Color shadowColour(mDropShadowColour, worldAlpha);
    const Color off(0, 0, 0, 0);
    switch (meTextEffect) {
    case E_TEXT_EFFECT_DROP_SHADOW:
        RenderItem(item, position, size, false, Vector2(), off, true, mDropShadowOffset * localScale,
                   shadowColour);
        break;
    case E_TEXT_EFFECT_OUTLINE:
        RenderItem(item, position, size, true, outlineOffset, outlineColour, false, Vector2(), off);
        break;
    case E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW:
        RenderItem(item, position, size, true, outlineOffset, outlineColour, true,
                   outlineOffset + mDropShadowOffset * localScale, shadowColour);
        break;
    default:
        RenderItem(item, position, size, false, Vector2(), off, false, Vector2(), off);
        break;
    }
}

void CGt2dObjectText::RenderItem(const Item* item, Vector2 position, Vector2 size, bool outline,
                                 Vector2 outlineOffset, Color outlineColour, bool dropShadow,
                                 Vector2 dropShadowOffset, Color dropShadowColour)
{
    const Vector2 original = mWorldSpace.mOriginalSize;
    // A frame with no original width or height draws its items at zero size.
    const Vector2 drawn =
        (original.X > 0.0f && original.Y > 0.0f) ? size * mWorldSpace.getScale() : Vector2();
    if (item->meType == E_ITEM_WORD || item->meType == E_ITEM_SEPARATORS) {
        const Color font = mWorkingState.mFontColor;
        // The two alphas multiply as fractions: 128 and 128 give about 0.25, so half-transparent
        // text in a half-transparent frame is a quarter opaque.
        const Color colour(font, (font.A / 255.0f) * (mWorldSpace.mColour.A / 255.0f));
        mWorkingState.mpFont->RenderString(Slice(item), position, colour, mWorldSpace.mfRotation, drawn,
                                           drawn, outline, outlineOffset, outlineColour, dropShadow,
                                           dropShadowOffset, dropShadowColour, mbApplyGlobalScale);
        return;
    }
    // A tag that is not drawn here has still been measured by Render, so it keeps its width in the
    // line.
    if (item->meType != E_ITEM_TAG || !mCallback || mbTagsDisabled)
        return;
    // Changes the callback makes to the position and size are not kept.
    Vector2 tagPosition = position, tagSize = drawn;
    // The font and colour are read from the working state for each word, so what the callback
    // changes there holds for the items after the tag.
    mCallback(Slice(item), true, &mWorkingState, tagPosition, tagSize, mWorldSpace.mfRotation, getAlpha(),
              outline, outlineOffset, outlineColour, dropShadow, dropShadowOffset, dropShadowColour);
}

} // namespace ZarvoLib
