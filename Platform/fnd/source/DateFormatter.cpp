#include "fnd/DateFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace fnd {
namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// One piece of a pattern: a field (letter repeated count times) or literal text.
struct Token {
    char letter = 0; // 0 for literal text
    int count = 0;
    std::string text;
};

bool IsPatternLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNumeric(const Token& token)
{
    switch (token.letter) {
    case 'y':
    case 'Y':
    case 'd':
    case 'H':
    case 'h':
    case 'm':
    case 's':
    case 'S':
        return true;
    case 'M':
        return token.count <= 2;
    default:
        return false;
    }
}

bool IsField(char letter)
{
    return std::string_view("yYMdHhmsSEazZ").find(letter) != std::string_view::npos;
}

// Walks the pattern: field(letter, count) for each field, literal(text) for each piece of literal
// text (quoted text and doubled quotes in pieces, each a view of the pattern or of "'"), in order.
template <class Field, class Literal>
void VisitPattern(std::string_view pattern, Field&& field, Literal&& literal)
{
    size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c == '\'') {
            if (at + 1 < pattern.size() && pattern[at + 1] == '\'') {
                literal(std::string_view("'"));
                at += 2;
                continue;
            }
            size_t end = at + 1;
            size_t run = end;
            while (end < pattern.size()) {
                if (pattern[end] == '\'' && end + 1 < pattern.size() && pattern[end + 1] == '\'') {
                    literal(pattern.substr(run, end - run));
                    literal(std::string_view("'"));
                    end += 2;
                    run = end;
                } else if (pattern[end] == '\'') {
                    break;
                } else {
                    ++end;
                }
            }
            literal(pattern.substr(run, end - run));
            at = end + 1;
            continue;
        }
        if (IsPatternLetter(c) && IsField(c)) {
            size_t end = at;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            field(c, int(end - at));
            at = end;
            continue;
        }
        literal(pattern.substr(at, 1));
        ++at;
    }
}

// The pattern's tokens, adjacent pieces of literal text joined into one.
std::vector<Token> Tokenise(const std::string& pattern)
{
    std::vector<Token> tokens;
    VisitPattern(
        pattern,
        [&](char letter, int count) {
            tokens.push_back(Token{letter, count, {}});
        },
        [&](std::string_view text) {
            if (tokens.empty() || tokens.back().letter != 0)
                tokens.push_back(Token{});
            tokens.back().text.append(text);
        });
    return tokens;
}

std::string Padded(int64_t value, int digits)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", digits, static_cast<long long>(value));
    return buffer;
}

std::string OffsetName(int seconds, bool gmtForm)
{
    const char sign = seconds < 0 ? '-' : '+';
    const int magnitude = std::abs(seconds);
    const int hours = magnitude / 3600;
    const int minutes = magnitude / 60 % 60;
    if (!gmtForm)
        return sign + Padded(hours, 2) + Padded(minutes, 2);
    if (seconds == 0)
        return "GMT";
    std::string text = "GMT";
    text.push_back(sign);
    text.append(std::to_string(hours));
    if (minutes != 0)
        text.append(":").append(Padded(minutes, 2));
    return text;
}

