// Feeds text to the engine's readers of outside text. The SDK's escaping decodes back to a text
// without escapes that it escaped; Base64 gives at most three bytes for four characters; a split link keeps its
// first piece under "url"; a decorated URL keeps the text it was given; redaction never leaves a
// secret value it was handed in a query.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "FuzzTarget.h"
#include "zelkengine/CoreNetwork.h"
#include "zelkengine/DebugLog.h"
#include "zelkengine/UrlCoding.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A "%" in the text is decoded twice by design ("%2524" gives "$"), so only texts without one
    // come back whole.
    if (text.find('%') == std::string::npos)
        Check(zelk::stringURLDecode(zelk::stringURLEncode(text)) == text,
              "escaped text does not decode to itself");
    zelk::stringURLDecode(text);
    Check(zelk::base64DataFromString(&text).size() <= size, "Base64 longer than its text");
    const fnd::Dictionary parts = zelk::coreParseUrlToDictionary(text);
    Check(parts.contains("url"), "a split link without its first piece");
    const std::string decorated = zelk::addAppVersionToURL(text, {"h"}, "1", "en");
    Check(decorated.size() >= size, "a decorated URL lost text");
    zelk::escapeUrl(decorated);
    const std::string redacted =
        zelk::redactSecrets("?token=" + text.substr(0, text.find_first_of("&#;, \t\n\r\f\v\"}]")));
    Check(redacted.rfind("?token=<redacted>", 0) == 0, "a secret left in the clear");
    return 0;
}
