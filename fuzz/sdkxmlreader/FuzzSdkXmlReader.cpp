// Feeds text to the XML reader. A refused text gives a reason; a text it reads libxml2 reads as
// well, with the same elements, texts and attributes in the same order (the reader takes less
// than libxml2, never more), and a text libxml2 refuses the reader refuses. A reader kept from one
// input to the next, its room reused, answers as a new one does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "XmlDocReference.h"
#include "fnd/XmlDoc.h"
#include "fnd/XmlReader.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fnd::XmlReader reader;
    std::string error;
    const bool read = reader.read(text, &error);
    static fnd::XmlReader sKept;
    std::string keptError;
    Check(sKept.read(text, &keptError) == read, "a kept reader and a new one disagree on the text");
    Check(keptError == error, "a kept reader refuses for another reason than a new one");
    const auto document = fnd::XmlDoc::parse(text);
    if (!read) {
        Check(!error.empty(), "a refused XML text without a reason");
        return 0;
    }
    Check(document.has_value(), "the reader reads a text libxml2 refuses");
    const std::string described = fndtest::DescribeXml(reader);
    Check(described == fndtest::DescribeXml(*document), "the reader reads another tree than libxml2");
    Check(fndtest::DescribeXml(sKept) == described, "a kept reader reads another tree than a new one");
    // The replies' look-ups.
    std::vector<fnd::XmlElement> found;
    reader.elementsNamed("error", found);
    Check(found.size() == document->xpath("//error").size(), "the errors found differ from libxml2's");
    for (const fnd::XmlElement& element : found)
        element.attr("code");
    reader.elementsNamed("user", found);
    Check(found.size() == document->xpath("//user").size(), "the users found differ from libxml2's");
    for (const fnd::XmlElement& user : found)
        for (auto id = user.firstChild("userId"); id; id = id->nextSibling("userId"))
            id->stringValue();
    return 0;
}
