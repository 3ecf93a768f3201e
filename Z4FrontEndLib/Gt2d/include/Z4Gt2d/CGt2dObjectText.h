#pragma once
// A frame that shows text: a literal string, or the current language's string for a string id
// with up to ten parameters substituted. The text is cut into items (words, separator runs, line
// breaks, inline tags in angle brackets), placed into lines inside a box of a given width with
// optional word wrap, and each line is aligned left, right, centred or justified; the frame's size
// follows the laid-out content. Tags are not interpreted here: each is handed to one tag callback
// that the game registers, which may change the running text state (colour, text height) and
// reports the tag's size.
//
// Every setter that changes the layout lays the text out again at once, so owners set everything
// through a Construct overload where they can. Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/small_block.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class CGt2dFont;

class CGt2dObjectText : public CGt2dFrame {
public:
    // The alignment is the value modulo 4; 4 to 11 lay out like 0 to 3.
    enum ELineJustification : int32_t {
        E_JUSTIFY_LEFT = 0,
        E_JUSTIFY_RIGHT = 1,
        E_JUSTIFY_CENTRE = 2,
        // The line's free width is spread over its separator runs when drawing.
        E_JUSTIFY_FULL = 3,
    };

    enum ETextEffect : int32_t {
        E_TEXT_EFFECT_NONE = 0,
        E_TEXT_EFFECT_DROP_SHADOW = 1,
        E_TEXT_EFFECT_OUTLINE = 2,
        E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW = 3,
    };

    // The running text state while a text is laid out or drawn; tags may change it.
    class State {
    public:
        void setFontColor(Color colour) { mFontColor = colour; }
        Color getOriginalFontColor() const { return mOriginalFontColor; }

        // x: width of the line so far plus the line's offset; y: the line's top.
        Vector2 mPenPosition;
        CGt2dFont* mpFont = nullptr;
        // Height of a line of text in pixels; text is scaled to it.
        float mfTextHeight = 16.0f;
        ELineJustification meLineJustification = E_JUSTIFY_LEFT;
        Color mFontColor{255, 255, 255, 255};
        Color mOriginalFontColor{255, 255, 255, 255};
    };

    struct Line {
        // State at the start of the line (the first line's only; later lines keep the defaults).
        State mState;
        // Sum of the item widths; once closed, without a trailing separator run.
        float mfWidth = 0.0f;
        // Largest item height.
        float mfHeight = 0.0f;
        // x: alignment offset inside the box; y: top of the line from the top of the text.
        Vector2 mOffset;
        // Up to the end of the last item that is not a separator run and has a positive width.
        float mfVisibleWidth = 0.0f;
        // Ended at two or more line breaks, or is the last line.
        bool mbEndsParagraph = false;
        // Ended at a single line break.
        bool mbEndsLine = false;
        // Separator runs placed on the line (not one swallowed at its start).
        int32_t miSeparatorCount = 0;
        // Items of the text that belong to the line, a swallowed leading separator run included.
        int32_t miItemCount = 0;
        // The whole text is one item.
        bool mbSingleItem = false;
        // The line's first word was cut to fit the box.
        bool mbCut = false;
    };

    enum EItemType : int32_t {
        E_ITEM_TAG = 0,
        E_ITEM_WORD = 1,
        E_ITEM_SEPARATORS = 2,
        E_ITEM_LINE_BREAK = 3,
        // Two or more line breaks in a row.
        E_ITEM_PARAGRAPH_BREAK = 4,
        E_ITEM_END = 5,
    };

    // A cursor over the text.
    struct Item {
        int32_t miStart = 0;
        int32_t miLength = 0;
        EItemType meType = E_ITEM_END;
    };

    // The tag callback: the tag with its angle brackets, draw (false when measuring), the working
    // state, the position ((0, 0) when measuring; the item's screen position when drawing), the
    // size (written by the callback when measuring), rotation (radians), alpha (0 to 1), then the
    // outline (flag, offset, colour) and the drop shadow (flag, offset, colour).
    using TagCallback = void (*)(const vystl::wstring& tag, bool draw, State* state, Vector2& position,
                                 Vector2& size, float rotation, float alpha, bool outline,
                                 Vector2 outlineOffset, Color outlineColour, bool dropShadow,
                                 Vector2 dropShadowOffset, Color dropShadowColour);

    static constexpr int K_STRING_PARAM_COUNT = 10;

    CGt2dObjectText();

    // Resets the frame and every text setting to the defaults, except the base state (font,
    // height, justification, colours) and the string parameters.
    void Construct() override;
    void Construct(CGt2dFont* font, const vystl::wstring& text, float textHeight, ETextEffect effect);
    void Construct(CGt2dFont* font, const vystl::wstring& text, bool isLocalised, float textHeight,
                   ETextEffect effect);
    void Construct(CGt2dFont* font, StringId::EStringId id, float textHeight, ETextEffect effect);
    // Deletes the lines.
    void Destruct();

    // Room for a text of up to units UTF-16 units (its own and the one its items are measured
    // through), so that setting such a text later lays it out without a heap call for them.
    void ReserveText(size_t units);
    // These lay the text out again. The same text again changes nothing.
    void setText(const vystl::wstring& text);
    void setStringID(StringId::EStringId id);
    // index 0 to 9 (others are ignored).
    void SetStringParam(int index, const vystl::wstring& param);
    void setTextHeight(float height);
    void setLineJustification(ELineJustification justification);
    void setLineSpacing(float spacing);
    void setBoxWidth(float width);
    void setFont(CGt2dFont* font);
    void setWordWrap(bool wrap);

