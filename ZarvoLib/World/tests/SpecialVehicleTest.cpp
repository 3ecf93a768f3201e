#include <gtest/gtest.h>

#include <fstream>

#include "DataBuilder/PropsFileWriter.h"

#include "TestSupport/TempDir.h"
#include "TrafficScene.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"
#include "ZarvoLibWorld/TrafficDefinition.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "VySTL/allocator.h"

namespace {

using namespace TrafficTest;

class SpecialVehicles : public ::testing::Test, public TrafficJunction {
protected:
    void TearDown() override { CloseStage(); }

    void Plan(const Script& script)
    {
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(OpenStage(mFolder.Path(), script, &error)) << error;
        testing::internal::GetCapturedStderr();
    }

    TestSupport::TempDir mFolder{"special"};
};

// One procedural wave over three road entries, plus a "limo" type for the substitution row
// {"limo", 3, 7}, which the stage reads from its props file (written as the data builder writes
// it).
void OneWaveWithLimo(Stage& stage)
{
    std::string record;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildPropsText({DataBuilder::PropsFileRecord::SpecialVehicle("limo", 3, 7)},
                                            &record, &error))
        << error;
    const std::filesystem::path props =
        DataBuilder::JunctionPropsFilePath(CsResource::CsResources::macDataRootPath, 1);
    std::ofstream(props, std::ios::app) << record;

    stage.SetTrafficPreRoll(5.0);
    stage.SetWaveSpeed(1, 30, 30);
    stage.AddTrafficVehicleType(u"car_a", 50);
    stage.StartWave();
    stage.AddRoadData(u"east", 2.0, 2.0, 4);
    stage.AddRoadData(u"west", 2.0, 2.0, 3);
    stage.AddRoadData(u"north", 2.0, 2.0, 3);
    VehicleTypes::maTypes.push_back(
        VehicleType(StringId::EStringId{}, u"limo", u"limo_model", u"", u"", VehicleTypes::E_CAR_GENERIC,
                    1500.0f, 1000, 5000, 100, 10,
                    AudioDictionary::Range(AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM,
                                           AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM_2),
                    false, 0.6, 16, 32, 12, 1.0, 10.0, 10.0, 1.0, 1, 1, true, 1.0f, true,
                    AudioDictionary::E_AUDIO_NONE, Explosion::E_AUDIO_SIZE_MEDIUM, Audio::E_IMPACT_MEDIUM));
}

// The row {"limo", 3, 7} draws at stage start the count of crashes it waits for, 3 to 7; the first
// vehicle due once more have crashed, and only that one, turns into a limo-typed substitute, and
// nothing is replaced after exactly that count.
TEST_F(SpecialVehicles, TheSubstitutionRowReplacesTheFirstVehicleDueAfterItsDrawnCount)
{
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        Plan(OneWaveWithLimo);
        ASSERT_EQ(Traffic().getSpecialVehicles().size(), 1u);
        const int count = Traffic().getSpecialVehicles()[0].miZudavCount;
        EXPECT_GE(count, 3);
        EXPECT_LE(count, 7);
        const int crashes = count + extra;
        const int expected = extra;
        // The level loads the substitute's models with the rest of the stage's traffic, before
        // any stage starts (as a fresh manager).
        const vystl::vector<vystl::wstring> models = TrafficManager().GetModelFilepathList(&GetStage());
        EXPECT_NE(std::find(models.begin(), models.end(), TrafficManager::ksModelFolder + u"limo_model"),
                  models.end());
        for (int i = 0; i < crashes; ++i)
            Traffic().OnVehicleCrashed(nullptr);
        WorldStep();
        ASSERT_GT(Traffic().getCarCount(), 1);
        int substitutes = 0;
        for (int i = 0; i < Traffic().getCarCount(); ++i) {
            TrafficVehicle* vehicle = Traffic().GetVehicle(i);
            if (dynamic_cast<TrafficSpecial*>(vehicle) != nullptr) {
                ++substitutes;
                EXPECT_EQ(i, 0) << "the first due";
                EXPECT_EQ(vehicle->getVehicleType(), VehicleTypes::FindVehicle(u"limo"));
            }
        }
        EXPECT_EQ(substitutes, expected);
        EXPECT_EQ(Traffic().getSpecialVehicles().size(), static_cast<size_t>(1 - expected));
        CloseStage();
    }
}

