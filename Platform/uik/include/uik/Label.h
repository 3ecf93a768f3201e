#pragma once
// A label: text in a font of a name and size, on up to numberOfLines lines (0 for any), sized by
// the deterministic metrics (TextMetrics.h). A label takes no touch unless told to, as the
// platform's do. Drawing records the text in the rectangle the text takes, placed by the
// alignment and centred vertically, as the platform draws a label.

#include <string>

#include "uik/TextMetrics.h"
#include "uik/View.h"

namespace uik {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return mText; }
    void setText(std::string text)
    {
        mText = std::move(text);
        setNeedsDisplay();
    }
    const std::string& fontName() const { return mFontName; }
    void setFontName(std::string name)
    {
        mFontName = std::move(name);
        setNeedsDisplay();
    }
    // Points.
    double fontSize() const { return mfFontSize; }
    void setFontSize(double size)
    {
        mfFontSize = size;
        setNeedsDisplay();
    }
    int numberOfLines() const { return miLines; }
    void setNumberOfLines(int lines)
    {
        miLines = lines;
        setNeedsDisplay();
    }
    LineBreakMode lineBreakMode() const { return mBreak; }
    void setLineBreakMode(LineBreakMode mode)
    {
        mBreak = mode;
        setNeedsDisplay();
    }
    Color textColor() const { return mTextColor; }
    void setTextColor(Color color)
    {
        mTextColor = color;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return mAlignment; }
    void setTextAlignment(TextAlignment alignment)
    {
        mAlignment = alignment;
        setNeedsDisplay();
    }

    // The text's size within the width (its lines as numberOfLines allows); a box of zero width
    // gives the unwrapped size.
    Size sizeThatFits(Size size) const override;
    // Where the text is drawn within the bounds.
    Rect textRect() const;

protected:
    void draw(DrawRecorder& recorder) const override;

private:
    std::string mText;
    std::string mFontName = "Helvetica";
    double mfFontSize = 17.0;
    int miLines = 1;
    LineBreakMode mBreak = LineBreakMode::TruncateTail;
    Color mTextColor = Color::black();
    TextAlignment mAlignment = TextAlignment::Left;
};

} // namespace uik
