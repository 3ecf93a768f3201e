#pragma once
// What the ground draws with: the common ground textures, one texture map and one model map per
// stage of the current level, and the current stage's ground models by role. The models of every
// stage are loaded once per level, so a stage load only picks pointers. Owned by the ground,
// which calls every operation here; main thread only.
//
// A stage names its ground models by role (Stage::SetModel): "normal" the ground itself (every
// stage has one), "ao" ambient occlusion laid over it, "decals" road markings, "hole" the ground
// with the quake's sinkhole, "hole_decals" the markings of the holed ground, "ice_decals" the
// markings under snow, "sea" and "pools" water.
//
// The stage model maps own their models; only ClearBackgrounds deletes them (the ground's level
// unload calls it), so a level's models must be cleared before the resources go.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class Model3D;

class GroundResources {
public:
    using TextureMap = vystl::map<vystl::wstring, CGtTexture*>;
    using ModelMap = vystl::map<vystl::wstring, Model3D*>;

    GroundResources() = default;
    GroundResources(const GroundResources&) = delete;
    GroundResources& operator=(const GroundResources&) = delete;
    GroundResources(GroundResources&&) = default;
    // Takes the other's maps and pointers; what this one held is dropped, not deleted.
    GroundResources& operator=(GroundResources&&) = default;

    // The common textures by name ("wet", "ice", "plane", "hole", "dustring") from the image
    // table; a name already present keeps its texture.
    void LoadCommonTextures();
    // Unloads and deletes every stage's models, then makes one empty texture map and one empty
    // model map per stage of the current level.
    void ClearBackgrounds();
    // Loads the models the stage of the current level names, in name order, and gives its
    // texture map the common textures.
    void LoadBackgroundsForStage(int stage);
    // The common textures the stage's texture map lacks.
    void AddCommonTextures(int stage);
    // Picks the current and the next stage's models and sets their blending.
    void LoadStage();
    // Full alpha on the current stage's ground layers.
    void Reset();
    // Whether the current stage's texture map holds "overlay".
    bool getHasOverlay() const;
    // The current stage's texture of that name, or null.
    CGtTexture* GetStageTexture(const vystl::wstring& name) const;

    // Per stage of the current level, by stage index.
    vystl::vector<TextureMap> maStageTextures;
    vystl::vector<ModelMap> maStageModels;
    TextureMap maCommonTextures;
    // The texture of the ground's current floor effect.
    CGtTexture* mpEffectTexture = nullptr;
    // The current stage's models, null where it has none (owned by the model maps).
    Model3D* mpNormal = nullptr;
    Model3D* mpAmbientOcclusion = nullptr;
    Model3D* mpDecals = nullptr;
    Model3D* mpHole = nullptr;
    Model3D* mpHoleDecals = nullptr;
    Model3D* mpIceDecals = nullptr;
    Model3D* mpSea = nullptr;
    Model3D* mpPools = nullptr;
    // The next stage's.
    Model3D* mpNextNormal = nullptr;
    Model3D* mpNextDecals = nullptr;
    Model3D* mpNextSea = nullptr;
    Model3D* mpNextPools = nullptr;

private:
    // The current stage's texture map, or null outside the level's stages.
    const TextureMap* CurrentTextures() const;
    static Model3D* Find(const ModelMap& models, const char16_t* role);
};

} // namespace ZarvoLib