// A call finds the emptiest entry lane, counts its 1.5 s down on the simulation step, reports
// ready in exactly one update and spawns the kind's class with its HUD pointer.
TEST_F(SpecialVehicles, ACallSpawnsOnceOnTheEmptiestEntryLaneWhenTheDelayRunsOut)
{
    Plan(OneWaveWithLimo);
    WorldStep();
    const int callsBefore = WorldScreen::miSpecialVehicleCalls;
    const size_t pointersBefore = HUDOverlay::mSpecialVehiclePointers.getPointers().size();

    // The best factor over every entry lane, as the call should see it.
    float best = 0.0f;
    const Stage& stage = GetStage();
    for (const auto& road : stage.maRoads) {
        for (int lane : road->maStartLanes) {
            Vector3 position;
            float heading = 0.0f;
            TrafficSpline spline;
            int index = -1;
            float distance = 0.0f;
            best = std::max(best, Traffic().GetEmptynessFactor(stage.maLanes[static_cast<size_t>(lane)].get(),
                                                               0, 0.0f, 0.0f, false, false, 0.0f, position,
                                                               heading, spline, index, distance));
        }
    }
    ASSERT_GT(best, 0.0f);

    SpecialVehicleInfo info;
    ASSERT_TRUE(Traffic().CallSpecialVehicle(u"bank", u"car_b", 1.5f, 50.0f, false, 0.0f, &info));
    EXPECT_EQ(WorldScreen::miSpecialVehicleCalls, callsBefore + 1);
    EXPECT_TRUE(info.mArrowId.getIsSpecialVehicle());
    ASSERT_GE(info.miLane, 0);
    {
        Vector3 position;
        float heading = 0.0f;
        TrafficSpline spline;
        int index = -1;
        float distance = 0.0f;
        EXPECT_EQ(Traffic().GetEmptynessFactor(stage.maLanes[static_cast<size_t>(info.miLane)].get(), 0, 0.0f,
                                               0.0f, false, false, 0.0f, position, heading, spline, index,
                                               distance),
                  best);
        EXPECT_EQ(index, info.miSplineIndex);
    }
    EXPECT_TRUE(info.getIsActive()) << "on its way";
    EXPECT_FALSE(info.getIsCrashedOrEscaped());

    int ready = 0;
    float simulated = 0.0f;
    float readyAt = -1.0f;
    // Up to 2.5 s: well past the delay, before the van can leave.
    while (simulated < 2.5f) {
        WorldStep();
        simulated += mStepTime.mfSimTimestep;
        info.Update(mStepTime);
        if (info.getIsReadyToSpawn()) {
            ++ready;
            readyAt = simulated;
            info.Spawn();
        }
    }
    EXPECT_EQ(ready, 1);
    EXPECT_GE(readyAt, 1.5f - 1e-4f);
    EXPECT_LT(readyAt, 1.5f + mStepTime.mfSimTimestep + 1e-4f);
    ASSERT_TRUE(info.getHasSpawned());
    TrafficVehicle* van = Traffic().FindVehicle(&info.mId);
    ASSERT_NE(van, nullptr);
    EXPECT_NE(dynamic_cast<TrafficBankVan*>(van), nullptr);
    EXPECT_EQ(van->getVehicleType(), TypeB());
    EXPECT_TRUE(info.getIsActive());
    EXPECT_EQ(HUDOverlay::mSpecialVehiclePointers.getPointers().size(), pointersBefore + 1);
}

