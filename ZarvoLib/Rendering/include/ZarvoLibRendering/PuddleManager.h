#pragma once
// The puddles that melted ice cubes leave on the ground. This form keeps where they were asked
// for and draws nothing.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class PuddleManager {
public:
    // A new puddle at the position (metres).
    void AddPuddle(Microsoft::Xna::Framework::Vector3 position) { maPuddles.push_back(position); }
    void Update() { }
    // Each removes every puddle.
    void Reset() { maPuddles.clear(); }
    void LoadStage() { Reset(); }
    void UnloadStage() { Reset(); }

    vystl::vector<Microsoft::Xna::Framework::Vector3> maPuddles;
};

} // namespace ZarvoLib
