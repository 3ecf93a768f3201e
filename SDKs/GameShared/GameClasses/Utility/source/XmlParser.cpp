#include "XmlParser.h"

#include <cstring>
#include <new>

#include "HgxMemory/LinearMalloc.h"
#include "HgxUtility/XmlNode.h"
#include "VyStdC/CType.h"

namespace HgxXml {
namespace {

// Entity names and their replacements, ended by a null name. Numeric references are not known.
const char* const KA_XML_ESCAPE_SEQUENCE_MAPPINGS[][2] = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {nullptr, nullptr},
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Letters as the character classes define them (the Latin-1 letters above 127 too), ASCII
// digits and "_".
bool IsTokenChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (Vy::StdC::VYSTDC_WCTYPE_MAP[u] & Vy::StdC::VYSTDC_CT_ALPHA) != 0 || (c >= '0' && c <= '9') ||
           c == '_';
}

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p)) {
        ++p;
    }
    return p;
}

const char* LookUpEntity(const char* name, size_t length)
{
    for (size_t i = 0; KA_XML_ESCAPE_SEQUENCE_MAPPINGS[i][0] != nullptr; ++i) {
        const char* known = KA_XML_ESCAPE_SEQUENCE_MAPPINGS[i][0];
        if (std::strlen(known) == length && std::memcmp(known, name, length) == 0) {
            return KA_XML_ESCAPE_SEQUENCE_MAPPINGS[i][1];
        }
    }
    return nullptr;
}

// Replaces each "&name;" of the value by the entity's text, or by nothing for an unknown name,
// in one pass: a replacement is never looked at again. An "&" with no ";" after it stays as it
// is. Writes to out when it is not null; returns the length of the result either way.
size_t ReplaceEntities(const char* value, size_t length, char* out)
{
    const char* const end = value + length;
    size_t written = 0;
    for (const char* p = value; p < end;) {
        if (*p == '&') {
            const void* semicolon = std::memchr(p + 1, ';', size_t(end - (p + 1)));
            if (semicolon != nullptr) {
                const char* nameEnd = static_cast<const char*>(semicolon);
                if (const char* replacement = LookUpEntity(p + 1, size_t(nameEnd - (p + 1)))) {
                    const size_t n = std::strlen(replacement);
                    if (out != nullptr) {
                        std::memcpy(out + written, replacement, n);
                    }
                    written += n;
                }
                p = nameEnd + 1;
                continue;
            }
        }
        if (out != nullptr) {
            out[written] = *p;
        }
        ++written;
        ++p;
    }
    return written;
}

// Copies the text to out with a NUL after it; returns out.
const char* CopyText(const char* text, size_t length, char* out)
{
    std::memcpy(out, text, length);
    out[length] = '\0';
    return out;
}

} // namespace

EXmlParseStop XmlParser::Parse(HgxMemory::LinearMalloc* arena, const char* text)
{
    *this = XmlParser();
    mpArena = arena;
    mpText = text;
    mpCursor = text;
    while (mStop == E_XML_PARSE_STOP_NONE && !mbRootClosed && FindNextTag()) {
        SkipSpace();
        if (mbStartTag) {
            ReadStartTag();
        } else {
            mbRootClosed = ReadEndTag();
        }
    }
    if (mbRootClosed && mbRootSet) {
        CheckTextAfterRoot();
    }
    return mStop;
}

// After the root's end tag (the cursor is on its "/"): the rest of that tag, then nothing but
// white space, declarations and comments. Only looked at, never parsed.
void XmlParser::CheckTextAfterRoot()
{
    const char* p = mpCursor;
    if (*p == '/') {
        ++p;
    }
    while (IsTokenChar(*p) || IsBlank(*p)) {
        ++p;
    }
    if (*p == '>') {
        ++p;
    }
    for (; *p != '\0'; ++p) {
        if (*p == '<') {
            const char* next = SkipBlanks(p + 1);
            const char* close = (*next == '?' || *next == '!') ? std::strchr(next, '>') : nullptr;
            if (close != nullptr) {
                p = close;
                continue;
            }
        }
        if (!IsBlank(*p)) {
            mbTextOutsideRoot = true;
            return;
        }
    }
}

const char* XmlParser::DescribeStop(EXmlParseStop stop)
{
    switch (stop) {
    case E_XML_PARSE_STOP_NONE:
        return "no stop";
    case E_XML_PARSE_STOP_NAME_TOO_LONG:
        return "a name longer than 99 characters";
    case E_XML_PARSE_STOP_VALUE_TOO_LONG:
        return "an attribute value longer than 255 characters";
    case E_XML_PARSE_STOP_STALLED:
        return "a character inside a tag that begins no attribute";
    case E_XML_PARSE_STOP_ARENA_FULL:
        return "the node memory is full";
    }
    return "unknown stop";
}

// Scans for the next tag. Declarations, processing instructions, comments and document types
// ("<" then "?" or "!") are passed over up to the next ">", even inside a comment. Returns false
// at the end of the text, including inside an unterminated one of these.
bool XmlParser::FindNextTag()
{
    const char* p = mpCursor;
    for (;;) {
        const char c = *p;
        if (c == '\0') {
            mpCursor = p;
            return false;
        }
        if (c == '/') {
            mpCursor = p;
            mbStartTag = false;
            return true;
        }
        if (c != '<') {
            if (!mbRootSet && !IsBlank(c)) {
                mbTextOutsideRoot = true;
            }
            ++p;
            continue;
        }
        const char* next = SkipBlanks(p + 1);
        if (*next == '?' || *next == '!') {
            const char* close = std::strchr(next, '>');
            if (close == nullptr) {
                mpCursor = next + std::strlen(next);
                return false;
            }
            p = close + 1;
            continue;
        }
        // On the "/" of an end tag, or on the first character of an element name.
        mpCursor = next;
        mbStartTag = *next != '/';
        return true;
    }
}

