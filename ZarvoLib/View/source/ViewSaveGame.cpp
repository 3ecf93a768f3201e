// The saved player list the save-game manager hands the view, and the player the front end
// chooses. The lists themselves are the profile's: the flow above the view reads and keeps them.
#include <cstdio>
#include <string>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibView/IViewFlow.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

vystl::wstring View::mSelectedSaveGameFileName;
bool View::mbLoadedSaveGame = false;
bool View::mbSaveGameUnreadable = false;

bool View::DeserialiseSaveGame(uint8_t* bytes, int32_t length)
{
    std::string reason;
    bool hasPlayers = false;
    const bool read = getFlow().TryReadFromBytes(bytes, length, &hasPlayers, &reason);
    delete[] bytes;
    if (!read) {
        mbLoadedSaveGame = false;
        // No bytes at all means no save file, which is not a fault.
        if (length > 0) {
            mbSaveGameUnreadable = true;
            std::fprintf(stderr, "Save data of %d bytes not loaded: %s\n", static_cast<int>(length),
                         reason.c_str());
        }
        return false;
    }
    // A list without players is as good as no save: a new player is made in its place (the flow
    // keeps only a list with players).
    mbLoadedSaveGame = hasPlayers;
    return true;
}

PlayerListXMLData* View::getLoadedSaveGame()
{
    if (!mbLoadedSaveGame)
        return nullptr;
    return getFlow().getNewestPlayerList();
}

void View::setLoadedSaveGame(PlayerListXMLData* list)
{
    if (!list) {
        mbLoadedSaveGame = false;
        return;
    }
    getFlow().KeepPlayerList(list);
    mbLoadedSaveGame = true;
}

void View::ChoosePlayer(const PlayerID& player)
{
    getFlow().ChoosePlayer(player);
    // The player's own volumes.
    float vo = 0.0f;
    float effects = 0.0f;
    float music = 0.0f;
    if (!getFlow().getCurrentPlayerVolumes(&vo, &effects, &music))
        return;
    AudioMixer::setVoVolume(vo);
    AudioMixer::setEffectsVolume(effects);
    MusicManager::mfMusicVolume = music;
    MusicManager::SetMusicVolume();
}

} // namespace ZarvoLib
