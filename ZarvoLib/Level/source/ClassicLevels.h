/*
 * Gives each classic level and stage a short name and declares its constructor as an explicit
 * specialisation. The level number is a template argument, so every level is a distinct type with
 * the same base code and its own constructor body. The declarations must be seen before any code
 * constructs one of these types; otherwise the compiler could instantiate the general constructor
 * instead, which breaks the language rules without a guaranteed error.
 */
#pragma once
// The 18 Vova Ra (classic) levels and their stages. Level N plays the junction numbered N;
// the Zeru Rezi level with the same number plays the same junction.

#include "ZarvoLibLevel/CatalogueLevel.h"

namespace ZarvoLib {

// The type id keeps classic levels apart from other kinds that use the same number:
// ClassicEvent<4> is CatalogueLevel<Level::KI_CLASSIC_TYPE_ID, 4>.
template <std::int32_t N>
using ClassicEvent = CatalogueLevel<Level::KI_CLASSIC_TYPE_ID, N>;
// Only the level number is a parameter, so there is one stage type for each level. The _1 in the
// stage names below is part of the name and selects nothing.
template <std::int32_t N>
using ClassicStage = CatalogueStage<Level::KI_CLASSIC_TYPE_ID, N>;

using ClassicEvent1 = ClassicEvent<1>;
using ClassicEvent2 = ClassicEvent<2>;
using ClassicEvent3 = ClassicEvent<3>;
using ClassicEvent4 = ClassicEvent<4>;
using ClassicEvent5 = ClassicEvent<5>;
using ClassicEvent6 = ClassicEvent<6>;
using ClassicEvent7 = ClassicEvent<7>;
using ClassicEvent8 = ClassicEvent<8>;
using ClassicEvent9 = ClassicEvent<9>;
using ClassicEvent10 = ClassicEvent<10>;
using ClassicEvent11 = ClassicEvent<11>;
using ClassicEvent12 = ClassicEvent<12>;
using ClassicEvent13 = ClassicEvent<13>;
using ClassicEvent14 = ClassicEvent<14>;
using ClassicEvent15 = ClassicEvent<15>;
using ClassicEvent16 = ClassicEvent<16>;
using ClassicEvent17 = ClassicEvent<17>;
using ClassicEvent18 = ClassicEvent<18>;
using ClassicStage1_1 = ClassicStage<1>;
using ClassicStage2_1 = ClassicStage<2>;
using ClassicStage3_1 = ClassicStage<3>;
using ClassicStage4_1 = ClassicStage<4>;
using ClassicStage5_1 = ClassicStage<5>;
using ClassicStage6_1 = ClassicStage<6>;
using ClassicStage7_1 = ClassicStage<7>;
using ClassicStage8_1 = ClassicStage<8>;
using ClassicStage9_1 = ClassicStage<9>;
using ClassicStage10_1 = ClassicStage<10>;
using ClassicStage11_1 = ClassicStage<11>;
using ClassicStage12_1 = ClassicStage<12>;
using ClassicStage13_1 = ClassicStage<13>;
using ClassicStage14_1 = ClassicStage<14>;
using ClassicStage15_1 = ClassicStage<15>;
using ClassicStage16_1 = ClassicStage<16>;
using ClassicStage17_1 = ClassicStage<17>;
using ClassicStage18_1 = ClassicStage<18>;

// Defined in Classic/ClassicEvent<N>.cpp.
template <>
ClassicEvent1::CatalogueLevel();
// After the :: the constructor goes by the template's own name, CatalogueStage, not by the alias.
// A full specialisation is an ordinary function and not implicitly inline, so its body belongs in
// one source file; a body placed here would be defined again by every file that includes the
// header.
template <>
ClassicStage1_1::CatalogueStage();
template <>
ClassicEvent2::CatalogueLevel();
template <>
ClassicStage2_1::CatalogueStage();
template <>
ClassicEvent3::CatalogueLevel();
template <>
ClassicStage3_1::CatalogueStage();
template <>
ClassicEvent4::CatalogueLevel();
template <>
ClassicStage4_1::CatalogueStage();
template <>
ClassicEvent5::CatalogueLevel();
template <>
ClassicStage5_1::CatalogueStage();
template <>
ClassicEvent6::CatalogueLevel();
template <>
ClassicStage6_1::CatalogueStage();
template <>
ClassicEvent7::CatalogueLevel();
template <>
ClassicStage7_1::CatalogueStage();
template <>
ClassicEvent8::CatalogueLevel();
template <>
ClassicStage8_1::CatalogueStage();
template <>
ClassicEvent9::CatalogueLevel();
template <>
ClassicStage9_1::CatalogueStage();
template <>
ClassicEvent10::CatalogueLevel();
template <>
ClassicStage10_1::CatalogueStage();
template <>
ClassicEvent11::CatalogueLevel();
template <>
ClassicStage11_1::CatalogueStage();
template <>
ClassicEvent12::CatalogueLevel();
template <>
ClassicStage12_1::CatalogueStage();
template <>
ClassicEvent13::CatalogueLevel();
template <>
ClassicStage13_1::CatalogueStage();
template <>
ClassicEvent14::CatalogueLevel();
template <>
ClassicStage14_1::CatalogueStage();
template <>
ClassicEvent15::CatalogueLevel();
template <>
ClassicStage15_1::CatalogueStage();
template <>
ClassicEvent16::CatalogueLevel();
template <>
ClassicStage16_1::CatalogueStage();
template <>
ClassicEvent17::CatalogueLevel();
template <>
ClassicStage17_1::CatalogueStage();
// Another level would need its two aliases, this pair of declarations and a source file with both
// bodies.
template <>
ClassicEvent18::CatalogueLevel();
template <>
ClassicStage18_1::CatalogueStage();

} // namespace ZarvoLib