// Reads the text a step at a time; every read fails past the end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : mText(text) { }
    bool atEnd() const { return mAt == mText.size(); }

    bool literal(std::string_view expected)
    {
        if (mText.substr(mAt, expected.size()) != expected)
            return false;
        mAt += expected.size();
        return true;
    }

    // exact > 0: exactly that many digits; otherwise 1 to 9.
    bool number(int exact, int64_t* out, int* digits = nullptr)
    {
        const size_t most = exact > 0 ? size_t(exact) : 9;
        size_t count = 0;
        int64_t value = 0;
        while (count < most && mAt + count < mText.size() && mText[mAt + count] >= '0' &&
               mText[mAt + count] <= '9') {
            value = value * 10 + (mText[mAt + count] - '0');
            ++count;
        }
        if (count == 0 || (exact > 0 && count != size_t(exact)))
            return false;
        mAt += count;
        *out = value;
        if (digits)
            *digits = int(count);
        return true;
    }

    // The index of the name (or of its first three letters when shortOnly) that the text starts
    // with, case-insensitive; -1 when none does. The longest match wins.
    int name(const char* const* names, int count, bool shortOnly)
    {
        int found = -1;
        size_t foundLength = 0;
        for (int i = 0; i < count; ++i) {
            const std::string_view full(names[i]);
            for (const std::string_view candidate : {full.substr(0, 3), full}) {
                if (shortOnly && candidate.size() != 3)
                    continue;
                if (candidate.size() <= foundLength || !startsWithNoCase(candidate))
                    continue;
                found = i;
                foundLength = candidate.size();
            }
        }
        if (found >= 0)
            mAt += foundLength;
        return found;
    }

    bool zone(int* secondsFromGMT)
    {
        static const struct {
            const char* name;
            int hours;
        } kNames[] = {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5}, {"MST", -7},
                      {"MDT", -6}, {"PST", -8}, {"PDT", -7}, {"UTC", 0},  {"Z", 0}};
        if (literal("GMT")) {
            *secondsFromGMT = 0;
            // "GMT" alone, or followed by its offset.
            offset(secondsFromGMT, true);
            return true;
        }
        for (const auto& entry : kNames) {
            if (literal(entry.name)) {
                *secondsFromGMT = entry.hours * 3600;
                return true;
            }
        }
        return offset(secondsFromGMT, false);
    }

    // "+hh", "+hh:mm" or "+hhmm" (gmtForm: "+h" too); nothing read when none is there.
    bool offset(int* secondsFromGMT, bool gmtForm)
    {
        const size_t start = mAt;
        if (atEnd() || (mText[mAt] != '+' && mText[mAt] != '-'))
            return false;
        const int sign = mText[mAt] == '-' ? -1 : 1;
        ++mAt;
        int64_t hours = 0, minutes = 0;
        int digits = 0;
        if (!number(0, &hours, &digits) || digits > 4 || (!gmtForm && digits != 2 && digits != 4)) {
            mAt = start;
            return false;
        }
        if (digits > 2) {
            minutes = hours % 100;
            hours /= 100;
        } else if (literal(":") && !number(2, &minutes)) {
            mAt = start;
            return false;
        }
        if (hours > 18 || minutes > 59) {
            mAt = start;
            return false;
        }
        *secondsFromGMT = sign * int(hours * 3600 + minutes * 60);
        return true;
    }

private:
    bool startsWithNoCase(std::string_view candidate) const
    {
        if (mText.size() - mAt < candidate.size())
            return false;
        for (size_t i = 0; i < candidate.size(); ++i) {
            char a = mText[mAt + i], b = candidate[i];
            if (a >= 'A' && a <= 'Z')
                a = char(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z')
                b = char(b - 'A' + 'a');
            if (a != b)
                return false;
        }
        return true;
    }

    std::string_view mText;
    size_t mAt = 0;
};

} // namespace

int TimeZone::secondsFromGMT(const Date& date) const
{
    if (!mbSystem)
        return miSeconds;
    if (!std::isfinite(date.secondsSince1970) || std::fabs(date.secondsSince1970) > K_MAX_CALENDAR_SECONDS)
        return 0;
    const std::time_t seconds = std::time_t(std::floor(date.secondsSince1970));
    std::tm parts{};
    return ::localtime_r(&seconds, &parts) ? int(parts.tm_gmtoff) : 0;
}

void TimeZone::prepareSystem()
{
    ::tzset();
}

std::string TimeZone::abbreviation(const Date& date) const
{
    if (!mbSystem)
        return OffsetName(miSeconds, true);
    const std::time_t seconds = std::time_t(std::floor(
        std::isfinite(date.secondsSince1970) && std::fabs(date.secondsSince1970) <= K_MAX_CALENDAR_SECONDS
            ? date.secondsSince1970
            : 0.0));
    std::tm parts{};
    if (!::localtime_r(&seconds, &parts) || !parts.tm_zone)
        return OffsetName(secondsFromGMT(date), true);
    return parts.tm_zone;
}

DateFormatter::DateFormatter(std::string pattern, TimeZone zone) : mPattern(std::move(pattern)), mZone(zone)
{
}

DateFormatter DateFormatter::shortDate(TimeZone zone)
{
    return DateFormatter("M/d/yy", zone);
}

DateFormatter DateFormatter::shortTime(TimeZone zone)
{
    return DateFormatter("h:mm a", zone);
}

DateFormatter DateFormatter::shortDateAndTime(TimeZone zone)
{
    return DateFormatter("M/d/yy, h:mm a", zone);
}

