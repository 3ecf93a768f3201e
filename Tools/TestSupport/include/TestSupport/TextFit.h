#pragma once
// Whether laid-out texts fit where they are drawn, for the screens' layout tests: the rectangle a
// text's glyphs cover (from its laid-out lines and its placement on the screen, as its drawing
// places them) against the box or frame it must stay inside, or a neighbour it must keep clear
// of. Works on the last synced placement (a drawn frame), unrotated frames only.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport/NarrowText.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace TestSupport {

// A rectangle in screen pixels: left, top, right, bottom.
struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The frame's drawn rectangle (its world placement, margins included).
inline Rect FrameRect(const ZarvoLib::CGt2dFrame& frame)
{
    const auto& world = frame.getWorldSpace();
    const Rect rect{world.mTopLeft.X, world.mTopLeft.Y, world.mTopLeft.X + world.mBoundingBoxSize.X,
                    world.mTopLeft.Y + world.mBoundingBoxSize.Y};
    return rect;
}

// The rectangle the text's drawn lines cover: each line from its alignment offset over its width,
// placed and scaled as the text draws them; vertically the capitals' body of the lines, from the
// capitals' top to the baseline (a line's box also holds the space above the capitals and the
// descenders, which may reach over a bar's edge).
inline Rect InkRect(const ZarvoLib::CGt2dObjectText& text)
{
    // Of a line's height: where the capitals' top and the baseline lie (the game's faces alike).
    constexpr float K_CAP_TOP = 0.17f, K_BASELINE = 0.81f;
    const auto& world = text.getWorldSpace();
    const auto scale = world.getScale();
    const auto origin = world.mTopLeft + world.mTopLeftMargin;
    Rect ink{1e9f, 1e9f, -1e9f, -1e9f};
    for (const ZarvoLib::CGt2dObjectText::Line& line : text.getLines()) {
        if (line.mfWidth <= 0.0f)
            continue;
        ink.left = std::min(ink.left, origin.X + scale.X * line.mOffset.X);
        ink.right = std::max(ink.right, origin.X + scale.X * (line.mOffset.X + line.mfWidth));
        ink.top = std::min(ink.top, origin.Y + scale.Y * (line.mOffset.Y + K_CAP_TOP * line.mfHeight));
        ink.bottom = std::max(ink.bottom, origin.Y + scale.Y * (line.mOffset.Y + K_BASELINE * line.mfHeight));
    }
    return ink.left > ink.right ? Rect{} : ink;
}

inline std::string Describe(const Rect& r)
{
    std::ostringstream out;
    out << "(" << std::lround(r.left) << ", " << std::lround(r.top) << ")-(" << std::lround(r.right) << ", "
        << std::lround(r.bottom) << ")";
    return out.str();
}

inline std::string Quoted(const ZarvoLib::CGt2dObjectText& text)
{
    std::ostringstream out;
    out << '"' << Narrow(text.getText()) << '"';
    return out.str();
}

// What does not fit of the text inside its own box: a word cut to the box width, a line wider
// than the box of a wrapped text, lines below the box height (which the text does not draw).
// Empty when it fits.
inline std::string OwnBoxProblem(const ZarvoLib::CGt2dObjectText& text)
{
    const float width = text.getBoxWidth(), height = text.getBoxHeight();
    for (const ZarvoLib::CGt2dObjectText::Line& line : text.getLines()) {
        if (line.mbCut)
            return Quoted(text) + ": a word is cut to the box width " + std::to_string(std::lround(width));
        if (text.getWordWrap() && width > 0.0f && line.mfWidth > width + 0.5f)
            return Quoted(text) + ": a line is " + std::to_string(std::lround(line.mfWidth)) +
                   " wide in a box " + std::to_string(std::lround(width)) + " wide";
    }
    if (height > 0.0f && text.getContentHeight() > height + 0.5f)
        return Quoted(text) + ": " + std::to_string(std::lround(text.getContentHeight())) +
               " high in a box " + std::to_string(std::lround(height)) + " high";
    return {};
}

// The text's glyphs lie inside the rectangle (within the tolerance, in screen pixels). Empty when
// they do.
inline std::string InsideProblem(const ZarvoLib::CGt2dObjectText& text, const Rect& box,
                                 const std::string& boxName, float tolerance = 1.0f)
{
    const Rect ink = InkRect(text);
    if (ink.IsEmpty())
        return {};
    if (ink.left >= box.left - tolerance && ink.right <= box.right + tolerance &&
        ink.top >= box.top - tolerance && ink.bottom <= box.bottom + tolerance)
        return {};
    return Quoted(text) + " at " + Describe(ink) + " overruns " + boxName + " " + Describe(box);
}

// The text's glyphs keep clear of the rectangle (overlapping it by at most the tolerance).
inline std::string ApartProblem(const ZarvoLib::CGt2dObjectText& text, const Rect& other,
                                const std::string& otherName, float tolerance = 1.0f)
{
    const Rect ink = InkRect(text);
    if (ink.IsEmpty() || other.IsEmpty())
        return {};
    const float overlapX = std::min(ink.right, other.right) - std::max(ink.left, other.left);
    const float overlapY = std::min(ink.bottom, other.bottom) - std::max(ink.top, other.top);
    if (overlapX <= tolerance || overlapY <= tolerance)
        return {};
    return Quoted(text) + " at " + Describe(ink) + " lies over " + otherName + " " + Describe(other);
}

// The visible texts of the tree with something to show, depth first.
inline void CollectVisibleTexts(const ZarvoLib::CGt2dFrame& root,
                                std::vector<const ZarvoLib::CGt2dObjectText*>* out)
{
    if (!root.getVisible())
        return;
    if (const auto* text = dynamic_cast<const ZarvoLib::CGt2dObjectText*>(&root))
        if (!text->getText().empty() && text->getAlpha() > 0.0f)
            out->push_back(text);
    for (const ZarvoLib::CGt2dFrame* child : root.getChildren())
        CollectVisibleTexts(*child, out);
}

} // namespace TestSupport
