#pragma once
// The mobile SDK's telemetry store template: an empty "trackingdb.sqlite" among the bundle's
// resources, made from the store's own schema. The SDK copies it into its caches on first use.

#include <filesystem>
#include <string>

namespace DataBuilder {

constexpr const char* K_TRACKING_TEMPLATE_NAME = "trackingdb.sqlite";

// Writes the template into the bundle folder, replacing an older one; false, saying why, when it
// cannot.
bool WriteTrackingTemplate(const std::filesystem::path& bundle, std::string* error);

} // namespace DataBuilder
