/*
 * Lays out a string, given directly or by string id, into measured lines and sizes the frame to
 * fit them. ArrangeText is the centre: it splits the text with GetNextItem, places items with
 * AddItemToLine and stores finished lines with CloseLine. Setters that affect the layout store
 * their value and run it again, so the lines match the text once a font is set. Measuring goes
 * through mWorkingState, a copy of mState that tags may alter along the way, and through the
 * shared buffer mItemText.
 */
#include "Z4Gt2d/CGt2dObjectText.h"

#include <algorithm>

#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr char16_t K_LINE_BREAK = u'\n';
constexpr char16_t K_TAG_OPEN = u'<';
constexpr char16_t K_TAG_CLOSE = u'>';
constexpr float K_AUTO_RESIZE_STEP = 0.25f;

const vystl::wstring& DefaultSeparators()
{
    static const vystl::wstring sSeparators(u" \t");
    return sSeparators;
}

} // namespace

// One callback serves all text objects; while it is null, tags take no room.
CGt2dObjectText::TagCallback CGt2dObjectText::mCallback = nullptr;

CGt2dObjectText::CGt2dObjectText()
{
    CGt2dObjectText::Construct();
}

// Resets the text and layout settings but not the font and text height in mState; the overloads
// fill those in afterwards and then lay out the text.
void CGt2dObjectText::Construct()
{
    CGt2dFrame::Construct();
    mbTagsDisabled = false;
    mbIgnoreTags = false;
    mfContentWidth = 0.0f;
    mfContentHeight = 0.0f;
    mText.clear();
    maLines.clear();
    mScroll = Vector2();
    mfBoxWidth = 1280.0f;
    mfBoxHeight = 720.0f;
    mfLineSpacing = 0.0f;
    mfParagraphSpacing = 5.0f;
    mSeparators = DefaultSeparators();
    mbWordWrap = false;
    mbIsLocalised = false;
    mfIndent = 0.0f;
    mDropShadowColour = Color(0, 0, 0, 255);
    mOutlineColour = Color(0, 0, 0, 255);
    mDropShadowOffset = Vector2(2.0f, 2.0f);
    mOutlineOffset = Vector2(2.0f, 2.0f);
    meTextEffect = E_TEXT_EFFECT_NONE;
    meStringId = StringId::K_NONE;
}

void CGt2dObjectText::Construct(CGt2dFont* font, const vystl::wstring& text, float textHeight,
                                ETextEffect effect)
{
    // The reset clears the localised flag; this is the same as saying it.
    Construct(font, text, false, textHeight, effect);
}

void CGt2dObjectText::Construct(CGt2dFont* font, const vystl::wstring& text, bool isLocalised,
                                float textHeight, ETextEffect effect)
{
    Construct();
    mText = text;
    mState.mpFont = font;
    mState.mfTextHeight = textHeight;
    meTextEffect = effect;
    mbIsLocalised = isLocalised;
    ArrangeText();
}

void CGt2dObjectText::Construct(CGt2dFont* font, StringId::EStringId id, float textHeight, ETextEffect effect)
{
    Construct();
    meStringId = id;
    mState.mpFont = font;
    mState.mfTextHeight = textHeight;
    meTextEffect = effect;
    mbIsLocalised = true;
    ArrangeText();
}

void CGt2dObjectText::Destruct()
{
    maLines.clear();
}

// Slice copies parts of mText into mItemText, and a part can be as long as the whole text, so both
// buffers get the same room.
void CGt2dObjectText::ReserveText(size_t units)
{
    mText.reserve(units);
    mItemText.reserve(units);
}

void CGt2dObjectText::setText(const vystl::wstring& text)
{
    if (text == mText)
        return;
    mText = text;
    // Without this, ArrangeText would overwrite the new text with the string of the old id.
    meStringId = StringId::K_NONE;
    ArrangeText();
}

void CGt2dObjectText::setStringID(StringId::EStringId id)
{
    meStringId = id;
    mbIsLocalised = true;
    // ArrangeText refills the text from the id; without a font it returns first and the text stays
    // empty.
    mText.clear();
    ArrangeText();
}

