#pragma once
// The process-wide table that gives every loaded sheet texture an int index. The game's
// texture-sheet loading fills it; cells name their sheet by index. Main thread only.

#include "VySTL/map.h"
#include "Z4Gt2d/XnaForward.h"

namespace ZarvoLib {

class CGtTextureArray {
public:
    using Texture2D = Microsoft::Xna::Framework::Graphics::Texture2D;

    // Stores or replaces the entry (not owned).
    static void SetTexture(int index, Texture2D* texture);
    // The entry; an index without one gets an entry holding null, and null is returned.
    static Texture2D* GetTexture(int index);
    // The smallest index holding the texture, or -1.
    static int GetIndexOfTexture(const Texture2D* texture);

    static vystl::map<int, Texture2D*> maTextures;
};

} // namespace ZarvoLib
