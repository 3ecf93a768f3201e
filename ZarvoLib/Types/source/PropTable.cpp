// The prop type table: one type stored per row of the prop rows (ZarvoLibPropRows), in row order.
// Each row sets every column of the scratch record, so no row keeps a value of the row before.

#include "ZarvoLibPropRows/PropRows.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibTypes/PropTypes.h"

namespace ZarvoLib {

namespace {

// Derives the model paths from the row's single path. A STAGES path such as "shed" gives "shed_a"
// to "shed_d", with even the undamaged model suffixed, while SMASHES uses the bare path for the
// undamaged one.
void SetModels(PropType& type, const PropRows::Models& models)
{
    const vystl::wstring path = models.path;
    switch (models.set) {
    case PropRows::ModelSet::NONE:
        break;
    case PropRows::ModelSet::NORMAL:
        type.SetNormalModel(path, models.x, models.y);
        break;
    case PropRows::ModelSet::STAGES:
        type.SetNormalModel(path + u"_a", models.x, models.y);
        type.SetSlightDamageModel(path + u"_b", models.x, models.y);
        type.SetFullDamageModel(path + u"_c", models.x, models.y);
        type.SetBaseModel(path + u"_d", models.x, models.y);
        break;
    case PropRows::ModelSet::SMASHES:
        type.SetNormalModel(path, models.x, models.y);
        type.SetSmashedModel(path + u"_smashed", models.x, models.y);
        type.SetBaseModel(path + u"_destroyed", models.x, models.y);
        break;
    }
}

// Copies one row into the scratch record that all rows share.
void SetRow(PropType& type, const PropRows::Row& row, bool lowPerformance)
{
    type.SetName(row.name, row.version);
    type.SetDisplayName(row.displayName);
    type.SetFamilyName(row.family);
    type.SetMoveable(row.moveable);
    type.SetSmashable(row.smashable);
    type.SetExplosive(row.explosive);
    type.SetLeavesCollisionWhenDestroyed(row.leavesCollision);
    type.SetHealth(row.health.undamaged, row.health.slightDamage, row.health.fullDamage);
    type.SetScore(row.score.slightDamage, row.score.fullDamage, row.score.destroyed);
    type.SetSmashbreaker(row.smashbreakerRadius, row.smashbreakerForce);
    type.SetDestroyedAudio(row.sound, row.soundVolume);
    type.SetDebrisType(row.debris);
    type.SetDebrisColour(row.tint);
    type.SetAlphaBlend(row.blendUnlessLowPerformance && !lowPerformance);
    // The models need clearing here because AddProp resets just the outline and the blend for the
    // next row.
    type.ClearPropModels();
    SetModels(type, row.models);
    type.ClearCollisionPoints();
    for (int i = 0; i < row.outline.count; ++i)
        type.AddCollisionPoint(row.outline.points[i].x, row.outline.points[i].y);
}

} // namespace

// Stores the types in row order. AddProp inserts into a map by full name, so if two rows shared a
// name and version the first would stay. The hardware check is made once, giving the whole table
// the same blend rule.
void PropTypes::SetTypes()
{
    const bool lowPerformance = HostScreen::IsLowPerformanceHardware();
    for (const PropRows::Row& row : PropRows::KA_ROWS) {
        SetRow(mType, row, lowPerformance);
        AddProp();
    }
}

} // namespace ZarvoLib
