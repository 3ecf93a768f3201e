#pragma once
// Whether a finale (the arcade mode's super feature, at the end of a stage) plays, and whether the
// stage's final threshold handed over to it. The super feature manager sets them and takes them as
// its own (SuperFeatureManager::IsPlayingEndSequence, SuperFeatureManager::mbIsPlayingSuperFeature,
// ...); the sounds, the camera, the world objects and the vehicles, which sit below the features,
// ask them here. Static; main thread only.

namespace ZarvoLib {

class SuperFeatureState {
public:
    static bool IsPlayingEndSequence() { return mbIsPlayingSuperFeature; }
    static bool getSuperFeatureWasReached() { return mbSuperFeatureWasReached; }

    static inline bool mbIsPlayingSuperFeature = false;
    static inline bool mbSuperFeatureWasReached = false;
};

} // namespace ZarvoLib
