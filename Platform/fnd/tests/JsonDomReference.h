#pragma once
// The JSON reading the SDK had before its own reader: nlohmann's document parser, then the
// document converted into values. Tests and the fuzz target compare JsonReader with it, value for
// value and refusal for refusal.

#include <optional>
#include <string>
#include <string_view>

#include "fnd/Value.h"

namespace fndtest {

std::optional<fnd::Value> ParseJsonThroughDom(std::string_view text, std::string* error = nullptr);

} // namespace fndtest
