#pragma once
// Reads the SDK's XML replies into a tree the reader keeps, so that reading the next reply reuses
// the room of the last one's nodes and texts: once the reader has held a reply as large, reading
// takes no memory. It answers the look-ups the replies are asked (every element of a name in
// document order, an element's children of a name, its attributes, its text) as libxml2 and
// XPath do for the same text.
//
// What it takes: an optional XML declaration (version 1.0, encoding UTF-8 if any, standalone),
// one root element with elements, attributes, text, CDATA sections and comments, the five
// predefined entities and character references, UTF-8 text. Line ends are read as XML says
// (CR LF and CR are LF) and white space in attribute values becomes spaces. Refused with a reason:
// text that is not well-formed XML, a document type declaration ("<!DOCTYPE" anywhere, as XmlDoc
// refuses it), processing instructions,
// namespaces (a name with ':' or an xmlns attribute), names outside ASCII, other encodings,
// nesting deeper than K_MAX_XML_DEPTH and text longer than K_MAX_XML_BYTES. It reads in one pass
// with a stack of its own and does not recurse.
//
// The tree read is valid until the next read. One thread at a time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fnd/XmlDoc.h"

namespace fnd {

constexpr size_t K_MAX_XML_DEPTH = 200;

class XmlReader;

// An element of the tree a reader read last.
class XmlElement {
public:
    std::string_view name() const;
    // The attribute's value, or nothing when absent.
    std::optional<std::string_view> attr(std::string_view name) const;
    // The attributes in text order: their count, and the name and value of one.
    size_t attributeCount() const;
    std::pair<std::string_view, std::string_view> attribute(size_t i) const;
    // The first child element of the name, and the next sibling element of the same name.
    std::optional<XmlElement> firstChild(std::string_view name) const;
    std::optional<XmlElement> nextSibling(std::string_view name) const;
    // The first child element of any name and the next sibling of any name.
    std::optional<XmlElement> firstChild() const;
    std::optional<XmlElement> nextSibling() const;
    // The text of the element and everything below it, as XPath's string() gives it, into out
    // (its room kept by the caller).
    void stringValue(std::string& out) const;
    std::string stringValue() const;

private:
    friend class XmlReader;
    XmlElement(const XmlReader* reader, uint32_t index) : mpReader(reader), mIndex(index) { }

    const XmlReader* mpReader;
    uint32_t mIndex;
};

class XmlReader {
public:
    // The room made ahead: nodes (elements and texts), attributes, and bytes of names, values
    // and texts together.
    struct Room {
        size_t nodes = 0;
        size_t attributes = 0;
        size_t textBytes = 0;
    };

    XmlReader() = default;
    explicit XmlReader(const Room& room) { reserve(room); }
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    void reserve(const Room& room);
    // Reads the text; false when it is refused (error, when given, says why). A refused text
    // leaves no tree.
    bool read(std::string_view text, std::string* error = nullptr);
    bool hasDocument() const { return !mNodes.empty(); }
    XmlElement root() const { return XmlElement(this, 0); }
    // Every element of the name in document order (XPath's "//name"), into out (cleared first).
    void elementsNamed(std::string_view name, std::vector<XmlElement>& out) const;

private:
    friend class XmlElement;
    struct Span {
        uint32_t from = 0;
        uint32_t size = 0;
    };
    struct Node {
        bool element = true;
        Span name; // an element's name; a text node's text
        uint32_t parent = 0;
        uint32_t firstChild = 0; // 0: none (the root is never a child)
        uint32_t lastChild = 0;
        uint32_t next = 0;
        uint32_t attributesFrom = 0;
        uint32_t attributes = 0;
        uint32_t end = 0; // one past the node's last descendant
    };
    struct Attribute {
        Span name;
        Span value;
    };
    class Pass;

    std::string_view text(Span span) const { return std::string_view(mChars).substr(span.from, span.size); }

    std::vector<Node> mNodes;
    std::vector<Attribute> mAttributes;
    std::string mChars;
    std::vector<uint32_t> mOpen;
};

} // namespace fnd
