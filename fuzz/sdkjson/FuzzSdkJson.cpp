// Feeds text to the JSON reader. A refused text gives a reason; a value read writes back to JSON,
// which reads as an equal value and writes again to the same text. The reader answers as the
// document parser it replaced does (the same value or the same refusal), and a reader kept from
// one input to the next, its room reused, answers as a new one does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "FuzzTarget.h"
#include "JsonDomReference.h"
#include "fnd/Json.h"
#include "fnd/JsonReader.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = fnd::parseJson(text, &error);
    std::string domError;
    const auto dom = fndtest::ParseJsonThroughDom(text, &domError);
    Check(value.has_value() == dom.has_value(), "the reader and the document parser disagree on the text");
    static fnd::JsonReader sKept;
    std::string keptError;
    const fnd::Value* kept = sKept.read(text, &keptError);
    Check((kept != nullptr) == value.has_value(), "a kept reader and a new one disagree on the text");
    if (!value) {
        Check(!error.empty(), "a refused JSON text without a reason");
        Check(error == domError, "the reader refuses for another reason than the document parser");
        Check(keptError == error, "a kept reader refuses for another reason than a new one");
        return 0;
    }
    Check(*value == *dom, "the reader reads another value than the document parser");
    Check(*kept == *value, "a kept reader reads another value than a new one");
    const auto written = fnd::toJson(*value, &error);
    Check(written.has_value(), "a value read from JSON cannot be written");
    Check(fnd::toJson(*dom) == written, "the reader's value is written in another order");
    const auto again = fnd::parseJson(*written);
    Check(again.has_value() && *again == *value, "written JSON reads as another value");
    Check(fnd::toJson(*again) == written, "JSON written twice differs");
    return 0;
}
