/*
 * Reads XML text into a libxml2 tree and answers questions about its nodes, directly or by XPath.
 * Parsing refuses text that is too long, has a document type or is not well-formed, and hands the
 * finished tree to a shared pointer. Each node handed out carries a share of that pointer, so the
 * tree lives as long as the document or one of its nodes does.
 */
#include "fnd/XmlDoc.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <mutex>

#include "Platform/LogText.h"
#include "SetError.h"

namespace fnd {
namespace {

xmlDoc* Doc(const std::shared_ptr<void>& document)
{
    return static_cast<xmlDoc*>(document.get());
}
xmlNode* Node(void* node)
{
    return static_cast<xmlNode*>(node);
}
// Adds no terminating zero, so a view must first be copied to a std::string before it goes to a
// libxml2 call that expects one, as attr() does.
const xmlChar* Chars(std::string_view text)
{
    return reinterpret_cast<const xmlChar*>(text.data());
}

std::string Text(const xmlChar* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Takes a string libxml2 allocated.
std::string TakeText(xmlChar* text)
{
    std::string out = Text(text);
    xmlFree(text);
    return out;
}

void InitialiseOnce()
{
    // Threads that arrive during the first call wait until the parser is initialised.
    static std::once_flag sOnce;
    std::call_once(sOnce, [] { xmlInitParser(); });
}

// libxml2 would otherwise print XPath errors; the expressions are the SDK's own, so a failed one
// just selects nothing.
void Quiet(void*, const char*, ...) { }

// Owns what one evaluation allocates and frees it on every way out, also when only the context was
// made.
struct XPathResult {
    xmlXPathContext* context = nullptr;
    xmlXPathObject* object = nullptr;
    ~XPathResult()
    {
        if (object)
            xmlXPathFreeObject(object);
        if (context)
            xmlXPathFreeContext(context);
    }
};

bool Evaluate(xmlDoc* doc, const std::string& expression, XPathResult* result)
{
    xmlSetGenericErrorFunc(nullptr, Quiet);
    result->context = xmlXPathNewContext(doc);
    if (!result->context)
        return false;
    result->object =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), result->context);
    return result->object != nullptr;
}

} // namespace

std::string XmlNode::name() const
{
    return Text(Node(mpNode)->name);
}

bool XmlNode::isElement() const
{
    return Node(mpNode)->type == XML_ELEMENT_NODE;
}

bool XmlNode::isAttribute() const
{
    return Node(mpNode)->type == XML_ATTRIBUTE_NODE;
}

std::optional<std::string> XmlNode::attr(std::string_view name) const
{
    // xpath() can hand out attribute nodes. libxml2 gives those a smaller struct that shares just
    // the leading fields of xmlNode, so they must not be searched for attributes.
    if (!isElement())
        return std::nullopt;
    const std::string key(name);
    // Finds attributes without a namespace. The result is a copy that has to be freed; an
    // attribute with an empty value gives an empty string, an absent one nullopt.
    xmlChar* value = xmlGetNoNsProp(Node(mpNode), Chars(key));
    if (!value)
        return std::nullopt;
    return TakeText(value);
}

// For an element this is the text of all its descendants joined together, for an attribute its
// value.
std::string XmlNode::stringValue() const
{
    return TakeText(xmlNodeGetContent(Node(mpNode)));
}

std::vector<XmlNode> XmlNode::children() const
{
    std::vector<XmlNode> nodes;
    if (!isElement())
        return nodes;
    for (xmlNode* child = Node(mpNode)->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            nodes.push_back(XmlNode(mpDocument, child));
    return nodes;
}

std::vector<XmlNode> XmlNode::childrenNamed(std::string_view name) const
{
    std::vector<XmlNode> nodes = children();
    std::erase_if(nodes, [&](const XmlNode& node) { return node.name() != name; });
    return nodes;
}

std::optional<XmlDoc> XmlDoc::parse(std::string_view text, std::string* error)
{
    // This check also covers the cast to int below, so the limit has to stay within an int.
    if (text.size() > K_MAX_XML_BYTES) {
        SetError(error, "the XML text is longer than " + std::to_string(K_MAX_XML_BYTES) + " bytes");
        return std::nullopt;
    }
    if (text.find("<!DOCTYPE") != std::string_view::npos) {
        SetError(error, "XML with a document type declaration is refused");
        return std::nullopt;
    }
    InitialiseOnce();
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        SetError(error, "no memory for the XML parser");
        return std::nullopt;
    }
    // No entity substitution, no DTD loading or validation, no network, no messages.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc = xmlCtxtReadMemory(context, text.data(), int(text.size()), nullptr, nullptr, options);
    std::string reason;
    if (!doc || !context->wellFormed) {
        const xmlError* last = xmlCtxtGetLastError(context);
        reason = "the XML text is not well-formed";
        if (last && last->message)
            reason += ": " + Platform::QuoteForLog(last->message) + " at line " + std::to_string(last->line);
    } else if (doc->intSubset || doc->extSubset) {
        // The search above compares single bytes and so misses a declaration in UTF-16, where each
        // letter takes two; the parsed tree still shows it.
        reason = "XML with a document type declaration is refused";
    } else if (!xmlDocGetRootElement(doc)) {
        reason = "the XML text has no root element";
    }
    // The error belongs to the context, so its message was copied into reason before this. The
    // tree does not go with the context and needs its own release on a refusal.
    xmlFreeParserCtxt(context);
    if (!reason.empty()) {
        if (doc)
            xmlFreeDoc(doc);
        SetError(error, reason);
        return std::nullopt;
    }
    return XmlDoc(std::shared_ptr<void>(doc, [](void* d) { xmlFreeDoc(static_cast<xmlDoc*>(d)); }));
}

// parse() refuses a text without a root element, so there is one to return.
XmlNode XmlDoc::root() const
{
    return XmlNode(mpDocument, xmlDocGetRootElement(Doc(mpDocument)));
}

std::vector<XmlNode> XmlDoc::xpath(const std::string& expression) const
{
    std::vector<XmlNode> nodes;
    XPathResult result;
    // An expression that yields a number, string or boolean gives no nodes, the same as one that
    // fails or matches nothing.
    if (!Evaluate(Doc(mpDocument), expression, &result) || result.object->type != XPATH_NODESET ||
        !result.object->nodesetval)
        return nodes;
    // The set is freed with result on return; the tree nodes it lists belong to the document and
    // stay.
    const xmlNodeSet* set = result.object->nodesetval;
    for (int i = 0; i < set->nodeNr; ++i)
        nodes.push_back(XmlNode(mpDocument, set->nodeTab[i]));
    return nodes;
}

// Converts by XPath's own rules: a node set gives the text of its first node in document order, a
// number its written form. A failed expression and an empty result both give an empty string.
std::string XmlDoc::xpathString(const std::string& expression) const
{
    XPathResult result;
    if (!Evaluate(Doc(mpDocument), expression, &result))
        return std::string();
    return TakeText(xmlXPathCastToString(result.object));
}

} // namespace fnd
