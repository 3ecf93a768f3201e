#pragma once
// Shared helpers of the social UI's screens: the character checks of what the player types (age,
// user name, password, real name), the display form of a 10-digit phone number, the product id
// inside a store link, and the orange back button the screens put in their headers. Texts are
// UTF-8; "alphanumeric" is a letter or digit of any script (see isAlphanumeric). One shared
// instance, which keeps the back button's pictures once made; main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uik/Geometry.h"
#include "uik/Image.h"
#include "uik/View.h"

namespace zelk {

class WEXLA_Utilities {
public:
    static WEXLA_Utilities& sharedInstance();

    // The tag of the title label inside a back button.
    static int backButtonLabelTag() { return 22; }

    // Every character is one of the set (an empty text passes).
    static bool isValidAgeCharacters(std::string_view text);
    static bool isValidUsernameCharacters(std::string_view text);
    static bool isValidPasswordCharacters(std::string_view text);
    static bool isValidRealnameCharacters(std::string_view text);
    // A letter or digit: ASCII's, and the letters of the Latin, Greek, Cyrillic, Hebrew, Arabic,
    // Thai, Hangul, kana and CJK blocks and the digits of the Arabic and full-width blocks.
    static bool isAlphanumeric(char32_t codePoint);

    // "(ddd) ddd-dddd" for a text of exactly ten decimal digits; nothing otherwise. The check goes
    // to the debug log when one is set.
    std::optional<std::string> formatPhoneNumber(const std::string& text) const;
    // The text after the first "productid=" up to the next "&" or the end; empty without one.
    static std::string getProdIdFromUrl(std::string_view link);

    // A new back button of the frame's height and at least its width (wider for a longer title),
    // at 0, 0: the caps and the stretched middle of the pressed or normal pictures and, with a
    // title, the title label (tag 22).
    uik::ViewRef getBackButton(const std::optional<std::string>& title, const uik::Rect& frame, bool pressed);

    // Where the phone-number check is logged (the SDK's debug log); none by default.
    void setLog(std::function<void(const std::string&)> log) { mLog = std::move(log); }
    // The pictures are made again on next use (tests).
    void reset();

private:
    WEXLA_Utilities() = default;
    void makeBackImages();

    std::function<void(const std::string&)> mLog;
    // Pressed look, then normal look: left cap, stretched middle, right cap.
    std::vector<uik::ImageRef> backImgsList;
    std::vector<uik::ImageRef> backHilightedImgsList;
    bool mbBackImagesMade = false;
};

} // namespace zelk
