#pragma once
// Ids of the game's fixed table of 334 images: an id is the index of its row. Only the rows the
// game names in code are listed here.

namespace ZarvoLib {

class ImageDictionary {
public:
    enum EImage : int {
        // "HUDMessage/player_buggy", the first of the 63 pictures of the player vehicles: row
        // E_IMAGE_PLAYER_BUGGY + vehicle id + 7 x colour index ("HUDMessage/player_garbage_black"
        // is the last, 121).
        E_IMAGE_PLAYER_BUGGY = 59,
        KI_NUM_IMAGES = 334,
    };
};

} // namespace ZarvoLib
