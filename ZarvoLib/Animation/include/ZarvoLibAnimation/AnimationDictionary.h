#pragma once
// The game's 23 animated screen layouts: loaded as animation sets during start-up a few at a time
// (each LoadContent call stops once it has spent its real-time budget, after at least one set),
// then instantiated by id for the screens. Sets are shared and live as long as the program.
// Update thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibAnimation/AnimationSet.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"

namespace ZarvoLib {

class AnimationDictionary {
public:
    enum EAnimation {
        E_ANIM_QUENLARIS_GAMES = 0,
        E_ANIM_SETTINGS = 1,
        E_ANIM_CREDITS = 2,
        E_ANIM_PAUSE = 3,
        E_ANIM_CHALLENGE_RESULTS_COMPLETE = 4,
        E_ANIM_BUS = 5,
        E_ANIM_EVENT_OVERLAY = 6,
        E_ANIM_EVENT_INSTRUCTION = 7,
        E_ANIM_LOCATION_SELECT = 8,
        E_ANIM_LOCATION_SELECT_UNLOCK = 9,
        E_ANIM_EVENT_SELECT = 10,
        E_ANIM_EVENT_4X4 = 11,
        E_ANIM_EVENT_SELECT_UNLOCK = 12,
        E_ANIM_ONLINE_PROFILE = 13,
        E_ANIM_MAIN_MENU = 14,
        E_ANIM_ZUDAV_BREAKDOWN = 15,
        E_ANIM_AWARDS = 16,
        E_ANIM_VEHICLE_SELECT = 17,
        E_ANIM_FERROBY_MAIN = 18,
        E_ANIM_FERROBY_MAKEFRIENDS = 19,
        E_ANIM_FERROBY_RECOMMENDS = 20,
        E_ANIM_FERROBY_CHALLENGES = 21,
        E_ANIM_GLINT = 22,
    };
    static constexpr int K_NUM_ANIMATIONS = 23;

    struct AnimationData {
        EAnimation mId;
        // "UI\\ios_style\\" and the file name.
        const char16_t* mPath;
        // Null until loaded.
        AnimationSet* mpSet;
    };

    // Loads the sets not loaded yet, in id order, until the call has spent its real-time budget
    // (LoadBudget, 0.2 s of View::GetRealElapsedTime); the time is checked after each entry, so
    // each call deals with at least one. True once every entry has been
    // dealt with; false when the call stopped early and must be repeated (on a later frame).
    static bool LoadContent();
    // The new instance of the id's set through instance (the caller owns it); null when the set
    // is not loaded.
    // A ready instance of the id (see below) is handed out first, else one is made.
    static void CreateInstance(AnimationSetInstance** instance, EAnimation id);

    // Instances made ahead, in a load, for screens entered later (the end screens after a level):
    // made as CreateInstance makes them and never used, so handing one out later is the same as
    // making it then, without the heap calls. Tops the id's ready instances up to count; nothing
    // when its set is not loaded. A layer of an instance keeps the texture cell its image had when
    // the instance was made, so the ready instances are dropped before a switch of the texture
    // sheets deletes those cells (DropReadyInstances, which deletes them).
    static void MakeInstancesReady(EAnimation id, int count);
    static void DropReadyInstances();
    static int getReadyInstanceCount(EAnimation id);

    static AnimationData maAnimationData[K_NUM_ANIMATIONS];
    // Every set loaded, by path.
    static vystl::map<vystl::wstring, AnimationSet*> gCache;

private:
    // The ready instances of each id, owned; handed out from the back.
    static vystl::vector<AnimationSetInstance*> maReadyInstances[K_NUM_ANIMATIONS];
};

} // namespace ZarvoLib
