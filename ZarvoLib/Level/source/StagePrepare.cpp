// The stage's preparation: its records, files and drawing brush, once the catalogue has described
// it. Apart from Stage.cpp so that the stage's description and files need nothing of the drawing.
#include <cstdio>

#include "StageFileReader.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

namespace {

// The world, the vehicles, the features and the HUD ask the progression's stage being played and
// its current level's stages through PlayedStages, from the start of every program that
// prepares stages.
[[maybe_unused]] const bool kbPlayedStagesGiven =
    (PlayedStages::SetSource({[]() -> StageData* { return Progression::getCurrentStage(); },
                              &Progression::getCurrentStageIndex, &Progression::getNextStageIndex,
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
                              }}),
     true);

} // namespace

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