    // These only store.
    void setBoxHeight(float height) { mfBoxHeight = height; }
    void setIndent(float indent) { mfIndent = indent; }
    void setScrollY(float y) { mScroll.Y = y; }
    void setIsLocalised(bool localised) { mbIsLocalised = localised; }
    void setTextEffect(ETextEffect effect) { meTextEffect = effect; }
    void setDropShadowOffset(Vector2 offset) { mDropShadowOffset = offset; }
    void setDropShadowColour(Color colour) { mDropShadowColour = colour; }
    void setOutlineOffset(Vector2 offset) { mOutlineOffset = offset; }
    void setOutlineColour(Color colour) { mOutlineColour = colour; }
    // Text that comes from the network or the player: "<" starts no tag, so markup in such a value
    // is shown as typed. Lays the text out again.
    void setIgnoreTags(bool ignore);
    bool getIgnoreTags() const { return mbIgnoreTags; }

    vystl::wstring getText() const { return mText; }
    // Exchanges the storage of the text and of the scratch its layout measures items in with the
    // two strings given (their contents go with them): a text made during play can borrow
    // storage made at load, and give it back the same way before it goes.
    void SwapTextStorage(vystl::wstring& text, vystl::wstring& scratch)
    {
        mText.swap(text);
        mItemText.swap(scratch);
    }
    StringId::EStringId getStringID() const { return meStringId; }
    float getBoxWidth() const { return mfBoxWidth; }
    float getBoxHeight() const { return mfBoxHeight; }
    float getContentWidth() const { return mfContentWidth; }
    float getContentHeight() const { return mfContentHeight; }
    float getTextHeight() const { return mState.mfTextHeight; }
    float getIndent() const { return mfIndent; }
    float getScrollY() const { return mScroll.Y; }
    // mScroll.y / (content height - text height) while there is content, else 0.
    float getScrollYNormalised() const;
    Vector2 getOutlineOffset() const { return mOutlineOffset; }
    Color getOutlineColour() const { return mOutlineColour; }
    bool getIsLocalised() const { return mbIsLocalised; }
    bool getWordWrap() const { return mbWordWrap; }
    const vystl::small_block_vector<Line>& getLines() const { return maLines; }

    // The frame colour, and the base state's font colour and original font colour.
    void setColour(Color colour) override;
    Color getColour() const override { return CGt2dFrame::getColour(); }

    // The size comes from the layout, not from children.
    void MeasureSizes() override { }
    // Lays the text out again, taking the new language's string for a string id.
    void DEBUG_NotifyLanguageChanged() override;
    // Draws the background, then the lines that the scroll position and box height show.
    void Render() override;

    // Shrinks the text height in steps of 0.25 until the whole text (measured as one string) is no
    // wider than maxWidth, lays it out, and moves the frame down by half the height it lost. A
    // negative maxWidth counts as 0; the height never goes below 0.25.
    void SetAutoResizable(float maxWidth);

    static void SetTagCallback(TagCallback callback) { mCallback = callback; }
    static TagCallback GetTagCallback() { return mCallback; }

    // Layout: cuts the text into items, places them into lines and sizes the frame. Nothing
    // happens without a font.
    void ArrangeText();
    // Moves the cursor to the item after it.
    void GetNextItem(Item* item) const;
    void MeasureItem(const Item* item, Vector2* size);
    // Whether the item was placed on the line.
    bool AddItemToLine(Line* line, Item* item);

    // Drawing of one item: the effect parameters of the frame's text effect, then the item.
    void RenderItemWithEffect(const Item* item, Vector2 position, Vector2 size);
    void RenderItem(const Item* item, Vector2 position, Vector2 size, bool outline, Vector2 outlineOffset,
                    Color outlineColour, bool dropShadow, Vector2 dropShadowOffset, Color dropShadowColour);

private:
    // Shortens a word wider than the box one character at a time until it fits, keeping at least
    // one character. size is the item's measured size, updated.
    void CutWordToBox(Item* item, Vector2* size);
    void CloseLine(Line* line, bool last);
    // The item's characters, in mItemText (reused, so steady frames do not allocate).
    const vystl::wstring& Slice(const Item* item);

    State mState;
    State mWorkingState;
    float mfContentWidth = 0.0f;
    float mfContentHeight = 0.0f;
    float mfLineSpacing = 0.0f;
    float mfParagraphSpacing = 5.0f;
    vystl::wstring mText;
    StringId::EStringId meStringId = StringId::K_NONE;
    vystl::wstring maStringParams[K_STRING_PARAM_COUNT];
    // In small-block storage: a pop-up's text lays out its lines without a heap call.
    vystl::small_block_vector<Line> maLines;
    Vector2 mScroll;
    float mfBoxWidth = 1280.0f;
    float mfBoxHeight = 720.0f;
    vystl::wstring mSeparators;
    bool mbWordWrap = false;
    bool mbIsLocalised = false;
    float mfIndent = 0.0f;
    bool mbTagsDisabled = false;
    bool mbIgnoreTags = false;
    ETextEffect meTextEffect = E_TEXT_EFFECT_NONE;
    Color mDropShadowColour{0, 0, 0, 255};
    Vector2 mDropShadowOffset{2.0f, 2.0f};
    Color mOutlineColour{0, 0, 0, 255};
    Vector2 mOutlineOffset{2.0f, 2.0f};

    vystl::wstring mItemText;

    static TagCallback mCallback;
};

} // namespace ZarvoLib
