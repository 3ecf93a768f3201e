// The Ferroby lists' images: the player picture's placeholder and frame, the recommendation box with
// the band an event's colour tints and the friend suggestion's green block, the challenge line's
// trophy slots and boxes, the challenge history card with its tint, the results screen's headline
// strips, and the sign-in screens' scroll arrow and marker. The boxes are 640 x 140 so that three
// lines and the window's margin fit the page; pictures that the game tints are painted white.

#include <iterator>

#include "SheetArt.h"

namespace DataBuilder {

namespace {

const Rgba K_FERROBY_WHITE = Bytes(255, 255, 255);
const Rgba K_OUTLINE = Bytes(70, 76, 92);
constexpr float K_BOX_W = 640.0f;
constexpr float K_BOX_H = 140.0f;
// Where the coloured part of a box starts: the line above it stays pale for the black headline.
constexpr float K_BAND_TOP = 48.0f;

struct FerrobyPicture {
    const char* name;
    int width;
    int height;
    void (*paint)(ImageCanvas&);
};

void Trophy(ImageCanvas& c, const Rgba& metal, float alpha)
{
    const Rgba dark = Mix(metal, Bytes(0, 0, 0), 0.35f);
    const Rgba cup = WithAlpha(metal, alpha);
    c.Fill(Box(22, 30, 78, 44, 6), WithAlpha(dark, alpha), 0.6f);
    c.Fill(Ellipse(50, 44, 28, 34), cup, 0.6f, BlendMode::OVER);
    c.Fill(Box(22, 26, 78, 44), cup, 0.6f);
    c.Fill(Ring(22, 50, 12, 4), cup, 0.6f);
    c.Fill(Ring(78, 50, 12, 4), cup, 0.6f);
    c.Fill(Box(45, 74, 55, 100), cup, 0.6f);
    c.Fill(Box(30, 98, 70, 112, 4), WithAlpha(dark, alpha), 0.6f);
    c.Fill(Star(50, 50, 5, 12, 5, -1.5708f), WithAlpha(Mix(metal, K_FERROBY_WHITE, 0.5f), alpha), 0.6f);
}

const FerrobyPicture K_FERROBY[] = {
    // The placeholder: a grey head and shoulders on a pale square.
    {"UI/ios_style/GAMER_PIC", 100, 100,
     [](ImageCanvas& c) {
         c.Fill(Box(0, 0, 100, 100), Bytes(205, 210, 220), 0.0f);
         c.Fill(Circle(50, 38, 18), Bytes(120, 128, 145), 0.6f);
         c.Fill(Ellipse(50, 100, 36, 30), Bytes(120, 128, 145), 0.6f);
     }},
    // The frame over the picture: a rounded rim, open in the middle.
    {"UI/ios_style/GAMER_PIC_BOX", 100, 100,
     [](ImageCanvas& c) {
         c.Fill(Subtract(Box(0, 0, 100, 100, 12), Box(8, 8, 92, 92, 6)), K_OUTLINE, 0.6f);
         c.Fill(Subtract(Box(3, 3, 97, 97, 10), Box(8, 8, 92, 92, 6)), Bytes(230, 232, 238), 0.6f);
     }},
    // The card every Ferroby line is built on: pale, with a dark rim.
    {"UI/ios_style/FERROBY_RECOMMENDS_BOX", 640, 140,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 3, K_BOX_W - 1, K_BOX_H - 3, 16), K_OUTLINE, 0.6f);
         c.Fill(Box(5, 7, K_BOX_W - 5, K_BOX_H - 7, 12),
                VerticalGradient(Bytes(250, 250, 252), Bytes(222, 226, 234), 7, K_BOX_H), 0.6f);
     }},
    // The recommendation's band below the headline, tinted with the event's colour.
    {"UI/ios_style/FERROBY_RECOMMENDS_COLOUR", 640, 140,
     [](ImageCanvas& c) {
         c.Fill(Box(5, K_BAND_TOP - 8, K_BOX_W - 5, K_BOX_H - 7, 12), K_FERROBY_WHITE, 0.6f);
     }},
    // The friend suggestion's band below the name, in the friends' green.
    {"UI/ios_style/FERROBY_FRIENDS_COLOUR_BLOCK", 640, 140,
     [](ImageCanvas& c) {
         c.Fill(Box(5, K_BAND_TOP, K_BOX_W - 5, K_BOX_H - 7, 12),
                VerticalGradient(Bytes(20, 170, 90), Bytes(0, 125, 60), K_BAND_TOP, K_BOX_H), 0.6f);
     }},
    // A trophy in a slot, and the empty slot.
    {"UI/ios_style/FERROBY_CHALLENGES_TROPHY", 100, 140,
     [](ImageCanvas& c) { Trophy(c, Bytes(245, 195, 50), 1.0f); }},
    {"UI/ios_style/FERROBY_CHALLENGES_NOTROPHY", 100, 140,
     [](ImageCanvas& c) {
         c.Fill(Box(6, 6, 94, 134, 14), Bytes(60, 64, 78, 0.55f), 0.6f);
         Trophy(c, Bytes(150, 155, 170), 0.35f);
     }},
    // A new challenge's box: a neutral blue band along the bottom.
    {"UI/ios_style/FERROBY_CHALLENGES_NEWBOX_COLOUR", 640, 140,
     [](ImageCanvas& c) { c.Fill(Box(5, 78, K_BOX_W - 5, K_BOX_H - 7, 12), Bytes(150, 185, 230), 0.6f); }},
    // A running challenge's box, tinted with the event's colour: a band along the bottom that
    // leaves the left end free and rises to a point, so the mirrored box of the player's turn keeps
    // the score on the pale part.
    {"UI/ios_style/FERROBY_CHALLENGES_BOX_COLOUR", 640, 140,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{260, K_BOX_H - 7}, {300, 70}, {K_BOX_W - 5, 70}, {K_BOX_W - 5, K_BOX_H - 7}}),
                K_FERROBY_WHITE, 0.6f);
     }},
    // The rival's turn: the band runs the whole width under the names.
    {"UI/ios_style/FERROBY_CHALLENGES_BOX_COLOUR2", 640, 140,
     [](ImageCanvas& c) { c.Fill(Box(5, 70, K_BOX_W - 5, K_BOX_H - 7, 12), K_FERROBY_WHITE, 0.6f); }},
    // The challenge history card: a pale panel with a dark rim, big enough for the header, the five
    // statistics lines, the event's sign and the buttons.
    {"UI/ios_style/FERROBY_HISTORY_BACKING", 700, 560,
     [](ImageCanvas& c) {
         c.Fill(Box(1, 1, 699, 559, 22), K_OUTLINE, 0.6f);
         c.Fill(Box(6, 6, 694, 554, 18), VerticalGradient(Bytes(250, 250, 252), Bytes(220, 224, 232), 6, 554),
                0.6f);
     }},
    // What the event's mode tints on the card: a rule under the header and a band behind the buttons.
    {"UI/ios_style/FERROBY_HISTORY_TINT", 700, 560,
     [](ImageCanvas& c) {
         c.Fill(Box(30, 84, 670, 90, 3), K_FERROBY_WHITE, 0.6f);
         c.Fill(Box(6, 468, 694, 554, 18), K_FERROBY_WHITE, 0.6f);
     }},
    // The results screen's headline: a backing with a dark rim, the strip the event's colour tints
    // over it, and the sent challenge's strip with an arrow at its end.
    {"UI/ios_style/CHALLENGE_MESSAGE_BACKING", 1100, 110,
     [](ImageCanvas& c) { c.Fill(Box(0, 0, 1100, 110, 20), Bytes(40, 44, 56, 0.85f), 0.6f); }},
    {"UI/ios_style/CHALLENGE_STRIP", 1100, 110,
     [](ImageCanvas& c) {
         c.Fill(Box(6, 6, 1094, 104, 16), VerticalGradient(K_FERROBY_WHITE, Bytes(200, 200, 200), 6, 104),
                0.6f);
     }},
    {"UI/ios_style/CHALLENGE_SENT", 1100, 110,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{6, 6}, {1040, 6}, {1094, 55}, {1040, 104}, {6, 104}}),
                VerticalGradient(K_FERROBY_WHITE, Bytes(200, 200, 200), 6, 104), 0.6f);
     }},
    // The sign-in screens' scroll arrow, pointing right (the terms display turns it a quarter
    // turn either way to point up or down), orange with a dark rim.
    {"UI/ios_style/SIGN_IN_ARROW", 48, 48,
     [](ImageCanvas& c) {
         c.Fill(Polygon({{45, 24}, {8, 3}, {8, 45}}), K_OUTLINE, 0.6f);
         c.Fill(Polygon({{38, 24}, {12, 9}, {12, 39}}), Bytes(245, 140, 30), 0.6f);
     }},
    // An amber traffic-light bulb, drawn large: the terms display's scroll marker shows it at a
    // tenth of its size.
    {"UI/ios_style/TRAFFIC_LIGHT_BULBS_AMBER", 160, 160,
     [](ImageCanvas& c) {
         c.Fill(Circle(80, 80, 78), Bytes(60, 50, 30), 0.6f);
         c.Fill(Circle(80, 80, 66), RadialGradient(Bytes(255, 236, 150), Bytes(240, 150, 20), 64, 60, 70),
                0.6f);
     }},
};

} // namespace

std::vector<ArtImage> FerrobyArt()
{
    std::vector<ArtImage> images;
    for (const FerrobyPicture& picture : K_FERROBY)
        images.push_back({picture.name, picture.width, picture.height, picture.paint});
    return images;
}

} // namespace DataBuilder
