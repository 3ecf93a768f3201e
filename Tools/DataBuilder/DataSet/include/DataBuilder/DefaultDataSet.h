#pragma once
// The game's whole default data set, written into a bundle folder by every writer in turn: the
// data builder program's work, also used by tests that run the game on it.

#include <string>

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

// Writes every part of the default data set under the bundle. On failure returns false and says
// which part failed and why in error; the parts written before stay.
bool WriteDefaultDataSet(const BuildContext& context, std::string* error);

} // namespace DataBuilder
