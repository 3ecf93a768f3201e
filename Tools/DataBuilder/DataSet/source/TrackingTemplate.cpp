// The telemetry store template, made by the store itself so that its table is the one the SDK
// reads.
#include "DataBuilder/TrackingTemplate.h"

#include <system_error>

#include "zelkcore/Telemetry.h"

namespace DataBuilder {

bool WriteTrackingTemplate(const std::filesystem::path& bundle, std::string* error)
{
    const std::filesystem::path path = bundle / K_TRACKING_TEMPLATE_NAME;
    std::error_code ec;
    std::filesystem::create_directories(bundle, ec);
    // A template left from an earlier run would keep its rows and its schema: start afresh.
    std::filesystem::remove(path, ec);
    if (ec || !zelk::TrackingStore::createFromSchema(path.string())) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace DataBuilder
