#pragma once
// Which lighting is in force on the junction, and the blend from one lighting to the next.
//
// The stage is lit by its location's preset ("location1" to "location6"), held under the key
// K_CURRENT_STAGE from LoadStage to UnloadStage. While a gameplay feature with a preset of its
// own is active, or a finale super feature plays, the lighting blends to that preset over one
// second of game time; once none is left, it blends back to the stage's preset. Stage load,
// try-again and restart put the stage's lighting in force at once.
//
// The render pass and the simple model draws read mCurrentLightingDefinition directly every
// frame. Update polls the features through the query they give the mixer; nothing asks the mixer
// for a preset. All static; main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibLighting/LightingDefinition.h"

namespace ZarvoLib {

class ILightingFeatureQuery;

class LightingMixer {
public:
    // The table key of the stage's own preset.
    static const vystl::wstring K_CURRENT_STAGE;
    // A blend lasts this many seconds of game time.
    static constexpr float KF_LERP_TIME = 1.0f;

    // Fills the table with the 34 feature and super-feature presets (a key already present keeps
    // its entry) and clears both flags. Called once in the top object's deferred load, which then
    // loads every preset of the table in key order.
    static void Construct();
    // Puts the current location's preset under K_CURRENT_STAGE (read from its file again) and in
    // force at once, with no blend running and the super-feature version back to unset.
    static void LoadStage();
    // Removes the stage's entry, if any; the lighting in force stays.
    static void UnloadStage();
    // Both do what LoadStage does.
    static void RestartLevel();
    static void OnStageTryAgain();
    // One step of play: chooses the preset of an active feature or playing super feature (the
    // first match in key order wins, and a chosen preset stays until nothing matches), starts the
    // blend back to the stage when nothing matches any more, and advances a running blend.
    static void Update();
    // The features' answers Update polls; without a query (null, the default) no feature is
    // active and no super feature plays. The query outlives its use: the features', which lasts
    // the program, is given when the program starts (through AssetUpCalls). Returns the one it
    // replaces.
    static const ILightingFeatureQuery* SetFeatureQuery(const ILightingFeatureQuery* query)
    {
        const ILightingFeatureQuery* replaced = mpFeatureQuery;
        mpFeatureQuery = query;
        return replaced;
    }
    // The index (0 to 5) of the location being played, whose preset a stage puts in force; the
    // progression's is given when the program starts (through AudioUpCalls). Without one (null),
    // location 0. Returns the one it replaces.
    using LocationQuery = int (*)();
    static LocationQuery SetLocationQuery(LocationQuery query)
    {
        const LocationQuery replaced = mpLocationQuery;
        mpLocationQuery = query;
        return replaced;
    }
    // Starts a blend to the named preset, unless a feature's preset is already chosen or the
    // table holds no preset of that name (then nothing changes: the lighting keeps its target).
    static void ShowFeatureLighting(const vystl::wstring& name);
    // One step of the running blend: blends at the elapsed time, then adds the game timestep;
    // the step that reaches the blend's end puts the target in force whole.
    static void LerpToNewLight();

    // Ordered by UTF-16 code units, so upper-case keys come first.
    static inline const ILightingFeatureQuery* mpFeatureQuery = nullptr;
    static inline LocationQuery mpLocationQuery = nullptr;
    static vystl::map<vystl::wstring, LightingDefinition> maLightingList;
    static vystl::vector<vystl::wstring> maLightingTypeText;
    static LightingDefinition mCurrentLightingDefinition;
    static LightingDefinition mOriginalLightingDefinition;
    static LightingDefinition mNewLightingDefinition;
    // A feature's or super feature's preset has been chosen and stays in force (blending in or
    // reached).
    static bool mbPlayingLightTransition;
    // A blend is running.
    static bool mbLerpToNewLight;
    // Seconds of game time into the running blend, which are also its fraction.
    static float mfLerpElapsed;
    // Which of a super feature's five presets plays, 1 to 5; set by the super-feature power bar.
    // 0 (unset: at start and after every stage load) plays the first.
    static int miSuperFeatureLightingVersion;

    // Test aid: Construct calls since start (or the last ResetCounters).
    static int getConstructCount() { return miConstructs; }
    static void ResetCounters() { miConstructs = 0; }
    // The statics back to their start-up values (tests).
    static void ResetStatics();

private:
    // The stage's own preset in force and the blend state cleared, as a stage loads, restarts or
    // is tried again; the names below get their room.
    static void PutStageInForce();

    static int miConstructs;
    // The names Update builds (a family's stem, a preset's name), kept from one update to the
    // next in room made at stage load, so that an update during play makes no heap call.
    static vystl::wstring msStem;
    static vystl::wstring msName;
};

} // namespace ZarvoLib
