#pragma once
// XML replies of the SDK's servers, read with libxml2 and asked by XPath. Reading is for
// outside data: a text longer than K_MAX_XML_BYTES is refused unread; a document with a
// document type declaration ("<!DOCTYPE") is refused before parsing, so no entity can be
// declared, fetched or expanded (the replies never carry one); the parser runs with no network
// access (XML_PARSE_NONET), no entity substitution and no DTD loading, and prints nothing. A
// refusal says why; text of the input in the reason is quoted (Platform::QuoteForLog).
// A document and its nodes are immutable; nodes keep their document alive. One thread at a time
// per document.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fnd {

constexpr size_t K_MAX_XML_BYTES = 4u * 1024u * 1024u;

class XmlNode {
public:
    // The element's or attribute's local name.
    std::string name() const;
    bool isElement() const;
    bool isAttribute() const;
    // The attribute of an element, or nothing when absent.
    std::optional<std::string> attr(std::string_view name) const;
    // The text of the node and everything below it (an attribute's value).
    std::string stringValue() const;
    // The child elements, all or those of the name, in document order.
    std::vector<XmlNode> children() const;
    std::vector<XmlNode> childrenNamed(std::string_view name) const;

private:
    friend class XmlDoc;
    XmlNode(std::shared_ptr<void> document, void* node) : mpDocument(std::move(document)), mpNode(node) { }

    std::shared_ptr<void> mpDocument;
    void* mpNode;
};

class XmlDoc {
public:
    static std::optional<XmlDoc> parse(std::string_view text, std::string* error = nullptr);

    XmlNode root() const;
    // The nodes the expression selects, in document order; empty for a result that is not a
    // node set or an expression that does not compile.
    std::vector<XmlNode> xpath(const std::string& expression) const;
    // The expression's result as XPath's string() gives it ("" for an empty node set).
    std::string xpathString(const std::string& expression) const;

private:
    explicit XmlDoc(std::shared_ptr<void> document) : mpDocument(std::move(document)) { }

    std::shared_ptr<void> mpDocument;
};

} // namespace fnd
