// Feeds bytes to a user's reading from a non-keyed archive. A refused archive gives a reason and
// leaves the user as it was; an accepted one is written again, and that archive reads back to a
// user whose archive is the same bytes (so values that do not equal themselves, a NaN date, still
// count as kept).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "fnd/SequentialArchiver.h"
#include "zelksocial/SocialUser.h"

using FuzzSupport::Check;

namespace {

const fnd::ClassRegistry& Registry()
{
    static const fnd::ClassRegistry sRegistry = [] {
        fnd::ClassRegistry registry;
        zelk::registerSocialRecordClasses(registry);
        return registry;
    }();
    return sRegistry;
}

fnd::Bytes Archive(const zelk::SocialUser& user)
{
    fnd::SequentialEncoder coder;
    user.encodeWithCoder(coder);
    Check(coder.ok(), "a user that was read cannot be written");
    return coder.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fnd::SequentialDecoder coder(data, size, Registry());
    zelk::SocialUser user;
    user.displayname = "unread";
    if (!user.initWithCoder(coder)) {
        Check(!coder.ok() && !coder.error().empty(), "a refused archive without a reason");
        Check(user.displayname == std::string("unread"), "a refused archive changed the user");
        return 0;
    }
    Check(coder.ok(), "an accepted archive with a reason");
    const fnd::Bytes again = Archive(user);
    fnd::SequentialDecoder backCoder(again.data(), again.size(), Registry());
    zelk::SocialUser back;
    Check(back.initWithCoder(backCoder) && backCoder.atEnd(), "a user written again cannot be read");
    Check(Archive(back) == again, "a user written again reads back differently");
    return 0;
}
