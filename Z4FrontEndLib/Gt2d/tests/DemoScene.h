#pragma once
// The demo scene shared by the render test and the scene benchmark: a backdrop and a title, a grid
// of cards (rounded background, a sheet cell with flips or half of a cell, a caption, a badge),
// a clipped ticker of cells running past its edges, and a rotated note of wrapped, justified text
// with colour tags, spread over the 70 layers. 40 cards make about 200 frames; 480 about 2,000.
//
// The sheet is 128 x 128: four 32 x 32 pictures in its top row (drawn at a nominal 64 x 64), the
// rounded-corner cell below the first, and a 128 x 64 banner in its lower half.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"

namespace Gt2dDemo {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::CGt2dObjectImage;
using ZarvoLib::CGt2dObjectText;

constexpr int K_LAYERS = 70;
constexpr int K_SHEET_SIZE = 128;
constexpr int K_SHEET_INDEX = 900;

// RGBA pixels of the sheet.
inline std::vector<uint8_t> MakeSheetPixels()
{
    std::vector<uint8_t> pixels(K_SHEET_SIZE * K_SHEET_SIZE * 4, 0);
    const auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        uint8_t* p = &pixels[static_cast<size_t>((y * K_SHEET_SIZE + x) * 4)];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy);
            if (d < 14.0f) // disc
                put(x, y, 250, 200, 40, 255);
            if (y >= 8 && y < 24 && x < 20) // arrow shaft, pointing right and up
                put(32 + x, y, 60, 200, 90, 255);
            if (x >= 18 && std::abs(y - 16) <= (31 - x) && y <= 20)
                put(32 + x, y, 60, 200, 90, 255);
            if (x < 6 && y < 6)
                put(32 + x, y, 255, 255, 255, 255);
            const bool on = ((x / 8) + (y / 8)) % 2 == 0; // checker
            put(64 + x, y, on ? 220 : 40, on ? 60 : 40, on ? 60 : 140, 255);
            if (d < 15.0f && d > 9.0f) // ring
                put(96 + x, y, 120, 160, 255, 255);
            // The corner cell: a quarter disc about the cell's bottom-right corner.
            const float cx = 31.5f - x, cy = 31.5f - y;
            if (cx * cx + cy * cy <= 32.0f * 32.0f)
                put(x, 32 + y, 255, 255, 255, 255);
        }
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) // banner: a blue to red ramp with dark stripes
            put(x, 64 + y, static_cast<uint8_t>(x * 2), 80, static_cast<uint8_t>(255 - x * 2),
                (x / 8) % 2 ? 255 : 160);
    return pixels;
}

inline vystl::wstring Wide(const std::string& s)
{
    return vystl::wstring(s.begin(), s.end());
}

// "<hot>" turns text orange, "</hot>" back.
inline void DemoTagCallback(const vystl::wstring& tag, bool, CGt2dObjectText::State* state, Xna::Vector2&,
                            Xna::Vector2& size, float, float, bool, Xna::Vector2, Gfx::Color, bool,
                            Xna::Vector2, Gfx::Color)
{
    size = Xna::Vector2();
    if (tag == u"<hot>")
        state->setFontColor(Gfx::Color(255, 150, 40, 255));
    else if (tag == u"</hot>")
        state->setFontColor(state->getOriginalFontColor());
}

