// Feeds text to the URL parser, the query reader and the percent escapes. A URL parsed keeps its
// text and its parts are pieces of it; any bytes encoded decode back to themselves; a query's
// parameters, encoded again by the query builder, read back the same. The split in place accepts
// exactly what the parser accepts, its parts lying inside the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "FuzzTarget.h"
#include "fnd/Url.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto url = fnd::Url::parse(text)) {
        Check(url->string() == text, "a URL lost its text");
        Check(text.find(url->path()) != std::string_view::npos, "a path that is not in the text");
        Check(url->query().size() + url->path().size() + url->fragment().size() <= size,
              "parts longer than the text");
    }
    fnd::UrlParts parts;
    const bool split = fnd::splitUrl(text, parts);
    Check(split == fnd::Url::parse(text).has_value(), "the split and the parser disagree");
    if (split) {
        for (const std::string_view part :
             {parts.scheme, parts.user, parts.host, parts.path, parts.query, parts.fragment})
            Check(part.empty() ||
                      (part.data() >= text.data() && part.data() + part.size() <= text.data() + size),
                  "a part outside the text");
    }
    const auto decoded = fnd::percentDecode(fnd::percentEncode(text));
    Check(decoded.has_value() && *decoded == text, "encoded bytes do not decode to themselves");
    const auto parameters = fnd::parseQuery(text);
    fnd::QueryBuilder builder;
    for (const auto& [name, value] : parameters)
        builder.add(name, value);
    Check(fnd::parseQuery(builder.string()) == parameters, "a query built again reads differently");
    return 0;
}
