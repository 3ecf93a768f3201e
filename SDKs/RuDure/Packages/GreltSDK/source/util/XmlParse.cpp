// The in-place XML scanner. Every walk stops at the text's terminator, so no input can lead a
// pointer past it.
#include "GreltSDK/XmlParse.h"

#include <cstring>

namespace {

bool IsXmlBlank(char c)
{
    return c >= 1 && c <= 32;
}

bool EndsName(char c)
{
    return static_cast<unsigned char>(c) <= 32 || c == '/' || c == '>';
}

bool EndsPathName(char c)
{
    return c == '\0' || c == '.';
}

const char* SkipBlanks(const char* p)
{
    while (IsXmlBlank(*p))
        ++p;
    return p;
}

// A comment or declaration at p ("<!"): '<' and '>' are counted so nested ones end together;
// the position after the closing '>', or the terminator.
const char* SkipDeclaration(const char* p)
{
    int32_t depth = 1;
    for (++p; *p != '\0'; ++p) {
        if (*p == '<')
            ++depth;
        else if (*p == '>' && --depth == 0)
            return p + 1;
    }
    return p;
}

// A processing instruction at p ("<?"): up to just after its "?>", or the terminator.
const char* SkipInstruction(const char* p)
{
    const char* mark = std::strchr(p + 2, '?');
    if (mark == nullptr)
        return p + std::strlen(p);
    return mark[1] == '\0' ? mark + 1 : mark + 2;
}

// Past the tag at p (its '>'); the terminator when the tag never closes.
const char* PastTag(const char* p)
{
    while (*p != '\0' && *p != '>')
        ++p;
    return *p == '>' ? p + 1 : p;
}

// Past the element, comment or instruction at p ('<'); complete is false when the text ended
// inside it (and not just after a '>' that closes it).
const char* SkipItem(const char* p, bool* complete)
{
    *complete = false;
    if (p == nullptr || *p != '<')
        return nullptr;
    if (p[1] == '?') {
        p = SkipInstruction(p);
        *complete = *p != '\0' || p[-1] == '>';
        return p;
    }
    if (p[1] == '!') {
        p = SkipDeclaration(p);
        *complete = *p != '\0' || p[-1] == '>';
        return p;
    }
    int32_t depth = 1;
    ++p;
    while (*p != '\0' && depth > 0) {
        if (p[0] == '/' && p[1] == '>') {
            --depth;
            p += 2;
        } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            const char* end = std::strstr(p + 9, "]]>");
            p = end != nullptr ? end + 3 : p + std::strlen(p);
        } else if (p[0] == '<' && p[1] == '!') {
            p = SkipDeclaration(p);
        } else if (p[0] == '<') {
            const bool closing = p[1] == '/';
            const char* end = PastTag(p);
            if (closing)
                --depth;
            else if (!(end[-1] == '>' && end[-2] == '/'))
                ++depth;
            p = end;
        } else {
            ++p;
        }
    }
    *complete = *p != '\0' || (depth <= 1 && p[-1] == '>');
    return p;
}

// Past the skipped item and the blanks after it; null at the end of the text.
const char* SkipAndBlanks(const char* p)
{
    bool complete = false;
    p = SkipItem(p, &complete);
    if (p == nullptr)
        return nullptr;
    p = SkipBlanks(p);
    return *p == '\0' ? nullptr : p;
}

// Matches the element name at name against the path name at path ("%*" a run of any
// characters); on a match, *pathEnd is where the path name ended.
bool NameMatches(const char* name, const char* path, const char** pathEnd)
{
    while (!EndsPathName(*path)) {
        if (path[0] == '%' && path[1] == '*') {
            path += 2;
            while (!EndsName(*name) && (EndsPathName(*path) || *name != *path))
                ++name;
            continue;
        }
        if (EndsName(*name) || *name != *path)
            return false;
        ++name;
        ++path;
    }
    *pathEnd = path;
    return EndsName(*name);
}

// The content of the element at xml: the position after its start tag, or null when the
// element is missing, not at '<', empty ("/>") or its start tag never closes.
const char* ContentStart(const char* xml)
{
    if (xml == nullptr || *xml != '<')
        return nullptr;
    const char* end = PastTag(xml);
    if (end[-1] != '>' || end[-2] == '/')
        return nullptr;
    return end;
}

struct Reference {
    const char* name;
    size_t length;
    char value;
};

constexpr Reference kReferences[] = {
    {"amp", 3, '&'}, {"lt", 2, '<'}, {"gt", 2, '>'}, {"quot", 4, '"'}, {"apos", 4, '\''},
};

