// Scans the fuzz bytes as an XML answer: the first line is a path, the rest the document. Every
// position found must lie inside the text, and content copies must stay inside their buffers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/Binary7.h"
#include "GreltSDK/XmlParse.h"

namespace {

void CheckInside(const char* position, const std::string& text)
{
    FuzzSupport::Check(position == nullptr ||
                           (position >= text.c_str() && position <= text.c_str() + text.size()),
                       "a position outside the text");
}

void ReadContent(const char* element, const std::string& text)
{
    CheckInside(element, text);
    char buffer[33];
    buffer[32] = 0x5A;
    const int32_t length = XmlContentGetString(element, buffer, 32, "default");
    FuzzSupport::Check(length >= -1 && length < 32, "content length out of range");
    FuzzSupport::Check(buffer[32] == 0x5A, "content written past its buffer");
    XmlContentGetInteger(element, 0);
    XmlContentGetAddress(element, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string path = split == std::string::npos ? "root" : input.substr(0, split);
    const std::string text(split == std::string::npos ? input : input.substr(split + 1));
    const char* xml = text.c_str(); // cut at any zero byte, as the scanner sees it

    const char* found = XmlFind(xml, path.c_str());
    ReadContent(found, text);
    for (int32_t count = 0; found != nullptr && count < 64; ++count) {
        found = XmlNext(found);
        ReadContent(found, text);
    }
    // Walk the top level item by item; each step moves forward.
    const char* p = xml;
    while (*p != '\0' && *p != '<')
        ++p;
    for (int32_t count = 0; p != nullptr && count < 4096; ++count) {
        const char* next = XmlSkip(p);
        CheckInside(next, text);
        FuzzSupport::Check(next == nullptr || next > p, "a skip that does not move");
        ReadContent(XmlFind(p, ".%*"), text);
        p = next;
    }

    unsigned char packed[64];
    const int32_t length = static_cast<int32_t>(size < 48 ? size : 48);
    unsigned char* end = Binary7Encode(packed, sizeof(packed), data, length, 1);
    FuzzSupport::Check(end != nullptr && *end == 0, "packing refused a fitting input");
    for (unsigned char* b = packed; b < end; ++b)
        FuzzSupport::Check((*b & 0x80) != 0, "a packed byte without its top bit");
    return 0;
}
