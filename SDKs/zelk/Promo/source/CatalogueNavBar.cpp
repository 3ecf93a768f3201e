/*
 * Builds a top bar with a background, a back button and a centred title made of text and a logo.
 * All positions are worked out once, in the constructor, from measured text widths, and the
 * language decides whether the words stand before the logo or on both sides of it.
 */
#include "zelkpromo/CatalogueNavBar.h"

#include <utility>

#include "uik/TextMetrics.h"

namespace zelk {

namespace {

constexpr double K_FONT_SIZE = 16.0;
constexpr double K_LOGO_WIDTH = 38.0;
constexpr double K_LOGO_HEIGHT = 20.0;
constexpr double K_GAP = 4.0;

// Measures with the same call and font size as the constructor's centring sum, so the label takes
// just the width reserved for it.
std::shared_ptr<uik::Label> TitleLabel(const std::string& text, double x)
{
    const double width = uik::TextMetrics::sizeOfLine(text, K_FONT_SIZE).width;
    auto label = std::make_shared<uik::Label>(uik::Rect(x, 14, width, 20));
    label->setText(text);
    label->setFontName("Helvetica-Bold");
    label->setFontSize(K_FONT_SIZE);
    label->setTextColor(uik::Color::white());
    label->setBackgroundColor(uik::Color::clear());
    return label;
}

} // namespace

CatalogueNavBar::CatalogueNavBar(double width, const std::string& language, const std::string& more,
                                 const std::string& games, std::function<void()> back)
    : uik::View(uik::Rect(0, 0, width, K_HEIGHT))
{
    mpBackground = std::make_shared<uik::ImageView>(uik::Rect(0, 0, width, K_HEIGHT));
    mpBackground->setImage(uik::Image::named("topbar.png"));
    addSubview(mpBackground);

    mpBack = std::make_shared<uik::Button>(uik::Rect(5, 6, 32, 32));
    mpBack->setImage(uik::Image::named("back_lo.png"), uik::K_CONTROL_STATE_NORMAL);
    mpBack->setImage(uik::Image::named("back_hi.png"), uik::K_CONTROL_STATE_HIGHLIGHTED);
    // The handler owns the callback, which is moved into it. It may be empty, and calling an empty
    // std::function would throw, hence the test.
    mpBack->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE,
                      [back = std::move(back)](uik::Control&, uik::ControlEvent) {
                          if (back)
                              back();
                      });
    addSubview(mpBack);

    // The title group, centred: one label and the logo, or label, logo, label.
    const bool oneLabel = language == "fr" || language == "it" || language == "es";
    // The language is matched whole, so "fr-CA" gets two labels. In the single label the trailing
    // space adds to the gap before the logo.
    const std::string firstText = oneLabel ? more + " " + games + " " : more;
    const double firstWidth = uik::TextMetrics::sizeOfLine(firstText, K_FONT_SIZE).width;
    const double secondWidth = oneLabel ? 0.0 : uik::TextMetrics::sizeOfLine(games, K_FONT_SIZE).width;
    // With words 40 and 50 wide in a bar of 320, the group is 40 + 4 + 38 + 4 + 50 = 136 and
    // starts at 92. The logo then sits at 136 and the second label at 178, ending at 228, which
    // leaves 92 on the right.
    const double group = firstWidth + K_GAP + K_LOGO_WIDTH + (oneLabel ? 0.0 : K_GAP + secondWidth);
    const double left = (width - group) / 2;
    mpFirst = TitleLabel(firstText, left);
    addSubview(mpFirst);
    const double logoX = left + firstWidth + K_GAP;
    mpLogo = std::make_shared<uik::ImageView>(uik::Rect(logoX, 12, K_LOGO_WIDTH, K_LOGO_HEIGHT));
    mpLogo->setImage(uik::Image::named("vylogo_dmg.png"));
    addSubview(mpLogo);
    if (!oneLabel) {
        // For German the shift of 5 outweighs the gap of 4, so the label starts one point inside
        // the logo's frame. The centring does not count this shift.
        mpSecond = TitleLabel(games, logoX + K_LOGO_WIDTH + K_GAP - (language == "de" ? 5.0 : 0.0));
        addSubview(mpSecond);
    }
}

} // namespace zelk
