#pragma once
// The answers of the SDK's two XML readers written out for comparison: libxml2's (XmlDoc, asked by
// XPath) and XmlReader's (walked), in one form: every element in document order with its name,
// child element count and text, then every attribute in document order. Equal texts mean the
// readers answer every look-up of the replies alike.

#include <string>
#include <string_view>

namespace fnd {
class XmlDoc;
class XmlReader;
} // namespace fnd

namespace fndtest {

std::string DescribeXml(const fnd::XmlDoc& document);
std::string DescribeXml(const fnd::XmlReader& reader);

} // namespace fndtest
