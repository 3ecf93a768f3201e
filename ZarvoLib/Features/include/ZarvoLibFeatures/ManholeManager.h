#pragma once
// The manhole feature: manholes that blow their covers and push the vehicles around them. This
// form holds the feature's active flag and its manholes as a test or tool sets them.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class Manhole {
public:
    bool getIsActive() const { return mbActive; }
    // The manhole's centre, metres.
    Microsoft::Xna::Framework::Vector3 getStartPosition() const { return mStartPosition; }
    // The cover's clang and spray where the player's vehicle hit the blast.
    void TriggerCollisionEffect(Microsoft::Xna::Framework::Vector3 /*position*/) { ++miCollisionEffects; }

    bool mbActive = false;
    Microsoft::Xna::Framework::Vector3 mStartPosition;
    int miCollisionEffects = 0;
};

class ManholeManager {
public:
    bool getIsActive() const { return mbActive; }
    // The feature's manholes (not owned here in this form).
    const vystl::vector<Manhole*>& getManholes() const { return maManholes; }

    bool mbActive = false;
    vystl::vector<Manhole*> maManholes;
};

} // namespace ZarvoLib
