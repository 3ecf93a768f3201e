/*
 * Turns the documents of both readers into plain text, so that comparing two strings compares the
 * readers. One overload puts XPath queries to the document and the other walks the elements with a
 * stack of its own. Both write through the same two helpers, so a difference in the texts comes
 * from the readers' answers and not from the layout.
 */
#include "XmlDocReference.h"

#include <optional>
#include <vector>

#include "fnd/XmlDoc.h"
#include "fnd/XmlReader.h"

namespace fndtest {
namespace {

void DescribeElement(std::string& out, std::string_view name, size_t children, std::string_view text)
{
    out.append("element ").append(name).append(" children ").append(std::to_string(children));
    // The brackets make leading, trailing and lone white space visible in a failed comparison.
    out.append(" text [").append(text).append("]\n");
}

void DescribeAttribute(std::string& out, std::string_view name, std::string_view value)
{
    out.append("attribute ").append(name).append("=[").append(value).append("]\n");
}

} // namespace

std::string DescribeXml(const fnd::XmlDoc& document)
{
    std::string out;
    for (const fnd::XmlNode& element : document.xpath("//*"))
        DescribeElement(out, element.name(), element.children().size(), element.stringValue());
    for (const fnd::XmlNode& attribute : document.xpath("//@*"))
        DescribeAttribute(out, attribute.name(), attribute.stringValue());
    return out;
}

std::string DescribeXml(const fnd::XmlReader& reader)
{
    std::string out;
    // Gathered apart and appended at the end, because the XPath overload lists the attributes
    // after all the elements.
    std::string attributes;
    // Document order without recursion: the element's child is visited before its next sibling.
    std::vector<fnd::XmlElement> pending{reader.root()};
    while (!pending.empty()) {
        const fnd::XmlElement element = pending.back();
        pending.pop_back();
        size_t children = 0;
        for (auto child = element.firstChild(); child; child = child->nextSibling())
            ++children;
        DescribeElement(out, element.name(), children, element.stringValue());
        for (size_t i = 0; i < element.attributeCount(); ++i)
            DescribeAttribute(attributes, element.attribute(i).first, element.attribute(i).second);
        // The sibling is pushed first so that the child lies on top and is popped next:
        // <r><a><b/></a><c/></r> comes out as r, a, b, c.
        if (auto next = element.nextSibling())
            pending.push_back(*next);
        if (auto child = element.firstChild())
            pending.push_back(*child);
    }
    return out + attributes;
}

} // namespace fndtest
