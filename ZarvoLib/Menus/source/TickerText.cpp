/*
 * Scrolls a text that is too wide for its box as an endless band, and lets a text that fits stand
 * still. Two copies of the same text follow each other a gap apart; when the trailing one reaches
 * the left edge, the leading one moves behind it and they swap roles. Both Construct overloads end
 * in Initialise, which places the copies, and Update then moves them after the start delay.
 */
#include "ZarvoLibMenus/TickerText.h"

#include <cmath>

#include "ZarvoLibView/View.h"

namespace ZarvoLib {

void TickerText::Construct(const vystl::wstring& text, CGt2dFont* font, float textHeight, float speed,
                           float gap, float startDelay, float boxWidth, int childLayer, Vector2 boxPosition,
                           Vector2 boxMargin, bool centred)
{
    CGt2dFrame::Construct();
    mFirst.Construct(font, text, textHeight, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mSecond.Construct(font, text, textHeight, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    Initialise(speed, gap, startDelay, boxWidth, childLayer, boxPosition, boxMargin, centred);
}

void TickerText::Construct(StringId::EStringId id, CGt2dFont* font, float textHeight, float speed, float gap,
                           float startDelay, float boxWidth, int childLayer, Vector2 boxPosition,
                           Vector2 boxMargin, bool centred)
{
    CGt2dFrame::Construct();
    mFirst.Construct(font, id, textHeight, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mSecond.Construct(font, id, textHeight, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    Initialise(speed, gap, startDelay, boxWidth, childLayer, boxPosition, boxMargin, centred);
}

void TickerText::Initialise(float speed, float gap, float startDelay, float boxWidth, int childLayer,
                            Vector2 boxPosition, Vector2 boxMargin, bool centred)
{
    mbCentred = centred;
    miChildLayer = childLayer;
    mfSpeed = speed;
    mfGap = gap;
    mfStartDelay = startDelay;
    mfDelayTimer = startDelay;
    mbSecondTrails = true;
    // The size is set from the text first because the box below takes its height from it.
    setInnerSize(mFirst.getInnerSize());
    setOriginalSize(mFirst.getInnerSize());
    mBox = CGt2dFrame();
    mBox.setPosition(boxPosition);
    mBox.setInnerSize(Vector2(boxWidth + boxMargin.X, getInnerSize().Y + boxMargin.Y));
    mBox.setIsClipFrame(true);
    mbStartInMiddle = true;
    // Comes last, since the arrangement reads the gap, the delay, the box and the start flag set
    // above.
    ArrangeText(Scrolls());
}

void TickerText::Destruct()
{
    mFirst.Destruct();
    mSecond.Destruct();
}

void TickerText::ArrangeText(bool scrolling)
{
    if (!scrolling) {
        if (mbCentred) {
            mFirst.setHandle(Vector2(0.5f, 0.0f));
            mFirst.setPosition(Vector2(mBox.getPosition().X + BoxWidth() * 0.5f, 0.0f));
        } else {
            mFirst.setPosition(Vector2(0.0f, 0.0f));
        }
        mSecond.setVisible(false);
        return;
    }
    // Each new arrangement of a scrolling text waits for the full delay again.
    mfDelayTimer = mfStartDelay;
    mFirst.setHandle(Vector2(0.0f, 0.0f));
    mFirst.setPosition(Vector2(mbStartInMiddle ? BoxWidth() * 0.5f : 0.0f, 0.0f));
    // Rounded to a whole pixel: a first copy at 30 that is 100 wide, with a gap of 40, puts the
    // second at 170.
    mSecond.setPosition(
        Vector2(std::floor(mFirst.getPosition().X + mFirst.getInnerSize().X + mfGap + 0.5f), 0.0f));
    mSecond.setVisible(true);
}

void TickerText::setText(const vystl::wstring& text)
{
    // Returning early keeps a caller that sets the same text repeatedly from restarting the band.
    if (mFirst.getText() == text)
        return;
    mFirst.setText(text);
    mSecond.setText(text);
    ArrangeText(Scrolls());
}

void TickerText::setTextColour(Color colour)
{
    mFirst.setColour(colour);
    mSecond.setColour(colour);
}

void TickerText::setIgnoreTags(bool ignore)
{
    mFirst.setIgnoreTags(ignore);
    mSecond.setIgnoreTags(ignore);
    ArrangeText(Scrolls());
}

void TickerText::Update()
{
    const float timestep = View::GetGameTimestep();
    // The update in which the timer drops below zero also moves the text, so a delay of 0 moves it
    // in the first update.
    if (mfDelayTimer >= 0.0f) {
        mfDelayTimer -= timestep;
        if (mfDelayTimer >= 0.0f)
            return;
    }
    if (!Scrolls())
        return;
    // Whole pixels only: speed 60 at 1/30 s gives 2, while anything under half a pixel rounds to
    // 0.
    const float step = std::floor(mfSpeed * timestep + 0.5f);
    mFirst.setPosition(mFirst.getPosition() - Vector2(step, 0.0f));
    mSecond.setPosition(mSecond.getPosition() - Vector2(step, 0.0f));
    CGt2dObjectText& trailing = mbSecondTrails ? mSecond : mFirst;
    CGt2dObjectText& leading = mbSecondTrails ? mFirst : mSecond;
    if (trailing.getPosition().X <= 0.0f) {
        // Placed from 0 and not from the trailing copy's position, so an overshoot widens the gap
        // by less than one step.
        leading.setPosition(Vector2(trailing.getInnerSize().X + mfGap, 0.0f));
        mbSecondTrails = !mbSecondTrails;
    }
}

void TickerText::OnAddToTree()
{
    AddChild(&mFirst, miChildLayer);
    AddChild(&mSecond, miChildLayer);
    AddChild(&mBox, miChildLayer);
}

void TickerText::OnRemoveFromTree()
{
    mFirst.RemoveFromTree();
    mSecond.RemoveFromTree();
    mBox.RemoveFromTree();
}

void TickerText::MeasureSizes()
{
    // The ticker takes up the width of its box in a layout, not the width of the text.
    setInnerSize(Vector2(BoxWidth(), mFirst.getTextHeight()));
    setOriginalSize(getInnerSize());
}

} // namespace ZarvoLib
