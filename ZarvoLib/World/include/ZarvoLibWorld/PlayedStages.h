#pragma once
// The stage being played and the stages of the level being played, as the progression tracks
// them: the progression (above the world, with the level catalogue) gives what answers each
// question once, when the program starts (through WorldUpCalls), so each read asks it then. The
// world, the vehicles, the features and the HUD, which sit below the progression, ask here; every
// question keeps the progression's name and answer (Progression::getCurrentStage, ...). Without a
// source there is no stage and no level. Static; main thread only.

namespace ZarvoLib {

class StageData;

class PlayedStages {
public:
    // What answers each question (every one given).
    struct Source {
        // The stage being played; null without one.
        StageData* (*mpCurrentStage)();
        // Its index in the level; -1 before a level is chosen.
        int (*mpCurrentStageIndex)();
        // The next stage index, back to 0 after the last.
        int (*mpNextStageIndex)();
        // False in Zidi Zudi; otherwise whether the current stage is the level's last.
        bool (*mpIsLastStage)();
        // Whether a level is current, its number of stages and its stage at an index (null
        // outside them).
        bool (*mpHasLevel)();
        int (*mpLevelStageCount)();
        StageData* (*mpLevelStage)(int index);
    };

    static void SetSource(const Source& source) { mSource = source; }
    static const Source& getSource() { return mSource; }

    static StageData* getCurrentStage()
    {
        return mSource.mpCurrentStage ? mSource.mpCurrentStage() : nullptr;
    }
    static int getCurrentStageIndex()
    {
        return mSource.mpCurrentStageIndex ? mSource.mpCurrentStageIndex() : -1;
    }
    static int getNextStageIndex() { return mSource.mpNextStageIndex ? mSource.mpNextStageIndex() : 0; }
    static bool getIsLastStage() { return mSource.mpIsLastStage && mSource.mpIsLastStage(); }
    static bool HasLevel() { return mSource.mpHasLevel && mSource.mpHasLevel(); }
    // 0 without a level.
    static int getLevelStageCount() { return mSource.mpLevelStageCount ? mSource.mpLevelStageCount() : 0; }
    static StageData* getLevelStage(int index)
    {
        return mSource.mpLevelStage ? mSource.mpLevelStage(index) : nullptr;
    }

private:
    static inline Source mSource{};
};

} // namespace ZarvoLib
