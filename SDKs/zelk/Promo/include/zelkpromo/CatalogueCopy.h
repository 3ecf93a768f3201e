#pragma once
// The offline copy of a catalogue page: the page's pictures are kept under Caches/images, each
// named by the MD5 of its address (32 upper-case hex digits), and the page's HTML is rewritten to
// point at them. Pictures come from two places: the pieces after "background-image:url(" (up to
// the next ")") that contain "http", and the page's image list (the addresses of its images,
// comma-separated, as the page's script answers). Each address is replaced wherever it stands,
// with "&" written "&amp;" as the HTML has it: a background by "'images/<name>'", an image by
// "images/<name>". A page that says "HTTP ERROR" gives no copy.
//
// The page comes from a server: at most K_MAX_COPY_PAGE_BYTES of it and K_MAX_COPY_PICTURES
// pictures are taken (a larger page gives no copy; pictures past the limit stay as they are).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

constexpr size_t K_MAX_COPY_PAGE_BYTES = 4u * 1024u * 1024u;
constexpr size_t K_MAX_COPY_PICTURES = 256;

struct CataloguePicture {
    // As it stands in the page (a background may keep its quotation marks).
    std::string address;
    // "<MD5>", the file's name under Caches/images.
    std::string name;
};

struct CatalogueCopy {
    std::string html;
    std::vector<CataloguePicture> pictures;
};

std::optional<CatalogueCopy> makeCatalogueCopy(const std::string& html, const std::string& imageList);

// The address to download: one leading and one trailing quotation mark (' or ") taken off; only
// http and https addresses, others give nothing.
std::optional<std::string> pictureDownloadAddress(const std::string& address);

} // namespace zelk
