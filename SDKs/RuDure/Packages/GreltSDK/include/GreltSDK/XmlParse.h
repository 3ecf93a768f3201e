#pragma once
// The SDK's XML scanner: reads the small documents of its protocols (device descriptions, SOAP
// answers, server lists) in place on the caller's zero-terminated text. It allocates nothing and
// builds no tree; a position is a pointer into the text, and null means not found (or the end).
//
// Element names compare byte for byte, case-sensitive, up to a character of code 32 or less, '/'
// or '>'. A path is names separated by '.': each name is looked up among the elements of one
// level; "%*" in a name matches any run of characters up to the name's next character
// ("%*:Body" finds s:Body and SOAP-ENV:Body). A path beginning with '.' searches among the
// children of the element at the position; a path ending with '.' gives the position after the
// last element's start tag (its content) instead of its '<'.

#include <cstdint>

// The element the path names, or null (null or empty text or path, or nothing matches).
const char* XmlFind(const char* xml, const char* path);
// The next element after the one at xml with the same tag name; the search goes on past the end
// of the parent.
const char* XmlNext(const char* xml);
// The position after the element, comment or processing instruction at xml and the blanks after
// it; null at the end of the text or when xml is not at '<'.
const char* XmlSkip(const char* xml);

// The element's content as text: blanks before and after removed, a CDATA section copied as it
// is, otherwise the references &amp; &lt; &gt; &quot; &apos; &#n; &#xh; decoded (an unknown name
// gives '~' and its letters). At most size - 1 characters; the length is returned. A missing,
// empty ("/>") or unterminated element gives the default text instead (or -1 without one, the
// buffer untouched). A null buffer or a size below 1 gives -1.
int32_t XmlContentGetString(const char* xml, char* buffer, int32_t size, const char* defaultText);
// The content as a decimal number ('+' then '-' allowed before the digits; none give 0), or the
// default for a missing, empty or unterminated element.
int32_t XmlContentGetInteger(const char* xml, int32_t defaultValue);
// The content as a dotted-quad IPv4 address in host order (first number most significant), or
// the default as above and when a number lacks the '.' after it.
uint32_t XmlContentGetAddress(const char* xml, uint32_t defaultValue);