// A call over every road weighs each entry lane into splines the manager keeps and writes its
// choice into the room its record was given at the stage's load: no heap call, call after call.
// The spawn copies the spline into one the manager made as the stage loaded, free again once its
// vehicle is removed, so the next spawn drives on the same one.
TEST_F(SpecialVehicles, CallsAndSpawnsWriteIntoRoomMadeAtTheStagesLoad)
{
    Plan(OneWaveWithLimo);
    WorldStep();
    SpecialVehicleInfo info;
    Traffic().ReserveCallRoom(info);
    const TrafficSpline* firstSpline = nullptr;
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        const size_t before = vystl::AllocationCount();
        // A kind longer than a short text's own room.
        ASSERT_TRUE(Traffic().CallSpecialVehicle(u"ambulance", u"car_b", 0.0f, 50.0f, false, 0.0f, &info));
        EXPECT_EQ(vystl::AllocationCount(), before) << "the call";
        ASSERT_GE(info.miSplineIndex, 0);
        EXPECT_EQ(info.mKind, u"ambulance");
        EXPECT_GT(info.mSpline.mPoints.size(), 1u);

        ObjectId id;
        Traffic().SpawnSpecialVehicle(info.mTypeName, info.mKind, &info.mSpline, info.miSplineIndex,
                                      info.mfStartDistance, info.mfSpeed, id, info.mArrowId);
        TrafficVehicle* vehicle = Traffic().FindVehicle(&id);
        ASSERT_NE(vehicle, nullptr);
        const TrafficSpline* driven = TrafficVehicles::Get().getTrafficSpline(vehicle);
        ASSERT_NE(driven, &info.mSpline) << "a copy of the manager's own";
        EXPECT_EQ(driven->mPoints.size(), info.mSpline.mPoints.size());
        EXPECT_EQ(driven->getTotalLength(), info.mSpline.getTotalLength());
        // Each spawn after a removal drives on the spline its predecessor left.
        if (firstSpline == nullptr)
            firstSpline = driven;
        EXPECT_EQ(driven, firstSpline);
        // Every vehicle goes, the special one with them.
        Traffic().RemoveTrafficWithinRadius(TrafficVehicles::Get().getPosition(vehicle), 1.0e6f, nullptr);
        ASSERT_EQ(Traffic().FindVehicle(&id), nullptr);
    }
}

// Without a stage (or with no lane that has room) the call answers false and leaves the record
// fresh, so it never becomes ready.
TEST(SpecialVehicleCall, NoPlaceLeavesTheRecordFresh)
{
    TrafficManager traffic;
    SpecialVehicleInfo info;
    EXPECT_FALSE(traffic.CallSpecialVehicle(u"bank", u"truck_bank", 1.5f, 50.0f, false, 0.0f, &info));
    EXPECT_EQ(info.miSplineIndex, -1);
    EXPECT_EQ(info.mfDelay, -1.0f);
    info.Update(StepTime::AtFullSpeed(KF_STEP));
    EXPECT_FALSE(info.getIsReadyToSpawn());
    EXPECT_FALSE(info.getIsActive());
}

// Assigning a record over one that holds live sounds hands them back to the mixer first, and a
// copy carries no sound of its source: no instance is lost or owned twice.
TEST(SpecialVehicleCall, AssignmentReleasesTheTargetsSoundsAndCopiesCarryNone)
{
    auto held = [] { return AudioMixer::maInstances.getCount() - AudioMixer::maRemoveList.miCount; };
    const int before = held();
    SpecialVehicleInfo live;
    AudioMixer::CreateInstance(live.mpCallAudio, AudioDictionary::E_BANK_VAN_MUSIC);
    AudioMixer::CreateInstance(live.mpZudavAudio, SpecialVehicleInfo::KE_ZUDAV_CUE);
    live.mbZudavCuePlayed = true;
    live.mfDelay = 2.0f;
    ASSERT_EQ(held(), before + 2);

    SpecialVehicleInfo copy(live);
    EXPECT_EQ(copy.mpCallAudio, nullptr);
    EXPECT_EQ(copy.mpZudavAudio, nullptr);
    EXPECT_EQ(copy.mfDelay, 2.0f);
    copy = live;
    EXPECT_EQ(copy.mpCallAudio, nullptr);
    EXPECT_EQ(held(), before + 2) << "the source keeps its own";

    live = SpecialVehicleInfo();
    EXPECT_EQ(live.mpCallAudio, nullptr);
    EXPECT_EQ(live.mpZudavAudio, nullptr);
    EXPECT_FALSE(live.mbZudavCuePlayed);
    EXPECT_EQ(live.mfDelay, -1.0f);
    EXPECT_EQ(held(), before) << "both handed back";
}

} // namespace
