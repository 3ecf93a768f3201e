/*
 * Fixes the type id of the shared catalogue templates to the arcade one, so that a level or stage
 * is picked by its number alone. The classes take everything but their constructors from those
 * templates. Each constructor is an explicit specialisation, declared here and defined in the
 * level's own source file, so code that includes this header can create a level without seeing its
 * contents.
 */
#pragma once
// The 18 Zeru Rezi (arcade) levels and their stages. Level N plays the junction numbered N;
// the Vova Ra level with the same number plays the same junction.

#include "ZarvoLibLevel/CatalogueLevel.h"

namespace ZarvoLib {

// The number is part of the type: ArcadeLevel<4> is CatalogueLevel<Level::KI_ARCADE_TYPE_ID, 4>,
// whose getGameModeLevelID returns 4. Instantiating it with a number outside 1 to
// KI_LEVELS_PER_MODE fails that template's static_assert.
template <std::int32_t N>
using ArcadeLevel = CatalogueLevel<Level::KI_ARCADE_TYPE_ID, N>;
// Unlike the level template, CatalogueStage does not check its number, so a wrong one is not
// caught here.
template <std::int32_t N>
using ArcadeStage = CatalogueStage<Level::KI_ARCADE_TYPE_ID, N>;

using ArcadeLevel1 = ArcadeLevel<1>;
using ArcadeLevel2 = ArcadeLevel<2>;
using ArcadeLevel3 = ArcadeLevel<3>;
using ArcadeLevel4 = ArcadeLevel<4>;
using ArcadeLevel5 = ArcadeLevel<5>;
using ArcadeLevel6 = ArcadeLevel<6>;
using ArcadeLevel7 = ArcadeLevel<7>;
using ArcadeLevel8 = ArcadeLevel<8>;
using ArcadeLevel9 = ArcadeLevel<9>;
using ArcadeLevel10 = ArcadeLevel<10>;
using ArcadeLevel11 = ArcadeLevel<11>;
using ArcadeLevel12 = ArcadeLevel<12>;
using ArcadeLevel13 = ArcadeLevel<13>;
using ArcadeLevel14 = ArcadeLevel<14>;
using ArcadeLevel15 = ArcadeLevel<15>;
using ArcadeLevel16 = ArcadeLevel<16>;
using ArcadeLevel17 = ArcadeLevel<17>;
using ArcadeLevel18 = ArcadeLevel<18>;
using ArcadeStage1_1 = ArcadeStage<1>;
using ArcadeStage2_1 = ArcadeStage<2>;
using ArcadeStage3_1 = ArcadeStage<3>;
using ArcadeStage4_1 = ArcadeStage<4>;
using ArcadeStage5_1 = ArcadeStage<5>;
using ArcadeStage6_1 = ArcadeStage<6>;
using ArcadeStage7_1 = ArcadeStage<7>;
using ArcadeStage8_1 = ArcadeStage<8>;
using ArcadeStage9_1 = ArcadeStage<9>;
using ArcadeStage10_1 = ArcadeStage<10>;
using ArcadeStage11_1 = ArcadeStage<11>;
using ArcadeStage12_1 = ArcadeStage<12>;
using ArcadeStage13_1 = ArcadeStage<13>;
using ArcadeStage14_1 = ArcadeStage<14>;
using ArcadeStage15_1 = ArcadeStage<15>;
using ArcadeStage16_1 = ArcadeStage<16>;
using ArcadeStage17_1 = ArcadeStage<17>;
using ArcadeStage18_1 = ArcadeStage<18>;

// Defined in Arcade/ArcadeLevel<N>.cpp.
template <>
ArcadeLevel1::CatalogueLevel();
// These declarations must come before any use that would instantiate the constructor; without them
// the program is ill-formed, and the compiler need not report it. A full specialisation is not
// implicitly inline, so its definition belongs in one source file, not in this header.
template <>
ArcadeStage1_1::CatalogueStage();
template <>
ArcadeLevel2::CatalogueLevel();
template <>
ArcadeStage2_1::CatalogueStage();
template <>
ArcadeLevel3::CatalogueLevel();
template <>
ArcadeStage3_1::CatalogueStage();
template <>
ArcadeLevel4::CatalogueLevel();
template <>
ArcadeStage4_1::CatalogueStage();
template <>
ArcadeLevel5::CatalogueLevel();
template <>
ArcadeStage5_1::CatalogueStage();
template <>
ArcadeLevel6::CatalogueLevel();
template <>
ArcadeStage6_1::CatalogueStage();
template <>
ArcadeLevel7::CatalogueLevel();
template <>
ArcadeStage7_1::CatalogueStage();
template <>
ArcadeLevel8::CatalogueLevel();
template <>
ArcadeStage8_1::CatalogueStage();
template <>
ArcadeLevel9::CatalogueLevel();
template <>
ArcadeStage9_1::CatalogueStage();
template <>
ArcadeLevel10::CatalogueLevel();
template <>
ArcadeStage10_1::CatalogueStage();
template <>
ArcadeLevel11::CatalogueLevel();
template <>
ArcadeStage11_1::CatalogueStage();
template <>
ArcadeLevel12::CatalogueLevel();
template <>
ArcadeStage12_1::CatalogueStage();
template <>
ArcadeLevel13::CatalogueLevel();
template <>
ArcadeStage13_1::CatalogueStage();
template <>
ArcadeLevel14::CatalogueLevel();
template <>
ArcadeStage14_1::CatalogueStage();
template <>
ArcadeLevel15::CatalogueLevel();
template <>
ArcadeStage15_1::CatalogueStage();
template <>
ArcadeLevel16::CatalogueLevel();
template <>
ArcadeStage16_1::CatalogueStage();
template <>
ArcadeLevel17::CatalogueLevel();
template <>
ArcadeStage17_1::CatalogueStage();
template <>
ArcadeLevel18::CatalogueLevel();
template <>
ArcadeStage18_1::CatalogueStage();

} // namespace ZarvoLib
