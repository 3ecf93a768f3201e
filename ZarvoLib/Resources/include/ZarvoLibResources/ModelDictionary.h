#pragma once
// The 53 models that gameplay features and effects take by a fixed id rather than through a
// stage's resource lists: money bags, the ice cube, the missile, the meteors and craters, the
// super features' models and the quake chunks. A static table, one row per id; the level-load
// screen loads it a little per frame (LoadContent), and features then fetch their models by id.
// Models are loaded once and stay for the rest of the run; the dictionary makes and loads them
// itself, not through the resource manager. All static; main thread only.

#include "VySTL/string.h"

namespace ZarvoLib {

class Model3D;

// Every row: X(id name, content path). Paths are relative, "/" between folders, no extension.
// Rows 21 to 28 spell the folder "models"; rows 37 and 38 hold the same path, so they load two
// separate models of one file.
#define ZARVO_MODEL_DICTIONARY_ROWS(X)                                                                       \
    X(E_MODEL_MONEYBAG_LARGE, u"Props/Models/Moneybag_large")                                                \
    X(E_MODEL_MONEYBAG_MEDIUM, u"Props/Models/Moneybag_medium")                                              \
    X(E_MODEL_MONEYBAG_SMALL, u"Props/Models/Moneybag_small")                                                \
    X(E_MODEL_ICECUBE, u"Props/Models/icecube")                                                              \
    X(E_MODEL_ICECUBE_SMASHED, u"Props/Models/icecube_smashed")                                              \
    X(E_MODEL_MISSILE, u"Vehicles/Models/missile")                                                           \
    X(E_MODEL_PLANE, u"Features/Models/plane")                                                               \
    X(E_MODEL_GROUND_PLANE, u"Features/Models/ground_plane")                                                 \
    X(E_MODEL_UFO, u"Features/Models/UFO")                                                                   \
    X(E_MODEL_METEOR_01, u"Features/Models/meteor_01")                                                       \
    X(E_MODEL_METEOR_02, u"Features/Models/meteor_02")                                                       \
    X(E_MODEL_METEOR_01_SMALL, u"Features/Models/meteor_01_small")                                           \
    X(E_MODEL_METEOR_02_SMALL, u"Features/Models/meteor_02_small")                                           \
    X(E_MODEL_CRATER, u"Features/Models/crator")                                                             \
    X(E_MODEL_CRATER_SCORCHMARK, u"Features/Models/crator_scorchmark")                                       \
    X(E_MODEL_CRATER_SMALL, u"Features/Models/crator_small")                                                 \
    X(E_MODEL_WAVE_TOP, u"Features/Models/wave_top")                                                         \
    X(E_MODEL_WAVE_MIDDLE, u"Features/Models/wave_middle")                                                   \
    X(E_MODEL_WAVE_BOTTOM, u"Features/Models/wave_bottom")                                                   \
    X(E_MODEL_WATER, u"Features/Models/water")                                                               \
    X(E_MODEL_WATER_FADE, u"Features/Models/water_fade")                                                     \
    X(E_MODEL_CHUNK_01, u"Features/models/chunk01")                                                          \
    X(E_MODEL_CHUNK_02, u"Features/models/chunk02")                                                          \
    X(E_MODEL_CHUNK_03, u"Features/models/chunk03")                                                          \
    X(E_MODEL_CHUNK_04, u"Features/models/chunk04")                                                          \
    X(E_MODEL_CHUNK_05, u"Features/models/chunk05")                                                          \
    X(E_MODEL_CHUNK_06, u"Features/models/chunk06")                                                          \
    X(E_MODEL_CHUNK_07, u"Features/models/chunk07")                                                          \
    X(E_MODEL_CHUNK_08, u"Features/models/chunk08")                                                          \
    X(E_MODEL_LOBSTER_ANTENNA_L, u"Features/Models/lobster_antenna_L")                                       \
    X(E_MODEL_LOBSTER_ANTENNA_R, u"Features/Models/lobster_antenna_R")                                       \
    X(E_MODEL_LOBSTER_ANTENNA_SMALL, u"Features/Models/lobster_antenna_small")                               \
    X(E_MODEL_LOBSTER_ARM_L, u"Features/Models/lobster_arm_L")                                               \
    X(E_MODEL_LOBSTER_ARM_R, u"Features/Models/lobster_arm_R")                                               \
    X(E_MODEL_LOBSTER_BODY, u"Features/Models/lobster_body")                                                 \
    X(E_MODEL_LOBSTER_CLAW_L, u"Features/Models/lobster_claw_l")                                             \
    X(E_MODEL_LOBSTER_CLAW_R, u"Features/Models/lobster_claw_r")                                             \
    X(E_MODEL_LOBSTER_FOOT_L, u"Features/Models/lobster_foot_l")                                             \
    X(E_MODEL_LOBSTER_FOOT_R, u"Features/Models/lobster_foot_l")                                             \
    X(E_MODEL_LOBSTER_FOOTPRINT, u"Features/Models/lobster_footprint")                                       \
    X(E_MODEL_LOBSTER_HEAD, u"Features/Models/lobster_head")                                                 \
    X(E_MODEL_LOBSTER_LEG_BOTTOM_L, u"Features/Models/lobster_leg_bottom_l")                                 \
    X(E_MODEL_LOBSTER_LEG_BOTTOM_R, u"Features/Models/lobster_leg_bottom_r")                                 \
    X(E_MODEL_LOBSTER_LEG_TOP_L, u"Features/Models/lobster_leg_top_l")                                       \
    X(E_MODEL_LOBSTER_LEG_TOP_R, u"Features/Models/lobster_leg_top_r")                                       \
    X(E_MODEL_LOBSTER_TAIL, u"Features/Models/lobster_tail")                                                 \
    X(E_MODEL_LOBSTER_TAIL_END, u"Features/Models/lobster_tail_end")                                         \
    X(E_MODEL_LOBSTER_THUMB_L, u"Features/Models/lobster_thumb_l")                                           \
    X(E_MODEL_LOBSTER_THUMB_R, u"Features/Models/lobster_thumb_r")                                           \
    X(E_MODEL_SHARK_JAW, u"Features/Models/shark_jaw")                                                       \
    X(E_MODEL_SHARK_BODY, u"Features/Models/shark_body")                                                     \
    X(E_MODEL_SHARK_PROPELLER, u"Features/Models/shark_propeller")                                           \
    X(E_MODEL_TUG_BOAT, u"Features/Models/tug_boat")

class ModelDictionary {
public:
#define ZARVO_MODEL_ID(id, path) id,
    // A row's id is its index.
    enum EModel : int { ZARVO_MODEL_DICTIONARY_ROWS(ZARVO_MODEL_ID) };
#undef ZARVO_MODEL_ID
#define ZARVO_MODEL_COUNT(id, path) +1
    static constexpr int KI_NUM_MODELS = 0 ZARVO_MODEL_DICTIONARY_ROWS(ZARVO_MODEL_COUNT);
#undef ZARVO_MODEL_COUNT

    struct ModelData {
        // Null until LoadContent loads the row; the row owns it and never frees it.
        Model3D* mpModel;
        // The row's own id, its index.
        EModel meModel;
        vystl::wstring mPath;
    };

    // The id's model; null while the row is not loaded yet, and for an id outside the table.
    static Model3D* GetModel(EModel id);
    // Loads the rows not loaded yet in id order; after each row, returns false once the call has
    // spent its budget (LoadBudget). True once every row has been passed; a later call passes
    // them all again, loads nothing and returns true.
    static bool LoadContent();
    // Deletes every loaded model (the game that loaded them goes, while its device still lives); a
    // later LoadContent loads them again.
    static void Release();

    static ModelData maModelData[KI_NUM_MODELS];
};

} // namespace ZarvoLib
