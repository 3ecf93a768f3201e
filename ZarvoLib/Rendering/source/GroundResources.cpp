/*
 * Keeps one map of ground models and one of textures for each stage of a level, and picks out the
 * models needed for the current and the next stage. ClearBackgrounds sizes both lists,
 * LoadBackgroundsForStage fills the entries of one stage, and LoadStage then looks the models up
 * by role and sets their blending. LoadCommonTextures has to run before the stages are loaded,
 * because its textures are copied into a stage's map at that point. The maps own the models and
 * the mp pointers borrow them, so after ClearBackgrounds those pointers are stale until LoadStage
 * runs again.
 */
#include "ZarvoLibRendering/GroundResources.h"

#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Graphics::Blend::One;

struct CommonTexture {
    const char16_t* name;
    ImageDictionary::EImage image;
};

// The names are the keys that GetStageTexture is asked for, so a changed name here must be changed
// at the callers too.
const CommonTexture kCommonTextures[] = {
    {u"wet", ImageDictionary::E_IMAGE_OVERLAY_WET},     {u"ice", ImageDictionary::E_IMAGE_OVERLAY_ICE},
    {u"plane", ImageDictionary::E_IMAGE_OVERLAY_PLANE}, {u"hole", ImageDictionary::E_IMAGE_OVERLAY_SINKHOLE},
    {u"dustring", ImageDictionary::E_IMAGE_TORNADO01},
};

// The water layers of weak hardware: see-through, and lifted towards white.
constexpr float KF_LOW_PERFORMANCE_WATER_ALPHA = 0.4f;
constexpr float KF_LOW_PERFORMANCE_WATER_FLASH = 0.35f;

// For colour already multiplied by its alpha. Half-transparent white is stored as 0.5, and a
// factor of one adds that 0.5, where a source-alpha factor would halve it again to 0.25.
void BlendOneOver(Model3D* model)
{
    if (model == nullptr)
        return;
    model->mbAlphaBlendEnable = true;
    model->meSourceBlend = One;
}

} // namespace

// A stage need not have a model for every role: a missing one gives null, so users of the mp
// pointers must test them.
Model3D* GroundResources::Find(const ModelMap& models, const char16_t* role)
{
    const auto found = models.find(role);
    return found != models.end() ? found->second : nullptr;
}

void GroundResources::LoadCommonTextures()
{
    for (const CommonTexture& common : kCommonTextures)
        maCommonTextures.emplace(common.name, ImageDictionary::GetTexture(common.image));
}

void GroundResources::ClearBackgrounds()
{
    // The models were made with new in LoadBackgroundsForStage and have to be freed before the
    // maps go. The textures come from ImageDictionary, so only the pointers to them are dropped.
    for (ModelMap& models : maStageModels) {
        for (auto& entry : models) {
            entry.second->Unload();
            delete entry.second;
        }
    }
    maStageTextures.clear();
    maStageModels.clear();
    const int stages = SceneryStages::getLevelStageCount();
    maStageTextures.resize(static_cast<size_t>(stages));
    maStageModels.resize(static_cast<size_t>(stages));
}

void GroundResources::LoadBackgroundsForStage(int stage)
{
    SceneryStages::Scenery source;
    // The cast turns a negative stage into a huge number, so the one size test rejects both ends
    // of the range.
    if (!SceneryStages::getLevelStage(stage, source) || source.mpModels == nullptr ||
        static_cast<size_t>(stage) >= maStageModels.size())
        return;
    ModelMap& models = maStageModels[static_cast<size_t>(stage)];
    for (const auto& entry : *source.mpModels) {
        // A role listed again replaces nothing: ClearBackgrounds emptied the map.
        if (models.count(entry.first) != 0)
            continue;
        auto* model = new Model3D();
        model->Load(entry.second);
        models.emplace(entry.first, model);
    }
    AddCommonTextures(stage);
}

