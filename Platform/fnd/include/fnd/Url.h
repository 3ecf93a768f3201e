#pragma once
// URLs as the SDK builds and reads them, standing in for the platform's URL class and percent
// escapes. parse() splits an absolute URL "scheme:[//[user@]host[:port]]path[?query][#fragment]"
// and refuses (no value) what the platform's URL class refuses: no scheme, a space, a control
// character or a byte above 0x7E, a "%" not followed by two hexadecimal digits, a port that is
// not a number up to 65535. The parts are kept as written (escaped); decode them with
// percentDecode. QueryBuilder encodes every name and value, so no value can add a parameter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fnd/Value.h"

namespace fnd {

// The parts of a URL as views into its text, as written: the scheme and host not lowered.
struct UrlParts {
    std::string_view scheme, user, host, path, query, fragment;
    bool hasAuthority = false;
    std::optional<uint16_t> port;
};
// Splits the text as Url::parse does, refusing what it refuses (false), without copying anything.
bool splitUrl(std::string_view text, UrlParts& parts);

class Url {
public:
    static std::optional<Url> parse(std::string_view text);

    const std::string& string() const { return mText; }
    // Lower case.
    const std::string& scheme() const { return mScheme; }
    bool hasAuthority() const { return mbAuthority; }
    const std::string& user() const { return mUser; }
    // Lower case; IPv6 hosts keep their brackets.
    const std::string& host() const { return mHost; }
    std::optional<uint16_t> port() const { return mPort; }
    const std::string& path() const { return mPath; }
    // Without the "?"; empty when there is none.
    const std::string& query() const { return mQuery; }
    const std::string& fragment() const { return mFragment; }

private:
    std::string mText, mScheme, mUser, mHost, mPath, mQuery, mFragment;
    bool mbAuthority = false;
    std::optional<uint16_t> mPort;
};

// Every byte but the unreserved ones (letters, digits, "-" "." "_" "~") as "%XX" (upper-case hex):
// "a b&c" gives "a%20b%26c".
std::string percentEncode(std::string_view text);
// "%XX" sequences to their bytes ("+" stays "+"); no value when a "%" is not followed by two
// hexadecimal digits.
std::optional<std::string> percentDecode(std::string_view text);

// The parameters of a query "a=1&b=x%20y", decoded, in order; a part without "=" has an empty
// value, empty parts are skipped, and a part whose escapes are bad is kept as written.
std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query);

class QueryBuilder {
public:
    QueryBuilder& add(std::string_view name, std::string_view value);
    // "name=value&..." with both encoded by percentEncode.
    const std::string& string() const { return mText; }
    bool empty() const { return mText.empty(); }

private:
    std::string mText;
};

} // namespace fnd
