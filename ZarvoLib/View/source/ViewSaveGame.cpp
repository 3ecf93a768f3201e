#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

vystl::wstring View::mSelectedSaveGameFileName;
bool View::mbLoadedSaveGame = false;
bool View::mbSaveGameUnreadable = false;

namespace {

// Every list that was ever loaded, the current one last. Lists are kept after a later load: the
// profile store may still point at their records until it loads the players again.
std::vector<std::unique_ptr<PlayerListXMLData>>& LoadedLists()
{
    static std::vector<std::unique_ptr<PlayerListXMLData>> lists;
    return lists;
}

} // namespace

bool View::DeserialiseSaveGame(uint8_t* bytes, int32_t length)
{
    auto list = std::make_unique<PlayerListXMLData>();
    std::string reason;
    const bool read = PlayerListXMLData::TryReadFromBytes(bytes, length, *list, &reason);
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
    // A list without players is as good as no save: a new player is made in its place.
    mbLoadedSaveGame = !list->mPlayersData.empty();
    if (mbLoadedSaveGame)
        LoadedLists().push_back(std::move(list));
    return true;
}

PlayerListXMLData* View::getLoadedSaveGame()
{
    if (!mbLoadedSaveGame || LoadedLists().empty())
        return nullptr;
    return LoadedLists().back().get();
}

void View::setLoadedSaveGame(PlayerListXMLData* list)
{
    if (!list) {
        mbLoadedSaveGame = false;
        return;
    }
    LoadedLists().push_back(std::unique_ptr<PlayerListXMLData>(list));
    mbLoadedSaveGame = true;
}

void View::ChoosePlayer(const PlayerID& player)
{
    // A different player starts a session of their own.
    Session* session = Progression::getCurrentSession();
    if (session && session->getSessionLeaderID() != player)
        session->ClearSession();
    Progression::AddPlayerToSession(player);
    Profile::SetPlayerProfile(player);
    if (session)
        session->setSessionLeaderID(player);
    // The player's own volumes.
    AudioMixer::setVoVolume(Profile::getCurrentPlayerVoVolume());
    AudioMixer::setEffectsVolume(Profile::getCurrentPlayerEffectsVolume());
    MusicManager::mfMusicVolume = Profile::getCurrentPlayerMusicVolume();
    MusicManager::SetMusicVolume();
}

} // namespace ZarvoLib
