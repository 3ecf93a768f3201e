/*
 * Turns an HTML page into a copy that reads its pictures from a relative "images/" folder.
 * makeCatalogueCopy gathers picture addresses from CSS backgrounds and from a comma-separated
 * list, names each by its hash and rewrites the page to match. pictureDownloadAddress takes an
 * address recorded that way and yields the one to fetch, or nothing if it is no web address.
 */
#include "zelkpromo/CatalogueCopy.h"

#include "fnd/Identifiers.h"
#include "fnd/Url.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

std::string AmpersandsEscaped(const std::string& address)
{
    std::string out = address;
    replaceAll(out, "&", "&amp;");
    return out;
}

} // namespace

std::optional<CatalogueCopy> makeCatalogueCopy(const std::string& html, const std::string& imageList)
{
    if (html.size() > K_MAX_COPY_PAGE_BYTES || html.find("HTTP ERROR") != std::string::npos)
        return std::nullopt;
    CatalogueCopy copy;
    copy.html = html;
    const auto add = [&copy](const std::string& address, const char* quote) {
        // Past the cap an address is neither recorded nor replaced, so the page goes on naming the
        // remote picture.
        if (copy.pictures.size() >= K_MAX_COPY_PICTURES)
            return;
        const std::string name = fnd::md5Hex(address, true);
        copy.pictures.push_back({address, name});
        replaceAll(copy.html, AmpersandsEscaped(address), std::string(quote) + "images/" + name + quote);
    };

    const std::string marker = "background-image:url(";
    std::vector<std::string> backgrounds;
    for (size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
        const size_t from = at + marker.size();
        const size_t close = html.find(')', from);
        const std::string piece =
            html.substr(from, close == std::string::npos ? std::string::npos : close - from);
        if (piece.find("http") != std::string::npos)
            backgrounds.push_back(piece);
    }
    // Backgrounds go before the list. Their pieces keep any quotes from the page, and replacing
    // the bare address first would leave the quoted text with nothing to match.
    for (const std::string& piece : backgrounds)
        add(piece, "'");

    size_t from = 0;
    // The "<=" gives an empty list or a trailing comma one last empty piece, which is skipped;
    // from then passes the size and the loop ends.
    while (from <= imageList.size()) {
        size_t comma = imageList.find(',', from);
        if (comma == std::string::npos)
            comma = imageList.size();
        const std::string address = imageList.substr(from, comma - from);
        if (address.find("http") != std::string::npos)
            add(address, "");
        from = comma + 1;
    }
    return copy;
}

std::optional<std::string> pictureDownloadAddress(const std::string& address)
{
    std::string url = address;
    if (!url.empty() && (url.front() == '\'' || url.front() == '"'))
        url.erase(0, 1);
    // Emptiness is tested again because a lone quote is already gone by now, and back() on an
    // empty string is undefined.
    if (!url.empty() && (url.back() == '\'' || url.back() == '"'))
        url.pop_back();
    const std::optional<fnd::Url> parsed = fnd::Url::parse(url);
    if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https") || parsed->host().empty())
        return std::nullopt;
    return url;
}

} // namespace zelk
