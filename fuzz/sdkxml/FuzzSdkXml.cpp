// Feeds text to the XML reader. A refused text gives a reason; a document read answers the
// queries the SDK's reply handling asks, and every node below its root can be walked and read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "FuzzTarget.h"
#include "fnd/XmlDoc.h"

using FuzzSupport::Check;

namespace {

size_t Walk(const fnd::XmlNode& node)
{
    size_t count = 1;
    node.name();
    node.attr("code");
    for (const fnd::XmlNode& child : node.children())
        count += Walk(child);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = fnd::XmlDoc::parse(text, &error);
    if (!document) {
        Check(!error.empty(), "a refused XML text without a reason");
        return 0;
    }
    for (const fnd::XmlNode& node : document->xpath("//error/@code"))
        Check(node.isAttribute(), "an attribute query gave another kind of node");
    for (const fnd::XmlNode& node : document->xpath("//IPLocation"))
        node.childrenNamed("country");
    document->xpathString("string(/)");
    Check(Walk(document->root()) >= 1, "a document without its root");
    return 0;
}
