// The autosave screen's save list: every save of the documents folder that reads, with its
// player's name and star count. Apart from the screen, so that reading the list needs nothing of
// the screens.
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/SaveStorage.h"
#include "ZarvoLibScreens/AutosaveScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

void AutosaveScreen::GetAllSaveGames(SaveGameList* list)
{
    vystl::vector<vystl::wstring> files;
    SaveStorage::ListDocuments(&files);
    const vystl::wstring extension = View::getSaveGameExtension();
    for (const vystl::wstring& name : files) {
        if (name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        ProfileEntry entry;
        if (GetProfileDetails(name, &entry) && list->find(name) == list->end())
            (*list)[name] = entry;
    }
}

bool AutosaveScreen::GetProfileDetails(const vystl::wstring& fileName, ProfileEntry* entry)
{
    std::vector<uint8_t> bytes;
    if (!SaveStorage::ReadSaveFile(fileName, bytes))
        return false;
    PlayerListXMLData list;
    if (!PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), list) ||
        list.mPlayersData.empty())
        return false;
    const PlayerXMLData& player = list.mPlayersData.front();
    int stars = 0;
    for (const PlayerLevelData& level : player.maLevels)
        for (bool won : level.maStarsWon)
            stars += won ? 1 : 0;
    entry->miStars = stars;
    entry->mName = player.msVyLoginUserName;
    return !entry->mName.empty() || fileName == View::getGuestSaveGameFilename();
}

} // namespace ZarvoLib
