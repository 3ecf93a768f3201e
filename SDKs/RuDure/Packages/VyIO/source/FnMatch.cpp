#include "VyIO/FnMatch.h"

#include "VyStdC/CType.h"

namespace Vy {
namespace IO {
namespace {

// Where a match that reached a later "*" stopped, so the caller can carry on from there. Taking
// the first way to reach the next "*" is enough, because that "*" can absorb whatever an earlier
// choice would have left; this keeps patterns with many stars linear per star.
struct StarResume {
    const char16_t* pattern = nullptr;
    const char16_t* text = nullptr;
    bool noLeadingPeriod = false;
};

class Matcher {
public:
    Matcher(int flags, const char16_t* textEnd)
        : mbNoSlash(flags & E_FNM_NO_SLASH), mbEscape(!(flags & (E_FNM_NO_ESCAPE | E_FNM_DOS_PATHS))),
          mbLeadingDir(flags & E_FNM_LEADING_DIR), mbPrefixDir(flags & E_FNM_PREFIX_DIR),
          mbCaseFold(flags & E_FNM_CASE_FOLD), mcSeparator((flags & E_FNM_DOS_PATHS) ? u'\\' : u'/'),
          mpTextEnd(textEnd)
    {
    }

    // period: leading periods are special in this call. A non-null resume makes the call stop
    // with success at the first "*" it reaches.
    bool Match(const char16_t* p, const char16_t* n, bool noLeadingPeriod, bool period,
               StarResume* resume) const;

private:
    // Case folding changes only the ASCII letters.
    char16_t Fold(char16_t c) const
    {
        return (mbCaseFold && c < 256) ? char16_t(Vy::StdC::VYSTDC_WLOWER_MAP[c]) : c;
    }

    // Matches one bracket expression; p points after "[". Returns 1 on a match (p after "]"),
    // 0 when it fails, -1 when the expression is unterminated and "[" is an ordinary character.
    int MatchBracket(const char16_t*& p, char16_t textChar) const;
    bool MatchStar(const char16_t* p, const char16_t* n, bool noLeadingPeriod, bool period) const;

