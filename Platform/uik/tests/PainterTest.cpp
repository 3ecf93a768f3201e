// The UI layer's painting: coverage at rectangle edges, blending and laying the layer over the
// game's picture, labels' glyphs inside their boxes and placed by their alignment, and pictures
// by their pixels or their recording.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/AlertPanel.h"
#include "uik/AlertView.h"
#include "uik/Canvas.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "uik/Painter.h"
#include "uik/ScrollView.h"
#include "uik/Window.h"

namespace uik {
namespace {

using Rgba = std::array<int, 4>;

Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The box around every pixel with any alpha: x0, y0, x1, y1 (end exclusive); all -1 for none.
std::array<int, 4> inkBox(const Canvas& canvas)
{
    const std::vector<uint8_t> pixels = canvas.pixels();
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (pixels[(size_t(y) * size_t(canvas.width()) + size_t(x)) * 4 + 3] == 0)
                continue;
            if (box[0] < 0)
                box = {x, y, x + 1, y + 1};
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                   std::max(box[3], y + 1)};
        }
    }
    return box;
}

class PainterTest : public testing::UikTest { };

TEST_F(PainterTest, ARectangleCoversWholePixelsFullyAndEdgePixelsByTheirShare)
{
    Canvas canvas(8, 4, 2.0);
    // Points 0.75..2.5 across are pixels 1.5..5: half of pixel 1, all of 2 to 4.
    canvas.fillRect(Rect(0.75, 0, 1.75, 1), Color{1, 0, 0, 1});
    const std::vector<uint8_t> pixels = canvas.pixels();
    EXPECT_EQ(pixelAt(pixels, 8, 0, 0), (Rgba{0, 0, 0, 0})) << "outside";
    EXPECT_EQ(pixelAt(pixels, 8, 1, 0), (Rgba{255, 0, 0, 128})) << "half covered";
    EXPECT_EQ(pixelAt(pixels, 8, 3, 1), (Rgba{255, 0, 0, 255})) << "inside";
    EXPECT_EQ(pixelAt(pixels, 8, 5, 1), (Rgba{0, 0, 0, 0})) << "just past the end";
    EXPECT_EQ(pixelAt(pixels, 8, 3, 2), (Rgba{0, 0, 0, 0})) << "below";
    // A clip keeps drawing off the rest of the layer.
    canvas.setClip(Rect(0, 0, 1, 2));
    canvas.fillRect(Rect(0, 0, 4, 2), Color{0, 0, 1, 1});
    const std::vector<uint8_t> clipped = canvas.pixels();
    EXPECT_EQ(pixelAt(clipped, 8, 0, 3), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(clipped, 8, 3, 1), (Rgba{255, 0, 0, 255})) << "outside the clip";
}

TEST_F(PainterTest, TheLayerBlendsAndLiesOverTheGamesPicture)
{
    Canvas canvas(2, 1);
    canvas.fillRect(Rect(0, 0, 1, 1), Color{1, 1, 1, 0.5});
    canvas.fillRect(Rect(0, 0, 1, 1), Color{1, 0, 0, 0.5});
    // Red at half over white at half: alpha 0.75, colour two thirds red, one third white.
    EXPECT_EQ(pixelAt(canvas.pixels(), 2, 0, 0), (Rgba{255, 85, 85, 191}));
    std::vector<uint8_t> game = {0, 0, 255, 255, 0, 0, 255, 255};
    canvas.compositeOver(game);
    EXPECT_EQ(pixelAt(game, 2, 0, 0), (Rgba{191, 64, 128, 255})) << "a quarter of the blue shows through";
    EXPECT_EQ(pixelAt(game, 2, 1, 0), (Rgba{0, 0, 255, 255})) << "a clear pixel leaves the game alone";
    std::vector<uint8_t> wrongSize = {1, 2, 3, 4};
    canvas.compositeOver(wrongSize);
    EXPECT_EQ(wrongSize, (std::vector<uint8_t>{1, 2, 3, 4})) << "a picture of another size is left alone";
}

