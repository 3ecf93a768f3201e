#pragma once
// Small bitmap fonts written by hand, whose every metric a layout test can work out, and a font
// server set up as the engine's current one for the duration of a test.

#include <gtest/gtest.h>

#include <string>

#include "EngineObjects.h"
#include "TestSupport/CountingAllocator.h"
#include "VyText/FontServer.h"
#include "VyText/TextEngine.h"
#include "VyText/TextStreams.h"

namespace VyTextTest {

// Glyph ids of the hand font.
enum HandGlyph : uint16_t {
    kGlyphA = 1,
    kGlyphV = 2,
    kGlyphLowerA = 3,
    kGlyphB = 4,
    kGlyphSpace = 5,
    kGlyphOpen = 6, // (
    kGlyphClose = 7, // )
    kGlyphAlef = 8, // U+05D0
    kGlyphBet = 9, // U+05D1
    kGlyphAyin = 10, // U+05E2
    kGlyphStar = 11,
    kGlyphUnderscore = 12,
    kGlyphEllipsis = 13, // U+2026
    kGlyphOne = 14,
    kGlyphG = 15,
    kGlyphX = 16,
    kGlyphQuote = 17,
};

// A bitmap font without sheets (its glyphs serve layout only). Advances: A 8, V 7, a 6, b 6,
// space 4, ( 4, ) 4.5, the Hebrew letters 5, * 5, _ 5, ... 9, 1 5, g 6, x 6, " 3.5. Kerning: A V
// -1.5, V A -1. Baseline 9.5, descent -3; "g" reaches 3 below the baseline, "(" 9 above it.
inline std::string HandFontText(const std::string& family = "Test Sans", float size = 12.0f,
                                const std::string& more = "")
{
    return "Family: " + family + "\nSize: " + std::to_string(size) +
           "\nAscent: 10\nDescent: -3\nBaseline: 9.5\nLineHeight: 14\n"
           "GlyphMetricsMap: 17 1 0 0 0 7 9 0.5 9 8, 2 0 0 0 7 9 0 9 7, 3 0 0 0 5 6 0.5 6 6,\n"
           "4 0 0 0 5 9 0.5 9 6, 5 0 0 0 0 0 0 0 4, 6 0 0 0 3 11 0.5 9 4, 7 0 0 0 3 11 0.5 9 4.5,\n"
           "8 0 0 0 4 7 0.5 7 5, 9 0 0 0 4 7 0.5 7 5, 10 0 0 0 4 7 0.5 7 5, 11 0 0 0 4 4 0.5 9 5,\n"
           "12 0 0 0 5 1 0 -2 5, 13 0 0 0 8 2 0.5 2 9, 14 0 0 0 4 9 0.5 9 5, 15 0 0 0 5 9 0.5 6 6,\n"
           "16 0 0 0 5 6 0.5 6 6, 17 0 0 0 3 3 0.5 9 3.5\n"
           "KerningMap: 2 1 2 -1.5, 2 1 -1\n"
           "CharMapSet: 17 65 1, 86 2, 97 3, 98 4, 32 5, 40 6, 41 7, 1488 8, 1489 9, 1506 10, 42 11, 95 12,\n"
           "8230 13, 49 14, 103 15, 120 16, 34 17\n" +
           more;
}

// An engine memory stream over a copy of the text, freed through the allocator by its last
// release. The caller holds one reference.
inline Vy::IO::IStream* NewTextStream(const std::string& text, Vy::Allocator::ICoreAllocator* allocator)
{
    auto* stream = Vy::Text::CoreNew<Vy::IO::VyTextMemoryStream>(
        allocator, "test stream", const_cast<char*>(text.data()), Vy::IO::size_type(text.size()), false, true,
        nullptr, nullptr, allocator);
    stream->AddRef();
    return stream;
}

// A font server with the given bitmap-font texts registered, current while the test runs.
class FontServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        mpSavedAllocator = Vy::Text::gpCoreAllocator;
        server.Init();
        Vy::Text::SetFontServer(&server);
    }
    void TearDown() override
    {
        Vy::Text::SetFontServer(nullptr);
        server.Shutdown();
        Vy::Text::gpCoreAllocator = mpSavedAllocator;
    }

    // Registers the text as a bitmap font; the number of sources added.
    unsigned AddFont(const std::string& text, Vy::Text::FontDescription* description = nullptr)
    {
        Vy::IO::IStream* stream = NewTextStream(text, &allocator);
        const unsigned added = server.AddFace(stream, Vy::Text::K_FONT_TYPE_BITMAP, description);
        stream->Release();
        return added;
    }

    static Vy::Text::TextStyle Style(const char16_t* family, float size = 12.0f)
    {
        Vy::Text::TextStyle style;
        std::char_traits<char16_t>::copy(style.mFamilyNameArray[0], family,
                                         std::char_traits<char16_t>::length(family));
        style.mfSize = size;
        return style;
    }

    TestSupport::CountingAllocator allocator;
    Vy::Text::FontServer server{&allocator};

private:
    Vy::Allocator::ICoreAllocator* mpSavedAllocator = nullptr;
};

} // namespace VyTextTest
