#pragma once
// The game's textures as the gamer-picture manager writes them, by registry id: the host gives
// the graphics registry behind this interface.

#include <cstdint>

namespace CSNetwork {

class IGamerPictureTextures {
public:
    // The texture's size in pixels; false when no texture has the id.
    virtual bool GetTextureSize(int textureId, int* width, int* height) = 0;
    // Replaces the texture's pixels: width x height x 4 bytes, red, green, blue, alpha, rows top
    // to bottom.
    virtual void SetPixelData(int textureId, const uint8_t* pixels, int width, int height) = 0;

protected:
    ~IGamerPictureTextures() = default;
};

} // namespace CSNetwork
