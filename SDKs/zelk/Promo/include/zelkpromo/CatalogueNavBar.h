#pragma once
// The catalogue's top bar on a phone: 44 points high over the full width on "topbar.png", a 32 x 32
// back button at (5, 6) ("back_lo.png", highlighted "back_hi.png") and the title around the
// maker's 38 x 20 logo ("vylogo_dmg.png", at y 12): white bold 16-point labels at y 14, 20 high,
// "More" left of the logo and "Games" right of it, the group centred on the bar. In French,
// Italian and Spanish the whole title ("More Games ") stands left of the logo as one label; in
// German the second label sits 5 points further left. A missing picture leaves its view empty.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/View.h"

namespace zelk {

class CatalogueNavBar : public uik::View {
public:
    static constexpr double K_HEIGHT = 44.0;

    CatalogueNavBar(double width, const std::string& language, const std::string& more,
                    const std::string& games, std::function<void()> back);

    uik::Button& backButton() { return *mpBack; }
    const uik::ImageView& background() const { return *mpBackground; }
    const uik::ImageView& logo() const { return *mpLogo; }
    const uik::Label& firstLabel() const { return *mpFirst; }
    // Null where the title is one label.
    const uik::Label* secondLabel() const { return mpSecond.get(); }

private:
    std::shared_ptr<uik::ImageView> mpBackground;
    std::shared_ptr<uik::Button> mpBack;
    std::shared_ptr<uik::ImageView> mpLogo;
    std::shared_ptr<uik::Label> mpFirst;
    std::shared_ptr<uik::Label> mpSecond;
};

} // namespace zelk
