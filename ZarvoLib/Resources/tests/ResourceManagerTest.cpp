/*
 * Tests the shared table of models that resource lists request by path. Loading a path through a
 * list claims a free row, or adds a use to the row that already has the path, and answers a handle
 * with the row's index and a serial number. The model itself is created by a later Update, which
 * works under a time budget. Unloading a list gives back one use for each handle, and the last use
 * frees the row. The table, the serial counter and the loading flag are static, so all lists see
 * the same state.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceTestSupport.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "Vdl/Registry.h"
#include "XnaEffects/Model.h"
#include "XnaEffects/ModelMesh.h"
#include "ZarvoLibResources/GameResourceList.h"

namespace {

using ResourceTest::LoadClock;
using ZarvoLib::GameResourceList;
using ZarvoLib::Model3D;
using ZarvoLib::ResourceHandle;
using ZarvoLib::ResourceManager;

using Row = ResourceManager::GameResource;

class ResourceManagerTest : public ResourceTest::ResourceTest {
protected:
    // The index is used as it stands, so this is only for handles that have a row, not for those
    // with index -1.
    static Row& RowOf(const ResourceHandle& handle) { return ResourceManager::maResources[handle.miIndex]; }
};

TEST_F(ResourceManagerTest, TwoListsShareOneRowUntilTheLastReleasesIt)
{
    GameResourceList first, second;
    const ResourceHandle a = *first.Load(u"Vehicles\\Models\\taxi");
    const ResourceHandle b = *second.Load(u"Vehicles\\Models\\taxi");
    EXPECT_EQ(a.miIndex, 0);
    EXPECT_EQ(b.miIndex, 0);
    EXPECT_EQ(b.miId, a.miId + 1) << "every request draws its own serial number";
    EXPECT_EQ(RowOf(a).miUseCount, 2);
    EXPECT_EQ(RowOf(a).miId, a.miId) << "the row keeps the serial of the request that claimed it";
    EXPECT_FALSE(first.IsLoaded()) << "the model comes with the next update";

    ResourceManager::Update();
    ASSERT_TRUE(first.IsLoaded());
    ASSERT_TRUE(second.IsLoaded());
    Model3D* model = RowOf(a).mpModel;
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->getXnaModel()->getMeshCount(), 1);
    EXPECT_EQ(model->getXnaModel()->getMeshes()[0]->getEffects().size(), 2u)
        << "the archive's two-part model";
    // The id is noted while the model lives, because after the last release it is the only way to
    // ask the registry whether the model is gone.
    const unsigned backEndId = model->getXnaModel()->getId();

    first.Unload();
    EXPECT_TRUE(first.getResourceHandles().empty());
    EXPECT_EQ(RowOf(a).miUseCount, 1);
    EXPECT_EQ(RowOf(a).mpModel, model) << "the other list still holds it";
    EXPECT_TRUE(second.IsLoaded());

    second.Unload();
    EXPECT_EQ(RowOf(a).miUseCount, 0);
    EXPECT_EQ(RowOf(a).mpModel, nullptr);
    EXPECT_TRUE(RowOf(a).mFilepath.empty());
    // A freed row is cleared in full, with no uses, no model, an empty path and serial -1, so a
    // search by path no longer finds it.
    EXPECT_EQ(RowOf(a).miId, -1);
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetModel(backEndId), nullptr) << "the model was destroyed";
    EXPECT_EQ(ResourceManager::FindModelByFilepath(u"Vehicles\\Models\\taxi"), nullptr);
}

TEST_F(ResourceManagerTest, OneListRequestingAPathTwiceHoldsTwoUsesOfOneRow)
{
    GameResourceList list;
    vystl::vector<vystl::wstring> paths = {u"Props\\Models\\cone", u"Props\\Models\\cone"};
    // Held by value, so this stays at two entries while the list grows below.
    const vystl::vector<ResourceHandle> handles = list.Load(paths);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(handles[0].miIndex, handles[1].miIndex);
    EXPECT_NE(handles[0].miId, handles[1].miId);
    EXPECT_EQ(RowOf(handles[0]).miUseCount, 2);
    // The vector form answers every handle of the list, earlier ones included.
    list.Load(u"Props\\Models\\barrier");
    vystl::vector<vystl::wstring> more = {u"Vehicles\\Models\\van"};
    // Two handles for the cone, one for the barrier and one for the van.
    EXPECT_EQ(list.Load(more).size(), 4u);
    // Unload has to release once for each handle, not once for each row, or the count would stay
    // at 1.
    list.Unload();
    EXPECT_EQ(RowOf(handles[0]).miUseCount, 0);
}

TEST_F(ResourceManagerTest, PathsMatchExactlySoCaseAndSeparatorsMakeNewRows)
{
    GameResourceList list;
    const ResourceHandle* a = list.Load(u"Props\\Models\\cone");
    // The index is copied out at once, so nothing below depends on the pointer Load returned.
    const int first = a->miIndex;
    EXPECT_EQ(list.Load(u"props\\models\\cone")->miIndex, first + 1);
    EXPECT_EQ(list.Load(u"Props/Models/cone")->miIndex, first + 2);
    ResourceManager::Update();
    // Spellings that differ only in case or separator each cost a row and a model of their own, so
    // callers should keep to one spelling to share.
    EXPECT_NE(ResourceManager::maResources[first].mpModel, ResourceManager::maResources[first + 1].mpModel);
    EXPECT_NE(ResourceManager::maResources[first + 1].mpModel,
              ResourceManager::maResources[first + 2].mpModel);
    EXPECT_EQ(ResourceManager::GetFilepath(&list.getResourceHandles()[2]), u"Props/Models/cone");
}

TEST_F(ResourceManagerTest, ANewPathTakesTheLowestFreeRowAndARowFreedWhilePendingGetsNoModel)
{
    GameResourceList a, b, c;
    a.Load(u"Props\\Models\\cone");
    b.Load(u"Props\\Models\\barrier");
    c.Load(u"Vehicles\\Models\\taxi");
    ResourceManager::Update();
    b.Unload();
    GameResourceList d;
    // Row 1 was freed above while 0 and 2 are in use, so the new path goes there and not to row 3.
    EXPECT_EQ(d.Load(u"Vehicles\\Models\\bus")->miIndex, 1);
    EXPECT_FALSE(d.IsLoaded());

    GameResourceList pending;
    const int row = pending.Load(u"Vehicles\\Models\\van")->miIndex;
    EXPECT_EQ(row, 3);
    pending.Unload();
    // Row 3 lost its only use before its model was made, so Update must skip it. A model created
    // there would have no list left to release it.
    ResourceManager::Update();
    EXPECT_EQ(ResourceManager::maResources[row].mpModel, nullptr);
    EXPECT_EQ(ResourceManager::maResources[row].miUseCount, 0);
    EXPECT_TRUE(d.IsLoaded()) << "the row claimed again loads as any other";
}

TEST_F(ResourceManagerTest, FindModelByFilenameMatchesOnlyABackslashAndTheExactName)
{
    GameResourceList list;
    // The order matters: the paths take rows 0 to 4, and the expectations below refer to them by
    // index.
    for (const char16_t* path : {u"Vehicles\\Models\\taxi", u"Vehicles/Models/bus", u"van",
                                 u"Vehicles\\Models\\minivan", u"Props\\Models\\"})
        list.Load(path);
    // The row already has its path, but a search answers the row's model, which is null until an
    // update.
    EXPECT_EQ(ResourceManager::FindModelByFilename(u"taxi"), nullptr) << "still pending";
    ResourceManager::Update();
    const auto& rows = ResourceManager::maResources;
    // The expected pointers are copied as the table is built, so it has to come after the update
    // that creates the models. A name matches when the path ends with a backslash followed by that
    // name: "minivan" fails for "van" because the unit before it is an "i".
    const struct {
        const char16_t* name;
        Model3D* expected;
        const char* why;
    } cases[] = {
        {u"taxi", rows[0].mpModel, "after a backslash"},
        {u"TAXI", nullptr, "case counts"},
        {u"bus", nullptr, "after a forward slash"},
        {u"van", nullptr, "the bare name, and the end of another name"},
        {u"Models\\taxi", rows[0].mpModel, "a longer end"},
        {u"", rows[4].mpModel, "the first path that ends with a backslash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceManager::FindModelByFilename(c.name), c.expected) << c.why;
    // Without this check, a table in which nothing had loaded would let the comparisons above pass
    // as null against null.
    EXPECT_NE(rows[0].mpModel, nullptr);

    // This search compares the whole path, so the separator has to be the one the path was
    // requested with.
    EXPECT_EQ(ResourceManager::FindModelByFilepath(u"Vehicles/Models/bus"), rows[1].mpModel);
    EXPECT_EQ(ResourceManager::FindModelByFilepath(u"Vehicles\\Models\\bus"), nullptr);
    list.Unload();
    EXPECT_EQ(ResourceManager::FindModelByFilename(u"taxi"), nullptr) << "freed";
}

TEST_F(ResourceManagerTest, EndsWithComparesTheLastUnits)
{
    // An empty suffix fits any text, the empty one included. A suffix longer than the text must
    // give false before any unit is compared, since the comparison would otherwise begin ahead of
    // the text.
    const struct {
        const char16_t* text;
        const char16_t* suffix;
        bool expected;
    } cases[] = {
        {u"a\\taxi", u"\\taxi", true},
        {u"taxi", u"\\taxi", false},
        {u"a\\Taxi", u"\\taxi", false},
        {u"", u"", true},
        {u"abc", u"", true},
        {u"bc", u"abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceManager::EndsWith(c.text, c.suffix), c.expected)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST_F(ResourceManagerTest, WithEveryRowInUseANewPathGetsNoRowAndListsPassItsHandleOver)
{
    GameResourceList full;
    // Each path is new, so request i lands on row i until no row is free.
    for (int i = 0; i < ResourceManager::KI_MAX_RESOURCES; ++i) {
        const std::string path = "Props\\Models\\filler" + std::to_string(i);
        ASSERT_EQ(full.Load(vystl::wstring(path.begin(), path.end()))->miIndex, i);
    }
    // Both values are noted before the late request, which may move the serial by one but must
    // leave the loading flag alone.
    const bool loading = ResourceManager::getIsLoading();
    const int serial = ResourceManager::miGlobalId;

    GameResourceList late;
    const ResourceHandle handle = *late.Load(u"Vehicles\\Models\\taxi");
    EXPECT_EQ(handle.miIndex, -1);
    EXPECT_EQ(handle.miId, serial) << "the serial is drawn all the same";
    EXPECT_EQ(ResourceManager::miGlobalId, serial + 1);
    EXPECT_EQ(ResourceManager::getIsLoading(), loading);
    // A full table turns away only new paths: one that is already there needs no free row.
    EXPECT_EQ(late.Load(u"Props\\Models\\filler7")->miIndex, 7) << "a path in the table is still shared";
    EXPECT_EQ(ResourceManager::maResources[7].miUseCount, 2);

    // The handle of no row is passed over: nothing to wait for, no path, nothing to release.
    GameResourceList lone;
    // The handles are put in directly to test an index on each side of the table, -1 and one past
    // the last row.
    lone.maResourceHandles.push_back(handle);
    lone.maResourceHandles.push_back(ResourceHandle{handle.miId, ResourceManager::KI_MAX_RESOURCES});
    EXPECT_TRUE(lone.IsLoaded());
    EXPECT_TRUE(ResourceManager::GetFilepath(&lone.maResourceHandles[0]).empty());
    EXPECT_TRUE(ResourceManager::GetFilepath(&lone.maResourceHandles[1]).empty());
    lone.Unload();
    EXPECT_TRUE(lone.maResourceHandles.empty());
    late.Unload();
    // The late list held a handle without a row and a second use of row 7, and only the latter is
    // given back.
    EXPECT_EQ(ResourceManager::maResources[7].miUseCount, 1);
    // Still one use, so the handle with the index past the end did not take one from the last row.
    EXPECT_EQ(ResourceManager::maResources[ResourceManager::KI_MAX_RESOURCES - 1].miUseCount, 1);
    full.Unload();
}

TEST_F(ResourceManagerTest, UpdateLoadsUntilItsBudgetIsSpentAndAtLeastOneModelACall)
{
    // The five paths are loaded in row order. At 0.15 s each, the calls bring 2, 2 and 1 models.
    // At 0.5 s one load already overruns the budget, so each call brings one. At 0.001 s a single
    // call brings them all.
    const struct {
        double cost;
        std::vector<int> loadedAfterEachCall;
    } cases[] = {
        // After row 0 the call has spent 0.15 s, after row 1 0.3 s: it stops.
        {0.15, {2, 4, 5}},
        {0.5, {1, 2, 3, 4, 5}},
        {0.001, {5}},
    };
    for (const auto& c : cases) {
        GameResourceList list;
        for (const char16_t* path :
             {u"Props\\Models\\cone", u"Props\\Models\\barrier", u"Vehicles\\Models\\taxi",
              u"Vehicles\\Models\\bus", u"Vehicles\\Models\\van"})
            list.Load(path);
        LoadClock::Install(c.cost);
        for (int loaded : c.loadedAfterEachCall) {
            ResourceManager::Update();
            int models = 0;
            for (int i = 0; i < 5; ++i)
                models += ResourceManager::maResources[i].mpModel != nullptr;
            EXPECT_EQ(models, loaded) << c.cost << " s a model";
            // This holds even after the call that created the last model, because the flag is
            // cleared only by a call that finds nothing to do.
            EXPECT_TRUE(ResourceManager::getIsLoading());
        }
        EXPECT_TRUE(list.IsLoaded());
        const int reads = LoadClock::GetReads();
        ResourceManager::Update();
        EXPECT_FALSE(ResourceManager::getIsLoading());
        EXPECT_EQ(LoadClock::GetReads(), reads) << "a call with nothing pending never reads the clock";
        // Releasing the list empties rows 0 to 4, which the next case fills and counts again.
        list.Unload();
    }
}

TEST_F(ResourceManagerTest, LoadingLastsFromANewRowUntilAnUpdateFindsNothingPending)
{
    EXPECT_FALSE(ResourceManager::getIsLoading());
    GameResourceList list;
    list.Load(u"Props\\Models\\cone");
    EXPECT_TRUE(ResourceManager::getIsLoading()) << "set by the claim";
    ResourceManager::Update();
    EXPECT_TRUE(ResourceManager::getIsLoading()) << "set by the model created";
    ResourceManager::Update();
    EXPECT_FALSE(ResourceManager::getIsLoading());

    // Requests that only share a loaded row change nothing and are loaded at once.
    GameResourceList sharing;
    // The path is already in the table with its model, so no row is claimed, the flag stays clear
    // and no update is needed.
    sharing.Load(u"Props\\Models\\cone");
    EXPECT_FALSE(ResourceManager::getIsLoading());
    EXPECT_TRUE(sharing.IsLoaded());
    EXPECT_TRUE(GameResourceList().IsLoaded()) << "an empty list is loaded";
    sharing.Unload();
    list.Unload();
}

TEST_F(ResourceManagerTest, TheGamesUpdateStepLoadsTheModelsRequestedBeforeIt)
{
    GameResourceList list;
    list.Load(u"Vehicles\\Models\\bus");
    ASSERT_TRUE(ResourceManager::getIsLoading()) << "a new row starts loading";
    {
        // The top object on a device of the view's size, stepped once with the host's clock.
        TestSupport::Gt2dTestHooks hooks(640.0f, 360.0f);
        bool fullScreen = false;
        ZarvoLib::View view(hooks.GetDevice(), nullptr, nullptr, 640, 360, fullScreen, u"en", {});
        // Building the view clears the flag although the row is still pending. The update below
        // must therefore go by the rows and not by the flag, or the bus would never load.
        EXPECT_FALSE(ResourceManager::getIsLoading()) << "the game starts not loading";
        Microsoft::Xna::Framework::GameTime clock;
        // The span is given in ticks of 100 ns, so this is one thirtieth of a second.
        clock.setElapsedGameTime(System::TimeSpan(333333));
        view.Update(&clock);
        EXPECT_TRUE(list.IsLoaded());
    }
    // The view and its hooks have ended with the block above, so its static state can be reset
    // without touching a live view.
    ZarvoLib::View::ResetStatics();
    list.Unload();
}

TEST_F(ResourceManagerTest, APathTheArchiveLacksIsSaidOnceAndStillCountsAsLoaded)
{
    testing::internal::CaptureStderr();
    // Each round frees its row at the end, so the next one claims it anew and tries the missing
    // file again.
    for (int round = 0; round < 3; ++round) {
        GameResourceList list;
        list.Load(u"Props\\Models\\no_such_prop");
        ResourceManager::Update();
        EXPECT_TRUE(list.IsLoaded());
        Model3D* model = ResourceManager::FindModelByFilename(u"no_such_prop");
        ASSERT_NE(model, nullptr);
        // The empty model keeps the list from waiting for a file that will not come.
        EXPECT_TRUE(model->getIsLoaded());
        EXPECT_EQ(model->getXnaModel()->getMeshCount(), 0) << "nothing to draw";
        list.Unload();
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    // Three rounds leave one message. It names the archive entry, which is in upper case with
    // forward slashes and an extension, not the path as requested.
    EXPECT_EQ(::ResourceTest::CountOf(messages, "PROPS/MODELS/NO_SUCH_PROP.CXM"), 1u) << messages;
}

} // namespace
