/*
 * Computes label frames and a button's font from measured text. The functions keep no state and
 * start from the view's present frame, so a cell that needs its layout sizes again must record
 * them itself.
 */
#include "WEXLA_CellLayout.h"

#include <cmath>

#include "uik/TextMetrics.h"

namespace zelk {

void ShiftLabelLeft(uik::Label* label, double x)
{
    if (!label)
        return;
    uik::Rect frame = label->frame();
    // Needs the old x, so it comes before the origin changes: x 66 and width 200 moved to 10 give
    // width 256, with the right edge still at 266.
    frame.size.width = frame.minX() - x + frame.size.width;
    frame.origin.x = x;
    label->setFrame(frame);
}

void FitLabelHeightToText(uik::Label* label, const uik::Size& box, const std::string& text)
{
    if (!label)
        return;
    const uik::Size size =
        uik::TextMetrics::sizeWithFont(text, label->fontSize(), box, label->lineBreakMode());
    uik::Rect frame = label->frame();
    frame.size.width = box.width;
    frame.size.height = size.height;
    label->setFrame(frame);
    label->setText(text);
}

void FollowUserName(uik::Label* name, uik::Label* message, uik::Label* decoration, const std::string& text,
                    double maxWidth)
{
    if (!name)
        return;
    // Read before the name is resized, since afterwards the old gap is lost. A name at 66, 60
    // wide, and a message at 130 give gap 4.
    const double gap =
        message ? std::trunc(message->frame().minX() - (name->frame().minX() + name->frame().size.width))
                : 0.0;
    name->setText(text);
    uik::Rect nameFrame = name->frame();
    nameFrame.size.width = std::min(uik::TextMetrics::sizeOfLine(text, name->fontSize()).width, maxWidth);
    name->setFrame(nameFrame);
    if (!message)
        return;
    // Continuing that example, a name now 90 wide gives 66 + 90 + 4 - 130 = 30: the message moves
    // right by 30 and narrows by 30. A shorter name gives a negative shift, which widens it.
    const double shift = std::trunc(nameFrame.minX() + nameFrame.size.width + gap - message->frame().minX());
    uik::Rect messageFrame = message->frame();
    messageFrame.origin.x += shift;
    messageFrame.size.width -= shift;
    message->setFrame(messageFrame);
    if (decoration) {
        uik::Rect decorationFrame = decoration->frame();
        decorationFrame.origin.x += shift;
        decoration->setFrame(decorationFrame);
    }
}

void FitButtonFont(uik::Button* button, const std::string& text, double limit, double smallSize,
                   double largeSize)
{
    if (!button)
        return;
    uik::Label& title = button->titleLabel();
    const uik::Size box{button->frame().size.width + 20.0, button->frame().size.height};
    // Measured with the font the title has now, before the new one is set.
    const uik::Size size = uik::TextMetrics::sizeWithFont(text, title.fontSize(), box, title.lineBreakMode());
    title.setFontName("Arial");
    title.setFontSize(size.width > limit ? smallSize : largeSize);
}

} // namespace zelk
