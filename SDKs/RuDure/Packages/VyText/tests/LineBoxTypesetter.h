#pragma once
// A typesetter that lays a line out in a box of any width, with an alignment and the ellipsis,
// which LayoutLine leaves alone (it always uses a 100000-pixel box aligned to the start), for the
// tests and the fuzz target of line finishing.

#include <string>

#include "VyText/Typesetter.h"

namespace VyTextTest {

class LineBoxTypesetter : public Vy::Text::Typesetter {
public:
    using Typesetter::Typesetter;

    void LayoutWithin(const std::u16string& text, float width, const Vy::Text::TextStyle& style,
                      int alignment = 0, bool ellipsis = false)
    {
        LayoutLine(u"", 0, 0, 0, &style);
        Reset(true);
        Item item;
        item.mnLength = uint32_t(text.size());
        item.mpStyle = mStyleStack[0];
        item.mpText = text.data();
        mItemArray.push_back(item);
        mnItemCount = 1;
        mnCharsAdded = item.mnLength;
        mfMaxWidth = width;
        mbEllipsis = ellipsis;
        mLayoutSettings.mTextStyle.mHAlignment = alignment;
        mLineState = K_LINE_STATE_PENDING;
        FinalizeLine();
    }
};

} // namespace VyTextTest
