// The view answers the assets and sound layer's up-calls that programs without the level answer
// too and binds them when the program starts; binding others gives each one and hands back the
// ones they replace, and binding none leaves each answering as without a handler.
#include <gtest/gtest.h>

#include <tuple>

#include "ZarvoLibAudio/AssetUpCalls.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::AssetUpCalls;
using ZarvoLib::AudioMixer;
using ZarvoLib::FeatureManager;
using ZarvoLib::HUDOverlay;
using ZarvoLib::LightingMixer;
using ZarvoLib::Object;
using ZarvoLib::ObjectId;
using ZarvoLib::SoundPositions;
using ZarvoLib::View;

// Every handler of the list, in declaration order.
auto Handlers(const AssetUpCalls& calls)
{
    return std::make_tuple(calls.mpDuckingQuery, calls.mpLightingFeatureQuery, calls.mpObjectSource,
                           calls.mpContentSource);
}

bool NoneGiven(const AssetUpCalls& calls)
{
    return std::apply([](auto... handler) { return ((handler == nullptr) && ...); }, Handlers(calls));
}

TEST(ViewAssetUpCalls, TheViewAnswersEveryOneFromTheAreaThatKnows)
{
    const AssetUpCalls calls = View::AssetAnswers();
    EXPECT_EQ(calls.mpDuckingQuery, &HUDOverlay::MixerDuckingQuery());
    EXPECT_EQ(calls.mpLightingFeatureQuery, &FeatureManager::LightingFeatureQuery());
    EXPECT_EQ(calls.mpObjectSource, &Object::FindSoundPosition);
    ASSERT_NE(calls.mpContentSource, nullptr);

    // The fonts read through whatever content manager the view holds when they load.
    View::ContentManager* const held = View::mContent;
    View::mContent = nullptr;
    EXPECT_EQ(calls.mpContentSource(), nullptr);
    View::mContent = reinterpret_cast<View::ContentManager*>(&View::mContent);
    EXPECT_EQ(calls.mpContentSource(), View::mContent);
    View::mContent = held;
}

TEST(ViewAssetUpCalls, BoundFromTheStartAndRebindingHandsBackWhatItReplaces)
{
    const AssetUpCalls answers = View::AssetAnswers();

    // What was bound before this test is the view's own: nothing else binds them.
    EXPECT_TRUE(Handlers(AssetUpCalls::Bind(AssetUpCalls{})) == Handlers(answers));

    // With none bound, each up-call answers as without a handler: nothing asks for ducking, no
    // feature lights and a followed object is found nowhere (the sound keeps its place).
    EXPECT_EQ(AudioMixer::mpDuckingQuery, nullptr);
    EXPECT_EQ(LightingMixer::mpFeatureQuery, nullptr);
    Vector3 position(1.0f, 2.0f, 3.0f);
    const ObjectId id(7);
    EXPECT_FALSE(SoundPositions::FindObject(&id, position));
    EXPECT_EQ(position.X, 1.0f);

    // The fonts' content source was unbound too: binding back hands back none of the four.
    EXPECT_TRUE(NoneGiven(AssetUpCalls::Bind(answers)));
    EXPECT_EQ(AudioMixer::mpDuckingQuery, &HUDOverlay::MixerDuckingQuery());
    // Binding again hands back exactly what the first binding gave.
    EXPECT_TRUE(Handlers(AssetUpCalls::Bind(answers)) == Handlers(answers));
}

} // namespace
