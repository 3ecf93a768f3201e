/*
 * Checks how ANIMBIN data becomes a set, and how the set becomes animator records and playable
 * instances. The tests describe a layout in memory, encode it, and give it to AnimationSet as a
 * file or as bytes; the set keeps the layer definitions and builds the timelines when records or
 * instances are asked for. Bad data is reported on stderr and leaves an empty set, so callers
 * learn of it from the layer count. The records and instances made directly from a set belong to
 * the caller, and the tests delete them. Tests that check clocks first set the global time step.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"

namespace {

using namespace AnimationTest;
using ZarvoLib::AnimationLayer;
using ZarvoLib::AnimationSet;
using ZarvoLib::AnimationSetInstance;
using ZarvoLib::Animator;
using ZarvoLib::InitialAnimatorData;

// The vector holds plain pointers and would not free the records itself. Clearing it afterwards
// leaves no dangling pointers with the caller.
void DeleteRecords(vystl::vector<InitialAnimatorData*>& records)
{
    for (InitialAnimatorData* record : records)
        delete record;
    records.clear();
}

// The definitions keep the file's order, unlike the layers of an instance, which are reversed.
TEST(AnimationSet, ReadsTheSetFieldsAndTheLayerTable)
{
    DataRoot root;
    AnimbinSet file;
    file.version = 7;
    file.idleIn = 1.0f;
    file.idleOut = 3.0f;
    file.layers = {MakeLayer("{ios_vignette}", ""), MakeLayer("x", "UI\\ios_style\\POP_UP_SIDE")};
    file.layers[0].startTime = 0.25f;
    file.layers[0].endTime = 3.5f;
    file.layers[1].tint = {{0.0f, 0.5f}};
    AnimationSet set(root.Write("LAYOUT.ANIMBIN", file));

    EXPECT_EQ(set.getVersion(), 7);
    EXPECT_EQ(set.getIdleIn(), 1.0f);
    EXPECT_EQ(set.getIdleOut(), 3.0f);
    EXPECT_EQ(set.getNumLayers(), 2);
    const auto& layers = set.getLayerDefinitions();
    ASSERT_EQ(layers.size(), 2u);
    // Names and sources are kept as written: the braces and backslashes are still there, since
    // they are only interpreted when a layer looks for its image.
    EXPECT_EQ(layers[0]->mName, u"{ios_vignette}");
    EXPECT_EQ(layers[0]->mSource, u"");
    EXPECT_EQ(layers[0]->mStartTime, 0.25f);
    EXPECT_EQ(layers[0]->mEndTime, 3.5f);
    EXPECT_EQ(layers[0]->mNumTintKeys, 0);
    // The one-character name takes two bytes; the next field follows with no alignment.
    EXPECT_EQ(layers[1]->mName, u"x");
    EXPECT_EQ(layers[1]->mSource, u"UI\\ios_style\\POP_UP_SIDE");
    EXPECT_EQ(layers[1]->mNumPositionKeys, 2);
    // The two layers have different numbers of tint keys, so a reader that mixed up their counts
    // would fail here.
    EXPECT_EQ(layers[1]->mNumTintKeys, 1);
}

// The two constructors must agree field by field, so the values are compared with each other and
// not with constants.
TEST(AnimationSet, TheFilesBytesInMemoryGiveTheSameSet)
{
    DataRoot root;
    AnimbinSet file;
    file.version = 3;
    file.idleIn = 0.5f;
    file.layers = {MakeLayer("first", "UI/A"), MakeLayer("second", "")};
    file.layers[1].tint = {{0.0f, 0.5f}};
    const std::vector<uint8_t> bytes = Bytes(file);
    AnimationSet fromFile(root.WriteBytes("SAME.ANIMBIN", bytes));
    AnimationSet fromMemory(u"SAME.ANIMBIN", bytes.data(), bytes.size());
    EXPECT_EQ(fromMemory.getVersion(), fromFile.getVersion());
    EXPECT_EQ(fromMemory.getIdleIn(), fromFile.getIdleIn());
    // Both counts are asserted because the loop below indexes the definitions of both sets.
    ASSERT_EQ(fromMemory.getNumLayers(), 2);
    ASSERT_EQ(fromFile.getNumLayers(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fromMemory.getLayerDefinitions()[i]->mName, fromFile.getLayerDefinitions()[i]->mName);
        EXPECT_EQ(fromMemory.getLayerDefinitions()[i]->mNumTintKeys,
                  fromFile.getLayerDefinitions()[i]->mNumTintKeys);
    }
}

// Timelines are numbered in the order position, rotation, scale, alpha, handle, tint. A track
// without keys has -1, so the index must be checked before it is used on the animator.
TEST(AnimationSet, AnimatorDataHoldsOneTimelinePerKeyedTrackInTrackOrder)
{
    DataRoot root;
    AnimbinSet file;
    AnimbinLayer plain = MakeLayer("plain", "");
    AnimbinLayer tinted = MakeLayer("tinted", "");
    // Keys in any order are sorted by time.
    tinted.tint = {{2.0f, 1.0f}, {0.0f, 0.0f}};
    tinted.position = {{4.0f, 40.0f, 80.0f}, {0.0f, 0.0f, 0.0f}};
    file.layers = {plain, tinted};
    AnimationSet set(root.Write("TRACKS.ANIMBIN", file));

    vystl::vector<InitialAnimatorData*> records = set.CreateAnimatorData();
    ASSERT_EQ(records.size(), 2u);
    const InitialAnimatorData& first = *records[0];
    // A record points to the definition held by the set, not to a copy.
    EXPECT_EQ(first.mpDefinition, set.getLayerDefinitions()[0]);
    EXPECT_EQ((std::vector<int>{first.mPositionTimeline, first.mRotationTimeline, first.mScaleTimeline,
                                first.mAlphaTimeline, first.mHandleTimeline, first.mTintTimeline}),
              (std::vector<int>{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(records[1]->mTintTimeline, 5);

    Animator& animator = *records[1]->mpAnimator;
    animator.PlayAll();
    // At 1 s the 4 s tracks are a quarter through and the 2 s tint track is half through. Position
    // is therefore (10, 20), rotation 90 / 4 = 22.5 and tint 0.5. Without sorting, the reversed
    // keys would not give these values.
    animator.Update(1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(records[1]->mTintTimeline), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetVector2(records[1]->mPositionTimeline).X, 10.0f);
    EXPECT_FLOAT_EQ(animator.GetVector2(records[1]->mPositionTimeline).Y, 20.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(records[1]->mRotationTimeline), 22.5f);
    EXPECT_FLOAT_EQ(animator.GetVector2(records[1]->mScaleTimeline).X, 1.25f);
    EXPECT_FLOAT_EQ(animator.GetFloat(records[1]->mAlphaTimeline), 0.75f);
    EXPECT_FLOAT_EQ(animator.GetVector2(records[1]->mHandleTimeline).Y, 0.5f);

    // The key data is read again on every call.
    vystl::vector<InitialAnimatorData*> again = set.CreateAnimatorData();
    ASSERT_EQ(again.size(), 2u);
    // The duration is the time of the last key after sorting, 4 s, although that key comes first
    // in the file.
    EXPECT_FLOAT_EQ(again[1]->mpAnimator->GetDuration(again[1]->mPositionTimeline), 4.0f);
    DeleteRecords(records);
    DeleteRecords(again);
}

// Each instance has its own animators, so playing one must not move the clock of the other.
TEST(AnimationSet, InstancesOfOneSetAreIndependent)
{
    DataRoot root;
    AnimbinSet file;
    file.layers = {MakeLayer("a", ""), MakeLayer("b", "")};
    AnimationSet set(root.Write("TWICE.ANIMBIN", file));
    AnimationSetInstance* one = set.CreateInstance();
    AnimationSetInstance* two = set.CreateInstance();
    ASSERT_EQ(one->getLayers().size(), 2u);
    ASSERT_EQ(two->getLayers().size(), 2u);
    EXPECT_NE(one->getLayers()[0]->getAnimator(), two->getLayers()[0]->getAnimator());

    ZarvoLib::View::SetGameTimestep(2.0f);
    one->Play();
    one->Update();
    EXPECT_FLOAT_EQ(one->getLayers()[0]->GetClock(), 2.0f);
    EXPECT_FLOAT_EQ(one->getLayers()[0]->getPosition().X, 50.0f);
    // The time step is global, but only an instance whose Update is called advances: the second is
    // still at 0 while the first is at 2 s.
    EXPECT_EQ(two->getLayers()[0]->GetClock(), 0.0f);
    two->Play();
    two->Update();
    EXPECT_EQ(two->getLayers()[0]->getPosition().X, one->getLayers()[0]->getPosition().X);
    delete one;
    delete two;
}

// Damaged files, each made from a good one; every one is refused whole.
TEST(AnimationSet, AFileWhoseSizeOrCountsDisagreeWithItsBytesIsRefused)
{
    DataRoot root;
    AnimbinSet file;
    file.layers = {MakeLayer("first", "UI/A"), MakeLayer("second", "")};
    const std::vector<uint8_t> good = Bytes(file);
    // Offsets of the good file: layer count at 24, first layer name at 28.
    const size_t firstCounts = 28 + 6 + 5 + 8; // "first\0", "UI/A\0", start and end

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "shorter than its 12-byte header"});
    cases.push_back({"eleven bytes", std::vector<uint8_t>(good.begin(), good.begin() + 11),
                     "shorter than its 12-byte header"});
    auto small = good;
    // The declared size is at offset 4. The cases that shorten the file further down rewrite it to
    // match, so that they get past the size checks and reach the check they are meant for.
    PutU32(small, 4, 8);
    cases.push_back({"declared size under the header", small, "under the 12-byte header"});
    auto cut = good;
    // The declared size is left as it was, so it is now one more than the bytes present.
    cut.resize(good.size() - 1);
    cases.push_back({"one byte short", cut, "ends before its declared size"});
    auto huge = good;
    // The file is also shorter than this size, so the expected message shows that the upper limit
    // is checked before the length.
    PutU32(huge, 4, 0xFFFFFFF0u);
    cases.push_back({"declared size of 4 GiB", huge, "over 2 GiB"});
    auto headerOnly = good;
    // Twenty bytes hold the header but end before the layer count at offset 24.
    headerOnly.resize(20);
    PutU32(headerOnly, 4, 20);
    cases.push_back({"set fields cut", headerOnly, "set fields run past"});
    auto negative = good;
    // Counts are signed, so these bytes read as -1.
    PutU32(negative, 24, 0xFFFFFFFFu);
    cases.push_back({"negative layer count", negative, "layer count is negative"});
    auto many = good;
    PutU32(many, 24, 0x7FFFFFFFu);
    cases.push_back({"too many layers", many, "layer table runs past"});
    auto tableOnly = good;
    // Ten bytes into the counts is the middle of the third one: two whole counts and two bytes.
    tableOnly.resize(firstCounts + 10);
    PutU32(tableOnly, 4, static_cast<uint32_t>(tableOnly.size()));
    cases.push_back({"counts cut", tableOnly, "layer table runs past"});
    auto noNul = good;
    // Only the first three letters of the name are left, so the search for its end must stop at
    // the end of the data.
    noNul.resize(28 + 3);
    PutU32(noNul, 4, static_cast<uint32_t>(noNul.size()));
    cases.push_back({"name without its NUL", noNul, "layer table runs past"});
    auto negativeKeys = good;
    PutU32(negativeKeys, firstCounts + 4, 0xFFFFFFFEu);
    cases.push_back({"negative rotation count", negativeKeys, "key count is negative"});
    auto moreKeys = good;
    // The layer really has two position keys, so one more asks for bytes that are not there.
    PutU32(moreKeys, firstCounts, 3);
    cases.push_back({"one position key too many", moreKeys, "key counts need more bytes"});
    auto maxKeys = good;
    // Six counts of 2147483647 add up to about 12.9 billion keys, more than 32 bits can hold. A
    // total that wrapped round could look small enough to fit.
    for (int track = 0; track < 6; ++track)
        PutU32(maxKeys, firstCounts + 4 * static_cast<size_t>(track), 0x7FFFFFFFu);
    cases.push_back({"largest key counts", maxKeys, "key counts need more bytes"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vystl::wstring path = root.WriteBytes("BAD.ANIMBIN", c.bytes);
        // Capturing has to begin before the constructor runs, because that is where the message is
        // written. Only one capture of stderr can be active, so each is fetched before the next
        // begins.
        testing::internal::CaptureStderr();
        AnimationSet set(path);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("Animation set 'UI\\TEST\\BAD.ANIMBIN' refused"), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(set.getNumLayers(), 0);
        // The same bytes from memory are refused for the same reason.
        testing::internal::CaptureStderr();
        // In the empty case data() may be null and the size is 0, and this must be refused like
        // the others.
        AnimationSet fromMemory(u"BAD.ANIMBIN", c.bytes.data(), c.bytes.size());
        const std::string memoryMessage = testing::internal::GetCapturedStderr();
        EXPECT_NE(memoryMessage.find(c.message), std::string::npos) << memoryMessage;
        EXPECT_EQ(fromMemory.getNumLayers(), 0);
        EXPECT_TRUE(set.getLayerDefinitions().empty());
        EXPECT_TRUE(set.CreateAnimatorData().empty());
        // A refused set can still be used: it makes an instance without layers, and playing and
        // updating that does nothing harmful. Callers need no special case.
        AnimationSetInstance* instance = set.CreateInstance();
        EXPECT_TRUE(instance->getLayers().empty());
        EXPECT_TRUE(instance->IsStopped());
        instance->Play();
        instance->Update();
        delete instance;
    }

    testing::internal::CaptureStderr();
    // A file that does not exist ends in the same empty set, with a message of its own.
    AnimationSet missing(u"UI\\TEST\\MISSING.ANIMBIN");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be opened"), std::string::npos);
    EXPECT_EQ(missing.getNumLayers(), 0);
}

// Too many bytes are accepted where too few are refused.
TEST(AnimationSet, BytesBeyondTheDeclaredSizeOrTheLastKeyAreIgnored)
{
    DataRoot root;
    AnimbinSet file;
    file.layers = {MakeLayer("only", "")};
    auto longer = Bytes(file);
    longer.insert(longer.end(), {1, 2, 3});
    AnimationSet trailing(root.WriteBytes("TRAILING.ANIMBIN", longer));
    EXPECT_EQ(trailing.getNumLayers(), 1);
    // The three extra bytes now count as part of the file but lie after the last key. Before this
    // they lay outside the declared size.
    PutU32(longer, 4, static_cast<uint32_t>(longer.size()));
    AnimationSet padded(root.WriteBytes("PADDED.ANIMBIN", longer));
    EXPECT_EQ(padded.getNumLayers(), 1);
    vystl::vector<InitialAnimatorData*> records = padded.CreateAnimatorData();
    ASSERT_EQ(records.size(), 1u);
    // A full 4 s alpha track shows that the padding did not disturb the reading of the keys.
    EXPECT_FLOAT_EQ(records[0]->mpAnimator->GetDuration(records[0]->mAlphaTimeline), 4.0f);
    DeleteRecords(records);
}

// The neutral values are position, handle and rotation 0, scale 1, full alpha and white. A neutral
// scale of 0 would make the image vanish.
TEST(AnimationSet, ATrackWithoutKeysHoldsItsNeutralValue)
{
    DataRoot root;
    AnimbinSet file;
    // Only rotation keys: the layer's clock runs on the rotation timeline.
    AnimbinLayer turning;
    turning.name = "turning";
    turning.endTime = 10.0f;
    turning.rotation = {{0.0f, 0.0f}, {2.0f, 90.0f}};
    // No keys at all.
    AnimbinLayer bare;
    bare.name = "bare";
    bare.endTime = 10.0f;
    file.layers = {turning, bare};
    AnimationSet set(root.Write("SPARSE.ANIMBIN", file));
    ASSERT_EQ(set.getNumLayers(), 2);
    // Both draw an image of 40 x 20 (found by their names).
    AddCell(u"turning");
    AddCell(u"bare");
    AnimationSetInstance* instance = set.CreateInstance();
    ASSERT_EQ(instance->getLayers().size(), 2u);
    // The list is in reverse file order, so the bare layer, second in the file, comes first.
    AnimationLayer* bareLayer = instance->getLayers()[0];
    AnimationLayer* turningLayer = instance->getLayers()[1];
    ASSERT_EQ(turningLayer->getName(), u"turning");

    ZarvoLib::View::SetGameTimestep(1.0f);
    instance->Play();
    instance->Update();
    EXPECT_FLOAT_EQ(turningLayer->GetClock(), 1.0f);
    // One second into the 2 s turn is half of 90 degrees.
    EXPECT_FLOAT_EQ(turningLayer->getRotation(), 45.0f);
    for (AnimationLayer* layer : {turningLayer, bareLayer}) {
        SCOPED_TRACE(std::string(layer->getName().begin(), layer->getName().end()));
        EXPECT_EQ(layer->getPosition().X, 0.0f);
        EXPECT_EQ(layer->getPosition().Y, 0.0f);
        EXPECT_EQ(layer->getHandle().X, 0.0f);
        EXPECT_EQ(layer->getInnerSize().X, 40.0f);
        EXPECT_EQ(layer->getInnerSize().Y, 20.0f);
        EXPECT_EQ(layer->getAlpha(), 1.0f);
        EXPECT_EQ(layer->getColour().R, 255);
    }
    EXPECT_EQ(bareLayer->getRotation(), 0.0f);
    // Nothing to play: the bare layer is finished and stopped at once, and shows within its
    // interval.
    EXPECT_EQ(bareLayer->getState(), AnimationLayer::E_LAYER_STOPPED);
    // With no timeline there is nothing to advance, so the clock stays at 0 even after an update
    // of 1 s.
    EXPECT_EQ(bareLayer->GetClock(), 0.0f);
    EXPECT_TRUE(bareLayer->getVisible());
    delete instance;
}

} // namespace
