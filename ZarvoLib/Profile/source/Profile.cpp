#include "ZarvoLibProfile/Profile.h"

#include <memory>
#include <string_view>

#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibTypes/VehicleType.h"
#include "ZarvoLibTypes/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

int Profile::miConstructs = 0;
std::uint32_t Profile::muMaximumSerialisedSize = 0;

static_assert(std::u16string_view(View::K_LONGEST_NAME).size() == PlayerXMLData::KI_MAX_NAME_LENGTH,
              "the longest name is as long as a player record keeps");

void Profile::Construct()
{
    ++miConstructs;
}

std::uint32_t Profile::getMaximumSerialisedSize()
{
    if (muMaximumSerialisedSize != 0)
        return muMaximumSerialisedSize;

    PlayerListXMLData list;
    PlayerXMLData& player = list.mPlayersData.emplace_back(vystl::wstring(View::K_LONGEST_NAME));
    for (const auto& [name, level] : Levels::maAllLevels) {
        PlayerLevelData& record = player.maLevels.emplace_back();
        record.mName = name;
    }
    for (const vystl::wstring& name : VehicleTypes::maPlayerVehicles) {
        PlayerVehicleData& record = player.maVehicles.emplace_back();
        record.mName = name;
    }
    for (int k = 1; k <= static_cast<int>(PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES); ++k)
        player.maChallengeHistories.push_back({k, k});
    // The last-used vehicle and the login name are as long as they can be: any name of the type
    // table, and the most units a record keeps.
    for (const VehicleType& type : VehicleTypes::maTypes)
        if (type.mName.size() > player.msLastUsedVehicleName.size())
            player.msLastUsedVehicleName = type.mName;
    player.msVyLoginUserName.assign(PlayerXMLData::KI_MAX_LOGIN_NAME_LENGTH, u'W');

    int size = 0;
    const std::unique_ptr<std::uint8_t[]> bytes(list.GetBytes(size));
    muMaximumSerialisedSize = static_cast<std::uint32_t>(size);
    return muMaximumSerialisedSize;
}

} // namespace ZarvoLib
