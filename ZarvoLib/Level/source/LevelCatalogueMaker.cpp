// The catalogue's maker: each level of each mode as its own class.
#include <array>
#include <utility>

#include "ZarvoLibLevel/ArcadeLevels.h"
#include "ClassicLevels.h"
#include "EndlessLevels.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProgression/Levels.h"

namespace ZarvoLib {

namespace {

using LevelMaker = std::unique_ptr<Level> (*)();
using ModeMakers = std::array<LevelMaker, KI_LEVELS_PER_MODE>;

// Each pair of mode and number gets its own function with the same plain signature, so all of them
// fit one table type.
template <std::int32_t TypeId, std::int32_t N>
std::unique_ptr<Level> MakeLevel()
{
    return std::make_unique<CatalogueLevel<TypeId, N>>();
}

// The makers of levels 1 to 18 of one mode, in number order.
template <std::int32_t TypeId, std::int32_t... Indexes>
constexpr ModeMakers MakersOfMode(std::integer_sequence<std::int32_t, Indexes...>)
{
    // Indexes count from 0 and level numbers from 1, hence the + 1: slot 0 makes level 1 and slot
    // 17 makes level 18.
    return {{&MakeLevel<TypeId, Indexes + 1>...}};
}

constexpr auto KI_NUMBERS = std::make_integer_sequence<std::int32_t, KI_LEVELS_PER_MODE>();
constexpr ModeMakers KA_CLASSIC_MAKERS = MakersOfMode<Level::KI_CLASSIC_TYPE_ID>(KI_NUMBERS);
constexpr ModeMakers KA_ENDLESS_MAKERS = MakersOfMode<Level::KI_ENDLESS_TYPE_ID>(KI_NUMBERS);
constexpr ModeMakers KA_ARCADE_MAKERS = MakersOfMode<Level::KI_ARCADE_TYPE_ID>(KI_NUMBERS);

} // namespace

bool LevelMakers::GiveCatalogue()
{
    // Only the function's address is handed over here; no level is built by this call.
    Levels::SetCatalogueLevelMaker(&LevelMakers::MakeCatalogueLevel);
    return true;
}

std::unique_ptr<Level> LevelMakers::MakeCatalogueLevel(std::int32_t typeId, std::int32_t number)
{
    // This check must stay ahead of the subtraction and the lookups. Number 0 would give -1, which
    // as a size_t is a huge index far outside the array; number 18 gives 17, the last slot.
    if (number < 1 || number > KI_LEVELS_PER_MODE)
        return nullptr;
    const size_t index = static_cast<size_t>(number - 1);
    switch (typeId) {
    case Level::KI_CLASSIC_TYPE_ID:
        return KA_CLASSIC_MAKERS[index]();
    case Level::KI_ENDLESS_TYPE_ID:
        return KA_ENDLESS_MAKERS[index]();
    case Level::KI_ARCADE_TYPE_ID:
        return KA_ARCADE_MAKERS[index]();
    default:
        return nullptr;
    }
}

} // namespace ZarvoLib
