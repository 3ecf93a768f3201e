// Feeds a page and its image list to the offline copy's rewriting. Every picture is named by 32
// upper-case hexadecimal digits (never a path), at most the limit of pictures is taken, a page
// saying "HTTP ERROR" gives no copy, and a download address is always a web address.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "FuzzTarget.h"
#include "fnd/Url.h"
#include "zelkpromo/CatalogueCopy.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\0');
    const std::string html = text.substr(0, split);
    const std::string images = split == std::string::npos ? std::string() : text.substr(split + 1);
    const auto copy = zelk::makeCatalogueCopy(html, images);
    if (html.find("HTTP ERROR") != std::string::npos)
        Check(!copy, "an error page became a copy");
    if (!copy)
        return 0;
    Check(copy->pictures.size() <= zelk::K_MAX_COPY_PICTURES, "more pictures than the limit");
    for (const zelk::CataloguePicture& picture : copy->pictures) {
        Check(picture.name.size() == 32 &&
                  picture.name.find_first_not_of("0123456789ABCDEF") == std::string::npos,
              "a picture name that is no digest");
        if (const auto address = zelk::pictureDownloadAddress(picture.address)) {
            const auto url = fnd::Url::parse(*address);
            Check(url && (url->scheme() == "http" || url->scheme() == "https"),
                  "a download address that is no web address");
        }
    }
    return 0;
}
