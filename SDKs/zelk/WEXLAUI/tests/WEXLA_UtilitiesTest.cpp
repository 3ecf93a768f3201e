// The UI utilities as tables: the character checks, phone formatting, the product id of a store
// link, the back button's pictures and label, the auto-size label's lines and frames, the underline, and the
// universal utilities' orientation and screen size.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "uik/DrawRecorder.h"
#include "uik/Image.h"
#include "uik/TextMetrics.h"
#include "uik/Window.h"
#include "zelkui/UnderlinedLabel.h"
#include "zelkui/WEXLA_AutoSizeLabel.h"
#include "WEXLA_UniversalUtilities.h"
#include "WEXLA_Utilities.h"

namespace {

using zelk::WEXLA_Utilities;

class WEXLA_UtilitiesTest : public testing::Test {
protected:
    ~WEXLA_UtilitiesTest() override
    {
        WEXLA_Utilities::sharedInstance().reset();
        zelk::WEXLA_UniversalUtilities::sharedInstance().reset();
        uik::Image::clearNamed();
        uik::Screen::main().reset();
    }
};

TEST_F(WEXLA_UtilitiesTest, CharacterChecks)
{
    using Check = bool (*)(std::string_view);
    struct Row {
        const char* why;
        Check check;
        const char* text;
        bool expected;
    } rows[] = {
        {"age: digits", WEXLA_Utilities::isValidAgeCharacters, "042", true},
        {"age: the empty text passes", WEXLA_Utilities::isValidAgeCharacters, "", true},
        {"age: no letters", WEXLA_Utilities::isValidAgeCharacters, "4a", false},
        {"user name: letters, digits, - and _", WEXLA_Utilities::isValidUsernameCharacters, "Ann_b-4", true},
        {"user name: letters of other scripts", WEXLA_Utilities::isValidUsernameCharacters, "Jos\xC3\xA9",
         true},
        {"user name: no dot", WEXLA_Utilities::isValidUsernameCharacters, "ann.b", false},
        {"password: every listed sign", WEXLA_Utilities::isValidPasswordCharacters,
         "a'`!@#$%^&*()_={}:;<>+-[]1", true},
        {"password: no space", WEXLA_Utilities::isValidPasswordCharacters, "pass word", false},
        {"password: no double quote", WEXLA_Utilities::isValidPasswordCharacters, "pass\"word", false},
        {"password: no dot", WEXLA_Utilities::isValidPasswordCharacters, "pass.word", false},
        {"real name: space and double quote", WEXLA_Utilities::isValidRealnameCharacters,
         "Ann \"Bee\" O'Neil", true},
        {"real name: every listed sign", WEXLA_Utilities::isValidRealnameCharacters,
         "-_'.,=+?\\/%\":!@#$^&*()[];<>|`~ ", true},
        {"real name: no braces", WEXLA_Utilities::isValidRealnameCharacters, "Ann{", false},
        {"real name: no line break", WEXLA_Utilities::isValidRealnameCharacters, "Ann\n", false},
        {"a broken UTF-8 byte is no letter", WEXLA_Utilities::isValidUsernameCharacters, "ab\xC3", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.check(row.text), row.expected) << row.why;
}

TEST_F(WEXLA_UtilitiesTest, PhoneNumbersOfExactlyTenDigitsAreFormatted)
{
    std::vector<std::string> log;
    WEXLA_Utilities& utilities = WEXLA_Utilities::sharedInstance();
    utilities.setLog([&log](const std::string& line) { log.push_back(line); });
    struct Row {
        const char* text;
        std::optional<std::string> expected;
    } rows[] = {
        {"5551234567", "(555) 123-4567"}, {"555-123-45", std::nullopt}, {"555123456", std::nullopt},
        {"55512345678", std::nullopt},    {"55512a4567", std::nullopt}, {"", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(utilities.formatPhoneNumber(row.text), row.expected) << row.text;
    ASSERT_EQ(log.size(), 3u) << "only texts of length 10 are checked";
    EXPECT_EQ(log[1], "Phone Number: 555-123-45 (char qty:10), remove numbers: -123- (char qty:5)");
}

TEST_F(WEXLA_UtilitiesTest, TheProductIdComesFromTheLinksQuery)
{
    struct Row {
        const char* link;
        const char* expected;
    } rows[] = {
        {"https://store.example/buy?productid=12345&channel=3&x=1", "12345"},
        {"https://store.example/buy?productid=12345", "12345"},
        {"https://store.example/buy?x=1&productid=77&productid=88", "77"},
        {"https://store.example/buy?product=12345", ""},
        {"productid=", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WEXLA_Utilities::getProdIdFromUrl(row.link), row.expected) << row.link;
}

TEST_F(WEXLA_UtilitiesTest, TheBackButtonStretchesItsMiddleBetweenTheCapsAndCarriesTheTitle)
{
    uik::Image::registerNamed("orange_back_left.png", {12, 30});
    uik::Image::registerNamed("orange_back_repeat.png", {1, 30});
    uik::Image::registerNamed("orange_back_right.png", {8, 30});
    uik::Image::registerNamed("orange_back_left_reg.png", {12, 28});
    uik::Image::registerNamed("orange_back_repeat_reg.png", {1, 28});
    uik::Image::registerNamed("orange_back_right_reg.png", {8, 28});
    // The title is measured within the frame, so the button keeps the frame's size.
    const uik::ViewRef button =
        WEXLA_Utilities::sharedInstance().getBackButton(std::string(20, 'B'), uik::Rect(5, 5, 60, 34), false);
    EXPECT_EQ(button->frame(), uik::Rect(0, 0, 60, 34));
    ASSERT_EQ(button->subviews().size(), 4u);
    const auto image = [&](size_t i) -> uik::ImageView& {
        return static_cast<uik::ImageView&>(*button->subviews()[i]);
    };
    EXPECT_EQ(image(0).image()->name(), "orange_back_left_reg.png") << "not pressed: the normal look";
    EXPECT_EQ(image(0).frame(), uik::Rect(0, 3, 12, 28));
    EXPECT_EQ(image(1).frame(), uik::Rect(52, 3, 8, 28));
    EXPECT_EQ(image(2).frame(), uik::Rect(12, 3, 40, 28));
    uik::View* label = button->viewWithTag(WEXLA_Utilities::backButtonLabelTag());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame(), uik::Rect(7, 0, 53, 34));
    EXPECT_EQ(static_cast<uik::Label*>(label)->text(), std::string(20, 'B'));

    const uik::ViewRef pressed =
        WEXLA_Utilities::sharedInstance().getBackButton(std::nullopt, uik::Rect(0, 0, 60, 34), true);
    EXPECT_EQ(pressed->frame(), uik::Rect(0, 0, 60, 34));
    EXPECT_EQ(pressed->subviews().size(), 3u) << "no title, no label";
    EXPECT_EQ(static_cast<uik::ImageView&>(*pressed->subviews()[0]).image()->name(), "orange_back_left.png");
}

TEST_F(WEXLA_UtilitiesTest, TheAutoSizeLabelGrowsByItsLinesUpToTheLimit)
{
    // Font 10: eighteen words of four letters wrap to five lines in 100 points.
    const double line = uik::TextMetrics::lineHeight(10);
    zelk::WEXLA_AutoSizeLabel label(uik::Rect(10, 20, 100, 12));
    label.setFontSize(10.0);
    label.setLineBreakMode(uik::LineBreakMode::WordWrap);
    const std::string fiveLines =
        "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr";
    label.setText(fiveLines);
    EXPECT_EQ(label.numberOfLines(), 5);
    EXPECT_EQ(label.frame(), uik::Rect(10, 20, 100, 5 * line));
    EXPECT_EQ(label.text(), fiveLines);

    label.mMaxNumLines = 2;
    label.setText(fiveLines);
    EXPECT_EQ(label.numberOfLines(), 2);
    EXPECT_EQ(label.frame().size.height, 2 * line) << "two line heights";

    zelk::WEXLA_AutoSizeLabel tall(uik::Rect(0, 0, 100, 40));
    tall.setFontSize(10.0);
    tall.setLineBreakMode(uik::LineBreakMode::WordWrap);
    tall.mMaxNumLines = 2;
    tall.setText(fiveLines);
    EXPECT_EQ(tall.frame().size.height, 40.0) << "never lower than its creation frame";
}

TEST_F(WEXLA_UtilitiesTest, NoTextRestoresTheCreationFrameAndTheDelegateHearsEachResize)
{
    struct Delegate final : zelk::WEXLA_AutoSizeLabelDelegate {
        virtual ~Delegate() = default;
        int calls = 0;
        void autoLabelChangedSize(zelk::WEXLA_AutoSizeLabel&) override { ++calls; }
    } delegate;
    zelk::WEXLA_AutoSizeLabel label(uik::Rect(10, 20, 50, 12));
    label.setFontSize(10.0);
    label.autoSizeDelegate = &delegate;
    label.setText(std::string("a wide text on one line"));
    const double line = uik::TextMetrics::lineHeight(10);
    EXPECT_EQ(label.frame(), uik::Rect(10, 20, 50, 3 * line)) << "three lines in 50 points";
    label.setFrame(uik::Rect(30, 40, 50, 3 * line));
    label.setText(std::nullopt);
    EXPECT_EQ(label.frame(), uik::Rect(10, 20, 50, 12));
    EXPECT_EQ(label.numberOfLines(), 1);
    EXPECT_EQ(delegate.calls, 2);

    label.setText(std::string("short"));
    EXPECT_EQ(label.frame(), uik::Rect(10, 20, 50, line))
        << "never narrower than its creation frame, one line high";
}

TEST_F(WEXLA_UtilitiesTest, TheUnderlineIsCentredUnderTheText)
{
    zelk::UnderlinedLabel label(uik::Rect(0, 0, 100, 20));
    label.setFontSize(10.0);
    label.setText("abcd");
    label.setTextColor(uik::Color{1, 0, 0, 1});
    uik::DrawRecorder recorder;
    label.drawHierarchy(recorder);
    const auto& commands = recorder.commands();
    auto line = std::find_if(commands.begin(), commands.end(), [](const uik::DrawCommand& c) {
        return c.kind == uik::DrawCommand::Kind::Line;
    });
    ASSERT_NE(line, commands.end());
    const double width = uik::TextMetrics::sizeOfLine("abcd", 10).width;
    EXPECT_EQ(line->rect, uik::Rect(50 - width / 2, 17, width, 0));
    EXPECT_EQ(line->lineWidth, 0.4);
    EXPECT_EQ(line->color, (uik::Color{1, 0, 0, 1}));
}

TEST_F(WEXLA_UtilitiesTest, OrientationAndScreenSize)
{
    zelk::WEXLA_UniversalUtilities& u = zelk::WEXLA_UniversalUtilities::sharedInstance();
    u.setOrientation(0);
    EXPECT_FALSE(u.isPortrait());
    EXPECT_FALSE(u.isLandscape());
    u.setOrientation(3);
    EXPECT_EQ(u.getScreenWidth(), 480.0f) << "landscape swaps the bounds";
    EXPECT_EQ(u.getScreenHeight(), 320.0f);
    u.setOrientation(1);
    EXPECT_EQ(u.getScreenWidth(), 480.0f) << "kept until updateScreenSize";
    u.updateScreenSize();
    EXPECT_EQ(u.getScreenWidth(), 320.0f);
    EXPECT_TRUE(u.hasRetinaDisplay());
    u.setIdiomSource([] { return 1; });
    EXPECT_TRUE(u.isDeviceIpad());
    u.setIdiomSource([] { return 0; });
    EXPECT_TRUE(u.isDeviceIpad()) << "asked once";
}

} // namespace