void CGt2dObjectText::SetStringParam(int index, const vystl::wstring& param)
{
    if (index < 0 || index >= K_STRING_PARAM_COUNT)
        return;
    maStringParams[index] = param;
    ArrangeText();
}

void CGt2dObjectText::setTextHeight(float height)
{
    mState.mfTextHeight = height;
    ArrangeText();
}

void CGt2dObjectText::setLineJustification(ELineJustification justification)
{
    mState.meLineJustification = justification;
    ArrangeText();
}

void CGt2dObjectText::setLineSpacing(float spacing)
{
    mfLineSpacing = spacing;
    ArrangeText();
}

void CGt2dObjectText::setBoxWidth(float width)
{
    mfBoxWidth = width;
    ArrangeText();
}

// Text set before there was a font has not been laid out yet; setting one here does it.
void CGt2dObjectText::setFont(CGt2dFont* font)
{
    mState.mpFont = font;
    ArrangeText();
}

void CGt2dObjectText::setWordWrap(bool wrap)
{
    mbWordWrap = wrap;
    ArrangeText();
}

void CGt2dObjectText::setIgnoreTags(bool ignore)
{
    mbIgnoreTags = ignore;
    ArrangeText();
}

float CGt2dObjectText::getScrollYNormalised() const
{
    if (mfContentHeight > 0.0f)
        return mScroll.Y / (mfContentHeight - mState.mfTextHeight);
    return 0.0f;
}

void CGt2dObjectText::setColour(Color colour)
{
    CGt2dFrame::setColour(colour);
    mState.mFontColor = colour;
    mState.mOriginalFontColor = colour;
}

void CGt2dObjectText::DEBUG_NotifyLanguageChanged()
{
    CGt2dFrame::DEBUG_NotifyLanguageChanged();
    ArrangeText();
}

// Lowers the text height step by step until the whole string, measured as a single run, fits
// maxWidth. It never enlarges the text.
void CGt2dObjectText::SetAutoResizable(float maxWidth)
{
    if (!mState.mpFont)
        return;
    const float oldHeight = mLocalSpace.mInnerSize.Y;
    // A negative limit can never be met by a width; 0 is the narrowest there is. The height stops
    // at one step, so an unmeetable limit still ends.
    maxWidth = std::max(maxWidth, 0.0f);
    float h = mState.mfTextHeight;
    while (h > K_AUTO_RESIZE_STEP && mState.mpFont->GetStringWidth(mText, h) > maxWidth)
        h -= K_AUTO_RESIZE_STEP;
    mState.mfTextHeight = h;
    ArrangeText();
    // Half the lost height is added to Y to keep the text centred where it was: shrinking from 20
    // to 16 moves it down by 2.
    setPosition(Vector2(mPosition.X, mPosition.Y + (oldHeight - mLocalSpace.mInnerSize.Y) * 0.5f));
}

// The returned reference is to the shared buffer, so it holds only until the next call.
const vystl::wstring& CGt2dObjectText::Slice(const Item* item)
{
    mItemText.assign(mText, static_cast<size_t>(item->miStart), static_cast<size_t>(item->miLength));
    return mItemText;
}

// Reads on from the end of the item passed in, so a start and length of 0 begin at the first
// character. With the default separators, "a  b\n\nc" yields a word, a run of two separators, a
// word, one paragraph break of length 2, a word and then the end.
void CGt2dObjectText::GetNextItem(Item* item) const
{
    const int32_t end = static_cast<int32_t>(mText.size());
    int32_t i = item->miStart + item->miLength;
    item->miStart = i;
    item->miLength = 0;
    if (i >= end) {
        item->meType = E_ITEM_END;
        return;
    }
    const auto isSeparator = [this](char16_t c) { return mSeparators.find(c) != vystl::wstring::npos; };
    const char16_t c = mText[static_cast<size_t>(i)];
    if (isSeparator(c)) {
        item->meType = E_ITEM_SEPARATORS;
        while (i < end && isSeparator(mText[static_cast<size_t>(i)]))
            ++i;
    } else if (c == K_LINE_BREAK) {
        item->meType = E_ITEM_LINE_BREAK;
        ++i;
        // Two or more line breaks in a row merge into a single paragraph break; with a blank
        // between them they stay separate line breaks.
        while (i < end && mText[static_cast<size_t>(i)] == K_LINE_BREAK) {
            item->meType = E_ITEM_PARAGRAPH_BREAK;
            ++i;
        }
    } else if (c != K_TAG_OPEN || mbIgnoreTags) {
        item->meType = E_ITEM_WORD;
        while (i < end) {
            const char16_t n = mText[static_cast<size_t>(i)];
            if (isSeparator(n) || n == K_LINE_BREAK || (n == K_TAG_OPEN && !mbIgnoreTags))
                break;
            ++i;
        }
    } else {
        // A tag runs to its ">" (included); an unclosed one to the end of the text.
        item->meType = E_ITEM_TAG;
        ++i;
        while (i < end && mText[static_cast<size_t>(i)] != K_TAG_CLOSE)
            ++i;
        if (i < end)
            ++i;
    }
    item->miLength = i - item->miStart;
}

