/*
 * Checks typed text, formats phone numbers, reads product ids from links and builds the back
 * button. The character checks all run through AllAlphanumericOr, which decodes UTF-8 one code
 * point at a time and stops at the first one not allowed. They look at characters only, so length
 * and emptiness are for the caller to test. The back button draws on two picture lists that are
 * filled on first use and kept until reset.
 */
#include "WEXLA_Utilities.h"

#include <algorithm>
#include <cstdio>

#include "uik/Label.h"
#include "uik/TextMetrics.h"

namespace zelk {

namespace {

// It lies above ASCII, so it is never looked up among the extras, and past the last range of
// isAlphanumeric, so one malformed byte fails the whole text.
constexpr char32_t K_INVALID = 0xFFFD;

// The next code point of UTF-8 text; a byte that starts no valid sequence is the replacement
// character, which no check accepts.
char32_t NextCodePoint(std::string_view text, size_t* at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(*at);
    // The lead byte's high bits give the length. For C3 A9, C3 >> 5 is 6, so the length is 2; the
    // mask 7F >> 2 = 1F leaves 3, and 3 << 6 joined with 29 gives U+00E9.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A bad lead byte or a sequence cut off by the end moves on by one byte only, so the loop
    // always advances and never reads past the text.
    if (length == 0 || *at + length > text.size()) {
        ++*at;
        return K_INVALID;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(*at + i) & 0xC0) != 0x80) {
            ++*at;
            return K_INVALID;
        }
        cp = (cp << 6) | (byte(*at + i) & 0x3F);
    }
    *at += length;
    return cp;
}

// Every character is alphanumeric or one of the ASCII extras.
bool AllAlphanumericOr(std::string_view text, std::string_view extras, bool alphanumeric = true)
{
    size_t at = 0;
    while (at < text.size()) {
        const char32_t cp = NextCodePoint(text, &at);
        // The ASCII test must come before the narrowing to char: U+0130 would otherwise become 30,
        // the digit 0, and pass as an extra.
        const bool extra = cp < 0x80 && extras.find(char(cp)) != std::string_view::npos;
        if (!extra && !(alphanumeric && WEXLA_Utilities::isAlphanumeric(cp)))
            return false;
    }
    return true;
}

bool InRange(char32_t cp, char32_t first, char32_t last)
{
    return cp >= first && cp <= last;
}

} // namespace

WEXLA_Utilities& WEXLA_Utilities::sharedInstance()
{
    static WEXLA_Utilities instance;
    return instance;
}

bool WEXLA_Utilities::isAlphanumeric(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    // Three letters that stand alone among the Latin-1 signs, below the range that follows.
    if (cp == 0xAA || cp == 0xB5 || cp == 0xBA)
        return true;
    // The multiplication and division signs sit in the middle of the accented letters and are left
    // out.
    if (InRange(cp, 0xC0, 0x24F))
        return cp != 0xD7 && cp != 0xF7;
    // Combining marks are in none of these ranges: é as the single U+00E9 passes above, but e
    // followed by U+0301 fails. Code points beyond U+FFFF fail as well.
    return InRange(cp, 0x370, 0x3FF) || InRange(cp, 0x400, 0x52F) || InRange(cp, 0x5D0, 0x5EA) ||
           InRange(cp, 0x620, 0x64A) || InRange(cp, 0x660, 0x669) || InRange(cp, 0xE01, 0xE30) ||
           InRange(cp, 0x1E00, 0x1FFF) || InRange(cp, 0x3041, 0x3096) || InRange(cp, 0x30A1, 0x30FA) ||
           InRange(cp, 0x3400, 0x4DBF) || InRange(cp, 0x4E00, 0x9FFF) || InRange(cp, 0xAC00, 0xD7A3) ||
           InRange(cp, 0xFF10, 0xFF19) || InRange(cp, 0xFF21, 0xFF3A) || InRange(cp, 0xFF41, 0xFF5A);
}

bool WEXLA_Utilities::isValidAgeCharacters(std::string_view text)
{
    // The false turns off the letters and digits of other scripts, leaving 0 to 9 alone.
    return AllAlphanumericOr(text, "0123456789", false);
}

bool WEXLA_Utilities::isValidUsernameCharacters(std::string_view text)
{
    return AllAlphanumericOr(text, "-_");
}

bool WEXLA_Utilities::isValidPasswordCharacters(std::string_view text)
{
    // Space, dot, comma, question mark and slash are not in the set, so a password with one of
    // them fails.
    return AllAlphanumericOr(text, "'`!@#$%^&*()_={}:;<>+-[]");
}

bool WEXLA_Utilities::isValidRealnameCharacters(std::string_view text)
{
    return AllAlphanumericOr(text, "-_'.,=+?\\/%\":!@#$^&*()[];<>|`~ ");
}