void GroundResources::AddCommonTextures(int stage)
{
    if (stage < 0 || static_cast<size_t>(stage) >= maStageTextures.size())
        return;
    TextureMap& textures = maStageTextures[static_cast<size_t>(stage)];
    // A name the stage's map already holds keeps its texture, because emplace does not overwrite.
    for (const auto& entry : maCommonTextures)
        textures.emplace(entry.first, entry.second);
}

void GroundResources::LoadStage()
{
    // Static, so that the reference handed out for a stage outside the list stays valid after the
    // lambda returns. Each lookup in it then gives null.
    static const ModelMap kNone;
    const auto models = [this](int stage) -> const ModelMap& {
        return stage >= 0 && static_cast<size_t>(stage) < maStageModels.size()
                   ? maStageModels[static_cast<size_t>(stage)]
                   : kNone;
    };
    const ModelMap& current = models(SceneryStages::getCurrentStageIndex());
    mpNormal = Find(current, u"normal");
    mpAmbientOcclusion = Find(current, u"ao");
    mpDecals = Find(current, u"decals");
    mpPools = Find(current, u"pools");
    mpSea = Find(current, u"sea");
    mpIceDecals = Find(current, u"ice_decals");
    mpHole = Find(current, u"hole");
    mpHoleDecals = Find(current, u"hole_decals");
    // With no next stage in the list, the four pointers below become null.
    const ModelMap& next = models(SceneryStages::getNextStageIndex());
    mpNextNormal = Find(next, u"normal");
    mpNextDecals = Find(next, u"decals");
    mpNextPools = Find(next, u"pools");
    mpNextSea = Find(next, u"sea");

    if (mpNormal != nullptr)
        mpNormal->setAlpha(1.0f);
    if (HostScreen::IsLowPerformanceHardware()) {
        for (Model3D* water : {mpPools, mpSea}) {
            if (water == nullptr)
                continue;
            water->mbAlphaBlendEnable = true;
            water->setAlpha(KF_LOW_PERFORMANCE_WATER_ALPHA);
            water->setFlashAmount(KF_LOW_PERFORMANCE_WATER_FLASH);
        }
    }
    // The overlays are premultiplied: their colour is added, what lies below kept by one minus
    // their alpha (the destination factor stays the models' default).
    BlendOneOver(mpAmbientOcclusion);
    BlendOneOver(mpDecals);
    BlendOneOver(mpNextDecals);
    // Both decal layers start invisible, ready to be faded in. Reset sets them to full alpha.
    if (mpHoleDecals != nullptr) {
        mpHoleDecals->setAlpha(0.0f);
        BlendOneOver(mpHoleDecals);
    }
    if (mpIceDecals != nullptr) {
        mpIceDecals->setAlpha(0.0f);
        mpIceDecals->mbAlphaBlendEnable = true;
    }
}

void GroundResources::Reset()
{
    // The pools and the sea are left out, so the reduced alpha they get on weak hardware survives
    // a reset.
    for (Model3D* model : {mpNormal, mpDecals, mpAmbientOcclusion, mpHole, mpHoleDecals, mpIceDecals})
        if (model != nullptr)
            model->setAlpha(1.0f);
}

const GroundResources::TextureMap* GroundResources::CurrentTextures() const
{
    const int stage = SceneryStages::getCurrentStageIndex();
    if (stage < 0 || static_cast<size_t>(stage) >= maStageTextures.size())
        return nullptr;
    return &maStageTextures[static_cast<size_t>(stage)];
}

bool GroundResources::getHasOverlay() const
{
    const TextureMap* textures = CurrentTextures();
    return textures != nullptr && textures->count(u"overlay") != 0;
}

CGtTexture* GroundResources::GetStageTexture(const vystl::wstring& name) const
{
    const TextureMap* textures = CurrentTextures();
    if (textures == nullptr)
        return nullptr;
    const auto found = textures->find(name);
    return found != textures->end() ? found->second : nullptr;
}

} // namespace ZarvoLib