void XmlParser::ReadStartTag()
{
    Span name;
    if (!ReadToken(&name)) {
        return;
    }
    if (XmlNode* node = NewNode(name)) {
        ReadAttributes(node);
    }
}

// Closes the current element. Returns true when that was the root, which ends the parse.
bool XmlParser::ReadEndTag()
{
    if (mpParent == nullptr) {
        return true;
    }
    // The closed element is the last child of its parent.
    mpLastChild = mpCurrent;
    mpCurrent = mpParent;
    mpParent = mpCurrent->mpParent;
    ++mpCursor;
    return false;
}

void XmlParser::ReadAttributes(XmlNode* node)
{
    XmlAttribute* last = nullptr;
    SkipSpace();
    while (*mpCursor != '\0' && *mpCursor != '/' && *mpCursor != '>') {
        const char* const start = mpCursor;
        Span name;
        if (!ReadToken(&name)) {
            return;
        }
        SkipSpace();
        if (*mpCursor == '=') {
            ++mpCursor;
            Span value;
            if (!ReadQuotedValue(&value)) {
                return;
            }
            XmlAttribute* attribute = NewAttribute(name, value);
            if (attribute == nullptr) {
                return;
            }
            if (last != nullptr) {
                last->mpNext = attribute;
            } else {
                node->mpFirstAttribute = attribute;
            }
            last = attribute;
        } else if (mpCursor == start) {
            // Neither a name, "=", "/" nor ">": reading on from here would never move.
            Stop(E_XML_PARSE_STOP_STALLED, mpCursor);
            return;
        }
        // Otherwise a name without "=" is dropped and the next one is read from here.
    }
}

// A run of letters, digits and "_" after any white space; it may be empty. Refused when the text
// ends right after it, or when it is longer than a name may be (which stops the parse).
bool XmlParser::ReadToken(Span* token)
{
    SkipSpace();
    const char* p = mpCursor;
    while (IsTokenChar(*p)) {
        ++p;
    }
    token->mpBegin = mpCursor;
    token->muLength = size_t(p - mpCursor);
    if (token->muLength > K_MAX_NAME_LENGTH) {
        Stop(E_XML_PARSE_STOP_NAME_TOO_LONG, mpCursor);
        return false;
    }
    mpCursor = p;
    return *p != '\0';
}

// A value between double or single quotes, after any white space. On success the cursor is past
// the closing quote; a value that does not begin with a quote, or whose closing quote is missing,
// is refused and the cursor stays on its first character.
bool XmlParser::ReadQuotedValue(Span* value)
{
    SkipSpace();
    const char quote = *mpCursor;
    if (quote != '"' && quote != '\'') {
        return false;
    }
    const char* close = std::strchr(mpCursor + 1, quote);
    if (close == nullptr) {
        return false;
    }
    value->mpBegin = mpCursor + 1;
    value->muLength = size_t(close - value->mpBegin);
    mpCursor = close + 1;
    return true;
}

void XmlParser::SkipSpace()
{
    mpCursor = SkipBlanks(mpCursor);
}

// The record and its name are carved from the arena in one block. The new element becomes the
// last child of the current one and then the current element itself.
XmlNode* XmlParser::NewNode(const Span& name)
{
    void* block = Carve(sizeof(XmlNode) + name.muLength + 1, name.mpBegin);
    if (block == nullptr) {
        return nullptr;
    }
    XmlNode* node = new (block) XmlNode();
    node->mpName = CopyText(name.mpBegin, name.muLength, reinterpret_cast<char*>(node + 1));
    node->mpParent = mpCurrent;
    if (mpCurrent != nullptr) {
        if (mpLastChild != nullptr) {
            mpLastChild->mpNextSibling = node;
        } else {
            mpCurrent->mpFirstChild = node;
        }
    }
    if (!mbRootSet) {
        mpRoot = node;
        mbRootSet = true;
    }
    mpParent = mpCurrent;
    mpCurrent = node;
    mpLastChild = nullptr;
    ++miElementCount;
    return node;
}

// The record, its name and its value are carved from the arena in one block.
XmlAttribute* XmlParser::NewAttribute(const Span& name, const Span& rawValue)
{
    const size_t valueLength = ReplaceEntities(rawValue.mpBegin, rawValue.muLength, nullptr);
    if (valueLength > K_MAX_VALUE_LENGTH) {
        Stop(E_XML_PARSE_STOP_VALUE_TOO_LONG, rawValue.mpBegin);
        return nullptr;
    }
    void* block = Carve(sizeof(XmlAttribute) + name.muLength + 1 + valueLength + 1, name.mpBegin);
    if (block == nullptr) {
        return nullptr;
    }
    XmlAttribute* attribute = new (block) XmlAttribute();
    char* text = reinterpret_cast<char*>(attribute + 1);
    attribute->mpName = CopyText(name.mpBegin, name.muLength, text);
    char* value = text + name.muLength + 1;
    ReplaceEntities(rawValue.mpBegin, rawValue.muLength, value);
    value[valueLength] = '\0';
    attribute->mpValue = value;
    return attribute;
}

// A block for the next record and its texts; a full arena stops the parse at where.
void* XmlParser::Carve(size_t size, const char* where)
{
    void* block = mpArena->Malloc(size);
    if (block == nullptr) {
        Stop(E_XML_PARSE_STOP_ARENA_FULL, where);
    }
    return block;
}

void XmlParser::Stop(EXmlParseStop why, const char* where)
{
    mStop = why;
    muStopOffset = size_t(where - mpText);
}

} // namespace HgxXml
