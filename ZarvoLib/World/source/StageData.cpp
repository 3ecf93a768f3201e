#include "ZarvoLibWorld/StageData.h"

namespace ZarvoLib {

vystl::wstring StageData::GetPropTypeName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= maPropTypeNames.size())
        return vystl::wstring();
    return maPropTypeNames[static_cast<size_t>(index)];
}

vystl::wstring StageData::GetFinalThreholdLimitName() const
{
    return maThresholds.empty() ? vystl::wstring() : maThresholds.back().mName;
}

StageData::Vector3 StageData::getCentrePoint() const
{
    return Vector3((mFocalArea.X + mFocalArea.Z) / 2.0f, (mFocalArea.Y + mFocalArea.W) / 2.0f, 0.0f);
}

const Polygon* StageData::FindPolygon(const vystl::wstring& name) const
{
    for (const Polygon& polygon : mCollisionLevels[KI_GROUND_COLLISION_LEVEL].mPolygons) {
        if (polygon.mName == name)
            return &polygon;
    }
    return nullptr;
}

} // namespace ZarvoLib
