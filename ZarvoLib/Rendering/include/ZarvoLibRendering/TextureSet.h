#pragma once
// A numbered frame set: the textures named by a prefix followed by a frame number, for a range of
// numbers, looked up once in the texture-sheet dictionary (explosions, fire and splashes pick one
// frame per draw). The set owns its array of pointers; the textures are the sheet manager's.

#include <string_view>

#include "VySTL/string.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class TextureSet {
public:
    TextureSet() = default;
    ~TextureSet();
    TextureSet(const TextureSet&) = delete;
    TextureSet& operator=(const TextureSet&) = delete;

    // Frames first to last: frame i is the texture named by prefix, then first + i in decimal
    // preceded by "0" characters up to digits in all (none for a number as long or longer), or
    // null where the sheets hold no such image. Frees the frames of an earlier call (the array is
    // reused when it holds as many).
    void Initialize(std::u16string_view prefix, int digits, int first, int last);
    // Frees the frame array (the count is left as it was).
    void Destruct();

    CGtTexture** mpFrames = nullptr;
    int miCount = 0;

private:
    // The frame name being looked up, kept for the next load.
    vystl::wstring mName;
};

} // namespace ZarvoLib
