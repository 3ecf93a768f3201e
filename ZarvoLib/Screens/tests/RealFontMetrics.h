#pragma once
// Texts measured with the default data set's fonts in the headless game of the flow tests: the
// recording hooks measure every character 10 pixels wide, which says nothing about whether a text
// fits its box. While an instance lives, a font loaded by name is the data builder's font of that
// name (baked once per process), a string is as wide as its characters' advances, as the platform's
// typesetter lays one line out, and a font's line spacing is its line height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/BmpFontWriter.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultFonts.h"
#include "XnaHardware/HardwareInterface.h"

namespace TextFitTest {

class RealFontMetrics {
public:
    RealFontMetrics()
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        mSaved = {HI::FontLoadFunction, HI::MeasureStringXFunction, HI::MeasureLineSpacingFunction};
        HI::FontLoadFunction = &Load;
        HI::MeasureStringXFunction = &Width;
        HI::MeasureLineSpacingFunction = &LineSpacing;
    }
    ~RealFontMetrics()
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        HI::FontLoadFunction = mSaved.load;
        HI::MeasureStringXFunction = mSaved.width;
        HI::MeasureLineSpacingFunction = mSaved.spacing;
    }
    RealFontMetrics(const RealFontMetrics&) = delete;
    RealFontMetrics& operator=(const RealFontMetrics&) = delete;

private:
    struct Metrics {
        std::map<char16_t, float> advances;
        int lineHeight = 0;
    };
    // Handles start above the recording hooks' own font handle.
    static constexpr int K_FIRST_HANDLE = 1000;

    static std::vector<std::unique_ptr<Metrics>>& Fonts()
    {
        static std::vector<std::unique_ptr<Metrics>> fonts;
        return fonts;
    }
    static std::map<std::string, int>& Handles()
    {
        static std::map<std::string, int> handles;
        return handles;
    }
    static std::string Upper(const std::string& text)
    {
        std::string upper = text;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return upper;
    }

    // The recipe whose content path ends the loaded name (the game adds folders and an extension).
    static int Load(const vystl::wstring& name)
    {
        const std::string loaded = Upper(std::string(name.begin(), name.end()));
        for (const DataBuilder::GameFontRecipe& recipe : DataBuilder::DefaultGameFonts()) {
            std::string path = Upper(recipe.contentPath);
            const std::string base = path.substr(path.find('/') + 1);
            if (loaded.find(base) == std::string::npos)
                continue;
            // "HELVETICASTDMEDCN" is also a part of "HELVETICASTDMEDCNITALIC": the longest match wins.
            const size_t at = loaded.find(base);
            const bool whole = at + base.size() == loaded.size() ||
                               !std::isalnum(static_cast<unsigned char>(loaded[at + base.size()]));
            if (!whole)
                continue;
            if (const auto found = Handles().find(path); found != Handles().end())
                return found->second;
            auto metrics = std::make_unique<Metrics>();
            Bake(recipe, metrics.get());
            Fonts().push_back(std::move(metrics));
            const int handle = K_FIRST_HANDLE + static_cast<int>(Fonts().size()) - 1;
            Handles()[path] = handle;
            return handle;
        }
        ADD_FAILURE() << "no default font for " << loaded;
        return -1;
    }

    static void Bake(const DataBuilder::GameFontRecipe& recipe, Metrics* metrics)
    {
        DataBuilder::BmpFontBakeOptions options;
        options.fontFile = DataBuilder::DejaVuFontPath(recipe.faceFile);
        options.family = recipe.family;
        options.pixelSize = recipe.pixelSize;
        options.widthScale = recipe.widthScale;
        options.characters = DataBuilder::DefaultCharacterSet();
        options.sheetSize = recipe.sheetSize;
        options.kerning = false;
        DataBuilder::BakedBmpFont baked;
        std::string error;
        ASSERT_TRUE(DataBuilder::BakeBmpFont(options, &baked, &error)) << error;
        std::map<uint16_t, float> byGlyph;
        for (const DataBuilder::BakedGlyph& glyph : baked.glyphs)
            byGlyph[glyph.glyphId] = glyph.advance;
        for (const auto& [character, glyph] : baked.charMap)
            metrics->advances[character] = byGlyph[glyph];
        const std::string key = "LineHeight: ";
        const size_t at = baked.fileText.find(key);
        ASSERT_NE(at, std::string::npos);
        metrics->lineHeight = std::stoi(baked.fileText.substr(at + key.size()));
    }

    static const Metrics* Find(int handle)
    {
        const int index = handle - K_FIRST_HANDLE;
        return index >= 0 && index < static_cast<int>(Fonts().size())
                   ? Fonts()[static_cast<size_t>(index)].get()
                   : nullptr;
    }
    static float Width(int handle, const vystl::wstring& text)
    {
        const Metrics* metrics = Find(handle);
        float width = 0.0f;
        for (char16_t c : text)
            if (metrics) {
                const auto found = metrics->advances.find(c);
                width += found != metrics->advances.end() ? found->second : 0.0f;
            }
        return width;
    }
    static int LineSpacing(int handle)
    {
        const Metrics* metrics = Find(handle);
        return metrics ? metrics->lineHeight : 0;
    }

    struct Saved {
        decltype(Microsoft::Xna::Framework::HardwareInterface::FontLoadFunction) load;
        decltype(Microsoft::Xna::Framework::HardwareInterface::MeasureStringXFunction) width;
        decltype(Microsoft::Xna::Framework::HardwareInterface::MeasureLineSpacingFunction) spacing;
    } mSaved;
};

} // namespace TextFitTest