int32_t XmlHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes the reference after '&' at p into *out; returns the position after it. An unknown
// name gives '~' and leaves its letters to be copied as text.
const char* DecodeReference(const char* p, char* out)
{
    if (*p == '#') {
        ++p;
        uint32_t code = 0;
        if (*p == 'x') {
            ++p;
            for (int32_t digit; (digit = XmlHexDigit(*p)) >= 0; ++p)
                code = code * 16 + static_cast<uint32_t>(digit);
        } else {
            for (; *p >= '0' && *p <= '9'; ++p)
                code = code * 10 + static_cast<uint32_t>(*p - '0');
        }
        *out = static_cast<char>(code & 0xFF);
        return *p == ';' ? p + 1 : p;
    }
    for (const Reference& reference : kReferences) {
        if (std::strncmp(p, reference.name, reference.length) == 0) {
            *out = reference.value;
            p += reference.length;
            return *p == ';' ? p + 1 : p;
        }
    }
    *out = '~';
    return p;
}

int32_t CopyDefault(char* buffer, int32_t size, const char* defaultText)
{
    if (defaultText == nullptr)
        return -1;
    int32_t length = 0;
    while (length < size - 1 && defaultText[length] != '\0') {
        buffer[length] = defaultText[length];
        ++length;
    }
    buffer[length] = '\0';
    return length;
}

} // namespace

const char* XmlSkip(const char* xml)
{
    return SkipAndBlanks(xml);
}

const char* XmlFind(const char* xml, const char* path)
{
    if (xml == nullptr || *xml == '\0' || path == nullptr || *path == '\0')
        return nullptr;
    if (path[0] == '.' && xml[0] == '<') {
        // Among the children: past the start tag; an empty element has none.
        xml = ContentStart(xml);
        if (xml == nullptr)
            return nullptr;
        ++path;
    }
    for (;;) {
        xml = std::strchr(xml, '<');
        if (xml == nullptr)
            return nullptr;
        if (xml[1] == '?' || xml[1] == '!') {
            xml = SkipAndBlanks(xml);
            if (xml == nullptr)
                return nullptr;
            continue;
        }
        if (xml[1] == '/')
            return nullptr; // the end of this level
        const char* pathEnd = nullptr;
        if (NameMatches(xml + 1, path, &pathEnd)) {
            if (*pathEnd == '\0')
                return xml;
            const char* content = ContentStart(xml);
            if (content != nullptr) {
                path = pathEnd + 1;
                if (*path == '\0')
                    return content;
                xml = content;
                continue;
            }
            // A self-closing element has no children: pass over it.
        }
        xml = SkipAndBlanks(xml);
        if (xml == nullptr)
            return nullptr;
    }
}

const char* XmlNext(const char* xml)
{
    if (xml == nullptr || *xml != '<')
        return nullptr;
    const char* name = xml + 1;
    size_t nameLength = 0;
    while (!EndsName(name[nameLength]))
        ++nameLength;
    const char* p = SkipAndBlanks(xml);
    while (p != nullptr) {
        p = std::strchr(p, '<');
        if (p == nullptr)
            return nullptr;
        if (p[1] == '/') {
            ++p; // a closing tag of an outer element: the search goes on past it
            continue;
        }
        if (p[1] != '?' && p[1] != '!' && std::strncmp(p + 1, name, nameLength) == 0 &&
            EndsName(p[1 + nameLength]))
            return p;
        p = SkipAndBlanks(p);
    }
    return nullptr;
}

int32_t XmlContentGetString(const char* xml, char* buffer, int32_t size, const char* defaultText)
{
    if (buffer == nullptr || size < 1)
        return -1;
    const char* p = ContentStart(xml);
    if (p == nullptr)
        return CopyDefault(buffer, size, defaultText);
    p = SkipBlanks(p);
    int32_t length = 0;
    if (std::strncmp(p, "<![CDATA[", 9) == 0) {
        for (p += 9; *p != '\0' && std::strncmp(p, "]]>", 3) != 0 && length < size - 1; ++p)
            buffer[length++] = *p;
    } else {
        while (*p != '\0' && *p != '<' && length < size - 1) {
            if (*p == '&')
                p = DecodeReference(p + 1, &buffer[length++]);
            else
                buffer[length++] = *p++;
        }
    }
    while (length > 0 && static_cast<unsigned char>(buffer[length - 1]) < 33)
        --length;
    buffer[length] = '\0';
    return length;
}

int32_t XmlContentGetInteger(const char* xml, int32_t defaultValue)
{
    const char* p = ContentStart(xml);
    if (p == nullptr)
        return defaultValue;
    p = SkipBlanks(p);
    if (*p == '+')
        ++p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Unsigned arithmetic: an over-long number wraps instead of overflowing.
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + static_cast<uint32_t>(*p - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

uint32_t XmlContentGetAddress(const char* xml, uint32_t defaultValue)
{
    const char* p = ContentStart(xml);
    if (p == nullptr)
        return defaultValue;
    uint32_t address = 0;
    for (int32_t part = 0; part < 4; ++part) {
        uint32_t number = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            number = number * 10 + static_cast<uint32_t>(*p - '0');
        address = address * 256 + number; // a number above 255 spills into the next byte
        if (part < 3) {
            if (*p != '.')
                return defaultValue;
            ++p;
        }
    }
    return address;
}