class DemoScene {
public:
    // sheet: registered by the caller (its size matters, its pixels only when drawn for real).
    DemoScene(Gfx::Texture2D* sheet, ZarvoLib::CGt2dFont* font, int cards) : mpFont(font)
    {
        ZarvoLib::CGtTextureArray::SetTexture(K_SHEET_INDEX, sheet);
        for (int i = 0; i < 4; ++i)
            mCells.push_back(std::make_unique<ZarvoLib::CGtTexture>(sheet, Gfx::Rectangle(i * 32, 0, 32, 32),
                                                                    Xna::Vector2(64.0f, 64.0f)));
        mCorner = std::make_unique<ZarvoLib::CGtTexture>(sheet, Gfx::Rectangle(0, 32, 32, 32),
                                                         Xna::Vector2(32.0f, 32.0f));
        mBanner = std::make_unique<ZarvoLib::CGtTexture>(sheet, Gfx::Rectangle(0, 64, 128, 64),
                                                         Xna::Vector2(256.0f, 128.0f));
        ZarvoLib::CGt2dRenderer::SetCornerTexture(mCorner.get());
        CGt2dObjectText::SetTagCallback(DemoTagCallback);
        mScene.Construct(K_LAYERS);
        Build(cards);
        Animate(0);
    }
    ~DemoScene()
    {
        mScene.RemoveFromTreeRecursively();
        ZarvoLib::CGt2dRenderer::SetCornerTexture(nullptr);
        CGt2dObjectText::SetTagCallback(nullptr);
        ZarvoLib::CGtTextureArray::maTextures.erase(K_SHEET_INDEX);
    }
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    ZarvoLib::CGt2dScene& Scene() { return mScene; }
    // Frames in the tree, the scene included.
    int CountFrames() const { return Count(&mScene); }

    // Moves the ticker and turns some cards: frame n of an animation that repeats.
    void Animate(int n)
    {
        for (size_t k = 0; k < mTicker.size(); ++k)
            mTicker[k]->setPosition(Xna::Vector2(-60.0f + 50.0f * k + static_cast<float>(n % 50), 6.0f));
        for (size_t i = 0; i < mCards.size(); i += 5)
            mCards[i]->setRotation(8.0f * std::sin(0.1f * static_cast<float>(n + static_cast<int>(i))));
    }

private:
    template <class T, class... Args>
    T* Make(Args&&... args)
    {
        auto frame = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = frame.get();
        mFrames.push_back(std::move(frame));
        return raw;
    }
    CGt2dObjectText* MakeText(const std::string& text, float height, CGt2dObjectText::ETextEffect effect)
    {
        CGt2dObjectText* t = Make<CGt2dObjectText>();
        t->Construct(mpFont, Wide(text), height, effect);
        return t;
    }
    static int Count(const CGt2dFrame* frame)
    {
        int n = 1;
        for (const CGt2dFrame* child : frame->getChildren())
            n += Count(child);
        return n;
    }