std::string DateFormatter::stringFromDate(const Date& date) const
{
    const int offset = mZone.secondsFromGMT(date);
    CalendarFields fields;
    if (!calendarFields(date, offset, &fields))
        return std::string();
    std::string out;
    // The pattern is walked in place, not split into a list: formatting makes no heap call of its
    // own for a short text.
    const auto field = [&](char letter, int n) {
        switch (letter) {
        case 'y':
        case 'Y':
            out.append(n == 2 ? Padded(((fields.year % 100) + 100) % 100, 2) : Padded(fields.year, n));
            break;
        case 'M':
            if (n >= 4)
                out.append(kMonthNames[fields.month - 1]);
            else if (n == 3)
                out.append(std::string_view(kMonthNames[fields.month - 1]).substr(0, 3));
            else
                out.append(Padded(fields.month, n));
            break;
        case 'd':
            out.append(Padded(fields.day, n));
            break;
        case 'H':
            out.append(Padded(fields.hour, n));
            break;
        case 'h':
            out.append(Padded(fields.hour % 12 == 0 ? 12 : fields.hour % 12, n));
            break;
        case 'a':
            out.append(fields.hour < 12 ? "AM" : "PM");
            break;
        case 'm':
            out.append(Padded(fields.minute, n));
            break;
        case 's':
            out.append(Padded(fields.second, n));
            break;
        case 'S': {
            // Cut to n digits: 0.9996 s with "SSS" is 999, never 1000.
            const int digits = std::min(n, 9);
            int64_t scale = 1;
            for (int i = digits; i < 9; ++i)
                scale *= 10;
            out.append(Padded(fields.nanosecond / scale, digits));
            break;
        }
        case 'E':
            out.append(n >= 4 ? std::string(kWeekdayNames[fields.weekday])
                              : std::string(kWeekdayNames[fields.weekday]).substr(0, 3));
            break;
        case 'z':
            out.append(mZone.abbreviation(date));
            break;
        case 'Z':
            out.append(OffsetName(offset, false));
            break;
        }
    };
    VisitPattern(mPattern, field, [&](std::string_view text) { out.append(text); });
    return out;
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const
{
    const std::vector<Token> tokens = Tokenise(mPattern);
    Scanner scan(text);
    CalendarFields fields;
    std::optional<int> zoneOffset;
    std::optional<bool> afternoon;
    bool twelveHour = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const bool adjacentNumber = i + 1 < tokens.size() && IsNumeric(tokens[i + 1]);
        const int exact = adjacentNumber ? token.count : 0;
        int64_t number = 0;
        int digits = 0;
        switch (token.letter) {
        case 0:
            if (!scan.literal(token.text))
                return std::nullopt;
            break;
        case 'y':
        case 'Y':
            if (!scan.number(token.count == 2 ? 2 : exact, &number, &digits))
                return std::nullopt;
            // A two-digit year is of this century, as the platform's default reading of "yy".
            fields.year = token.count == 2 ? 2000 + number : number;
            break;
        case 'M':
            if (token.count >= 3) {
                const int month = scan.name(kMonthNames, 12, token.count == 3);
                if (month < 0)
                    return std::nullopt;
                fields.month = month + 1;
            } else {
                if (!scan.number(exact, &number) || number < 1 || number > 12)
                    return std::nullopt;
                fields.month = int(number);
            }
            break;
        case 'd':
            if (!scan.number(exact, &number) || number < 1 || number > 31)
                return std::nullopt;
            fields.day = int(number);
            break;
        case 'H':
        case 'h':
            if (!scan.number(exact, &number) || number > (token.letter == 'H' ? 23 : 12) ||
                (token.letter == 'h' && number == 0))
                return std::nullopt;
            fields.hour = int(number);
            twelveHour = token.letter == 'h';
            break;
        case 'a': {
            static const char* const kMarks[2] = {"AM", "PM"};
            const int mark = scan.name(kMarks, 2, false);
            if (mark < 0)
                return std::nullopt;
            afternoon = mark == 1;
            break;
        }
        case 'm':
        case 's':
            if (!scan.number(exact, &number) || number > 59)
                return std::nullopt;
            (token.letter == 'm' ? fields.minute : fields.second) = int(number);
            break;
        case 'S':
            if (!scan.number(exact, &number, &digits))
                return std::nullopt;
            for (int place = digits; place < 9; ++place)
                number *= 10;
            fields.nanosecond = int(number);
            break;
        case 'E':
            if (scan.name(kWeekdayNames, 7, token.count <= 3) < 0)
                return std::nullopt;
            break;
        case 'z':
        case 'Z': {
            int seconds = 0;
            if (!scan.zone(&seconds))
                return std::nullopt;
            zoneOffset = seconds;
            break;
        }
        }
    }
    if (!scan.atEnd() || fields.day > daysInMonth(fields.year, fields.month))
        return std::nullopt;
    if (twelveHour && afternoon)
        fields.hour = fields.hour % 12 + (*afternoon ? 12 : 0);
    if (zoneOffset)
        return dateFromCalendarFields(fields, *zoneOffset);
    // The zone's offset at the moment meant: first guessed from the fields read as UTC, then
    // taken again at the date that guess gives (right except within a daylight-saving change).
    const Date guess =
        dateFromCalendarFields(fields, mZone.secondsFromGMT(dateFromCalendarFields(fields, 0)));
    return dateFromCalendarFields(fields, mZone.secondsFromGMT(guess));
}

} // namespace fnd
