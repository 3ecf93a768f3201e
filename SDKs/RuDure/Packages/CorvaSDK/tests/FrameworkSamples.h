#pragma once
// Every framework record, by name, made either with its defaults or with every member set to a
// value other than its default (nested records, unions and collections included): the round-trip
// tests and the wire corpus use the same samples.

#include <memory>
#include <vector>

#include "CorvaSDK/Tdf.h"

namespace CorvaTest {

struct FrameworkSample {
    const char* name;
    std::unique_ptr<Corva::Tdf> (*make)(bool filled);
};

const std::vector<FrameworkSample>& frameworkSamples();

} // namespace CorvaTest
