// Where the mixer hears its positioned sounds from and where the objects they follow are: without
// the world's sources there is no listener and no object, so a sound keeps the place it was given.
#include <gtest/gtest.h>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/SoundPositions.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::AudioMixer;
using ZarvoLib::ObjectId;
using ZarvoLib::SoundPositions;

// Compares exactly, without a tolerance: the small whole numbers used here have exact float values
// and are only copied.
void ExpectAt(const Vector3& position, float x, float y, float z)
{
    EXPECT_EQ(position.X, x);
    EXPECT_EQ(position.Y, y);
    EXPECT_EQ(position.Z, z);
}

TEST(SoundPositionsTest, WithoutTheWorldsSourcesThereIsNoListenerAndNoObject)
{
    // Each setter returns the source it replaces, which is kept so the test can put it back.
    const SoundPositions::ListenerSource listener = SoundPositions::SetListenerSource(nullptr);
    const SoundPositions::ObjectSource objects = SoundPositions::SetObjectSource(nullptr);
    Vector3 position(1.0f, 2.0f, 3.0f);
    const ObjectId id(7);
    // Results go into locals and are checked only after the earlier sources are back, so no
    // expectation runs while they are swapped.
    const bool hasListener = AudioMixer::FindListener(position);
    const bool hasObject = SoundPositions::FindObject(&id, position);
    SoundPositions::SetListenerSource(listener);
    SoundPositions::SetObjectSource(objects);

    EXPECT_FALSE(hasListener);
    EXPECT_FALSE(hasObject);
    // A failed lookup must leave the caller's vector untouched, so a sound keeps its earlier
    // position.
    ExpectAt(position, 1.0f, 2.0f, 3.0f);
}

TEST(SoundPositionsTest, TheSourcesGivenAnswerUntilReplaced)
{
    const SoundPositions::ListenerSource listener = SoundPositions::SetListenerSource([](Vector3& position) {
        position = Vector3(4.0f, 5.0f, 6.0f);
        return true;
    });
    const SoundPositions::ObjectSource objects =
        SoundPositions::SetObjectSource([](const ObjectId* id, Vector3& position) {
            // The null test comes first, so that IsValid is not called through a null pointer.
            if (id == nullptr || !id->IsValid())
                return false;
            position = Vector3(8.0f, 0.0f, 0.0f);
            return true;
        });
    Vector3 heard;
    const bool hasListener = AudioMixer::FindListener(heard);
    Vector3 found;
    const ObjectId id(7);
    const bool hasObject = SoundPositions::FindObject(&id, found);
    // Reuses found on purpose: the source returns before writing, so the 8, 0, 0 of the lookup
    // before must survive.
    const bool hasNone = SoundPositions::FindObject(nullptr, found);
    // Putting the old source back returns the one set above, which shows it was still in place.
    const SoundPositions::ListenerSource replacedListener = SoundPositions::SetListenerSource(listener);
    const SoundPositions::ObjectSource replacedObjects = SoundPositions::SetObjectSource(objects);

    EXPECT_TRUE(hasListener);
    ExpectAt(heard, 4.0f, 5.0f, 6.0f);
    EXPECT_TRUE(hasObject);
    EXPECT_FALSE(hasNone);
    ExpectAt(found, 8.0f, 0.0f, 0.0f);
    EXPECT_NE(replacedListener, nullptr);
    EXPECT_NE(replacedObjects, nullptr);
}

} // namespace
