// The mobile SDK's pictures: a table of name, kind, size and colour, and one drawing per kind.
// Bars and backgrounds are vertical gradients, buttons rounded boxes with a light edge, marks
// (arrows, ticks, crosses) their shapes on a clear ground; highlighted or pressed variants are
// the same drawing in a lighter or darker colour. Drawings are given in points.

#include "DataBuilder/MobileSdkArt.h"

#include <algorithm>
#include <cmath>

#include "DataBuilder/ImageCanvas.h"
#include "Platform/PngFile.h"

namespace DataBuilder {

namespace {

enum class Kind {
    GRADIENT, // a bar or background: lighter at the top
    BUTTON, // a rounded box with a light edge
    BUTTON_LEFT, // the left end of a button stretched from three pieces
    BUTTON_MIDDLE, // its middle, repeated
    BUTTON_RIGHT, // its right end
    BACK, // a button with an arrow pointing left
    BADGE, // the SDK's logo: a round badge with the network's initial
    PANEL_TOP, // the top of a panel of three pieces: rounded above
    PANEL_MIDDLE,
    PANEL_BOTTOM, // rounded below
    ARROW_RIGHT, // a chevron pointing right
    ARROW_DOWN, // a chevron pointing down
    TIP, // a triangle pointing up (a bubble's arrow)
    CLOSE, // a round button with a cross
    AVATAR, // a grey head-and-shoulders silhouette on a light square
    TICK, // a round mark with a tick
    CROSS, // a round mark with a cross
    WARNING, // a triangle with an exclamation mark
    CHECKBOX, // an empty box
    CHECKED, // a box with a tick
    RADIO_OFF, // a ring
    RADIO_ON, // a ring with a dot
    LIGHT, // a round light
    TILE, // a rounded square of colour (a network's or a game's icon)
    TILE_F, // a network's tile with a white lower-case f
    TILE_G, // a network's tile with a white capital G
    YOU, // the category "for you": a person
    STAR, // the category "new"
    FLAME, // the category "hot"
    GRID, // the category "all"
    CLOCK, // the category "soon"
    PERSON, // the contacts icon
    COUNTER, // a round badge behind a count
    CELL, // a selected cell's background: a flat gradient with a line below
};

struct SdkPicture {
    const char* name;
    Kind kind;
    int width;
    int height;
    Rgba colour;
};

const Rgba K_BAR = Bytes(38, 62, 104);
// The social screens' ground is dark (their labels are white), their title bar light (its title
// is black); the catalogue's bars are dark (white titles).
const Rgba K_GROUND = Bytes(44, 52, 68);
const Rgba K_TITLE_BAR = Bytes(196, 208, 224);
const Rgba K_ORANGE = Bytes(238, 128, 32);
const Rgba K_SDK_GREEN = Bytes(62, 160, 64);
const Rgba K_SDK_RED = Bytes(204, 50, 44);
const Rgba K_SDK_BLUE = Bytes(52, 120, 210);
const Rgba K_GREY = Bytes(150, 154, 160);
const Rgba K_PANEL = Bytes(30, 34, 44, 0.92f);
const Rgba K_PALE = Bytes(190, 200, 214);
const Rgba K_SDK_WHITE = Bytes(255, 255, 255);
const Rgba K_BLACK = Bytes(0, 0, 0);

Rgba Lighter(const Rgba& colour)
{
    return Mix(colour, K_SDK_WHITE, 0.3f);
}

Rgba Darker(const Rgba& colour)
{
    return Mix(colour, K_BLACK, 0.3f);
}

// Sizes are those of the views that show the pictures (a stretched picture at its usual size).
const SdkPicture kPictures[] = {
    // Bars and backgrounds.
    {"global_top_header_bar.png", Kind::GRADIENT, 320, 44, K_TITLE_BAR},
    {"global_top_header_bar_disabled.png", Kind::GRADIENT, 320, 44, Darker(K_TITLE_BAR)},
    {"ipad_global_top_header_bar.png", Kind::GRADIENT, 320, 44, K_TITLE_BAR},
    {"topbar.png", Kind::GRADIENT, 320, 44, K_BAR},
    {"bottombar_dmg.png", Kind::GRADIENT, 320, 50, K_BAR},
    {"tab_bar_bg.png", Kind::GRADIENT, 320, 31, K_BAR},
    {"cat_bar_bg.png", Kind::GRADIENT, 320, 50, K_BAR},
    {"land_cat_bar_bg.png", Kind::GRADIENT, 80, 310, K_BAR},
    {"friends_section_header_bg.png", Kind::GRADIENT, 320, 30, K_PALE},
    {"global_bg.png", Kind::GRADIENT, 320, 422, K_GROUND},
    {"land_global_bg.png", Kind::GRADIENT, 480, 320, K_GROUND},
    {"ipad_global_bg.png", Kind::GRADIENT, 320, 480, K_GROUND},
    {"ipad_landscape_black_bg.png", Kind::GRADIENT, 1024, 768, Bytes(24, 26, 32)},
    {"ipad_portrait_black_bg.png", Kind::GRADIENT, 768, 1024, Bytes(24, 26, 32)},
    {"reg_form_bg.png", Kind::GRADIENT, 320, 404, K_GROUND},
    {"reg_form_bg_bottom.png", Kind::PANEL_BOTTOM, 320, 10, Mix(K_GROUND, K_BLACK, 0.12f)},
    {"cell_selected_bg.png", Kind::CELL, 320, 66, Bytes(120, 170, 230)},
    // Buttons.
    {"reg_button_green.png", Kind::BUTTON, 280, 44, K_SDK_GREEN},
    {"popup_button.png", Kind::BUTTON, 110, 36, K_SDK_BLUE},
    {"popup_cancel_button.png", Kind::BUTTON, 110, 36, K_GREY},
    {"html_done_button.png", Kind::BUTTON, 60, 30, K_SDK_BLUE},
    {"logo_message_action_btn.png", Kind::BUTTON, 100, 30, K_ORANGE},
    {"btn_gray_ex_large_on.png", Kind::BUTTON, 280, 40, K_GREY},
    {"form_deselected.png", Kind::BUTTON, 280, 40, K_SDK_WHITE},
    {"form_selected.png", Kind::BUTTON, 280, 40, Bytes(255, 244, 214)},
    {"orange_back_left.png", Kind::BUTTON_LEFT, 12, 30, K_ORANGE},
    {"orange_back_repeat.png", Kind::BUTTON_MIDDLE, 1, 30, K_ORANGE},
    {"orange_back_right.png", Kind::BUTTON_RIGHT, 8, 30, K_ORANGE},
    {"orange_back_left_reg.png", Kind::BUTTON_LEFT, 12, 28, Darker(K_ORANGE)},
    {"orange_back_repeat_reg.png", Kind::BUTTON_MIDDLE, 1, 28, Darker(K_ORANGE)},
    {"orange_back_right_reg.png", Kind::BUTTON_RIGHT, 8, 28, Darker(K_ORANGE)},
    {"back_lo.png", Kind::BACK, 32, 32, K_BAR},
    {"back_hi.png", Kind::BACK, 32, 32, Lighter(K_BAR)},
    {"back_lo_ipad.png", Kind::BACK, 60, 30, K_BAR},
    {"back_hi_ipad.png", Kind::BACK, 60, 30, Lighter(K_BAR)},
    {"logo_back_to_game_btn.png", Kind::BADGE, 57, 57, K_ORANGE},
    {"logo_back_to_game_pressed.png", Kind::BADGE, 57, 57, Darker(K_ORANGE)},
    {"logo_message_close_btn.png", Kind::CLOSE, 24, 24, K_GREY},
    {"popup_close_button.png", Kind::CLOSE, 30, 30, K_GREY},
    // Panels of three pieces.
    {"popup_loading_top.png", Kind::PANEL_TOP, 240, 20, K_PANEL},
    {"popup_loading_middle.png", Kind::PANEL_MIDDLE, 240, 90, K_PANEL},
    {"popup_loading_bottom.png", Kind::PANEL_BOTTOM, 240, 40, K_PANEL},
    {"logo_message_bkg_top.png", Kind::PANEL_TOP, 240, 16, K_PANEL},
    {"logo_message_bkg_middle.png", Kind::PANEL_MIDDLE, 240, 40, K_PANEL},
    {"logo_message_bkg_bottom.png", Kind::PANEL_BOTTOM, 240, 16, K_PANEL},
    {"logo_message_arrow_tip.png", Kind::TIP, 20, 12, K_PANEL},
    // Marks.
    {"arrow_more.png", Kind::ARROW_RIGHT, 15, 16, K_GREY},
    {"icon_more.png", Kind::ARROW_RIGHT, 10, 14, K_GREY},
    {"section_arrow.png", Kind::ARROW_DOWN, 14, 14, Darker(K_PALE)},
    {"cat_arrow.png", Kind::TIP, 20, 10, K_ORANGE},
    {"confirm_verify.png", Kind::TICK, 20, 20, K_SDK_GREEN},
    {"password_valid.png", Kind::TICK, 20, 20, K_SDK_GREEN},
    {"error.png", Kind::CROSS, 20, 20, K_SDK_RED},
    {"password_invalid.png", Kind::CROSS, 20, 20, K_SDK_RED},
    {"popup_error_icon.png", Kind::WARNING, 24, 24, K_ORANGE},
    {"alert.png", Kind::WARNING, 30, 30, K_ORANGE},
    {"checkbox.png", Kind::CHECKBOX, 24, 24, K_GREY},
    {"checked.png", Kind::CHECKED, 24, 24, K_SDK_GREEN},
    {"radio_off.png", Kind::RADIO_OFF, 24, 24, K_GREY},
    {"radio_on.png", Kind::RADIO_ON, 24, 24, K_SDK_BLUE},
    {"loading_progress_grey.png", Kind::LIGHT, 20, 20, K_GREY},
    {"loading_progress_blue.png", Kind::LIGHT, 20, 20, K_SDK_BLUE},
    {"number_count_placeholder.png", Kind::COUNTER, 24, 24, K_SDK_RED},
    {"number_count_placeholder_orange.png", Kind::COUNTER, 24, 24, K_ORANGE},
    // Avatars and placeholders.
    {"default_avatar.png", Kind::AVATAR, 60, 60, K_GREY},
    {"default_avatar_40x40.png", Kind::AVATAR, 40, 40, K_GREY},
    {"avatar_placeholder.png", Kind::AVATAR, 60, 60, K_GREY},
    {"avatar_selected.png", Kind::BUTTON, 64, 64, Lighter(K_SDK_BLUE)},
    {"my_friends_no_friends.png", Kind::AVATAR, 46, 46, K_GREY},
    {"no_friends_icon.png", Kind::AVATAR, 46, 46, K_GREY},
    {"no_invites_icon.png", Kind::TILE, 46, 46, K_PALE},
    {"game_placeholder.png", Kind::TILE, 64, 64, K_PALE},
    {"more_games.png", Kind::TILE, 64, 64, K_ORANGE},
    {"vylogo_dmg.png", Kind::TILE, 38, 20, K_ORANGE},
    // Networks' icons.
    {"btn_facebook.png", Kind::TILE_F, 30, 30, Bytes(59, 89, 152)},
    {"btn_gmail.png", Kind::TILE_G, 30, 30, Bytes(214, 72, 54)},
    {"btn_contacts.png", Kind::PERSON, 30, 30, K_SDK_GREEN},
    {"btn_sms.png", Kind::TILE, 30, 30, K_SDK_GREEN},
    {"icon_mini_contact.png", Kind::PERSON, 20, 20, K_SDK_GREEN},
    {"icon_mini_wexla.png", Kind::TILE, 20, 20, K_ORANGE},
    {"icon_mini_facebook.png", Kind::TILE_F, 20, 20, Bytes(59, 89, 152)},
    {"icon_mini_twitter.png", Kind::TILE, 20, 20, Bytes(64, 170, 230)},
    // The catalogue's categories, dim and highlighted.
    {"you_lo.png", Kind::YOU, 30, 30, K_PALE},
    {"you_hi.png", Kind::YOU, 30, 30, K_ORANGE},
    {"dmg_new_lo.png", Kind::STAR, 30, 30, K_PALE},
    {"dmg_new_hi.png", Kind::STAR, 30, 30, K_ORANGE},
    {"hot_lo.png", Kind::FLAME, 24, 28, K_PALE},
    {"hot_hi.png", Kind::FLAME, 24, 28, K_ORANGE},
    {"all_lo.png", Kind::GRID, 30, 30, K_PALE},
    {"all_hi.png", Kind::GRID, 30, 30, K_ORANGE},
    {"soon_lo.png", Kind::CLOCK, 30, 30, K_PALE},
    {"soon_hi.png", Kind::CLOCK, 30, 30, K_ORANGE},
};

// Two pixels per point: the screens show the pictures on a screen of scale 2.
constexpr int K_PIXELS_PER_POINT = 2;

// A canvas drawn on in points: shapes and paints are given in points and land on the pixels of a
// canvas of that many pixels per point.
class PointCanvas {
public:
    PointCanvas(ImageCanvas& pixels, float pixelsPerPoint) : mPixels(pixels), mfScale(pixelsPerPoint) { }