// Words and separators are measured with the working font and height. A tag is measured by the
// callback, which receives mWorkingState by pointer and may change it for the items that follow.
void CGt2dObjectText::MeasureItem(const Item* item, Vector2* size)
{
    *size = Vector2();
    if (item->meType != E_ITEM_TAG) {
        size->X = mWorkingState.mpFont->GetStringWidth(Slice(item), mWorkingState.mfTextHeight);
        size->Y = mWorkingState.mfTextHeight;
        return;
    }
    if (!mCallback || mbTagsDisabled)
        return;
    Vector2 position;
    mCallback(Slice(item), false, &mWorkingState, position, *size, mWorldSpace.mfRotation,
              mLocalSpace.mColour.A / 255.0f, false, Vector2(), Color(), false, Vector2(), Color());
}

void CGt2dObjectText::CutWordToBox(Item* item, Vector2* size)
{
    // A first character alone wider than the box still makes a line of its own, so the text
    // always advances.
    while (item->miLength > 1 && size->X > mfBoxWidth) {
        // Shortening the item is enough to keep the rest of the word, since GetNextItem resumes
        // where the item ends. At 10 per character in a box of 100, a 25-character word becomes
        // pieces of 10, 10 and 5.
        --item->miLength;
        MeasureItem(item, size);
    }
}

// Returns false when the item was not placed and the line has to be closed, either because it is a
// break or because it would overflow the box.
bool CGt2dObjectText::AddItemToLine(Line* line, Item* item)
{
    if (item->meType == E_ITEM_LINE_BREAK || item->meType == E_ITEM_PARAGRAPH_BREAK)
        return false;
    // Separators at the start of a line are counted as an item but add no width, so wrapped lines
    // do not begin with a gap.
    if (item->meType == E_ITEM_SEPARATORS && line->mfWidth == 0.0f) {
        ++line->miItemCount;
        return true;
    }
    mWorkingState.mPenPosition = Vector2(line->mfWidth + line->mOffset.X, line->mOffset.Y);
    // Measuring a tag can change the working state; if the tag moves to the next line it is
    // measured again there, so the change has to be undone first.
    const State saved = mWorkingState;
    Vector2 size;
    MeasureItem(item, &size);
    // An item is refused only when the line already has width. The first one is therefore accepted
    // even if too wide, which keeps the layout from looping on it.
    if (line->mfWidth > 0.0f && mbWordWrap && line->mfWidth + size.X > mfBoxWidth) {
        mWorkingState = saved;
        return false;
    }
    if (line->mfWidth == 0.0f && mbWordWrap && item->meType == E_ITEM_WORD && size.X > mfBoxWidth) {
        line->mbCut = true;
        CutWordToBox(item, &size);
    }
    line->mfWidth += size.X;
    line->mfHeight = std::max(line->mfHeight, size.Y);
    ++line->miItemCount;
    // Separators widen the line but not its visible width, which lets ArrangeText trim a gap left
    // at the end.
    if (item->meType == E_ITEM_SEPARATORS)
        ++line->miSeparatorCount;
    else if (size.X > 0.0f)
        line->mfVisibleWidth = line->mfWidth;
    return true;
}

