#pragma once
// The social UI's title bar: the screen's title, the bar picture, and the logo that returns to the
// game. Made from the "WEXLA_NavBarView" layout, whose logo button calls logoPressed. The bar is
// mirrored for the side of the screen the UI's bars sit on (flipImage). Main thread only.

#include <memory>
#include <string>

#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/ViewController.h"
#include "zelkui/WEXLA_BarActions.h"

namespace zelk {

class WEXLA_NavBarViewController : public uik::ViewController {
public:
    WEXLA_NavBarViewController() : uik::ViewController("WEXLA_NavBarView") { }

    void setMDelegate(WEXLA_BarActions actions) { mDelegate = std::move(actions); }
    void setTitle(const std::string& title);
    void setNavImage(uik::ImageRef image);
    void disableLogoIcon(bool disable);
    void logoPressed();
    // True (the bars at the left edge) mirrors the picture and puts the logo at x 10; false
    // restores the picture and puts the logo at 320 - its width - 10.
    void flipImage(bool flip);

    // Outlets.
    std::shared_ptr<uik::Label> mTitleLblView;
    std::shared_ptr<uik::ImageView> mNavImgView;
    std::shared_ptr<uik::ImageView> mLogoImgView;
    std::shared_ptr<uik::ImageView> mDisabledImgView;

private:
    WEXLA_BarActions mDelegate;
};

} // namespace zelk
