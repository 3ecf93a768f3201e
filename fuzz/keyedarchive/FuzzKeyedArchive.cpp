// Feeds bytes to the keyed archive reader with the test records registered (an identity record
// under its class name and its old one, and a record that must hold another). A refused archive
// gives a reason and no value; an accepted one archives again, and that archive reads back to an
// equal value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "TestRecords.h"
#include "fnd/KeyedArchiver.h"

using FuzzSupport::Check;

namespace {

const fnd::ClassRegistry& Registry()
{
    static const fnd::ClassRegistry sRegistry = [] {
        fnd::ClassRegistry registry;
        fndTest::RegisterTestRecords(registry);
        return registry;
    }();
    return sRegistry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto value = fnd::KeyedUnarchiver::unarchive(data, size, Registry(), &error);
    if (!value) {
        Check(!error.empty(), "a refused archive without a reason");
        return 0;
    }
    Check(error.empty(), "an accepted archive with a reason");
    const auto again = fnd::KeyedArchiver::archivedData(*value);
    Check(again.has_value(), "an accepted archive's value cannot be archived again");
    const auto back = fnd::KeyedUnarchiver::unarchive(*again, Registry());
    Check(back.has_value() && *back == *value, "an archive written again reads back differently");
    return 0;
}
