/*
 * Checks AnimationDictionary against the default layouts, from its table of paths through loading
 * to the instances it hands out. The fixture writes those layouts to a data root and puts a
 * simulated clock in place of the real one, so the time budget of LoadContent can be tested
 * without waiting. The clock watches the size of the dictionary's cache, and gLoadCost sets how
 * many seconds each newly loaded set appears to take. The dictionary's table and cache are static,
 * so a test that alters a table entry has to put it back.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "DataBuilder/DefaultAnimations.h"
#include "VySTL/allocator.h"

namespace {

using namespace AnimationTest;
using ZarvoLib::AnimationDictionary;
using ZarvoLib::AnimationSetInstance;
using ZarvoLib::View;

// Real time as a slow device spends it: each read of the clock after a set was loaded finds the
// load's cost added; passing over loaded sets costs nothing.
double gLoadCost = 0.0;
// Counted in TimeSpan ticks of 100 ns, hence the factor 1e7 below: a load cost of 0.15 s adds
// 1,500,000.
int64_t gNow = 0;
size_t gSetsSeen = 0;

System::TimeSpan SteppedClock()
{
    // Charges for each set added since the last reading: two new sets at 0.15 s move the clock by
    // 0.3 s. The cache must not shrink between readings, because the difference is taken in
    // unsigned numbers.
    if (AnimationDictionary::gCache.size() != gSetsSeen) {
        gNow += static_cast<int64_t>(gLoadCost * 1e7) *
                static_cast<int64_t>(AnimationDictionary::gCache.size() - gSetsSeen);
        gSetsSeen = AnimationDictionary::gCache.size();
    }
    return System::TimeSpan(gNow);
}

class DictionaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteDefaultAnimations(mRoot.Path(), &error)) << error;
        // gLoadCost is not reset here, so each test that loads sets it before its first
        // LoadContent.
        gNow = 0;
        // Zero fits an empty cache; a count left from an earlier test would make the first reading
        // wrong.
        gSetsSeen = 0;
        View::SetRealClock(SteppedClock);
    }
    // Counts the table entries that have a set. An entry whose file was refused counts too, as the
    // pointer is set even when the set has no layers.
    static int Loaded()
    {
        int loaded = 0;
        for (const auto& entry : AnimationDictionary::maAnimationData)
            loaded += entry.mpSet != nullptr;
        return loaded;
    }

    DataRoot mRoot;
};

TEST_F(DictionaryTest, TheTableNamesTheDefaultLayoutsInIdOrder)
{
    const auto layouts = DataBuilder::MakeDefaultAnimations();
    // An assertion that ends the test, because the loop below indexes layouts with ids up to this
    // count.
    ASSERT_EQ(layouts.size(), size_t(AnimationDictionary::K_NUM_ANIMATIONS));
    for (int id = 0; id < AnimationDictionary::K_NUM_ANIMATIONS; ++id) {
        const auto& entry = AnimationDictionary::maAnimationData[id];
        EXPECT_EQ(entry.mId, id);
        // Table paths use backslashes and start at the UI folder, while the builder gives only the
        // file name.
        const std::string expected = "UI\\ios_style\\" + layouts[size_t(id)].fileName;
        EXPECT_EQ(vystl::wstring(entry.mPath), vystl::wstring(expected.begin(), expected.end()));
    }
    EXPECT_EQ(
        vystl::wstring(AnimationDictionary::maAnimationData[AnimationDictionary::E_ANIM_EVENT_4X4].mPath),
        u"UI\\ios_style\\EVENT_4x4.ANIMBIN");
}

TEST_F(DictionaryTest, AFastDeviceLoadsEverySetInOneCall)
{
    // 23 sets at 0.001 s take 0.023 s of simulated time, well inside the 0.2 s budget, so a single
    // call can finish.
    gLoadCost = 0.001;
    // Refused sets report on stderr, so an empty capture shows that no layout was refused.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(AnimationDictionary::LoadContent());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every default layout reads cleanly";
    EXPECT_EQ(Loaded(), 23);
    EXPECT_EQ(AnimationDictionary::gCache.size(), 23u);
    const ZarvoLib::AnimationSet* pause =
        AnimationDictionary::maAnimationData[AnimationDictionary::E_ANIM_PAUSE].mpSet;
    EXPECT_EQ(pause->getIdleIn(), 1.0f);
    EXPECT_EQ(pause->getIdleOut(), 3.0f);
    EXPECT_EQ(pause->getNumLayers(), 3);
    // This layout has no idle part, so its idle-in time is the -1 that marks none.
    EXPECT_EQ(AnimationDictionary::maAnimationData[AnimationDictionary::E_ANIM_GLINT].mpSet->getIdleIn(),
              -1.0f);
    // Sets load once.
    const auto* first = AnimationDictionary::maAnimationData[0].mpSet;
    EXPECT_TRUE(AnimationDictionary::LoadContent());
    // The same pointer shows that the second call kept the set and did not build another.
    EXPECT_EQ(AnimationDictionary::maAnimationData[0].mpSet, first);
}

TEST_F(DictionaryTest, EachCallLoadsAtLeastOneSetWithinItsBudget)
{
    // 0.15 s a set: the second set of a call passes the 0.2 s budget.
    gLoadCost = 0.15;
    // After the first set the clock shows 0.15 s, so another is loaded; then it shows 0.30 s and
    // the call stops with sets still to do.
    EXPECT_FALSE(AnimationDictionary::LoadContent());
    EXPECT_EQ(Loaded(), 2);
    EXPECT_FALSE(AnimationDictionary::LoadContent());
    EXPECT_EQ(Loaded(), 4);

    // 0.25 s a set: one set a call; the call that loads the last one still answers false, the
    // next one loads nothing and answers true.
    gLoadCost = 0.25;
    int calls = 0;
    while (Loaded() < 23) {
        const int before = Loaded();
        EXPECT_FALSE(AnimationDictionary::LoadContent());
        EXPECT_EQ(Loaded(), before + 1);
        // Ends the test if loading never completes, since the loop has no other limit.
        ASSERT_LT(++calls, 30);
    }
    // Four sets were loaded at 0.15 s above, which leaves 23 - 4 = 19 calls with one set each.
    EXPECT_EQ(calls, 19);
    EXPECT_TRUE(AnimationDictionary::LoadContent());
    EXPECT_EQ(AnimationDictionary::gCache.size(), 23u);
}

TEST_F(DictionaryTest, MotionLayoutsLoadOnlyOnTheConsoleThatHasThem)
{
    // The table is shared by all the tests, so the path is put back at the end. The checks in
    // between are EXPECT and not ASSERT, because a failed ASSERT would return before that.
    const char16_t* saved = AnimationDictionary::maAnimationData[0].mPath;
    AnimationDictionary::maAnimationData[0].mPath = u"UI\\ios_style\\MOTION_TEST.ANIMBIN";
    gLoadCost = 0.0;
    // A skipped layout does not hold up loading: the answer is true although entry 0 has no set.
    EXPECT_TRUE(AnimationDictionary::LoadContent());
    EXPECT_EQ(AnimationDictionary::maAnimationData[0].mpSet, nullptr);
    EXPECT_EQ(Loaded(), 22);
    // Under this platform name the skipped entry is tried after all, which shows that skipping it
    // did not mark it as done.
    Microsoft::Xna::Framework::HardwareInterface::GetPlatform = [] { return vystl::string("X360"); };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(AnimationDictionary::LoadContent());
    // No such layout was written, so the message from ReadFile proves that the load was really
    // tried. The entry still gets a set, one without layers.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be opened"), std::string::npos);
    EXPECT_NE(AnimationDictionary::maAnimationData[0].mpSet, nullptr);
    AnimationDictionary::maAnimationData[0].mPath = saved;
}

TEST_F(DictionaryTest, InstancesComeByIdOnceLoaded)
{
    // Starts as a pointer that is not null, so the check below proves that CreateInstance writes
    // null itself and does not merely leave the variable alone.
    AnimationSetInstance* instance = reinterpret_cast<AnimationSetInstance*>(1);
    AnimationDictionary::CreateInstance(&instance, AnimationDictionary::E_ANIM_PAUSE);
    EXPECT_EQ(instance, nullptr) << "not loaded yet";

    gLoadCost = 0.0;
    ASSERT_TRUE(AnimationDictionary::LoadContent());
    AnimationDictionary::CreateInstance(&instance, AnimationDictionary::E_ANIM_PAUSE);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getLayers().size(), 3u);
    EXPECT_EQ(instance->getIdleIn(), 1.0f);
    delete instance;
}

// Instances made ready in a load are handed out, each once, in place of new ones and with no
// heap call; they are laid out as a new instance is; topping up keeps the count; a set not loaded
// makes none; dropped ones are deleted, and the instances are made anew after.
TEST_F(DictionaryTest, ReadyInstancesAreHandedOutOnceInPlaceOfNewOnes)
{
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_AWARDS, 2);
    EXPECT_EQ(AnimationDictionary::getReadyInstanceCount(AnimationDictionary::E_ANIM_AWARDS), 0)
        << "not loaded yet";
    gLoadCost = 0.0;
    ASSERT_TRUE(AnimationDictionary::LoadContent());
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_AWARDS, 2);
    // The same request again must not add two more: the number is a level to reach, so the count
    // below is 2 and not 4.
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_AWARDS, 2);
    AnimationDictionary::MakeInstancesReady(AnimationDictionary::E_ANIM_PAUSE, 1);
    EXPECT_EQ(AnimationDictionary::getReadyInstanceCount(AnimationDictionary::E_ANIM_AWARDS), 2);

    AnimationSetInstance* fresh = nullptr;
    AnimationSetInstance* first = nullptr;
    AnimationSetInstance* second = nullptr;
    // Taken after the instances were made ready, so the two calls that follow must leave the count
    // unchanged to pass.
    const size_t before = vystl::AllocationCount();
    AnimationDictionary::CreateInstance(&first, AnimationDictionary::E_ANIM_AWARDS);
    AnimationDictionary::CreateInstance(&second, AnimationDictionary::E_ANIM_AWARDS);
    EXPECT_EQ(vystl::AllocationCount(), before);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(AnimationDictionary::getReadyInstanceCount(AnimationDictionary::E_ANIM_AWARDS), 0);
    AnimationDictionary::CreateInstance(&fresh, AnimationDictionary::E_ANIM_AWARDS);
    ASSERT_NE(fresh, nullptr);
    EXPECT_GT(vystl::AllocationCount(), before) << "none left ready: made anew";
    // The loop below indexes both lists by the size of one, so unequal sizes must end the test
    // here.
    ASSERT_EQ(first->getLayers().size(), fresh->getLayers().size());
    for (size_t i = 0; i < fresh->getLayers().size(); ++i) {
        EXPECT_EQ(first->getLayers()[i]->getName(), fresh->getLayers()[i]->getName());
        EXPECT_EQ(first->getLayers()[i]->getPosition().X, fresh->getLayers()[i]->getPosition().X);
    }
    EXPECT_EQ(first->getIdleIn(), fresh->getIdleIn());

    // Both ready AWARDS instances were handed out by now, so only the PAUSE one is left to drop.
    // Those already handed out belong to the test, which still deletes them at the end.
    AnimationDictionary::DropReadyInstances();
    EXPECT_EQ(AnimationDictionary::getReadyInstanceCount(AnimationDictionary::E_ANIM_PAUSE), 0);
    AnimationSetInstance* pause = nullptr;
    AnimationDictionary::CreateInstance(&pause, AnimationDictionary::E_ANIM_PAUSE);
    EXPECT_NE(pause, nullptr);
    for (AnimationSetInstance* instance : {first, second, fresh, pause})
        delete instance;
}

TEST_F(DictionaryTest, EveryLayerOfTheDefaultLayoutsFindsAnImageTheDataSetHolds)
{
    std::vector<std::string> paths = DataBuilder::DefaultAnimationImagePaths();
    for (const std::string& path : DataBuilder::DefaultAnimationSharedImagePaths())
        paths.push_back(path);
    // Gives every path in the default data a texture of its own, so a null texture below means
    // that a name has no path or that its path is not in the data.
    for (const std::string& path : paths)
        ZarvoLib::TextureSheetManager::AddTexture(vystl::wstring(path.begin(), path.end()),
                                                  new ZarvoLib::CGtTexture());
    ZarvoLib::UIImageDictionary::LoadContent();
    gLoadCost = 0.0;
    ASSERT_TRUE(AnimationDictionary::LoadContent());
    for (int id = 0; id < AnimationDictionary::K_NUM_ANIMATIONS; ++id) {
        AnimationSetInstance* instance = nullptr;
        AnimationDictionary::CreateInstance(&instance, AnimationDictionary::EAnimation(id));
        ASSERT_NE(instance, nullptr);
        // Goes through the layers of all the layouts; a failure prints the animation id and the
        // layer's name, as the texture alone would not show which one it was.
        for (const ZarvoLib::AnimationLayer* layer : instance->getLayers())
            EXPECT_NE(layer->getImage()->getImageTexture(), nullptr)
                << id << " " << std::string(layer->getName().begin(), layer->getName().end());
        delete instance;
    }
}

} // namespace
