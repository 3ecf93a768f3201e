#include "uik/AlertPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "uik/Label.h"

namespace uik {

namespace {

constexpr double K_PANEL_WIDTH = 270.0;
constexpr double K_PANEL_MARGIN = 16.0;
constexpr double K_BUTTON_HEIGHT = 44.0;
constexpr double K_TITLE_SIZE = 17.0;
constexpr double K_MESSAGE_SIZE = 13.0;
constexpr Color K_PANEL_COLOR{0.97, 0.97, 0.97, 0.98};
constexpr Color K_RULE_COLOR{0.75, 0.75, 0.78, 1.0};
constexpr Color K_BUTTON_TEXT_COLOR{0.0, 0.48, 1.0, 1.0};
// A button's title is tagged with this plus the button's index.
constexpr int K_BUTTON_TAG_BASE = 0x41B0;

// A centred label of all the lines the text needs in the panel's width, from the top.
std::shared_ptr<Label> alertTextLabel(const std::string& text, double size, double top, Color color)
{
    const double width = K_PANEL_WIDTH - 2.0 * K_PANEL_MARGIN;
    auto label = make<Label>(Rect(K_PANEL_MARGIN, top, width, 0.0));
    label->setText(text);
    label->setFontSize(size);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(color);
    const Size fitted = label->sizeThatFits(Size{width, 0.0});
    label->setFrame(Rect(K_PANEL_MARGIN, top, width, fitted.height));
    return label;
}

} // namespace

std::shared_ptr<View> makeAlertPanel(const AlertView& alert, const Rect& screen)
{
    auto cover = make<View>(screen);
    cover->setBackgroundColor(Color{0.0, 0.0, 0.0, 0.4});
    auto panel = make<View>(Rect(0, 0, K_PANEL_WIDTH, 0));
    panel->setBackgroundColor(K_PANEL_COLOR);
    double y = 20.0;
    if (!alert.title().empty()) {
        auto title = alertTextLabel(alert.title(), K_TITLE_SIZE, y, Color::black());
        y = title->frame().maxY() + 6.0;
        panel->addSubview(title);
    }
    if (!alert.message().empty()) {
        auto message = alertTextLabel(alert.message(), K_MESSAGE_SIZE, y, Color::black());
        y = message->frame().maxY();
        panel->addSubview(message);
    }
    y += 20.0;
    // The buttons in the order shown: the cancel button first (left) with two, last (at the
    // bottom) with more.
    std::vector<int> order;
    for (int i = 0; i < alert.numberOfButtons(); ++i)
        order.push_back(i);
    const int cancel = alert.cancelButtonIndex();
    const bool side = alert.numberOfButtons() == 2;
    if (!side && cancel >= 0) {
        order.erase(std::find(order.begin(), order.end(), cancel));
        order.push_back(cancel);
    }
    const double buttonWidth = side ? K_PANEL_WIDTH / 2.0 : K_PANEL_WIDTH;
    for (size_t k = 0; k < order.size(); ++k) {
        const double x = side ? buttonWidth * double(k) : 0.0;
        if (!side || k == 0) {
            auto rule = make<View>(Rect(0, y, K_PANEL_WIDTH, 0.5));
            rule->setBackgroundColor(K_RULE_COLOR);
            panel->addSubview(rule);
        } else {
            auto rule = make<View>(Rect(x, y, 0.5, K_BUTTON_HEIGHT));
            rule->setBackgroundColor(K_RULE_COLOR);
            panel->addSubview(rule);
        }
        auto title = make<Label>(Rect(x, y, buttonWidth, K_BUTTON_HEIGHT));
        title->setText(alert.buttonTitle(order[k]));
        title->setFontSize(K_TITLE_SIZE);
        title->setTextAlignment(TextAlignment::Center);
        title->setTextColor(K_BUTTON_TEXT_COLOR);
        // Found by a touch as the button it stands for.
        title->setTag(K_BUTTON_TAG_BASE + order[k]);
        panel->addSubview(title);
        if (!side || k + 1 == order.size())
            y += K_BUTTON_HEIGHT;
    }
    panel->setFrame(Rect(screen.minX() + (screen.size.width - K_PANEL_WIDTH) / 2.0,
                         screen.minY() + (screen.size.height - y) / 2.0, K_PANEL_WIDTH, y));
    cover->addSubview(panel);
    return cover;
}

int alertButtonAt(const AlertView& alert, const Rect& screen, Point point)
{
    const std::shared_ptr<View> cover = makeAlertPanel(alert, screen);
    // The titles take no touch: each is asked whether the point is over it.
    for (const ViewRef& panel : cover->subviews()) {
        for (const ViewRef& item : panel->subviews()) {
            const int index = item->tag() - K_BUTTON_TAG_BASE;
            if (index >= 0 && index < alert.numberOfButtons() &&
                item->pointInside(item->convertPointFromScreen(point)))
                return index;
        }
    }
    return -1;
}

} // namespace uik
