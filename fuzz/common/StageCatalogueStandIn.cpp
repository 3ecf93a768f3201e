// The stage fuzz targets compile the stage's description and file readers alone. The stage gives
// the level catalogue its preparation when the program starts; here the catalogue and the
// preparation (which loads the stage's models and sounds) are stand-ins that do nothing, so the
// readers link without the drawing and the progression.

#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProgression/Levels.h"

namespace ZarvoLib {

void Stage::Prepare() { }

Levels::StagePreparation Levels::SetStagePreparation(StagePreparation /*prepare*/)
{
    return nullptr;
}

} // namespace ZarvoLib