std::optional<std::string> WEXLA_Utilities::formatPhoneNumber(const std::string& text) const
{
    if (text.size() != 10)
        return std::nullopt;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t first = 0;
    // Digits are stripped from both ends, so something remains exactly when a non-digit is
    // present: "12345a7890" leaves "a" and is refused, while ten digits leave nothing.
    while (first < text.size() && isDigit(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && isDigit(text[last - 1]))
        --last;
    const std::string trimmed = text.substr(first, last - first);
    // Logged before the verdict, so refused texts appear too, but only those of ten bytes.
    if (mLog) {
        std::string line = "Phone Number: ";
        line.append(text)
            .append(" (char qty:")
            .append(std::to_string(text.size()))
            .append("), remove numbers: ");
        line.append(trimmed).append(" (char qty:").append(std::to_string(trimmed.size())).append(")");
        mLog(line);
    }
    if (!trimmed.empty())
        return std::nullopt;
    std::string formatted;
    formatted.reserve(14);
    // "0123456789" becomes "(012) 345-6789", the 14 characters reserved above.
    formatted.append("(").append(text, 0, 3).append(") ").append(text, 3, 3).append("-").append(text, 6, 4);
    return formatted;
}

std::string WEXLA_Utilities::getProdIdFromUrl(std::string_view link)
{
    static constexpr std::string_view K_KEY = "productid=";
    // A plain, case-sensitive search; the value is returned as it stands in the link, without
    // percent-decoding.
    const size_t at = link.find(K_KEY);
    if (at == std::string_view::npos)
        return std::string();
    const size_t start = at + K_KEY.size();
    const size_t end = link.find('&', start);
    return std::string(
        link.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void WEXLA_Utilities::makeBackImages()
{
    if (mbBackImagesMade)
        return;
    mbBackImagesMade = true;
    // The order left, middle, right matters, because getBackButton picks the pictures by index.
    for (const char* name : {"orange_back_left.png", "orange_back_repeat.png", "orange_back_right.png"})
        backImgsList.push_back(uik::Image::named(name));
    for (const char* name :
         {"orange_back_left_reg.png", "orange_back_repeat_reg.png", "orange_back_right_reg.png"})
        backHilightedImgsList.push_back(uik::Image::named(name));
}

uik::ViewRef WEXLA_Utilities::getBackButton(const std::optional<std::string>& title, const uik::Rect& frame,
                                            bool pressed)
{
    static constexpr double K_FONT_SIZE = 11.0;
    makeBackImages();
    const uik::Size measured = uik::TextMetrics::sizeWithFont(title.value_or(std::string()), K_FONT_SIZE,
                                                              frame.size, uik::LineBreakMode::WordWrap);
    const double width = std::max(measured.width, frame.size.width);
    const double height = frame.size.height;
    auto view = uik::make<uik::View>(uik::Rect(0.0, 0.0, width, height));

    // In spite of its name, backHilightedImgsList holds the pictures of the button that is not
    // pressed.
    const std::vector<uik::ImageRef>& images = pressed ? backImgsList : backHilightedImgsList;
    if (images.size() == 3) {
        const auto place = [&](const uik::ImageRef& image, double x, double w) {
            auto imageView = uik::make<uik::ImageView>(image);
            const double h = image ? image->size().height : 0.0;
            // Pictures keep their own height and are centred: one 24 high in a button 30 high gets
            // y = 3.
            imageView->setFrame(uik::Rect(x, (height - h) / 2.0, w, h));
            view->addSubview(imageView);
        };
        const double leftWidth = images[0] ? images[0]->size().width : 0.0;
        place(images[0], 0.0, leftWidth);
        // With a width of 100 and caps 12 and 8 wide, the right cap starts at 92 and the middle is
        // stretched from 12 over 80.
        const double rightWidth = images[2] ? images[2]->size().width : 0.0;
        const double rightX = images[2] ? width - rightWidth : 0.0;
        place(images[2], width - rightWidth, rightWidth);
        place(images[1], leftWidth, rightX - leftWidth);
    }
    if (title) {
        // Added after the pictures, with a clear background, so that the title lies over them and
        // they show through.
        auto label = uik::make<uik::Label>(uik::Rect(7.0, 0.0, width - 7.0, height));
        label->setText(*title);
        label->setFontName("Arial");
        label->setFontSize(K_FONT_SIZE);
        label->setTextAlignment(uik::TextAlignment::Center);
        label->setBackgroundColor(uik::Color::clear());
        label->setTextColor(uik::Color::white());
        label->setTag(backButtonLabelTag());
        view->addSubview(label);
    }
    return view;
}

void WEXLA_Utilities::reset()
{
    mLog = nullptr;
    // The lists have to be emptied along with the flag: refilling full ones would give six
    // pictures each, and getBackButton, which expects three, would then place none.
    backImgsList.clear();
    backHilightedImgsList.clear();
    mbBackImagesMade = false;
}

} // namespace zelk
