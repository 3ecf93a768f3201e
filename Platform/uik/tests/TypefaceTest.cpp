// The typeface over whatever text engine is installed: code points mapped to the engine's UTF-16
// units, font bytes handed over, and text without an engine taking no room and drawing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uik/Canvas.h"
#include "uik/Label.h"
#include "uik/Painter.h"
#include "uik/TextMetrics.h"
#include "uik/TextRasterizer.h"
#include "uik/Typeface.h"

namespace uik {
namespace {

// A face whose every UTF-16 unit is half the size wide, but a low surrogate, which joins the
// glyph before; each unit inks a one-pixel glyph at its pen.
class FakeFace : public TextRasterizer::Face {
public:
    explicit FakeFace(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) { }

    const std::u16string& family() const override { return mFamily; }
    bool metrics(double size, TextRasterizer::Metrics& metrics) override
    {
        metrics = {0.75 * size, 0.25 * size, 1.25 * size};
        return true;
    }
    bool stops(std::u16string_view line, double size, std::vector<double>& stops) override
    {
        double pen = 0.0;
        stops.clear();
        for (char16_t unit : line) {
            const bool joins = unit >= 0xDC00 && unit < 0xE000;
            stops.push_back(joins ? pen + 0.5 * size : pen); // a joined unit starts no glyph: past it
            if (!joins)
                pen += 0.5 * size;
        }
        stops.push_back(pen);
        return true;
    }
    void forEachGlyph(std::u16string_view line, double size,
                      const std::function<void(const TextRasterizer::GlyphImage&)>& visit) override
    {
        static const uint8_t ink = 255;
        for (size_t i = 0; i < line.size(); ++i)
            visit({int(i) * int(size / 2), 0, 1, 1, 1, &ink});
    }

    std::vector<uint8_t> mBytes;
    std::u16string mFamily = u"Fake";
};

class FakeRasterizer : public TextRasterizer {
public:
    std::unique_ptr<Face> open(std::vector<uint8_t> bytes, std::string* error) override
    {
        if (bytes == std::vector<uint8_t>{'b', 'a', 'd'}) {
            if (error != nullptr)
                *error = "not a font";
            return nullptr;
        }
        opened.push_back(bytes);
        return std::make_unique<FakeFace>(std::move(bytes));
    }

    std::vector<std::vector<uint8_t>> opened;
};

// Installs an engine (or none) for one test and puts back the one the program installed.
class TypefaceTest : public ::testing::Test {
protected:
    void install(std::shared_ptr<TextRasterizer> rasterizer)
    {
        const std::shared_ptr<TextRasterizer> previous = TextRasterizer::install(std::move(rasterizer));
        if (!mSwapped)
            mProgramEngine = previous;
        mSwapped = true;
    }
    void TearDown() override
    {
        if (mSwapped)
            TextRasterizer::install(mProgramEngine);
    }

private:
    bool mSwapped = false;
    std::shared_ptr<TextRasterizer> mProgramEngine;
};

TEST_F(TypefaceTest, TheProgramsEngineIsInstalledWhenTheProgramStarts)
{
    ASSERT_NE(TextRasterizer::installed(), nullptr);
    EXPECT_GT(Typeface::current().width("Sign In", 20), 0.0);
}

TEST_F(TypefaceTest, WithoutAnEngineTextTakesNoRoomAndDrawsNothing)
{
    install(nullptr);
    Typeface& typeface = Typeface::current();
    EXPECT_TRUE(typeface.family().empty());
    EXPECT_EQ(typeface.stops("a\xC3\xA9z", 20), (std::vector<double>{0, 0, 0, 0})) << "one stop a code point";
    EXPECT_EQ(typeface.lineHeight(20), 0.0);
    EXPECT_EQ(TextMetrics::sizeWithFont("Sign in to play", 20, Size{100, 100}, LineBreakMode::WordWrap),
              (Size{0, 0}));
    EXPECT_EQ(TextMetrics::linesInBox("Sign in to play", 20, Size{100, 100}, LineBreakMode::TruncateTail),
              (std::vector<std::string>{"Sign in to play"}));

    Label label(Rect(0, 0, 100, 30));
    label.setFontSize(16);
    label.setText("Sign in");
    Canvas canvas(100, 30);
    Painter::paintView(label, canvas);
    for (size_t i = 3; i < canvas.pixels().size(); i += 4)
        ASSERT_EQ(canvas.pixels()[i], 0) << "no glyph is drawn";

    std::string error;
    EXPECT_EQ(Typeface::fromBytes({'f', 'o', 'n', 't'}, &error), nullptr);
    EXPECT_EQ(error, "no text engine is installed");
}

TEST_F(TypefaceTest, CodePointsStopWhereTheirFirstUnitStarts)
{
    auto engine = std::make_shared<FakeRasterizer>();
    install(engine);
    std::shared_ptr<Typeface> typeface = Typeface::fromBytes({'f', 'o', 'n', 't'}, nullptr);
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(engine->opened, (std::vector<std::vector<uint8_t>>{{'f', 'o', 'n', 't'}}))
        << "the bytes are handed over";
    EXPECT_EQ(typeface->family(), u"Fake");
    // "a", U+1F600 (a surrogate pair, one glyph), "\n" (one unit), a stray continuation byte
    // (U+FFFD) and "b": one stop each and the line's end.
    EXPECT_EQ(typeface->stops("a\xF0\x9F\x98\x80\n\x80"
                              "b",
                              20),
              (std::vector<double>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(typeface->descent(20), 5.0);
    int glyphs = 0;
    typeface->forEachGlyph("ab", 20, [&](const Typeface::GlyphImage&) { ++glyphs; });
    EXPECT_EQ(glyphs, 2);
}

TEST_F(TypefaceTest, ASizeWithoutAFontGivesOneStopACodePointWhateverCameBefore)
{
    install(std::make_shared<FakeRasterizer>());
    Typeface& typeface = Typeface::current();
    EXPECT_EQ(typeface.stops("ab", 20).size(), 3u);
    EXPECT_EQ(typeface.stops("abcdef", 0), std::vector<double>(7, 0.0));
    EXPECT_EQ(TextMetrics::linesInBox("abcdef abcdef", 0, Size{50, 100}, LineBreakMode::WordWrap).size(), 1u);
}

TEST_F(TypefaceTest, BytesThatAreNoFontAndAnEmptyFileAreRefused)
{
    install(std::make_shared<FakeRasterizer>());
    std::string error;
    EXPECT_EQ(Typeface::fromBytes({'b', 'a', 'd'}, &error), nullptr);
    EXPECT_EQ(error, "not a font");
    EXPECT_EQ(Typeface::fromBytes({}, &error), nullptr);
    EXPECT_EQ(error, "the file is empty");
}

TEST_F(TypefaceTest, InstallingAnEngineReopensTheCurrentTypefaceWithIt)
{
    install(nullptr);
    EXPECT_EQ(Typeface::current().width("ab", 20), 0.0);
    install(std::make_shared<FakeRasterizer>());
    EXPECT_EQ(Typeface::current().width("ab", 20), 20.0);
}

} // namespace
} // namespace uik
