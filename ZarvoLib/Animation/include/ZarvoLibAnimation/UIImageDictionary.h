#pragma once
// Short UI image names (used by screens, HUD elements and {KEY} layers of animated layouts) to
// texture paths in the texture sheets: 85 names on the phone, 76 elsewhere. Filled once at
// start-up, after the texture sheets. Update thread only.

#include <functional>
#include <string_view>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class UIImageDictionary {
public:
    // Enters the platform's names (HardwareInterface::GetPlatform) and then the shared ones; a
    // name already present keeps its path.
    static void LoadContent();
    // The texture-sheet cell of the name's path; null for a name not in the map. The name is
    // looked up as given (no text is made for it).
    static CGtTexture* GetTexture(std::u16string_view name);

    // Name (compared case-sensitively) to texture path.
    static vystl::map<vystl::wstring, vystl::wstring, std::less<>> maImagePaths;
};

} // namespace ZarvoLib
