#pragma once
// The parse behind SimpleRuntimeXmlLoader: one pass over NUL-terminated text that builds XmlNode
// records in a node arena. Only elements and attributes are kept; character data, comments,
// declarations, processing instructions and document types are passed over. A "/" outside a tag
// closes the open element, which is how "/>" closes an empty one.
//
// Malformed markup is read past wherever that is possible, keeping whatever elements were built.
// The parse stops early, again keeping the tree built so far, only where going on would exceed a
// limit or would not advance: the reason and the byte offset are kept for the caller's message.

#include <cstddef>
#include <cstdint>

namespace HgxMemory {
class LinearMalloc;
}

namespace HgxXml {

class XmlAttribute;
class XmlNode;

enum EXmlParseStop {
    E_XML_PARSE_STOP_NONE = 0, // read up to the root's end tag or to the end of the text
    E_XML_PARSE_STOP_NAME_TOO_LONG, // an element or attribute name over K_MAX_NAME_LENGTH
    E_XML_PARSE_STOP_VALUE_TOO_LONG, // a value over K_MAX_VALUE_LENGTH once entities are replaced
    E_XML_PARSE_STOP_STALLED, // inside a tag, a character that starts no attribute
    E_XML_PARSE_STOP_ARENA_FULL, // no room in the arena for the next element or attribute
};

class XmlParser {
public:
    static constexpr size_t K_MAX_NAME_LENGTH = 99;
    static constexpr size_t K_MAX_VALUE_LENGTH = 255;

    // Parses text, which ends at its first NUL (nothing past it is read), into records carved
    // from arena. Returns why the parse stopped early, or E_XML_PARSE_STOP_NONE.
    EXmlParseStop Parse(HgxMemory::LinearMalloc* arena, const char* text);

    // The first element of the text, or null.
    XmlNode* getRoot() const { return mpRoot; }
    int32_t getElementCount() const { return miElementCount; }
    // Where the early stop happened, in bytes from the start of the text.
    size_t getStopOffset() const { return muStopOffset; }
    // Whether the root's end tag was read (false when the text ended inside the root).
    bool isRootClosed() const { return mbRootClosed; }
    // Whether there is text other than white space, declarations and comments before the root
    // element, or after its end tag. It is passed over like any character data.
    bool hasTextOutsideRoot() const { return mbTextOutsideRoot; }

    // A short English phrase for a log line ("a name longer than 99 characters").
    static const char* DescribeStop(EXmlParseStop stop);

private:
    struct Span {
        const char* mpBegin = nullptr;
        size_t muLength = 0;
    };

    bool FindNextTag();
    void ReadStartTag();
    bool ReadEndTag();
    void CheckTextAfterRoot();
    void ReadAttributes(XmlNode* node);
    bool ReadToken(Span* token);
    bool ReadQuotedValue(Span* value);
    void SkipSpace();
    XmlNode* NewNode(const Span& name);
    XmlAttribute* NewAttribute(const Span& name, const Span& rawValue);
    void* Carve(size_t size, const char* where);
    void Stop(EXmlParseStop why, const char* where);

    HgxMemory::LinearMalloc* mpArena = nullptr;
    const char* mpText = nullptr;
    XmlNode* mpRoot = nullptr;
    // The element opened last, and its parent.
    XmlNode* mpCurrent = nullptr;
    XmlNode* mpParent = nullptr;
    // The last child of mpCurrent, so that appending a child does not walk its siblings.
    XmlNode* mpLastChild = nullptr;
    const char* mpCursor = nullptr;
    int32_t miElementCount = 0;
    bool mbRootSet = false;
    bool mbRootClosed = false;
    bool mbTextOutsideRoot = false;
    // Whether the tag FindNextTag found opens an element.
    bool mbStartTag = false;
    EXmlParseStop mStop = E_XML_PARSE_STOP_NONE;
    size_t muStopOffset = 0;
};

} // namespace HgxXml
