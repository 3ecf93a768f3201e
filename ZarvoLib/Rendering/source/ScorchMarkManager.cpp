#include "ZarvoLibRendering/ScorchMarkManager.h"

#include <algorithm>

namespace ZarvoLib {

void ScorchMarkManager::Add(Vector3 position, float size, ImageDictionary::EImage image)
{
    while (static_cast<int>(maScorchMarks.size()) >= KI_MAX_SCORCH_MARKS)
        maScorchMarks.erase(maScorchMarks.begin());
    maScorchMarks.push_back({Vector3(position.X, position.Y, KF_Z_SCORCH_MARKS), size, image});
}

void ScorchMarkManager::RemoveScorchMarksWithinRadius(Vector3 centre, float radius)
{
    maScorchMarks.erase(std::remove_if(maScorchMarks.begin(), maScorchMarks.end(),
                                       [&](const ScorchMark& mark) {
                                           return Vector3::Distance(mark.mPosition, centre) <
                                                  mark.mfSize + radius;
                                       }),
                        maScorchMarks.end());
}

} // namespace ZarvoLib
