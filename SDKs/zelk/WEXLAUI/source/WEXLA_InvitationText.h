#pragma once
// The default invitation the composers carry when the caller gives no text: a small HTML5
// document with the join title as its heading, the join text as a paragraph and the maker's logo
// picture, in the current language of the string table. Main thread only.

#include <string>

namespace zelk {

// Where the invitation's logo picture is served from.
inline constexpr const char* K_INVITATION_LOGO_URL =
    "http://www.vymobile.example:89/prodsearch/images/logo.gif";

// The whole text starts and ends with one space.
std::string GetHTMLMessage();

} // namespace zelk
