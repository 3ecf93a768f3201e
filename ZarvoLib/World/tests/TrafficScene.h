#pragma once
// Shared by the traffic tests and benchmark: the generated junction 1 (its paths and props files
// written under a data root of the caller's, read into a stage the caller's script fills with
// traffic), two vehicle types "car_a" and "car_b" plus the parked "car_generic" as the only
// vehicle types, the stage made current with its splines on the ground, and a world step made of
// the world screen's traffic parts: a new frame, the traffic's update, the parked vehicles'
// update, one physics step. (The world screen runs the player first and the parked vehicles
// before the traffic, with the props between them and the physics; the tests' results were
// fixed with this order, so it stays.)

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/DefaultJunctions.h"
#include "VehicleScene.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/TrafficManager.h"

namespace TrafficTest {

using namespace VehicleTest;

class TrafficJunction : public Junction {
public:
    // The stage's script: its traffic, set before the stage is prepared.
    using Script = std::function<void(Stage&)>;

    // Writes the junction files under the root, binds it as the data root, prepares a stage of
    // layout 1 with the script's traffic, makes it current in the game mode given and plans its
    // traffic.
    bool OpenStage(const std::filesystem::path& root, const Script& script, std::string* error,
                   Progression::EGameMode mode = Progression::E_GAME_MODE_CLASSIC)
    {
        Open(mode);
        if (!DataBuilder::WriteDefaultJunctions(root, error))
            return false;
        CsResource::CsResources::RegisterDataRoot((root.string() + "/").c_str());
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;

        maSavedTypes = VehicleTypes::maTypes;
        VehicleTypes::maTypes.clear();
        TypeSettings a;
        a.mpName = u"car_a";
        TypeSettings b;
        b.mpName = u"car_b";
        b.miLength = 40;
        TypeSettings parked;
        parked.mpName = u"car_generic";
        VehicleTypes::maTypes.push_back(MakeType(a));
        VehicleTypes::maTypes.push_back(MakeType(b));
        VehicleTypes::maTypes.push_back(MakeType(parked));
        ArrowManager::mArrowId = ArrowId();

        mpStage = std::make_unique<Stage>();
        mpStage->SetPaths(u"Junction01.paths");
        mpStage->SetPropsFile(u"Junction01.props");
        mpStage->SetSplinesForJunction1();
        mpStage->SetFocalArea(400, 456, 440, 368);
        script(*mpStage);
        mpStage->Prepare();
        Progression::setCurrentStage(mpStage.get());
        Ground::mTrafficSplines.clear();
        for (TrafficSpline& spline : mpStage->maTrafficSplines)
            Ground::mTrafficSplines.push_back(&spline);
        Traffic().Construct();
        Traffic().LoadStage();
        return true;
    }

    void CloseStage()
    {
        Traffic().UnloadStage();
        WorldScreen::mParkedVehicleManager.UnloadStage();
        Ground::mTrafficSplines.clear();
        Progression::setCurrentStage(nullptr);
        mpStage.reset();
        VehicleTypes::maTypes = maSavedTypes;
        TrafficVehicle::mbDEBUGNoCollisionPrediction = false;
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        Close();
    }

    // One world step.
    void WorldStep(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            Object::AdvanceStep();
            Traffic().Update(mStepTime);
            WorldScreen::mParkedVehicleManager.Update(mStepTime);
            mWorld.Step(mStepTime.mfSimTimestep, 1, 1);
        }
    }

    static TrafficManager& Traffic() { return WorldScreen::mTrafficManager; }
    static VehicleType* TypeA() { return VehicleTypes::FindVehicle(u"car_a"); }
    static VehicleType* TypeB() { return VehicleTypes::FindVehicle(u"car_b"); }
    Stage& GetStage() { return *mpStage; }

    // The splined vehicle of the traffic at the index.
    static TrafficVehicleSplined* Splined(int index)
    {
        return static_cast<TrafficVehicleSplined*>(Traffic().GetVehicle(index));
    }

private:
    std::unique_ptr<Stage> mpStage;
    vystl::vector<VehicleType> maSavedTypes;
};

} // namespace TrafficTest