    void Build(int cards)
    {
        CGt2dFrame* backdrop = Make<CGt2dFrame>();
        backdrop->setInnerSize({1260.0f, 700.0f});
        backdrop->setPosition({10.0f, 10.0f});
        backdrop->setBackgroundColour(Gfx::Color(30, 34, 60, 255));
        mScene.AddChild(backdrop, 0);

        CGt2dObjectText* title = MakeText("ZARVO FRAMES <hot>200</hot> DEMO", 40.0f,
                                          CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
        title->setOutlineColour(Gfx::Color(20, 20, 20, 255));
        title->setDropShadowColour(Gfx::Color(0, 0, 0, 255));
        title->setPosition({40.0f, 20.0f});
        backdrop->AddChild(title, 69);

        for (int i = 0; i < cards; ++i)
            BuildCard(backdrop, i);

        // The ticker: a clip frame whose cells run past both of its ends.
        CGt2dFrame* ticker = Make<CGt2dFrame>();
        ticker->setInnerSize({1000.0f, 60.0f});
        ticker->setPosition({130.0f, 610.0f});
        ticker->setBackgroundColour(Gfx::Color(10, 10, 20, 255));
        ticker->setIsClipFrame(true);
        backdrop->AddChild(ticker, 65);
        for (int k = 0; k < 24; ++k) {
            CGt2dObjectImage* cell = Make<CGt2dObjectImage>(mCells[static_cast<size_t>(k % 4)].get());
            cell->setScaleFloat(0.75f);
            ticker->AddChild(cell, 0);
            mTicker.push_back(cell);
        }

        // A rotated note: a faint banner under wrapped, justified text.
        CGt2dFrame* note = Make<CGt2dFrame>();
        note->setInnerSize({420.0f, 200.0f});
        note->setHandle({0.5f, 0.5f});
        note->setPosition({1010.0f, 430.0f});
        note->setRotation(6.0f);
        note->setBackgroundColour(Gfx::Color(240, 240, 220, 255));
        backdrop->AddChild(note, 66);
        CGt2dObjectImage* banner = Make<CGt2dObjectImage>(mBanner.get());
        banner->setScale({1.6f, 1.5f});
        banner->setPosition({5.0f, 5.0f});
        banner->setAlpha(0.35f);
        note->AddChild(banner, 0);
        CGt2dObjectText* body = MakeText("", 18.0f, CGt2dObjectText::E_TEXT_EFFECT_NONE);
        body->setWordWrap(true);
        body->setBoxWidth(390.0f);
        body->setLineJustification(CGt2dObjectText::E_JUSTIFY_FULL);
        body->setColour(Gfx::Color(20, 20, 60, 255));
        body->setText(u"Frames are placed by their handles, turned with their parents, drawn "
                      u"<hot>layer by layer</hot> and clipped.\n\nA second paragraph starts five "
                      u"pixels lower.");
        body->setPosition({15.0f, 15.0f});
        note->AddChild(body, 1);
    }

    void BuildCard(CGt2dFrame* backdrop, int i)
    {
        const int slot = i % 40;
        const float x = 20.0f + 150.0f * static_cast<float>(slot % 8),
                    y = 80.0f + 104.0f * static_cast<float>(slot / 8);
        CGt2dFrame* card = Make<CGt2dFrame>();
        card->setInnerSize({146.0f, 94.0f});
        card->setHandle({0.5f, 0.5f});
        card->setPosition({x + 73.0f, y + 47.0f});
        card->setBackgroundColour(
            Gfx::Color(60 + (i * 37) % 150, 60 + (i * 53) % 150, 90 + (i * 29) % 140, 255));
        if (i % 7 == 3)
            card->setAlpha(0.6f);
        backdrop->AddChild(card, 1 + (i * 7) % 60);
        mCards.push_back(card);

        CGt2dObjectImage* image = Make<CGt2dObjectImage>(mCells[static_cast<size_t>(i % 4)].get());
        image->setPosition({6.0f, 15.0f});
        const Gfx::SpriteEffects::ESpriteEffects flips[] = {
            Gfx::SpriteEffects::None, Gfx::SpriteEffects::FlipHorizontally,
            Gfx::SpriteEffects::FlipVertically,
            static_cast<Gfx::SpriteEffects::ESpriteEffects>(Gfx::SpriteEffects::FlipHorizontally |
                                                            Gfx::SpriteEffects::FlipVertically)};
        image->setSpriteEffect(flips[i % 4 == 1 ? (i / 4) % 4 : i % 3]);
        if (i % 4 == 2)
            image->setSourceRect(Gfx::Rectangle(0, 0, 32, 64)); // the left half of the picture
        if (i % 11 == 10)
            image->setVisible(false);
        card->AddChild(image, 0);

        CGt2dObjectText* caption = MakeText("CARD " + std::to_string(i), 10.0f,
                                            static_cast<CGt2dObjectText::ETextEffect>(i % 6 < 4 ? i % 6 : 0));
        caption->setPosition({72.0f, 12.0f});
        caption->setColour(Gfx::Color(255, 255, 255, 255));
        card->AddChild(caption, 1);

        CGt2dFrame* badge = Make<CGt2dFrame>();
        badge->setInnerSize({36.0f, 22.0f});
        badge->setPosition({96.0f, 64.0f});
        badge->setBackgroundColour(Gfx::Color(250, 250, 250, 200));
        card->AddChild(badge, 2);
    }

    ZarvoLib::CGt2dFont* mpFont;
    ZarvoLib::CGt2dScene mScene;
    std::vector<std::unique_ptr<ZarvoLib::CGtTexture>> mCells;
    std::unique_ptr<ZarvoLib::CGtTexture> mCorner, mBanner;
    std::vector<std::unique_ptr<CGt2dFrame>> mFrames;
    std::vector<CGt2dFrame*> mCards;
    std::vector<CGt2dFrame*> mTicker;
};

} // namespace Gt2dDemo