    bool mbNoSlash;
    bool mbEscape;
    bool mbLeadingDir;
    bool mbPrefixDir;
    bool mbCaseFold;
    char16_t mcSeparator;
    const char16_t* mpTextEnd;
};

int Matcher::MatchBracket(const char16_t*& p, char16_t textChar) const
{
    const bool negate = (*p == u'!' || *p == u'^');
    const char16_t* q = negate ? p + 1 : p;
    const char16_t folded = Fold(textChar);
    bool matched = false;

    // A "]" right after the opening (or the negation) is an ordinary member.
    char16_t c = *q++;
    for (;;) {
        if (mbEscape && c == u'\\') {
            if (*q == 0)
                return 0;
            c = Fold(*q++);
        } else if (c == 0) {
            return -1;
        } else {
            c = Fold(c);
        }
        const bool isRange = (q[0] == u'-' && q[1] != 0 && q[1] != u']');
        if (!isRange && c == folded) {
            matched = true;
            break;
        }
        const char16_t rangeStart = c;
        c = *q++;
        if (c == u'-' && *q != u']') {
            char16_t rangeEnd = *q++;
            if (mbEscape && rangeEnd == u'\\')
                rangeEnd = *q++;
            if (rangeEnd == 0)
                return 0;
            rangeEnd = Fold(rangeEnd);
            if (rangeStart <= folded && folded <= rangeEnd) {
                matched = true;
                break;
            }
            c = *q++;
        }
        if (c == u']')
            break;
    }

    if (matched) {
        // Skip the rest of the expression; an unterminated one fails.
        do {
            c = *q++;
            if (c == 0)
                return 0;
            if (mbEscape && c == u'\\') {
                if (*q == 0)
                    return 0;
                ++q;
            }
        } while (c != u']');
    }
    p = q;
    return matched != negate ? 1 : 0;
}

bool Matcher::MatchStar(const char16_t* p, const char16_t* n, bool noLeadingPeriod, bool period) const
{
    // p points after the first "*".
    for (;;) {
        if (n != mpTextEnd && *n == u'.' && noLeadingPeriod)
            return false;

        char16_t c = *p++;
        for (; c == u'?' || c == u'*'; c = *p++) {
            if (c == u'?') {
                if (n == mpTextEnd || (*n == mcSeparator && mbNoSlash))
                    return false;
                ++n;
            }
        }

        if (c == 0) {
            // Stars end the pattern: they take the rest of the text, within one path component
            // unless a leading directory is enough.
            if (!mbNoSlash || mbLeadingDir)
                return true;
            for (const char16_t* t = n; t != mpTextEnd; ++t) {
                if (*t == mcSeparator)
                    return false;
            }
            return true;
        }

        const char16_t* limit = mpTextEnd;
        if (mbNoSlash) {
            for (limit = n; limit != mpTextEnd && *limit != mcSeparator; ++limit) { }
        }

        StarResume resume;
        bool found = false;
        if (c == u'[') {
            const bool innerPeriod = mbNoSlash ? period : false;
            for (--p; n < limit; ++n, noLeadingPeriod = false) {
                if (Match(p, n, noLeadingPeriod, innerPeriod, &resume)) {
                    found = true;
                    break;
                }
            }
        } else if (c == mcSeparator && mbNoSlash) {
            // The star ends at the next separator of the text.
            n = limit;
            if (n == mpTextEnd)
                return mbPrefixDir;
            return Match(p, n + 1, period, period, nullptr);
        } else {
            const bool innerPeriod = mbNoSlash ? period : false;
            char16_t literal = c;
            if (c == u'\\' && mbEscape)
                literal = *p;
            literal = Fold(literal);
            for (--p; n < limit; ++n, noLeadingPeriod = false) {
                if (Fold(*n) == literal && Match(p, n, noLeadingPeriod, innerPeriod, &resume)) {
                    found = true;
                    break;
                }
            }
            if (!found && mbPrefixDir && c == mcSeparator)
                return true; // the star takes the rest of the text, which ends at the separator
        }

        if (!found)
            return false;
        if (!resume.pattern)
            return true;
        // Carry on at the next "*" of the pattern.
        p = resume.pattern + 1;
        n = resume.text;
        noLeadingPeriod = resume.noLeadingPeriod;
    }
}

bool Matcher::Match(const char16_t* p, const char16_t* n, bool noLeadingPeriod, bool period,
                    StarResume* resume) const
{
    for (;;) {
        char16_t c = *p++;
        if (c == 0)
            break;
        bool nextNoLeadingPeriod = false;
        c = Fold(c);

        if (c == u'?') {
            if (n == mpTextEnd || (*n == mcSeparator && mbNoSlash) || (*n == u'.' && noLeadingPeriod))
                return false;
        } else if (c == u'\\' && mbEscape) {
            c = *p++;
            if (c == 0)
                return false;
            if (n == mpTextEnd || Fold(*n) != Fold(c))
                return false;
        } else if (c == u'*') {
            if (resume) {
                resume->pattern = p - 1;
                resume->text = n;
                resume->noLeadingPeriod = noLeadingPeriod;
                return true;
            }
            return MatchStar(p, n, noLeadingPeriod, period);
        } else if (c == u'[') {
            if (n == mpTextEnd || (*n == u'.' && noLeadingPeriod) || (*n == mcSeparator && mbNoSlash))
                return false;
            const int result = MatchBracket(p, *n);
            if (result == 0)
                return false;
            if (result < 0 && *n != u'[') // unterminated: an ordinary "["
                return false;
        } else if (c == mcSeparator) {
            if (n == mpTextEnd)
                return mbPrefixDir;
            if (*n != c)
                return false;
            nextNoLeadingPeriod = mbNoSlash && period;
        } else if (n == mpTextEnd || c != Fold(*n)) {
            return false;
        }

        noLeadingPeriod = nextNoLeadingPeriod;
        ++n;
    }

    if (n == mpTextEnd)
        return true;
    return mbLeadingDir && *n == mcSeparator;
}

} // namespace

bool FnMatch(const char16_t* pattern, const char16_t* text, int flags)
{
    const char16_t* textEnd = text;
    while (*textEnd)
        ++textEnd;
    const bool period = flags & E_FNM_PERIOD;
    return Matcher(flags, textEnd).Match(pattern, text, period, period, nullptr);
}

} // namespace IO
} // namespace Vy
