#pragma once
// The social module's reading of the friends and avatar services' XML replies: the reply read
// into a tree kept from one reply to the next, and the replies' look-ups (XPath's "//name", an
// element's children of a name) answered into a kept list. The room is made as the module is, to
// the bound below, so from the first reply of a session on a reply within it is read without a
// heap call. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/XmlReader.h"

namespace zelk {

class SocialXmlReader {
public:
    // The largest replies of a played session are under a kilobyte and 40 nodes; the room is
    // many times that (a text up to 64 KiB always fits its texts).
    static constexpr fnd::XmlReader::Room K_ROOM{2048, 512, 64 * 1024};
    static constexpr size_t K_FOUND_ROOM = 512;

    SocialXmlReader();
    SocialXmlReader(const SocialXmlReader&) = delete;
    SocialXmlReader& operator=(const SocialXmlReader&) = delete;

    // Reads the reply's text, which starts "<?xml" in any case (the platform's reader took the
    // prolog so; this one takes it in lower case only, so another case is read from a copy).
    // False when the text is refused; then there is no document.
    bool read(const std::string& data);
    // Forgets the document read last (for a reply that is no XML).
    void clear() { mRead = false; }
    // The document read last, or null.
    const fnd::XmlReader* document() const { return mRead ? &mReader : nullptr; }
    // The elements of the name in document order, into the kept list (valid until the next call).
    const std::vector<fnd::XmlElement>& elementsNamed(std::string_view name);
    // The code attribute of the reply's first error element as a number, 0 without one.
    int errorCode();

private:
    fnd::XmlReader mReader;
    bool mRead = false;
    std::vector<fnd::XmlElement> mFound;
    std::string mProlog;
};

} // namespace zelk
