#pragma once
// The buildings' models, our own low-poly shapes (ModelKit.h), four for every building row of the
// prop type table, under "Buildings/Models/": the building itself ("_a"), slightly damaged with
// its windows broken ("_b"), burnt out and half fallen in ("_c"), and the ruin that is left
// ("_d"). Shops, houses, offices, hotel, mall, hangars, a control tower and terminal, parked
// aircraft, civic and university buildings, barn and silo, boats, a dish, an observatory, a
// lighthouse, a statue and a bandstand.
//
// Model space: x and z are the ground (a prop's outline point (x, y) in ground pixels lies at
// (x / 8, y / 8)), y is up from the ground at 0. Each footprint is the building's outline.

#include <vector>

#include "DataBuilder/FeatureModels.h"

namespace DataBuilder {

std::vector<NamedModel> BuildBuildingModels();

} // namespace DataBuilder
