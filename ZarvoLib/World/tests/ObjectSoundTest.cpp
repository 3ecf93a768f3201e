// Sounds attached to world objects, heard from the player's vehicle: the mixer's step moves them
// with their objects, attenuates them by their distance and pans them by their sideways offset.
#include <gtest/gtest.h>

#include "AudioTestScope.h"
#include "WorldScene.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"

namespace {

using AudioTest::AudioTestScope;
using WorldScene::BoxObject;
using ZarvoLib::AudioDictionary;
using ZarvoLib::AudioMixer;
using ZarvoLib::MixerInstance;
using ZarvoLib::Object;
using ZarvoLib::WorldScreen;

// A player's vehicle with a plain body where the box stands.
class BoxPlayerVehicle : public ZarvoLib::BasePlayerVehicle {
public:
    void Place(b2World& world, b2Vec2 position)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        SetBody(world.CreateBody(&def));
    }
};

class ObjectSoundTest : public testing::Test {
protected:
    ObjectSoundTest() : mSounds({AudioDictionary::E_TRAFFIC_SMALL1})
    {
        WorldScene::ResetTable();
        AudioMixer::Reset();
        AudioMixer::Construct();
        AudioMixer::mafCategoryVolumePercentage[AudioDictionary::E_MIXER_ENGINE] = 100.0f;
        ZarvoLib::View::SetGameTimestep(1.0f / 30.0f);
    }
    ~ObjectSoundTest() override
    {
        AudioMixer::DestroyInstance(mpSound);
        WorldScreen::mPlayer.Reset();
        mPlayer.Unload();
        mTraffic.Unload();
        ZarvoLib::View::SetGameTimestep(0.0f);
        AudioMixer::Construct();
    }
    static void Step()
    {
        ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
        AudioMixer::Update();
    }

    AudioTestScope mSounds;
    WorldScene::World mWorld;
    BoxObject mPlayer;
    BoxObject mTraffic;
    MixerInstance* mpSound = nullptr;
};

TEST_F(ObjectSoundTest, AVehiclesEngineIsHeardFromThePlayersVehicle)
{
    ASSERT_TRUE(mPlayer.Create(mWorld.mWorld, Object::E_TYPE_PLAYER_VEHICLE, 10.0f, 0.0f, 2.0f, 4.0f));
    ASSERT_TRUE(mTraffic.Create(mWorld.mWorld, Object::E_TYPE_VEHICLE, 50.0f, 0.0f, 2.0f, 4.0f));
    AudioMixer::CreateInstance(mpSound, AudioDictionary::E_TRAFFIC_SMALL1, mTraffic.getId(),
                               MixerInstance::E_PROXIMITY_VEHICLES);
    mpSound->setIsLooped(true);
    mpSound->Play();
    const float row = mpSound->getDictionaryVolume();

    // Without a player vehicle there is no listener: the sound keeps its place and its pan.
    Step();
    EXPECT_EQ(mpSound->getTimeSincePlayed(), 0.0f);
    EXPECT_EQ(AudioTestScope::Slot(mpSound).mfPan, 0.0f);

    // 40 units to the player vehicle's right: half the radius, full volume, half right.
    // The player's vehicle stands where the box stands; the player owns it.
    auto* listener = new BoxPlayerVehicle();
    ASSERT_TRUE(listener->Object::Initialise(Object::E_TYPE_PLAYER_VEHICLE));
    listener->Place(mWorld.mWorld, mPlayer.getBody()->GetPosition());
    WorldScreen::mPlayer.AdoptVehicle(listener);
    Step();
    EXPECT_FLOAT_EQ(mpSound->getDistance(), 40.0f);
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(mpSound).mfPan, 0.5f);
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(mpSound).mfVolume, row);
    EXPECT_NEAR(mpSound->getTimeSincePlayed(), 1.0f / 30.0f, 1e-6f);

    // The vehicle drives to 80 units on the left: the radius, a quarter of the volume, full left.
    mTraffic.getBody()->SetTransform(b2Vec2(-70.0f, 0.0f), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(mpSound->getDistance(), 80.0f);
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(mpSound).mfPan, -1.0f);
    EXPECT_FLOAT_EQ(AudioTestScope::Slot(mpSound).mfVolume, row * 0.25f);

    // Once the vehicle is gone the sound stays where it was last heard from.
    mTraffic.Unload();
    Step();
    EXPECT_FLOAT_EQ(mpSound->getDistance(), 80.0f);
    EXPECT_EQ(mpSound->getPosition().X, -70.0f);
}

} // namespace
