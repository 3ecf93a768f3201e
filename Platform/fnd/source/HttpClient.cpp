/*
 * Moves header pairs between a list in use and a spare list, so that text memory already allocated
 * can hold later headers.
 */
#include "fnd/HttpClient.h"

namespace fnd {

HttpClient::~HttpClient() = default;

void recycleHeaders(HttpHeaders& headers, HttpHeaders& spare)
{
    // Moved pairs take their texts' memory along; the emptied list keeps its own room.
    for (auto& header : headers)
        spare.push_back(std::move(header));
    headers.clear();
}

void addHeader(HttpHeaders& headers, HttpHeaders& spare, std::string_view name, std::string_view value)
{
    if (spare.empty()) {
        headers.emplace_back(std::string(name), std::string(value));
        return;
    }
    std::pair<std::string, std::string> header = std::move(spare.back());
    spare.pop_back();
    // Assigning into the old texts reuses the memory they own, and allocates only when the new
    // text does not fit.
    header.first.assign(name);
    header.second.assign(value);
    headers.push_back(std::move(header));
}

void reserveHeaders(HttpHeaders& headers, HttpHeaders& spare, size_t count, size_t nameRoom, size_t valueRoom)
{
    headers.reserve(count);
    spare.reserve(spare.size() + count);
    // A second call adds count more pairs, rather than topping spare up to count.
    for (size_t i = 0; i < count; ++i) {
        std::pair<std::string, std::string>& pair = spare.emplace_back();
        pair.first.reserve(nameRoom);
        pair.second.reserve(valueRoom);
    }
}

} // namespace fnd
