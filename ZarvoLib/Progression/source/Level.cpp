/*
 * Appends star awards to a level; the two shorter overloads wrap their parameters in a list and
 * end in the first.
 */
#include "ZarvoLibProgression/Level.h"

namespace ZarvoLib {

void Level::AddStarAward(EStarAwardType::EStarAwardType type, StringId::EStringId text,
                         const vystl::vector<StarAwardParam>& params)
{
    // Taken before the push, so the first award gets 0 and each index equals its position.
    const auto index = static_cast<std::int32_t>(maStarAwards.size());
    maStarAwards.push_back(std::make_unique<StarAward>(index, type, text, params));
}

void Level::AddStarAward(EStarAwardType::EStarAwardType type, StringId::EStringId text, StarAwardParam param)
{
    vystl::vector<StarAwardParam> params;
    params.push_back(std::move(param));
    AddStarAward(type, text, params);
}

void Level::AddStarAward(EStarAwardType::EStarAwardType type, StringId::EStringId text)
{
    AddStarAward(type, text, vystl::vector<StarAwardParam>());
}

} // namespace ZarvoLib
