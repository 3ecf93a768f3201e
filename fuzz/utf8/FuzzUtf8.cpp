// Feeds server-like text to the UTF-8 decoders and the integer reader. The first byte picks the
// destination size and the base; the rest is the text, copied into an allocation of exactly its
// length plus the terminator so a read past the terminator is caught by the sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Check.h"
#include "FuzzTarget.h"
#include "HgxCore/HgxUnicode.h"
#include "VyStdC/Integer.h"
#include "VyStdC/String.h"

namespace {

using FuzzSupport::Check;

constexpr int kMaxDest = 48;
constexpr char16_t kSentinel = 0xBEEF;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int destCount = data[0] % kMaxDest;
    std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), data + 1, size - 1);
    text[size - 1] = 0;

    char16_t dest[kMaxDest + 1];
    for (char16_t& unit : dest)
        unit = kSentinel;
    const std::int32_t n = HgxUnicode::ConvertUtf8ToUtf16N(text.get(), dest, destCount);
    Check(n >= 0 && (destCount == 0 ? n == 0 : n <= destCount - 1));
    if (destCount > 0)
        Check(dest[n] == 0);
    Check(dest[destCount] == kSentinel);

    // The measure equals the count of a conversion into room enough; a cut conversion stays
    // within its capacity.
    const int measured = Vy::StdC::Strlcpy(static_cast<char16_t*>(nullptr), text.get(), 0);
    std::unique_ptr<char16_t[]> whole(new char16_t[size]);
    Check(Vy::StdC::Strlcpy(whole.get(), text.get(), size) == measured);
    for (char16_t& unit : dest)
        unit = kSentinel;
    Check(Vy::StdC::Strlcpy(dest, text.get(), destCount) == measured);
    Check(dest[destCount] == kSentinel);
    std::unique_ptr<char32_t[]> points(new char32_t[size]);
    Check(Vy::StdC::Strlcpy(points.get(), text.get(), size) == measured);

    // Back to UTF-8: the measure of the wide text bounds what a conversion writes.
    if (measured >= 0) {
        const int bytes = Vy::StdC::Strlcpy(static_cast<char*>(nullptr), whole.get(), 0);
        std::unique_ptr<char[]> utf8(new char[bytes + 1]);
        Check(Vy::StdC::Strlcpy(utf8.get(), whole.get(), bytes + 1) == bytes);
        Check(std::strlen(utf8.get()) == static_cast<size_t>(bytes));
    }

    const int base = data[0] % 40 - 1;
    char* end = nullptr;
    Vy::StdC::StrtoI64(text.get(), &end, base);
    Check(end >= text.get() && end <= text.get() + size - 1);
    return 0;
}
