/*
 * Gives short names to the endless instances of the shared CatalogueLevel and CatalogueStage
 * templates, and declares a specialised constructor for each. Code that includes this header can
 * use the types without seeing what a level contains. A further level needs several things
 * together: two aliases, two declarations and a source file with both definitions.
 */
#pragma once
// The 18 Zidi Zudi (endless) levels and their stages, one per junction.

#include "ZarvoLibLevel/CatalogueLevel.h"

namespace ZarvoLib {

// N is part of the type, so EndlessEvent<7> and EndlessEvent<8> are separate classes, each with a
// constructor of its own.
template <std::int32_t N>
using EndlessEvent = CatalogueLevel<Level::KI_ENDLESS_TYPE_ID, N>;
// Takes only the level number, so a level has one stage type here; the _1 in the stage aliases is
// just part of the name.
template <std::int32_t N>
using EndlessStage = CatalogueStage<Level::KI_ENDLESS_TYPE_ID, N>;

using EndlessEvent1 = EndlessEvent<1>;
using EndlessEvent2 = EndlessEvent<2>;
using EndlessEvent3 = EndlessEvent<3>;
using EndlessEvent4 = EndlessEvent<4>;
using EndlessEvent5 = EndlessEvent<5>;
using EndlessEvent6 = EndlessEvent<6>;
using EndlessEvent7 = EndlessEvent<7>;
using EndlessEvent8 = EndlessEvent<8>;
using EndlessEvent9 = EndlessEvent<9>;
using EndlessEvent10 = EndlessEvent<10>;
using EndlessEvent11 = EndlessEvent<11>;
using EndlessEvent12 = EndlessEvent<12>;
using EndlessEvent13 = EndlessEvent<13>;
using EndlessEvent14 = EndlessEvent<14>;
using EndlessEvent15 = EndlessEvent<15>;
using EndlessEvent16 = EndlessEvent<16>;
using EndlessEvent17 = EndlessEvent<17>;
using EndlessEvent18 = EndlessEvent<18>;
using EndlessStage1_1 = EndlessStage<1>;
using EndlessStage2_1 = EndlessStage<2>;
using EndlessStage3_1 = EndlessStage<3>;
using EndlessStage4_1 = EndlessStage<4>;
using EndlessStage5_1 = EndlessStage<5>;
using EndlessStage6_1 = EndlessStage<6>;
using EndlessStage7_1 = EndlessStage<7>;
using EndlessStage8_1 = EndlessStage<8>;
using EndlessStage9_1 = EndlessStage<9>;
using EndlessStage10_1 = EndlessStage<10>;
using EndlessStage11_1 = EndlessStage<11>;
using EndlessStage12_1 = EndlessStage<12>;
using EndlessStage13_1 = EndlessStage<13>;
using EndlessStage14_1 = EndlessStage<14>;
using EndlessStage15_1 = EndlessStage<15>;
using EndlessStage16_1 = EndlessStage<16>;
using EndlessStage17_1 = EndlessStage<17>;
using EndlessStage18_1 = EndlessStage<18>;

// Defined in Endless/EndlessEvent<N>.cpp.
template <>
EndlessEvent1::CatalogueLevel();
// C++ wants a specialisation declared before any use that would instantiate the general
// constructor, in every source file with such a use. Dropping a declaration breaks that rule, and
// the compiler need not report it.
template <>
EndlessStage1_1::CatalogueStage();
// After the alias comes the template's own name, CatalogueLevel, because an alias does not rename
// the constructor.
template <>
EndlessEvent2::CatalogueLevel();
template <>
EndlessStage2_1::CatalogueStage();
template <>
EndlessEvent3::CatalogueLevel();
template <>
EndlessStage3_1::CatalogueStage();
template <>
EndlessEvent4::CatalogueLevel();
template <>
EndlessStage4_1::CatalogueStage();
template <>
EndlessEvent5::CatalogueLevel();
template <>
EndlessStage5_1::CatalogueStage();
template <>
EndlessEvent6::CatalogueLevel();
template <>
EndlessStage6_1::CatalogueStage();
// A full specialisation is not inline, so its body belongs in one source file; a body here would
// be defined again by each file that includes the header.
template <>
EndlessEvent7::CatalogueLevel();
template <>
EndlessStage7_1::CatalogueStage();
template <>
EndlessEvent8::CatalogueLevel();
template <>
EndlessStage8_1::CatalogueStage();
template <>
EndlessEvent9::CatalogueLevel();
template <>
EndlessStage9_1::CatalogueStage();
template <>
EndlessEvent10::CatalogueLevel();
template <>
EndlessStage10_1::CatalogueStage();
template <>
EndlessEvent11::CatalogueLevel();
template <>
EndlessStage11_1::CatalogueStage();
template <>
EndlessEvent12::CatalogueLevel();
template <>
EndlessStage12_1::CatalogueStage();
template <>
EndlessEvent13::CatalogueLevel();
template <>
EndlessStage13_1::CatalogueStage();
template <>
EndlessEvent14::CatalogueLevel();
template <>
EndlessStage14_1::CatalogueStage();
template <>
EndlessEvent15::CatalogueLevel();
template <>
EndlessStage15_1::CatalogueStage();
template <>
EndlessEvent16::CatalogueLevel();
template <>
EndlessStage16_1::CatalogueStage();
template <>
EndlessEvent17::CatalogueLevel();
template <>
EndlessStage17_1::CatalogueStage();
template <>
EndlessEvent18::CatalogueLevel();
template <>
EndlessStage18_1::CatalogueStage();

} // namespace ZarvoLib