    float Width() const { return float(mPixels.Width()) / mfScale; }
    float Height() const { return float(mPixels.Height()) / mfScale; }

    void Fill(const Shape& shape, const Paint& paint)
    {
        const float s = mfScale;
        Shape scaled;
        scaled.distance = [distance = shape.distance, s](float x, float y) {
            return distance(x / s, y / s) * s;
        };
        scaled.left = shape.left * s;
        scaled.top = shape.top * s;
        scaled.right = shape.right * s;
        scaled.bottom = shape.bottom * s;
        mPixels.Fill(scaled, [paint, s](float x, float y) { return paint(x / s, y / s); });
    }
    void Fill(const Shape& shape, const Rgba& colour) { Fill(shape, Solid(colour)); }

private:
    ImageCanvas& mPixels;
    float mfScale;
};

// A rounded box filling the canvas, with a light edge and a gradient inside.
void RaisedBox(PointCanvas& c, float left, float right, float radius, const Rgba& colour)
{
    const float h = float(c.Height());
    c.Fill(Box(left, 0, right, h, radius), Mix(colour, K_SDK_WHITE, 0.55f));
    c.Fill(Box(left + 1, 1, right - 1, h - 1, std::max(radius - 1, 0.0f)),
           VerticalGradient(Lighter(colour), Darker(colour), 1, h - 1));
}

// The social network's initial, a "P" of strokes halfWidth either side, centred on cx, cy within a
// badge of the given side: the SDK's logo, which opens its screens over the game and closes them.
Shape NetworkInitial(float cx, float cy, float side, float halfWidth)
{
    const float stem = cx - side * 0.1f;
    const float top = cy - side * 0.24f, bottom = cy + side * 0.24f;
    const float r = side * 0.12f;
    const float bowlX = cx + side * 0.02f, bowlY = top + r;
    const Shape bowl = Subtract(Ring(bowlX, bowlY, r, halfWidth), Box(bowlX - side, 0, bowlX, side));
    Shape letter = Union(Capsule({stem, top}, {stem, bottom}, halfWidth), bowl);
    letter = Union(letter, Capsule({stem, top}, {bowlX, top}, halfWidth));
    return Union(letter, Capsule({stem, bowlY + r}, {bowlX, bowlY + r}, halfWidth));
}

// A lower-case f in the middle of a square of the side: a stem with a hook to the right at its
// top and a bar across.
Shape LetterF(float cx, float cy, float side, float halfWidth)
{
    const float stem = cx - side * 0.04f;
    const float top = cy - side * 0.14f, bottom = cy + side * 0.3f;
    const float r = side * 0.14f;
    // The quarter of a ring that turns the stem's top to the right.
    const Shape hook =
        Subtract(Subtract(Ring(stem + r, top, r, halfWidth), Box(stem + r, 0, side * 2, side * 2)),
                 Box(0, top, side * 2, side * 2));
    Shape letter = Union(Capsule({stem, top}, {stem, bottom}, halfWidth), hook);
    letter = Union(letter, Capsule({stem + r, top - r}, {stem + r * 1.8f, top - r}, halfWidth));
    return Union(letter, Capsule({stem - side * 0.12f, cy - side * 0.02f},
                                 {stem + side * 0.14f, cy - side * 0.02f}, halfWidth));
}

// A capital G in the middle of a square of the side: a ring open at its upper right and a bar
// in from its right side.
Shape LetterG(float cx, float cy, float side, float halfWidth)
{
    const float r = side * 0.26f;
    const Shape open = Subtract(Ring(cx, cy, r, halfWidth), Box(cx + halfWidth, 0, side * 2, cy - halfWidth));
    return Union(open, Capsule({cx + side * 0.02f, cy}, {cx + r, cy}, halfWidth));
}

// A chevron pointing along the given direction (unit x, y), centred.
Shape Chevron(float cx, float cy, float size, float dx, float dy, float halfWidth)
{
    const Point tip{cx + dx * size * 0.5f, cy + dy * size * 0.5f};
    const float bx = cx - dx * size * 0.5f, by = cy - dy * size * 0.5f;
    const Point a{bx - dy * size, by + dx * size};
    const Point b{bx + dy * size, by - dx * size};
    return Union(Capsule(a, tip, halfWidth), Capsule(b, tip, halfWidth));
}

Shape TickMark(float w, float h, float halfWidth)
{
    return Union(Capsule({w * 0.27f, h * 0.52f}, {w * 0.44f, h * 0.7f}, halfWidth),
                 Capsule({w * 0.44f, h * 0.7f}, {w * 0.74f, h * 0.32f}, halfWidth));
}

Shape CrossMark(float w, float h, float inset, float halfWidth)
{
    return Union(Capsule({inset, inset}, {w - inset, h - inset}, halfWidth),
                 Capsule({w - inset, inset}, {inset, h - inset}, halfWidth));
}

// Head and shoulders, in the box given.
Shape Silhouette(float left, float top, float w, float h)
{
    const Shape head = Circle(left + w * 0.5f, top + h * 0.36f, w * 0.2f);
    const Shape shoulders = Ellipse(left + w * 0.5f, top + h * 0.98f, w * 0.36f, h * 0.34f);
    return Union(head, shoulders);
}

void Draw(PointCanvas& c, const SdkPicture& p)
{
    const float w = float(p.width), h = float(p.height);
    const float side = std::min(w, h);
    const float line = std::max(1.0f, side * 0.08f);
    // A category's glyph keeps to the square at the top middle: the bar sets its title over the
    // lower part of the picture.
    const float g = h * 0.55f, gx = (w - g) * 0.5f, gy = 1.0f;
    switch (p.kind) {
    case Kind::GRADIENT:
        c.Fill(Box(0, 0, w, h), VerticalGradient(Lighter(p.colour), Darker(p.colour), 0, h));
        c.Fill(Box(0, 0, w, 1), WithAlpha(K_SDK_WHITE, 0.25f));
        break;
    case Kind::CELL:
        c.Fill(Box(0, 0, w, h), VerticalGradient(Lighter(p.colour), p.colour, 0, h));
        c.Fill(Box(0, h - 1, w, h), Darker(p.colour));
        break;
    case Kind::BUTTON:
        RaisedBox(c, 0, w, std::min(h * 0.3f, 8.0f), p.colour);
        break;
    case Kind::BUTTON_LEFT:
        RaisedBox(c, 0, w * 3, h * 0.3f, p.colour);
        break;
    case Kind::BUTTON_MIDDLE:
        RaisedBox(c, -h, w + h, 0, p.colour);
        break;
    case Kind::BUTTON_RIGHT:
        RaisedBox(c, -w * 3, w, h * 0.3f, p.colour);
        break;
    case Kind::BACK:
        RaisedBox(c, 0, w, std::min(h * 0.25f, 6.0f), p.colour);
        c.Fill(Chevron(w * 0.5f, h * 0.5f, h * 0.32f, -1, 0, line), K_SDK_WHITE);
        break;
    case Kind::BADGE:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 1), Mix(p.colour, K_SDK_WHITE, 0.6f));
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 3),
               RadialGradient(Lighter(p.colour), Darker(p.colour), w * 0.45f, h * 0.4f, side * 0.5f));
        c.Fill(NetworkInitial(w * 0.5f, h * 0.5f, side, line * 0.8f), K_SDK_WHITE);
        break;
    case Kind::PANEL_TOP:
        c.Fill(Box(0, 0, w, h * 3, std::min(h, 10.0f)), p.colour);
        break;
    case Kind::PANEL_MIDDLE:
        c.Fill(Box(0, 0, w, h), p.colour);
        break;
    case Kind::PANEL_BOTTOM:
        c.Fill(Box(0, -h * 2, w, h, std::min(h, 10.0f)), p.colour);
        break;
    case Kind::TIP:
        c.Fill(Polygon({{0, h}, {w * 0.5f, 0}, {w, h}}), p.colour);
        break;
    case Kind::ARROW_RIGHT:
        c.Fill(Chevron(w * 0.5f, h * 0.5f, std::min(w, h * 0.5f) * 0.6f, 1, 0, line), p.colour);
        break;
    case Kind::ARROW_DOWN:
        c.Fill(Chevron(w * 0.5f, h * 0.5f, side * 0.3f, 0, 1, line), p.colour);
        break;
    case Kind::CLOSE:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 0.5f), Mix(p.colour, K_SDK_WHITE, 0.6f));
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 1.5f), p.colour);
        c.Fill(CrossMark(w, h, side * 0.32f, line), K_SDK_WHITE);
        break;
    case Kind::AVATAR:
        c.Fill(Box(0, 0, w, h, side * 0.08f), Bytes(222, 224, 228));
        c.Fill(Silhouette(0, 0, w, h), p.colour);
        break;
    case Kind::TICK:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 0.5f), p.colour);
        c.Fill(TickMark(w, h, line), K_SDK_WHITE);
        break;
    case Kind::CROSS:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 0.5f), p.colour);
        c.Fill(CrossMark(w, h, side * 0.32f, line), K_SDK_WHITE);
        break;
    case Kind::WARNING:
        c.Fill(Polygon({{w * 0.5f, 1}, {w - 1, h - 2}, {1, h - 2}}), p.colour);
        c.Fill(Capsule({w * 0.5f, h * 0.38f}, {w * 0.5f, h * 0.62f}, line), K_SDK_WHITE);
        c.Fill(Circle(w * 0.5f, h * 0.76f, line * 1.1f), K_SDK_WHITE);
        break;
    case Kind::CHECKBOX:
    case Kind::CHECKED:
        c.Fill(Box(1, 1, w - 1, h - 1, side * 0.15f), p.colour);
        c.Fill(Box(1 + line, 1 + line, w - 1 - line, h - 1 - line, side * 0.1f), K_SDK_WHITE);
        if (p.kind == Kind::CHECKED)
            c.Fill(TickMark(w, h, line), p.colour);
        break;
    case Kind::RADIO_OFF:
    case Kind::RADIO_ON:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 1), K_SDK_WHITE);
        c.Fill(Ring(w * 0.5f, h * 0.5f, side * 0.5f - 1 - line * 0.5f, line * 0.5f), p.colour);
        if (p.kind == Kind::RADIO_ON)
            c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.22f), p.colour);
        break;
    case Kind::LIGHT:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 1),
               RadialGradient(Lighter(p.colour), Darker(p.colour), w * 0.4f, h * 0.35f, side * 0.5f));
        break;
    case Kind::COUNTER:
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 0.5f), K_SDK_WHITE);
        c.Fill(Circle(w * 0.5f, h * 0.5f, side * 0.5f - 2), p.colour);
        break;
    case Kind::TILE:
        RaisedBox(c, 0, w, side * 0.2f, p.colour);
        break;
    case Kind::TILE_F:
        RaisedBox(c, 0, w, side * 0.2f, p.colour);
        c.Fill(LetterF(w * 0.5f, h * 0.5f, side, side * 0.06f), K_SDK_WHITE);
        break;
    case Kind::TILE_G:
        RaisedBox(c, 0, w, side * 0.2f, p.colour);
        c.Fill(LetterG(w * 0.5f, h * 0.5f, side, side * 0.06f), K_SDK_WHITE);
        break;
    case Kind::PERSON:
        c.Fill(Silhouette(0, 0, w, h), p.colour);
        break;
    case Kind::YOU:
        c.Fill(Silhouette(gx, gy, g, g * 0.8f), p.colour);
        break;
    case Kind::STAR:
        c.Fill(Star(gx + g * 0.5f, gy + g * 0.53f, 5, g * 0.5f, g * 0.21f, -float(M_PI) / 2), p.colour);
        break;
    case Kind::FLAME:
        c.Fill(Union(Circle(gx + g * 0.5f, gy + g * 0.66f, g * 0.32f),
                     Polygon({{gx + g * 0.2f, gy + g * 0.62f},
                              {gx + g * 0.55f, gy},
                              {gx + g * 0.8f, gy + g * 0.62f}})),
               p.colour);
        break;
    case Kind::GRID:
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                c.Fill(Box(gx + g * (0.04f + 0.5f * column), gy + g * (0.04f + 0.5f * row),
                           gx + g * (0.46f + 0.5f * column), gy + g * (0.46f + 0.5f * row), g * 0.06f),
                       p.colour);
        break;
    case Kind::CLOCK:
        c.Fill(Ring(gx + g * 0.5f, gy + g * 0.5f, g * 0.44f, g * 0.05f), p.colour);
        c.Fill(Capsule({gx + g * 0.5f, gy + g * 0.5f}, {gx + g * 0.5f, gy + g * 0.22f}, g * 0.05f), p.colour);
        c.Fill(Capsule({gx + g * 0.5f, gy + g * 0.5f}, {gx + g * 0.72f, gy + g * 0.5f}, g * 0.05f), p.colour);
        break;
    }
}

} // namespace

std::vector<std::string> MobileSdkPictureNames()
{
    std::vector<std::string> names;
    for (const SdkPicture& picture : kPictures)
        names.emplace_back(picture.name);
    return names;
}

std::string MobileSdkPictureFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

bool WriteMobileSdkArt(const std::filesystem::path& bundle, std::string* error)
{
    for (const SdkPicture& picture : kPictures) {
        const int width = picture.width * K_PIXELS_PER_POINT, height = picture.height * K_PIXELS_PER_POINT;
        ImageCanvas pixels(width, height);
        PointCanvas canvas(pixels, float(K_PIXELS_PER_POINT));
        Draw(canvas, picture);
        Platform::RgbaImage image;
        image.miWidth = width;
        image.miHeight = height;
        image.maPixels = pixels.ToRgba8(false);
        if (!Platform::WritePng((bundle / MobileSdkPictureFile(picture.name)).string(), image, error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
