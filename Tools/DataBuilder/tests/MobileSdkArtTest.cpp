/*
 * Writes the whole set of mobile SDK pictures to a temporary folder and reads the PNG files back
 * to check them. Pictures are asked for by their plain name, while MobileSdkPictureFile gives the
 * name of the file on disk, so the tests go through it to find a picture. The checks go from
 * existence and size to single pixels of a few pictures whose look matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DataBuilder/MobileSdkArt.h"
#include "Platform/PngFile.h"
#include "TestSupport/TempDir.h"

namespace {

// Every picture the mobile SDK's screens ask for by name (the string literals "<name>.png" of its
// sources).
const char* const kAskedFor[] = {
    "alert.png",
    "all_hi.png",
    "all_lo.png",
    "arrow_more.png",
    "avatar_placeholder.png",
    "avatar_selected.png",
    "back_hi.png",
    "back_hi_ipad.png",
    "back_lo.png",
    "back_lo_ipad.png",
    "bottombar_dmg.png",
    "btn_contacts.png",
    "btn_facebook.png",
    "btn_gmail.png",
    "btn_gray_ex_large_on.png",
    "btn_sms.png",
    "cat_arrow.png",
    "cat_bar_bg.png",
    "cell_selected_bg.png",
    "checkbox.png",
    "checked.png",
    "confirm_verify.png",
    "default_avatar.png",
    "default_avatar_40x40.png",
    "dmg_new_hi.png",
    "dmg_new_lo.png",
    "error.png",
    "form_deselected.png",
    "form_selected.png",
    "friends_section_header_bg.png",
    "game_placeholder.png",
    "global_bg.png",
    "global_top_header_bar.png",
    "global_top_header_bar_disabled.png",
    "hot_hi.png",
    "hot_lo.png",
    "html_done_button.png",
    "icon_mini_contact.png",
    "icon_mini_facebook.png",
    "icon_mini_twitter.png",
    "icon_mini_wexla.png",
    "icon_more.png",
    "ipad_global_bg.png",
    "ipad_global_top_header_bar.png",
    "ipad_landscape_black_bg.png",
    "ipad_portrait_black_bg.png",
    "land_cat_bar_bg.png",
    "land_global_bg.png",
    "loading_progress_blue.png",
    "loading_progress_grey.png",
    "logo_back_to_game_btn.png",
    "logo_back_to_game_pressed.png",
    "logo_message_action_btn.png",
    "logo_message_arrow_tip.png",
    "logo_message_bkg_bottom.png",
    "logo_message_bkg_middle.png",
    "logo_message_bkg_top.png",
    "logo_message_close_btn.png",
    "more_games.png",
    "my_friends_no_friends.png",
    "no_friends_icon.png",
    "no_invites_icon.png",
    "number_count_placeholder.png",
    "number_count_placeholder_orange.png",
    "orange_back_left.png",
    "orange_back_left_reg.png",
    "orange_back_repeat.png",
    "orange_back_repeat_reg.png",
    "orange_back_right.png",
    "orange_back_right_reg.png",
    "password_invalid.png",
    "password_valid.png",
    "popup_button.png",
    "popup_cancel_button.png",
    "popup_close_button.png",
    "popup_error_icon.png",
    "popup_loading_bottom.png",
    "popup_loading_middle.png",
    "popup_loading_top.png",
    "radio_off.png",
    "radio_on.png",
    "reg_button_green.png",
    "reg_form_bg.png",
    "reg_form_bg_bottom.png",
    "section_arrow.png",
    "soon_hi.png",
    "soon_lo.png",
    "tab_bar_bg.png",
    "topbar.png",
    "vylogo_dmg.png",
    "you_hi.png",
    "you_lo.png",
};

// A failed read is recorded but does not stop the caller, which still gets an image back. A test
// that goes on to index pixels should therefore check the size first.
Platform::RgbaImage Read(const std::filesystem::path& path)
{
    Platform::RgbaImage image;
    std::string error;
    EXPECT_TRUE(Platform::ReadPng(path.string(), &image, &error)) << path << ": " << error;
    return image;
}

// The alpha of a pixel.
int Alpha(const Platform::RgbaImage& image, int x, int y)
{
    // Pixels are four bytes, red, green, blue and alpha, so alpha is the fourth byte. The
    // coordinates are not checked against the image's size.
    return image.Row(y)[x * 4 + 3];
}

TEST(MobileSdkArt, EveryPictureTheScreensAskForIsWrittenAsAVisiblePng)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteMobileSdkArt(folder.Path(), &error)) << error;
    const std::vector<std::string> names = DataBuilder::MobileSdkPictureNames();
    for (const char* name : kAskedFor) {
        SCOPED_TRACE(name);
        // Every name asked for must be in the writer's list. As the names asked for are all
        // different, the equal counts checked after the loop then leave no room for an extra
        // picture.
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
        const Platform::RgbaImage image = Read(folder.Path() / DataBuilder::MobileSdkPictureFile(name));
        ASSERT_GT(image.miWidth, 0);
        ASSERT_GT(image.miHeight, 0);
        int shown = 0;
        // Counts the pixels that are not fully clear; one is enough to pass, so this catches only
        // a picture left blank.
        for (int y = 0; y < image.miHeight; ++y)
            for (int x = 0; x < image.miWidth; ++x)
                shown += Alpha(image, x, y) > 0;
        EXPECT_GT(shown, 0) << "the picture draws something";
    }
    EXPECT_EQ(names.size(), std::size(kAskedFor)) << "no picture nobody asks for";
}

TEST(MobileSdkArt, PicturesHaveTwoPixelsAPointOfTheViewsThatShowThem)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteMobileSdkArt(folder.Path(), &error)) << error;
    EXPECT_EQ(DataBuilder::MobileSdkPictureFile("global_bg.png"), "global_bg@2x.png");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "global_bg.png")) << "one file a picture";
    // Sizes are in points and the files hold two pixels a point, so the 320 by 44 header bar must
    // be 640 by 88 pixels.
    struct Case {
        const char* name;
        int width, height; // points
    };
    for (const Case& c : {Case{"global_top_header_bar.png", 320, 44},
                          Case{"logo_back_to_game_btn.png", 57, 57}, Case{"default_avatar.png", 60, 60},
                          Case{"orange_back_repeat.png", 1, 30}, Case{"hot_lo.png", 24, 28}}) {
        SCOPED_TRACE(c.name);
        const Platform::RgbaImage image = Read(folder.Path() / DataBuilder::MobileSdkPictureFile(c.name));
        EXPECT_EQ(image.miWidth, 2 * c.width);
        EXPECT_EQ(image.miHeight, 2 * c.height);
    }
    // A bar fills its frame; the round badge leaves its corners clear.
    const Platform::RgbaImage bar = Read(folder.Path() / "global_top_header_bar@2x.png");
    EXPECT_EQ(Alpha(bar, 0, 0), 255);
    // The opposite corner of the 640 by 88 bar. With both corners opaque, the bar reaches its
    // frame at either end.
    EXPECT_EQ(Alpha(bar, 639, 87), 255);
    const Platform::RgbaImage badge = Read(folder.Path() / "logo_back_to_game_btn@2x.png");
    EXPECT_EQ(Alpha(badge, 0, 0), 0);
    // The badge is 114 pixels each way, so (57, 57) is at its middle.
    EXPECT_EQ(Alpha(badge, 57, 57), 255);
    // Its pale rim, two points wide, is drawn on four pixels of the middle row (two at one pixel
    // a point).
    int rim = 0;
    // Walks in from the left edge along the middle row and counts opaque pixels within 4 of the
    // rim's colour on each channel. Three of the four are enough, since the outermost may be
    // partly covered by the curve and so not be fully opaque.
    for (int x = 0; x < 12; ++x) {
        const uint8_t* p = badge.Row(57) + x * 4;
        rim += p[3] == 255 && std::abs(p[0] - 248) <= 4 && std::abs(p[1] - 204) <= 4 &&
               std::abs(p[2] - 166) <= 4;
    }
    EXPECT_GE(rim, 3);
}

// The networks' tiles carry a white mark in their middle, so that a row shows whose network it is
// (a plain tile reads as a blank square).
TEST(MobileSdkArt, TheNetworksTilesCarryAWhiteMark)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteMobileSdkArt(folder.Path(), &error)) << error;
    for (const char* name : {"btn_facebook.png", "btn_gmail.png", "icon_mini_facebook.png"}) {
        SCOPED_TRACE(name);
        const Platform::RgbaImage image = Read(folder.Path() / DataBuilder::MobileSdkPictureFile(name));
        int white = 0;
        // Looks at the middle half of each side, which is a quarter of the picture's area, so that
        // a white border would not count as the mark.
        for (int y = image.miHeight / 4; y < image.miHeight * 3 / 4; ++y)
            for (int x = image.miWidth / 4; x < image.miWidth * 3 / 4; ++x) {
                const uint8_t* p = image.Row(y) + x * 4;
                // Only fully opaque pixels with every colour channel above 240 count as white,
                // which leaves out the blended edges of the strokes.
                white += p[0] > 240 && p[1] > 240 && p[2] > 240 && p[3] == 255;
            }
        // A tenth of the middle quarter at least: strokes, not a speck.
        EXPECT_GE(white * 40, image.miWidth * image.miHeight) << white;
    }
}

TEST(MobileSdkArt, AnUnwritableFolderSaysSo)
{
    TestSupport::TempDir folder;
    std::string error;
    // The subfolder does not exist, and the writer must report that instead of creating it.
    EXPECT_FALSE(DataBuilder::WriteMobileSdkArt(folder.Path() / "missing", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
