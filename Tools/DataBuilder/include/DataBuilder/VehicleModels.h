#pragma once
// The vehicles' models, our own low-poly shapes (ModelKit.h), one for every model name the
// vehicle type table gives, under "Vehicles/Models/": the seven player vehicles (buggy, sports
// car, saloon, 4x4, van, armoured truck, garbage truck) in the nine player colours, undamaged and
// dented; the traffic's six saloons, three vans and three buses, the taxi, police car,
// limousine, bank truck, ambulance, gas tanker, bulldozer, gold classic, pizza van, sports car,
// dumpster, ice-cream van and missile truck, each undamaged, dented ("D1") and burnt out ("D2").
//
// Model space: x across, y up, z along the vehicle with its front at +z; wheels stand on y = 0
// and the footprint is centred on the origin, as large as the type's physics box (the table's
// sizes in ground pixels, 8 to the metre).

#include <vector>

#include "DataBuilder/FeatureModels.h"

namespace DataBuilder {

std::vector<NamedModel> BuildVehicleModels();

} // namespace DataBuilder
