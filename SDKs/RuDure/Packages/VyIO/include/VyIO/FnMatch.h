#pragma once
// Glob matching of wide strings with the rules of POSIX fnmatch: "*" any run, "?" any one
// character, bracket expressions with ranges and negation by a leading "!" or "^", and backslash
// escaping the next character.

namespace Vy {
namespace IO {

enum EFnMatchFlags {
    E_FNM_NONE = 0,
    E_FNM_NO_SLASH = 1, // wildcards and bracket expressions never match the separator
    E_FNM_NO_ESCAPE = 2, // backslash is an ordinary character
    E_FNM_PERIOD =
        4, // a leading "." (at the start, or after a separator with E_FNM_NO_SLASH) must be matched literally
    E_FNM_LEADING_DIR = 8, // a match may end at a separator, ignoring the rest of the text
    E_FNM_PREFIX_DIR = 16, // a text that ends where the pattern reaches a separator matches
    E_FNM_CASE_FOLD = 32, // A-Z and a-z match each other
    E_FNM_DOS_PATHS = 64, // the separator is the backslash, which is then never an escape
};

// True when the text matches the pattern under the flags (EFnMatchFlags).
bool FnMatch(const char16_t* pattern, const char16_t* text, int flags);

} // namespace IO
} // namespace Vy