void CGt2dObjectText::CloseLine(Line* line, bool last)
{
    // The remainder keeps the sign of a negative value in C++, so 4 is added to bring it into 0 to
    // 3: -1 becomes 3 and 5 becomes 1.
    const int32_t alignment = ((mState.meLineJustification % 4) + 4) % 4;
    if (alignment == E_JUSTIFY_RIGHT)
        line->mOffset.X = mfBoxWidth - line->mfWidth;
    else if (alignment == E_JUSTIFY_CENTRE)
        line->mOffset.X = (mfBoxWidth - line->mfWidth) * 0.5f;
    else
        line->mOffset.X = 0.0f;
    mfContentWidth = std::max(mfContentWidth, line->mfWidth);
    maLines.push_back(*line);
    // Lines run downwards, so the bottom of the last one is the height of the whole content.
    if (last)
        mfContentHeight = line->mOffset.Y + line->mfHeight;
}

// Rebuilds all lines from scratch and then resizes the frame. Without a font it does nothing and
// leaves the previous lines and size alone.
void CGt2dObjectText::ArrangeText()
{
    if (!mState.mpFont)
        return;
    // The string is formatted again on every layout, which is how a new parameter or language
    // reaches the text.
    if (meStringId < StringId::K_NONE) {
        System::StringUtils::FormatInto(mText, LanguageManager::FindStringText(meStringId), maStringParams,
                                        K_STRING_PARAM_COUNT);
    }
    mWorkingState = mState;
    Line line;
    line.mState = mWorkingState;
    maLines.clear();
    mfContentWidth = 0.0f;
    mfContentHeight = 0.0f;

    const bool plain = (mbIgnoreTags || mText.find(K_TAG_OPEN) == vystl::wstring::npos) && !mbWordWrap &&
                       mText.find(K_LINE_BREAK) == vystl::wstring::npos;
    // With no wrapping, breaks or active tags, the whole text is measured as one word. An empty
    // text still gives one line, as tall as the text height.
    if (plain) {
        Item whole{0, static_cast<int32_t>(mText.size()), E_ITEM_WORD};
        AddItemToLine(&line, &whole);
        line.mbSingleItem = true;
    } else {
        Item item;
        item.miStart = 0;
        item.miLength = 0;
        for (;;) {
            GetNextItem(&item);
            if (item.meType == E_ITEM_END)
                break;
            if (AddItemToLine(&line, &item))
                continue;
            // Drops the gap before the wrap or break so that it does not shift right-aligned or
            // centred lines: a word of 30 followed by a gap of 5 closes at 30, not 35.
            if (line.mfVisibleWidth != line.mfWidth) {
                line.mfWidth = line.mfVisibleWidth;
                --line.miSeparatorCount;
            }
            line.mbEndsParagraph = item.meType == E_ITEM_PARAGRAPH_BREAK;
            line.mbEndsLine = item.meType == E_ITEM_LINE_BREAK;
            CloseLine(&line, false);
            Line next;
            // With the default spacings, a line at 0 with height 20 puts the next one at 20 after
            // a wrap or single break, and at 25 after a paragraph break.
            next.mOffset.Y =
                line.mOffset.Y + line.mfHeight + (line.mbEndsParagraph ? mfParagraphSpacing : mfLineSpacing);
            line = next;
            // A break is used up by closing the line, but an item that did not fit still has to be
            // placed, now as the first on the new line.
            if (item.meType == E_ITEM_TAG || item.meType == E_ITEM_WORD || item.meType == E_ITEM_SEPARATORS)
                AddItemToLine(&line, &item);
        }
    }
    line.mbEndsParagraph = true;
    CloseLine(&line, true);

    // The frame keeps its scale while its content size changes.
    const Vector2 original = mLocalSpace.mOriginalSize;
    // The scale must be read before the original size changes. If that was 100x20 shown at 50x10,
    // new content of 200x20 is shown at 100x10; an empty original counts as scale 1.
    const Vector2 scale = (original.X > 0.0f && original.Y > 0.0f) ? getScale() : Vector2(1.0f, 1.0f);
    const Vector2 content(mfContentWidth, mfContentHeight);
    setOriginalSize(content);
    setInnerSize(scale * content);
}

} // namespace ZarvoLib
