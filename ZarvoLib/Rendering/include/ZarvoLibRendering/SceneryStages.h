#pragma once
// The scenery of the stages being played, as the progression tracks them: the stage being played,
// the current level's stages by index, and which of them is current and next. The backdrop and the
// ground (below the world and the level catalogue) read here what they load; the stage catalogue's
// answers are given once, when the program starts, by the game's binding of the drawing layer's
// up-calls (RenderingUpCalls), so each read asks them then. Every answer keeps the progression's
// (Progression::getCurrentStage, getCurrentStageIndex, ...). Without a source there is no stage and
// no level. Static; main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class TrafficSpline;

class SceneryStages {
public:
    // What a stage shows, pointing into the stage (valid while the level is loaded).
    struct Scenery {
        // The backdrop's models by name (empty: none).
        const vystl::wstring* mpBackdrop = nullptr;
        const vystl::wstring* mpSkydome = nullptr;
        const vystl::wstring* mpHorizon = nullptr;
        const vystl::wstring* mpBackdropWall = nullptr;
        // The ground's models by role ("normal", "ao", "decals", ...).
        const vystl::map<vystl::wstring, vystl::wstring>* mpModels = nullptr;
        // Where the quake opens its hole.
        Microsoft::Xna::Framework::Vector3 mSinkholePosition;
        // The stage's traffic splines, in its order.
        vystl::vector<TrafficSpline*> maTrafficSplines;
    };

    // What answers each question (every one given).
    struct Source {
        // Whether a stage is being played; fills its scenery.
        bool (*mpCurrentStage)(Scenery& scenery);
        // Whether the current level has a stage at the index; fills its scenery.
        bool (*mpLevelStage)(int index, Scenery& scenery);
        // The current stage's index in the level (-1 before a level is chosen), the next one's (back to
        // 0 after the last) and the current level's number of stages (0 without a level).
        int (*mpCurrentStageIndex)();
        int (*mpNextStageIndex)();
        int (*mpLevelStageCount)();
    };

    // Given through RenderingUpCalls::Bind.
    static void SetSource(const Source& source) { mSource = source; }
    static const Source& getSource() { return mSource; }

    static bool getCurrentStage(Scenery& scenery)
    {
        return mSource.mpCurrentStage != nullptr && mSource.mpCurrentStage(scenery);
    }
    static bool getLevelStage(int index, Scenery& scenery)
    {
        return mSource.mpLevelStage != nullptr && mSource.mpLevelStage(index, scenery);
    }
    static int getCurrentStageIndex()
    {
        return mSource.mpCurrentStageIndex ? mSource.mpCurrentStageIndex() : -1;
    }
    static int getNextStageIndex() { return mSource.mpNextStageIndex ? mSource.mpNextStageIndex() : 0; }
    static int getLevelStageCount() { return mSource.mpLevelStageCount ? mSource.mpLevelStageCount() : 0; }

private:
    static inline Source mSource{};
};

} // namespace ZarvoLib
