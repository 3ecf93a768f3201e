/*
 * Fills the constant tables that pair a music resource path with a volume. A track is reached by
 * its index in a table, so the order of the rows is part of the contract with whoever indexes
 * them.
 */
#include "ZarvoLibAudio/Songs.h"

namespace ZarvoLib {

// More rows than the declared size will not compile, but fewer will: the places left over would be
// zero-initialised, without a path of their own.
const SongInfo Songs::maSongs[KI_NUM_SONGS] = {
    {u"../ContentMusic/Audio/Music/primatives", 0.5f},  {u"../ContentMusic/Audio/Music/Torvane_Remix", 0.5f},
    {u"../ContentMusic/Audio/Music/Zader_Izoz", 0.5f},  {u"../ContentMusic/Audio/Music/Crush_Zudi", 0.5f},
    {u"../ContentMusic/Audio/Music/Detonate_Me", 0.5f}, {u"../ContentMusic/Audio/Music/Piled_Up", 0.6f},
    {u"../ContentMusic/Audio/Music/Zeru_Rezier", 0.5f}, {u"../ContentMusic/Audio/Music/Traffic_Attack", 0.4f},
};

const SongInfo Songs::mThemeEdit = {u"../ContentMusic/Audio/Music/Primitives_Edit", 0.5f};

const SongInfo Songs::maZidiZudi[KI_NUM_ZIDI_ZUDI_STAGES] = {
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi 90s to 60s", 0.6f},
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi 60s to 30s", 0.6f},
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi 30s to 10s", 0.6f},
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi ending", 0.6f},
};

// Row i loops the track of stage i in maZidiZudi. The ending, index 3, has no loop, so this table
// is one shorter.
const SongInfo Songs::maZidiZudiLoops[KI_NUM_ZIDI_ZUDI_STAGES - 1] = {
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi 90s to 60s loop", 0.6f},
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi 60s to 30s loop", 0.6f},
    {u"../ContentMusic/Audio/Music/ZidiZudi/Zidi Zudi 30s to 10s loop", 0.6f},
};

const SongInfo Songs::maAftermath[KI_NUM_AFTERMATH_SONGS] = {
    {u"../ContentMusic/Audio/Music/Aftermath/Aftermath hud appears", 1.0f},
    {u"../ContentMusic/Audio/Music/Aftermath/Aftermath loop", 1.0f},
    {u"../ContentMusic/Audio/Music/Aftermath/Zudav Over sfx_01", 1.0f},
    {u"../ContentMusic/Audio/Music/Aftermath/Aftermath Clock tick down", 1.0f},
};

} // namespace ZarvoLib