TEST_F(PainterTest, ALabelsGlyphsLieInsideItsBoxWhereItsAlignmentPutsThem)
{
    struct Case {
        const char* why;
        TextAlignment alignment;
        LineBreakMode mode;
        const char* text;
    };
    const Case cases[] = {
        {"left", TextAlignment::Left, LineBreakMode::TruncateTail, "Sign In"},
        {"centred", TextAlignment::Center, LineBreakMode::TruncateTail, "Sign In"},
        {"right", TextAlignment::Right, LineBreakMode::TruncateTail, "Sign In"},
        {"cut at the tail", TextAlignment::Left, LineBreakMode::TruncateTail,
         "Forgot your password? Recover it"},
        {"clipped", TextAlignment::Left, LineBreakMode::Clip, "Forgot your password? Recover it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Label label(Rect(10, 10, 100, 30));
        label.setFontSize(16);
        label.setText(c.text);
        label.setTextAlignment(c.alignment);
        label.setLineBreakMode(c.mode);
        Canvas canvas(240, 100, 2.0);
        Painter::paintView(label, canvas, Point{10, 10});
        const std::array<int, 4> ink = inkBox(canvas);
        ASSERT_GE(ink[0], 0) << "something is drawn";
        // Inside the box (pixels 20..220 across, 20..80 down), with the rasterizer's pixel of slack.
        EXPECT_GE(ink[0], 19);
        EXPECT_LE(ink[2], 221);
        EXPECT_GE(ink[1], 20);
        EXPECT_LE(ink[3], 80);
        const int leftMargin = ink[0] - 20, rightMargin = 220 - ink[2];
        if (c.alignment == TextAlignment::Center)
            EXPECT_NEAR(leftMargin, rightMargin, 4);
        else if (c.alignment == TextAlignment::Right)
            EXPECT_LT(rightMargin, 6);
        else
            EXPECT_LT(leftMargin, 6);
    }
}

TEST_F(PainterTest, APictureIsDrawnByItsPixelsOrByItsRecording)
{
    // A 2 x 1 picture, red and green, stretched over 4 x 2 pixels.
    auto picture = std::make_shared<Image>("two.png", Size{2, 1});
    EXPECT_FALSE(picture->setPixels({2, 1, {1, 2, 3}})) << "pixels that do not match their size";
    ASSERT_TRUE(picture->setPixels({2, 1, {255, 0, 0, 255, 0, 255, 0, 255}}));
    ImageView view(picture);
    view.setFrame(Rect(0, 0, 4, 2));
    Canvas canvas(4, 2);
    Painter::paintView(view, canvas);
    const std::vector<uint8_t> pixels = canvas.pixels();
    EXPECT_EQ(pixelAt(pixels, 4, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(pixels, 4, 2, 0), (Rgba{0, 255, 0, 255}));
    // A picture made of a view paints as the view does; a named picture without pixels paints
    // nothing.
    View source(Rect(0, 0, 4, 2));
    source.setBackgroundColor(Color{0, 0, 1, 1});
    ImageView copy(Image::fromView(source));
    Canvas copied(4, 2);
    Painter::paintView(copy, copied);
    EXPECT_EQ(pixelAt(copied.pixels(), 4, 3, 1), (Rgba{0, 0, 255, 255}));
    Image::registerNamed("bare.png", Size{4, 2});
    ImageView bare(Image::named("bare.png"));
    Canvas empty(4, 2);
    Painter::paintView(bare, empty);
    EXPECT_EQ(inkBox(empty)[0], -1);
}

// A list scrolled half a row on: the row, its text and its picture leave no ink above or below
// the list, where the bar over it is drawn.
TEST_F(PainterTest, WhatAScrollViewHoldsIsPaintedOnlyInsideItsBounds)
{
    auto picture = std::make_shared<Image>("dot.png", Size{1, 1});
    ASSERT_TRUE(picture->setPixels({1, 1, {0, 255, 0, 255}}));
    View screen(Rect(0, 0, 20, 30));
    auto list = std::make_shared<ScrollView>(Rect(0, 10, 20, 10));
    list->setContentSize(Size{20, 40});
    screen.addSubview(list);
    auto row = std::make_shared<View>(Rect(0, 0, 20, 40));
    row->setBackgroundColor(Color{1, 0, 0, 1});
    list->addSubview(row);
    auto text = std::make_shared<Label>(Rect(0, 0, 20, 10));
    text->setFontSize(12);
    text->setText("Sign up");
    row->addSubview(text);
    auto dot = std::make_shared<ImageView>(picture);
    dot->setFrame(Rect(0, 12, 20, 10));
    row->addSubview(dot);
    list->setContentOffset(Point{0, 5});
    Canvas canvas(20, 30);
    Painter::paintView(screen, canvas);
    EXPECT_EQ(inkBox(canvas), (std::array<int, 4>{0, 10, 20, 20}));
    EXPECT_EQ(pixelAt(canvas.pixels(), 20, 5, 19), (Rgba{0, 255, 0, 255})) << "the picture, cut";
}

TEST_F(PainterTest, TheFrontAlertIsPaintedAsACentredPanelOverTheWindows)
{
    auto window = make<Window>(Rect(0, 0, 320, 480));
    window->setBackgroundColor(Color{0, 0.5, 0, 1});
    window->makeKeyAndVisible();
    auto alert = std::make_shared<AlertView>("Sign-in failed", "The e-mail or the password is not right.",
                                             std::weak_ptr<AlertViewDelegate>(), "Cancel",
                                             std::vector<std::string>{"Try again"});
    alert->show();
    // The panel's texts: the title, the message on as many lines as it needs, the cancel
    // button left of the other, all inside the panel, which is centred on the screen.
    const std::shared_ptr<View> cover = makeAlertPanel(*alert, Screen::main().bounds());
    ASSERT_EQ(cover->subviews().size(), 1u);
    const Rect panel = cover->subviews()[0]->frame();
    EXPECT_NEAR(panel.midX(), 160, 1e-9);
    EXPECT_NEAR(panel.midY(), 240, 1e-9);
    DrawRecorder recorder;
    cover->drawHierarchy(recorder);
    std::vector<const DrawCommand*> texts;
    for (const DrawCommand& command : recorder.commands()) {
        if (command.kind != DrawCommand::Kind::Text)
            continue;
        texts.push_back(&command);
        EXPECT_TRUE(panel.contains(command.rect.origin)) << command.text;
        EXPECT_LE(command.rect.maxX(), panel.maxX()) << command.text;
    }
    ASSERT_GE(texts.size(), 5u) << "title, a message of two lines or more, two buttons";
    EXPECT_EQ(texts.front()->text, "Sign-in failed");
    EXPECT_EQ(texts[texts.size() - 2]->text, "Cancel");
    EXPECT_EQ(texts.back()->text, "Try again");
    EXPECT_LT(texts[texts.size() - 2]->rect.minX(), texts.back()->rect.minX());
    EXPECT_EQ(texts[texts.size() - 2]->rect.minY(), texts.back()->rect.minY()) << "one row";

    // On the screen's layer: the window's green dimmed round the panel, the panel light.
    Canvas canvas(320, 480);
    Painter::paintScreen(Screen::main(), canvas);
    const std::vector<uint8_t> pixels = canvas.pixels();
    const Rgba dimmed = pixelAt(pixels, 320, 5, 5);
    EXPECT_EQ(dimmed[3], 255);
    EXPECT_LT(dimmed[1], 128) << "darker than the window's green";
    EXPECT_GT(dimmed[1], 40);
    const Rgba inPanel = pixelAt(pixels, 320, int(panel.minX()) + 4, int(panel.minY()) + 4);
    EXPECT_GT(inPanel[0], 200);
    alert->dismissWithClickedButtonIndex(0);
    Canvas after(320, 480);
    Painter::paintScreen(Screen::main(), after);
    EXPECT_EQ(pixelAt(after.pixels(), 320, 5, 5), (Rgba{0, 128, 0, 255})) << "no alert, no dimming";
}

} // namespace
} // namespace uik
