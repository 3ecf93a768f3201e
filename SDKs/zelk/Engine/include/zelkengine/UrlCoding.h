#pragma once
// The controller's text helpers: the SDK's URL escaping (the platform's UTF-8 percent-escaping,
// then 17 characters that it leaves alone, escaped by hand), its inverse, which undoes one more
// level of those 17 in the same call, Base64 decoding that skips line breaks and blanks, the
// splitting of a link into its parameters, and the check that the application declares the link
// schemes of its product and sell ids.

#include <string>
#include <string_view>

#include "fnd/Bundle.h"
#include "fnd/Value.h"

namespace zelk {

std::string stringURLEncode(std::string_view text);
// Every character of ignoreChars stays as it is; empty ignoreChars is stringURLEncode.
std::string stringURLEncode(std::string_view text, std::string_view ignoreChars);
// stringURLEncode's text appended to out, which grows only by what it appends.
void appendURLEncoded(std::string& out, std::string_view text, std::string_view ignoreChars = {});
// "%2524" gives "$": the escapes are removed, then the 17 escapes again.
std::string stringURLDecode(std::string_view text);

// Whether the text is a decimal id (digits only, at least one), or with a separator a list of
// them (no empty item): ids placed in URL paths must pass, so they cannot add path segments.
bool isDecimalId(std::string_view text, char separator = '\0');

// A nil text gives empty data. Characters outside the Base64 alphabet are skipped; the first "="
// ends the data. A last group of a single value gives no byte.
fnd::Bytes base64DataFromString(const std::string* text);

// "u?a=1&b" gives {"url": "u", "a": "1", "b": ""}; a later key replaces an earlier one.
fnd::Dictionary coreParseUrlToDictionary(std::string_view text);

// The application must declare the schemes "vy<productId>" and "vy<sellId>"; a missing one is an
// integration error of the host and stops the program through the fatal hook.
void checkURLSchemes(const fnd::Bundle& bundle, int productId, int sellId);

// Replaces every occurrence of from (not empty) by to, left to right; text put in is not searched
// again.
void replaceAll(std::string& text, const std::string& from, const std::string& to);

} // namespace zelk
