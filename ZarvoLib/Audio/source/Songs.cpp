#include "ZarvoLibAudio/Songs.h"

namespace ZarvoLib {

const SongInfo Songs::maSongs[KI_NUM_SONGS] = {
    {u"../ContentMusic/Audio/Music/primatives", 0.5f},  {u"../ContentMusic/Audio/Music/Torvane_Remix", 0.5f},
    {u"../ContentMusic/Audio/Music/Zader_Izoz", 0.5f},  {u"../ContentMusic/Audio/Music/Crush_Zudi", 0.5f},
    {u"../ContentMusic/Audio/Music/Detonate_Me", 0.5f}, {u"../ContentMusic/Audio/Music/Piled_Up", 0.6f},
    {u"../ContentMusic/Audio/Music/Zeru_Rezier", 0.5f}, {u"../ContentMusic/Audio/Music/Traffic_Attack", 0.4f},
};

const SongInfo Songs::mThemeEdit = {u"../ContentMusic/Audio/Music/Primitives_Edit", 0.5f};

} // namespace ZarvoLib
