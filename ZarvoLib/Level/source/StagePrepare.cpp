// The stage's preparation: its records, files and drawing brush, once the catalogue has described
// it. Apart from Stage.cpp so that the stage's description and files need nothing of the drawing.
#include <cstdio>

#include "StageFileReader.h"
#include "ZarvoLibLevel/Stage.h"

namespace ZarvoLib {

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
