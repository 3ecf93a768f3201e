/*
 * Splits and joins wide paths in which only '/' separates parts. A range is given by two pointers,
 * or by a null end for terminated text, which EndOf resolves first.
 */
#include "VyIO/Path.h"

namespace Vy {
namespace IO {
namespace Path {
namespace {

const char16_t* EndOf(const char16_t* begin, const char16_t* end)
{
    if (end)
        return end;
    while (*begin)
        ++begin;
    return begin;
}

bool IsServerPath(const char16_t* begin, const char16_t* end)
{
    return end - begin >= 2 && begin[0] == u'\\' && begin[1] == u'\\';
}

} // namespace

const char16_t* GetFileName(const char16_t* begin, const char16_t* end)
{
    end = EndOf(begin, end);
    for (const char16_t* p = end; p != begin; --p) {
        if (p[-1] == u'/')
            return p;
    }
    // Without any '/', a path starting with two backslashes has an empty name; other text is all
    // name.
    return IsServerPath(begin, end) ? end : begin;
}

const char16_t* GetFileExtension(const char16_t* begin, const char16_t* end)
{
    end = EndOf(begin, end);
    const char16_t* name = GetFileName(begin, end);
    // The search stops at the name, so "a.d/file" has no extension and "x.tar.gz" gives ".gz", dot
    // included.
    for (const char16_t* p = end; p != name; --p) {
        if (p[-1] == u'.')
            return p - 1;
    }
    return end;
}

vystl::wstring& Append(vystl::wstring& path, const char16_t* begin, const char16_t* end)
{
    end = EndOf(begin, end);
    // An absolute second path replaces the first instead of being joined to it.
    if (begin != end && *begin == u'/') {
        path.assign(begin, end);
        return path;
    }
    if (!path.empty() && path.back() != u'/')
        path.push_back(u'/');
    path.append(begin, end);
    return path;
}

} // namespace Path
} // namespace IO
} // namespace Vy
