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
        {{"E", {{"T", "V", "P"}, {"T", "V", "PDark", "ShowA ShowB"}}}}, &text, &error))
        << error;
    EXPECT_NE(text.find("pixelshader_entrypoint=\"P\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("pixelshader_entrypoint=\"PDark\" when_zero=\"ShowA ShowB\" />"), std::string::npos)
        << text;
    EXPECT_FALSE(DataBuilder::BuildEffectDescription({{std::string(256, 'x'), {}}}, &text, &error));
    EXPECT_FALSE(DataBuilder::BuildEffectDescription({{"a\nb", {}}}, &text, &error));
}

TEST(EffectDescriptionWriter, DefaultSetsHoldWhatTheRegistryNeeds)
{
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
        const bool full = set == &DataBuilder::GetDefaultEffects();
        for (size_t e = 1; e < set->size(); ++e) {
            const auto& techniques = (*set)[e].techniques;
            ASSERT_EQ(techniques.size(), full ? 2u : 1u) << (*set)[e].name;
            EXPECT_EQ(techniques[0].name, "DrawWithShadowMap") << (*set)[e].name;
            EXPECT_EQ(techniques[0].whenZero, "") << (*set)[e].name;
            if (full) {
                EXPECT_EQ(techniques[1].name, "DrawWithShadowMap") << (*set)[e].name;
                EXPECT_EQ(techniques[1].whenZero, "ShowPointLight1 ShowPointLight2") << (*set)[e].name;
                EXPECT_EQ(techniques[1].pixelEntryPoint, techniques[0].pixelEntryPoint + "NoPointLights");
            }
        }
    }
    const auto& basic = DataBuilder::GetDefaultEffects()[0].techniques;
    ASSERT_EQ(basic.size(), 2u);
    EXPECT_EQ(basic[0].name, "Default");
    EXPECT_EQ(basic[1].name, "Textured");
}

} // namespace
