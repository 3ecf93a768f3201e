#pragma once
// One line of text inside a box of fixed width. A text that fits stands still (left-aligned or
// centred); a wider one scrolls left at a constant speed after a start delay as an endless band:
// two copies follow each other a gap apart, and whichever copy has run out to the left jumps behind
// the other. The box clips both copies. Owned by value, updated once per frame; main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class TickerText : public CGt2dFrame {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    TickerText() = default;
    TickerText(const TickerText&) = delete;
    TickerText& operator=(const TickerText&) = delete;

    using CGt2dFrame::Construct;
    // Speed in pixels a second, gap in pixels, start delay in seconds. The box is box width + margin
    // x wide and the text height + margin y high, at the box position; every fit test uses that
    // width.
    void Construct(const vystl::wstring& text, CGt2dFont* font, float textHeight, float speed, float gap,
                   float startDelay, float boxWidth, int childLayer, Vector2 boxPosition, Vector2 boxMargin,
                   bool centred);
    void Construct(StringId::EStringId id, CGt2dFont* font, float textHeight, float speed, float gap,
                   float startDelay, float boxWidth, int childLayer, Vector2 boxPosition, Vector2 boxMargin,
                   bool centred);
    void Initialise(float speed, float gap, float startDelay, float boxWidth, int childLayer,
                    Vector2 boxPosition, Vector2 boxMargin, bool centred);
    void Destruct();

    // The same text changes nothing; another is arranged again (a scrolling one waits its delay).
    void setText(const vystl::wstring& text);
    void setTextColour(Color colour);
    void SetColour(Color colour) { setTextColour(colour); }
    // Both copies show markup as typed (text from the network); the band is arranged again.
    void setIgnoreTags(bool ignore);
    // Counts the start delay down, then moves both copies left by a whole number of pixels and
    // wraps the one that ran out behind the other.
    void Update();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void MeasureSizes() override;

    const CGt2dObjectText& getFirstCopy() const { return mFirst; }
    const CGt2dObjectText& getSecondCopy() const { return mSecond; }
    const CGt2dFrame& getBox() const { return mBox; }

private:
    float BoxWidth() const { return mBox.getInnerSize().X; }
    bool Scrolls() const { return mFirst.getInnerSize().X > BoxWidth(); }
    void ArrangeText(bool scrolling);

    CGt2dObjectText mFirst;
    CGt2dObjectText mSecond;
    CGt2dFrame mBox;
    float mfSpeed = 0.0f;
    float mfGap = 0.0f;
    float mfStartDelay = 0.0f;
    float mfDelayTimer = 0.0f;
    bool mbSecondTrails = false;
    int miChildLayer = 0;
    bool mbCentred = false;
    bool mbStartInMiddle = false;
};

} // namespace ZarvoLib
