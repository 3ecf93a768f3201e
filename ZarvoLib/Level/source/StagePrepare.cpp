// The stage's preparation: its records, files and drawing brush, once the catalogue has described
// it. Apart from Stage.cpp so that the stage's description and files need nothing of the drawing.
#include <cstdio>

#include "GameUpCalls.h"
#include "ZarvoLibLevel/StageFileReader.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

// The world, the vehicles, the features and the HUD ask the progression's stage being played and
// its current level's stages through PlayedStages.
PlayedStages::Source GameUpCalls::ProgressionPlayedStages()
{
    return {[]() -> StageData* { return Progression::getCurrentStage(); },
            &Progression::getCurrentStageIndex,
            &Progression::getNextStageIndex,
            &Progression::getIsLastStage,
            [] { return Progression::getCurrentLevel() != nullptr; },
            [] {
                const Level* level = Progression::getCurrentLevel();
                return level != nullptr ? level->getNumStages() : 0;
            },
            [](int index) -> StageData* {
                const Level* level = Progression::getCurrentLevel();
                if (level == nullptr || index < 0 || index >= level->getNumStages())
                    return nullptr;
                return level->maStages[static_cast<size_t>(index)].get();
            }};
}

namespace {

// The scenery a stage shows, pointing into it.
bool FillScenery(StageData* stage, SceneryStages::Scenery& scenery)
{
    if (stage == nullptr)
        return false;
    scenery.mpBackdrop = &stage->mBackdrop;
    scenery.mpSkydome = &stage->mSkydome;
    scenery.mpHorizon = &stage->mHorizon;
    scenery.mpBackdropWall = &stage->mBackdropWall;
    scenery.mpModels = &stage->maModels;
    scenery.mSinkholePosition = stage->GetSinkholePosition();
    scenery.maTrafficSplines.clear();
    for (TrafficSpline& spline : stage->maTrafficSplines)
        scenery.maTrafficSplines.push_back(&spline);
    return true;
}

} // namespace

// The backdrop and the ground load what the same stages show through SceneryStages.
SceneryStages::Source GameUpCalls::StageScenery()
{
    return {
        [](SceneryStages::Scenery& scenery) { return FillScenery(PlayedStages::getCurrentStage(), scenery); },
        [](int index, SceneryStages::Scenery& scenery) {
            return FillScenery(PlayedStages::getLevelStage(index), scenery);
        },
        &PlayedStages::getCurrentStageIndex, &PlayedStages::getNextStageIndex,
        &PlayedStages::getLevelStageCount};
}

// The catalogue prepares its stages through the stage's own Prepare.
void GameUpCalls::PrepareStage(Stage& stage)
{
    stage.Prepare();
}

void Stage::Prepare()
{
    mTraffic.Prepare();
    mParkedVehicles.Prepare();
    // Traffic asks the speeds of every wave; with no rows it would stand still.
    if (mTraffic.maWaveSpeeds.empty())
        std::fprintf(stderr,
                     "Stage data error: the stage of '%s' has no wave speeds; its traffic drives at 0 mph\n",
                     Narrow(mPathsFile).c_str());
    LoadProps();
    LoadBrush();
    LoadPaths(mPathsFile);
    GetMeteorPositions();
    VerifySplineInfo();
}

} // namespace ZarvoLib
