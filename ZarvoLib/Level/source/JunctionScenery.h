#pragma once
// The scenery of the 18 junctions, each written once: its models, paths and props files, backdrop,
// horizon, backdrop wall, skydome, outline image, start position, focal area and danger zones, and
// the traffic layout its paths follow. Level N of every mode plays junction N: its stage applies
// the junction's row first, then sets what its own play needs (the leave position, the traffic and
// the rules) and the few values it draws differently from the row.

#include "ZarvoLibLevel/Stage.h"

namespace ZarvoLib {

struct JunctionScenery {
    // A model and the kind it is drawn as ("normal", "ao", "decals", "sea", "pools", "hole",
    // "hole_decals", "ice_decals"). A slot without a kind is unused.
    struct Model {
        const char16_t* mpKind = nullptr;
        const char16_t* mpPath = nullptr;
    };
    // Pixels of the junction's ground image, as the stage's setters take them.
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // Two opposite corners. A slot whose corners are both at the origin is unused.
    struct Zone {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        bool IsUsed() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0; }
    };

    static constexpr int KI_NUM_JUNCTIONS = 18;

    // The models every mode draws.
    Model maModels[5];
    // The models that only the features of the arcade and endless modes show (the ground the quake
    // opens, the ice the freeze lays): the classic levels, which have no features, leave them out.
    Model maFeatureModels[3];
    // File names, as Stage::SetPaths and Stage::SetPropsFile take them.
    const char16_t* mpPaths = nullptr;
    const char16_t* mpPropsFile = nullptr;
    // Model names under "Levels/Models/".
    const char16_t* mpBackdrop = nullptr;
    const char16_t* mpHorizon = nullptr;
    const char16_t* mpBackdropWall = nullptr;
    const char16_t* mpSkydome = nullptr;
    // The junction's image on the event cards.
    const char16_t* mpOutlineImage = nullptr;
    Point mStartPosition;
    Area mFocalArea;
    // Where a crashed traffic vehicle catches fire at once: only the arcade mode has them.
    Zone maDangerZones[5];
    // The junction layout (1 to 9) whose rows name the paths file's traffic splines.
    int miSplineLayout = 0;
};

// What a stage takes from its junction's row beyond the scenery that every mode shares.
struct JunctionSceneryParts {
    bool mbFeatureModels = false;
    bool mbDangerZones = false;
};

// The row of junction 1 to 18.
const JunctionScenery& GetJunctionScenery(int junction);

// Gives the stage the junction's scenery through its setters, with the parts asked for. A setter
// called afterwards replaces a value, but for a model kind, which keeps its first path.
void ApplyJunctionScenery(Stage& stage, int junction, JunctionSceneryParts parts = {});

} // namespace ZarvoLib
