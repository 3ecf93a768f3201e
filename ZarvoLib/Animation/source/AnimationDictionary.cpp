/*
 * Ties each layout id to its file and to the set parsed from it, then gives screens instances of
 * those sets. LoadContent fills maAnimationData and gCache over repeated calls; the instance
 * methods look sets up in the table, so an id yields nothing until its row is loaded.
 * MakeInstancesReady adds to an id's ready list, CreateInstance takes from it first, and
 * DropReadyInstances empties every list.
 */
#include "ZarvoLibAnimation/AnimationDictionary.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibResources/LoadBudget.h"

namespace ZarvoLib {

#define ZARVO_ANIMATION(id, file)                                                                            \
    {                                                                                                        \
        AnimationDictionary::id, u"UI\\ios_style\\" file, nullptr                                            \
    }

// Look-ups index this table by id, so each row must stand at the position its id's value gives.
AnimationDictionary::AnimationData AnimationDictionary::maAnimationData[K_NUM_ANIMATIONS] = {
    ZARVO_ANIMATION(E_ANIM_QUENLARIS_GAMES, "QUENLARIS_GAMES.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_SETTINGS, "SETTINGS.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_CREDITS, "CREDITS.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_PAUSE, "PAUSE.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_CHALLENGE_RESULTS_COMPLETE, "CHALLENGE_RESULTS_COMPLETE.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_BUS, "BUS.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_EVENT_OVERLAY, "event_overlay.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_EVENT_INSTRUCTION, "EVENT_instruction.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_LOCATION_SELECT, "LOCATION_SELECT.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_LOCATION_SELECT_UNLOCK, "LOCATION_SELECT_UNLOCK.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_EVENT_SELECT, "EVENT_SELECT.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_EVENT_4X4, "EVENT_4x4.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_EVENT_SELECT_UNLOCK, "EVENT_SELECT_UNLOCK.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_ONLINE_PROFILE, "ONLINE_PROFILE.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_MAIN_MENU, "MAIN_MENU.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_ZUDAV_BREAKDOWN, "ZUDAV_BREAKDOWN.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_AWARDS, "AWARDS.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_VEHICLE_SELECT, "VEHICLE_SELECT.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_FERROBY_MAIN, "FERROBY_MAIN.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_FERROBY_MAKEFRIENDS, "FERROBY_MAKEFRIENDS.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_FERROBY_RECOMMENDS, "FERROBY_RECOMMENDS.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_FERROBY_CHALLENGES, "FERROBY_CHALLENGES.ANIMBIN"),
    ZARVO_ANIMATION(E_ANIM_GLINT, "GLINT.ANIMBIN"),
};

#undef ZARVO_ANIMATION

vystl::map<vystl::wstring, AnimationSet*> AnimationDictionary::gCache;

bool AnimationDictionary::LoadContent()
{
    LoadBudget budget;
    budget.Start();
    // Motion-input layouts exist only on one console.
    const bool motionLayouts = Microsoft::Xna::Framework::HardwareInterface::GetPlatform() == "X360";
    // Every call walks from the first row again; rows cached earlier cost only a look-up. If the
    // budget runs out on the last row the call still returns false, and a further call is needed
    // to get true.
    for (AnimationData& entry : maAnimationData) {
        const vystl::wstring path(entry.mPath);
        if (!motionLayouts && path.find(u"MOTION") != vystl::wstring::npos)
            continue;
        // A set whose file was refused is cached too, so that file is not read again. Only the row
        // that creates a set stores its pointer, so two rows must not share a path.
        if (gCache.find(path) == gCache.end()) {
            entry.mpSet = new AnimationSet(path);
            gCache[path] = entry.mpSet;
        }
        if (budget.IsSpent())
            return false;
    }
    return true;
}

vystl::vector<AnimationSetInstance*> AnimationDictionary::maReadyInstances[K_NUM_ANIMATIONS];

void AnimationDictionary::CreateInstance(AnimationSetInstance** instance, EAnimation id)
{
    AnimationSet* set = id >= 0 && id < K_NUM_ANIMATIONS ? maAnimationData[id].mpSet : nullptr;
    if (set && !maReadyInstances[id].empty()) {
        *instance = maReadyInstances[id].back();
        // Once off the list the instance is the caller's alone, and DropReadyInstances cannot
        // delete it.
        maReadyInstances[id].pop_back();
        return;
    }
    *instance = set ? set->CreateInstance() : nullptr;
}

void AnimationDictionary::MakeInstancesReady(EAnimation id, int count)
{
    AnimationSet* set = id >= 0 && id < K_NUM_ANIMATIONS ? maAnimationData[id].mpSet : nullptr;
    if (!set)
        return;
    vystl::vector<AnimationSetInstance*>& ready = maReadyInstances[id];
    // The cast keeps the comparison signed, so a negative count makes nothing. With one ready and
    // a count of 3, two are made; a lower count removes none.
    while (static_cast<int>(ready.size()) < count)
        ready.push_back(set->CreateInstance());
}

void AnimationDictionary::DropReadyInstances()
{
    for (vystl::vector<AnimationSetInstance*>& ready : maReadyInstances) {
        for (AnimationSetInstance* instance : ready)
            delete instance;
        // Without this, CreateInstance could hand out a deleted instance.
        ready.clear();
    }
}

int AnimationDictionary::getReadyInstanceCount(EAnimation id)
{
    return id >= 0 && id < K_NUM_ANIMATIONS ? static_cast<int>(maReadyInstances[id].size()) : 0;
}

} // namespace ZarvoLib
