/*
 * Checks the XML text built for effect descriptions, then the contents of the full and the simple
 * default effect sets. The first test feeds in small hand-made effects and searches the text for
 * exact pieces. The second relies on the order of effects and techniques, which it reads by index.
 */
#include <gtest/gtest.h>

#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/EffectDescriptionWriter.h"

namespace {

TEST(EffectDescriptionWriter, NameIsTheFirstAttributeAndValuesAreEscaped)
{
    std::string text, error;
    ASSERT_TRUE(
        DataBuilder::BuildEffectDescription({{"A&B", {{"Default", "V<1>", "P\"q\""}}}}, &text, &error))
        << error;
    EXPECT_NE(text.find("<effect name=\"A&amp;B\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<technique name=\"Default\" vertexshader_entrypoint=\"V&lt;1&gt;\" "
                        "pixelshader_entrypoint=\"P&quot;q&quot;\" />"),
              std::string::npos)
        << text;
    // A variant carries its globals; a technique writes no empty "when_zero".
    ASSERT_TRUE(DataBuilder::BuildEffectDescription(
        {{"E", {{"T", "V", "P"}, {"T", "V", "PDark", "ShowA ShowB"}, {"T", "V", "P4", "", "m_S[3]=4"}}}},
        &text, &error))
        << error;
    // The closing "/>" is part of the search, so a condition written for the plain technique, even
    // an empty one, would fail here.
    EXPECT_NE(text.find("pixelshader_entrypoint=\"P\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("pixelshader_entrypoint=\"PDark\" when_zero=\"ShowA ShowB\" />"), std::string::npos)
        << text;
    // This technique was given an empty whenZero before its whenEqual, so when_equal must follow
    // the entry point directly.
    EXPECT_NE(text.find("pixelshader_entrypoint=\"P4\" when_equal=\"m_S[3]=4\" />"), std::string::npos)
        << text;
    EXPECT_FALSE(DataBuilder::BuildEffectDescription({{std::string(256, 'x'), {}}}, &text, &error));
    EXPECT_FALSE(DataBuilder::BuildEffectDescription({{"a\nb", {}}}, &text, &error));
}

TEST(EffectDescriptionWriter, DefaultSetsHoldWhatTheRegistryNeeds)
{
    // The names keep their order, so the comparisons below also fix each effect's position. The
    // loop depends on that when it skips BasicEffect at index 0.
    auto names = [](const std::vector<DataBuilder::EffectDescription>& effects) {
        std::vector<std::string> out;
        for (const auto& e : effects)
            out.push_back(e.name);
        return out;
    };
    // Both sets hold the four model effects, each with the one technique the world draws with;
    // the full set's also have its variant for frames without point lights.
    const std::vector<std::string> all{"BasicEffect", "DrawModel", "DrawWater", "DrawSpecular",
                                       "DrawIlluminance"};
    EXPECT_EQ(names(DataBuilder::GetDefaultEffects()), all);
    EXPECT_EQ(names(DataBuilder::GetDefaultSimpleEffects()), all);
    for (const auto* set : {&DataBuilder::GetDefaultEffects(), &DataBuilder::GetDefaultSimpleEffects()}) {
        // The sets are told apart by address, which works because the getter returns a reference
        // to the same object on each call.
        const bool full = set == &DataBuilder::GetDefaultEffects();
        for (size_t e = 1; e < set->size(); ++e) {
            const auto& techniques = (*set)[e].techniques;
            const bool specular = (*set)[e].name == "DrawSpecular";
            // The count is asserted before techniques 1 to 3 are read by index: four for
            // DrawSpecular in the full set, two for its other model effects, one in the simple
            // set.
            ASSERT_EQ(techniques.size(), full ? (specular ? 4u : 2u) : 1u) << (*set)[e].name;
            // The joined string is empty only if both conditions are, so the first technique
            // applies without any.
            EXPECT_EQ(techniques[0].whenZero + techniques[0].whenEqual, "") << (*set)[e].name;
            for (const auto& technique : techniques)
                EXPECT_EQ(technique.name, "DrawWithShadowMap") << (*set)[e].name;
            if (full) {
                // The variant without point lights; the specular effect's for exponent 16 first.
                const auto& plain = techniques[specular ? 2 : 1];
                EXPECT_EQ(plain.whenZero, "ShowPointLight1 ShowPointLight2") << (*set)[e].name;
                EXPECT_EQ(plain.pixelEntryPoint, techniques[0].pixelEntryPoint + "NoPointLights");
                // DrawSpecular's order is: no condition, no point lights with exponent 16, no
                // point lights, exponent 16 alone. The variant with both conditions comes ahead of
                // those with one.
                if (specular) {
                    EXPECT_EQ(techniques[1].whenZero, plain.whenZero);
                    EXPECT_EQ(techniques[1].whenEqual, "m_SpecularColourAndShininess[3]=16");
                    EXPECT_EQ(techniques[3].whenZero, "");
                    EXPECT_EQ(techniques[3].whenEqual, techniques[1].whenEqual);
                }
            }
        }
    }
    const auto& basic = DataBuilder::GetDefaultEffects()[0].techniques;
    ASSERT_EQ(basic.size(), 2u);
    EXPECT_EQ(basic[0].name, "Default");
    EXPECT_EQ(basic[1].name, "Textured");
}

} // namespace
