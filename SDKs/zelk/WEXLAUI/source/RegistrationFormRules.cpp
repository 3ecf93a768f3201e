/*
 * Holds the rules of a registration form as functions that keep no state between calls: values go
 * in, and a verdict, a text or a distance comes out. The full check walks through age, password,
 * terms, user name and real name and gathers every failure in one result. Error codes take another
 * path, through a constant table that gives a message key and a label. The rest limits text while
 * it is typed, repairs user names and works out how far to scroll for the keyboard. Lengths are
 * counted in characters, while positions inside a string are byte offsets.
 */
#include "zelkui/RegistrationFormRules.h"

#include <algorithm>
#include <cctype>

#include "fnd/DateFormatter.h"
#include "uik/TextMetrics.h"
#include "zelkui/WEXLAUILayout.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_Utilities.h"

namespace zelk {

namespace {

// Limits are compared with this count and not with size(), since a character outside ASCII takes
// several bytes.
size_t Chars(std::string_view text)
{
    return uik::TextMetrics::characterCount(text);
}

// The bytes of the character starting at the position (one for a byte that starts none).
size_t CharacterBytes(std::string_view text, size_t at)
{
    // The position must lie before the end of the text. The cast to unsigned matters: with a
    // signed char a lead byte such as 0xC3 would be negative and pass as below 0x80.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is
    // 0xE, so three; 0xF0 >> 3 is 0x1E, so four.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
    // A character cut off by the end of the text yields just the bytes left. The result is at
    // least 1, so loops that step by it always move on.
    return std::min(length, text.size() - at);
}

// The check failed: counted, its message kept (the last one wins), its label listed once.
void Fail(RegistrationCheckResult& result, int messageKey, const char* label)
{
    ++result.failures;
    result.messageKey = messageKey;
    if (std::find(result.labels.begin(), result.labels.end(), label) == result.labels.end())
        result.labels.emplace_back(label);
}

// One error code with the message key and the label it leads to. An empty label means that the
// code has a message but marks no part of the form.
struct RefusalRow {
    int code;
    int messageKey;
    const char* label;
};

// Each code stands here once, so the order of the rows has no effect on the lookup. Several codes
// may share a message or a label.
constexpr RefusalRow K_REFUSALS[] = {
    {-20090, WEXLA_ERROR_TOO_MANY_ATTEMPTS, "Too many attempts"},
    {-20086, WEXLA_ERROR_REAL_NAME_TOO_LONG, ""},
    {-20069, WEXLA_ERROR_TOS_TOO_LONG_STR, "TOS not accepted"},
    {-20068, WEXLA_ERROR_MUST_AGREE_TOS_AND_PP_STR, "TOS not accepted"},
    {-20067, WEXLA_ERROR_YOU_DO_NOT_MEET_AGE_REQ_STR, "Invalid DOB"},
    {-20066, WEXLA_ERROR_YOU_DO_NOT_MEET_AGE_REQ_STR, "Invalid DOB"},
    {-20065, WEXLA_ERROR_DATE_OF_BIRTH_INVALID_STR, "Invalid DOB"},
    {-20064, WEXLA_ERROR_DATE_OF_BIRTH_REQUIRED_STR, "Invalid DOB"},
    {-20063, WEXLA_ERROR_DUPLICATE_PASSWORDS_AND_COMBOS_STR, "Invalid Password"},
    {-20062, WEXLA_ERROR_PASSWORD_CONTAIN_SPACES_STR, "Invalid Password"},
    {-20061, WEXLA_ERROR_PASSWORD_INVALID_STR, "Invalid Password"},
    {-20060, WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR, "Invalid Password"},
    {-20059, WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR, "Invalid Password"},
    {-20058, WEXLA_ERROR_PASSWORD_REQUIRED_STR, "Invalid Password"},
    {-20056, WEXLA_ERROR_EMAIL_ALREADY_EXISTS_STR, ""},
    {-20055, WEXLA_ERROR_EMAIL_REQUIRED_STR, "Invalid User ID"},
    {-20054, WEXLA_ERROR_DOMAIN_INVALID_STR, "Invalid User ID"},
    {-20053, WEXLA_ERROR_ENTER_VALID_EMAIL_STR, "Invalid User ID"},
    {-20052, WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR, "Invalid User ID"},
    {-20051, WEXLA_ERROR_USERNAME_RESTRICTIONS_STR, "Invalid User ID"},
    {-20050, WEXLA_ERROR_USERNAME_RESTRICTIONS_STR, "Invalid User ID"},
    {-20049, WEXLA_ERROR_USERNAME_NOT_AVAILABLE_STR, "Invalid User ID"},
    {-20048, WEXLA_ERROR_PASSWORD_REQUIRED_STR, "Invalid User ID"},
    {-20045, WEXLA_ERROR_EMAIL_FORMAT_INVALID_STR, "Invalid User ID"},
    {-20043, WEXLA_ERROR_DATE_OF_BIRTH_INVALID_STR, "Invalid User ID"},
};

// The pointer leads into the constant table, so it stays valid and nobody frees it; null means
// that the code has no row.
const RefusalRow* RefusalOf(int code)
{
    for (const RefusalRow& row : K_REFUSALS)
        if (row.code == code)
            return &row;
    return nullptr;
}

constexpr const char* K_OPT_IN_COUNTRIES[] = {
    "US", "MX", "CA", "PR", "AT", "BE", "BG", "CY", "CZ", "DK", "EE", "FI", "FR", "GR", "HU", "IE",
    "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "UK", "GB"};

} // namespace

// Tests whole characters, so one of several bytes is kept or dropped as a unit and never split.
// The order of the kept ones stays, and the result may be empty.
std::string RegistrationFormRules::filterStringToValidCharacters(std::string_view text)
{
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        const size_t bytes = CharacterBytes(text, at);
        const std::string_view character = text.substr(at, bytes);
        if (WEXLA_Utilities::isValidUsernameCharacters(character))
            kept.append(character);
        at += bytes;
    }
    return kept;
}

// A name found among the suggestions comes back untouched, with no filter and no length limit. Any
// other is filtered, then padded or cut, in that order, because filtering can make it too short.
// An empty name ends up as K_MIN_USERNAME zeros.
std::string RegistrationFormRules::makeLocalValidUsernameSuggestion(const std::string& name,
                                                                    const std::set<std::string>& suggestions)
{
    if (suggestions.count(name))
        return name;
    std::string filtered = filterStringToValidCharacters(name);
    for (size_t n = Chars(filtered); n < K_MIN_USERNAME; ++n)
        filtered.push_back('0');
    if (Chars(filtered) > K_MAX_USERNAME) {
        // Walks K_MAX_USERNAME characters to find the byte offset of the cut; resizing to the
        // limit itself would count bytes and could split a character.
        size_t at = 0;
        for (size_t n = 0; n < K_MAX_USERNAME; ++n)
            at += CharacterBytes(filtered, at);
        filtered.resize(at);
    }
    return filtered;
}

// Gives the day before the one that lies the given number of years back: 20 on 2024-05-10 gives
// 2004-05-09. Empty when the date can't be broken into fields, the year falls before the first
// calendar year or the formatter returns nothing.
std::optional<std::string> RegistrationFormRules::birthDateForAge(int age, fnd::Date today)
{
    fnd::CalendarFields fields;
    if (!fnd::calendarFields(today, 0, &fields))
        return std::nullopt;
    fields.year -= age;
    if (fields.year < fnd::K_FIRST_CALENDAR_YEAR)
        return std::nullopt;
    // The same day may not exist in the earlier year: 29 February 2024 less 13 years is clamped to
    // 28 February 2011, and the step below makes it the 27th.
    fields.day = std::min(fields.day, fnd::daysInMonth(fields.year, fields.month));
    const fnd::Date birth = fnd::dateFromCalendarFields(fields, 0).addingSeconds(-86400.0);
    const std::string text = fnd::DateFormatter("yyyy-MM-dd").stringFromDate(birth);
    if (text.empty())
        return std::nullopt;
    return text;
}

// Failures add up across the groups, so the message of a later group replaces that of an earlier
// one. With a bad age and the terms off, and the rest in order, there are two failures and two
// labels, but the message is the one about the terms. Moving a group therefore changes which
// message is kept.
RegistrationCheckResult RegistrationFormRules::check(const RegistrationFormValues& v, fnd::Date today)
{
    RegistrationCheckResult result;
    // Age, date of birth: each only when the one before passed.
    if (v.age.empty() || Chars(v.age) > 2 || !WEXLA_Utilities::isValidAgeCharacters(v.age)) {
        // Set for an unreadable age, not for one that is too low. This branch also has to come
        // before the conversions below, since std::stoi throws on text that doesn't begin with a
        // number.
        result.clearAge = true;
        Fail(result, WEXLA_ERROR_ENTER_VALID_AGE_STR, "Invalid DOB");
    } else if (std::stoi(v.age) <= 12) {
        // Ages up to 12 stop here; 13 is the first that goes on to the birth date.
        Fail(result, WEXLA_ERROR_YOU_DO_NOT_MEET_AGE_REQ_STR, "Invalid DOB");
    } else if (!(result.birthDate = birthDateForAge(std::stoi(v.age), today))) {
        // The condition above also stores the date in the result, so after a failure birthDate is
        // empty.
        Fail(result, WEXLA_ERROR_DATE_OF_BIRTH_REQUIRED_STR, "Invalid DOB");
    }
    // Password: every check runs.
    if (v.password != v.confirmation) {
        result.showConfirmationStatus = true;
        Fail(result, WEXLA_ERROR_PASSWORD_DO_NOT_MATCH_STR, "Invalid Password");
    }
    // A password that is both too short and made of wrong characters counts as two failures but
    // lists its label once.
    const size_t password = Chars(v.password);
    if (password < K_MIN_PASSWORD || password > K_MAX_PASSWORD)
        Fail(result, WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR, "Invalid Password");
    if (!WEXLA_Utilities::isValidPasswordCharacters(v.password))
        Fail(result, WEXLA_ERROR_PASSWORD_INVALID_STR, "Invalid Password");
    if (!v.tosOn)
        Fail(result, WEXLA_ERROR_MUST_AGREE_TOS_AND_PP_STR, "TOS not accepted");
    // User name: up to the first failure.
    const size_t name = Chars(v.userName);
    // A suggested name skips the length test but not the character test. The value 1 in
    // usernameAvailable refuses the name only when no check is running; during one the name passes
    // here.
    if (v.userName.empty())
        Fail(result, WEXLA_ERROR_ENTER_USERNAME_STR, "Invalid User ID");
    else if ((name < K_MIN_USERNAME || name > K_MAX_USERNAME) && !v.userNameSuggested)
        Fail(result, WEXLA_ERROR_USERNAME_RESTRICTIONS_STR, "Invalid User ID");
    else if (!WEXLA_Utilities::isValidUsernameCharacters(v.userName))
        Fail(result, WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR, "Invalid User ID");
    else if (v.usernameAvailable == 1 && !v.usernameCheckRunning)
        Fail(result, WEXLA_ERROR_USERNAME_NOT_AVAILABLE_STR, "Invalid User ID");
    // Real name: up to the first failure.
    if (v.hasOptionalFields && !v.realName.empty()) {
        // The two parts serve the length limits alone; the characters are tested on the whole
        // name, and that failure comes first.
        std::string first, last;
        SplitRealName(v.realName, first, last);
        if (!WEXLA_Utilities::isValidRealnameCharacters(v.realName))
            Fail(result, WEXLA_ERROR_REAL_NAME_INVALID_CHARACTERS, "Invalid User ID");
        else if (Chars(first) > K_MAX_NAME_PART || Chars(last) > K_MAX_NAME_PART)
            Fail(result, WEXLA_ERROR_REAL_NAME_TOO_LONG, "Invalid User ID");
    }
    return result;
}

// Returns -1 for a code without a row.
int RegistrationFormRules::registerErrorMessageKey(int errorCode)
{
    const RefusalRow* row = RefusalOf(errorCode);
    return row ? row->messageKey : -1;
}

// An empty text has two meanings: the code is unknown, or its row carries no label, as with
// -20056. The message key tells them apart.
std::string RegistrationFormRules::getRegisterWexlaUserErrorString(int errorCode)
{
    const RefusalRow* row = RefusalOf(errorCode);
    return row ? row->label : "";
}

// Decides on an edit before it is made: location and length are bytes of the current text, and the
// limits apply to the text as it would become.
bool RegistrationFormRules::acceptsChange(RegistrationTypingField field, const std::string& current,
                                          size_t location, size_t length, const std::string& replacement)
{
    // substr throws when the position is past the end, so such a location counts as replacing
    // nothing.
    const size_t replaced =
        location <= current.size() ? Chars(std::string_view(current).substr(location, length)) : 0;
    const size_t added = Chars(replacement);
    // The min keeps the unsigned subtraction from wrapping below zero. Replacing one of two
    // characters by one gives 2 + 1 - 1 = 2.
    const size_t newLength = Chars(current) + added - std::min(replaced, Chars(current) + added);
    switch (field) {
    case RegistrationTypingField::Age: {
        if (added < replaced)
            return true;
        // An empty replacement is treated as a digit, so back() isn't called on an empty string
        // and the length alone decides.
        const char last = replacement.empty() ? '0' : replacement.back();
        return std::isdigit(static_cast<unsigned char>(last)) && newLength <= 2;
    }
    case RegistrationTypingField::Password:
        return newLength <= K_MAX_PASSWORD || replacement == "\n";
    case RegistrationTypingField::UserName:
        // Replacing one character passes even above the limit, so an 18-character name can be
        // shortened to 17 by a single deletion.
        return newLength <= 16 || replacement == "\n" || replaced == 1;
    case RegistrationTypingField::MobileNumber:
        return newLength <= 21 || replacement == "\n";
    case RegistrationTypingField::Other:
        break;
    }
    return true;
}

// The two arguments about width count only for the tablet mode in landscape; an unknown mode gives
// 0.
double RegistrationFormRules::keyboardOffsetSize(int uiMode, bool landscape, double scrollViewRightInWindow,
                                                 double mainRectWidth)
{
    constexpr double K_PHONE = 165.0;
    constexpr double K_TABLET_KEYBOARD = 352.0;
    switch (uiMode) {
    case K_PELMAR_UI_MODE_PORTRAIT:
    case K_PELMAR_UI_MODE_LANDSCAPE:
    case K_PELMAR_UI_MODE_UNIVERSAL:
        return K_PHONE;
    case K_PELMAR_UI_MODE_IPAD:
        if (!landscape)
            return K_TABLET_KEYBOARD;
        // Measures how far the scroll view reaches into the rightmost 352 points of the main
        // rectangle. With a right edge of 900 and a width of 1024 this is 900 - 672 = 228; an edge
        // at 600 gives 0.
        return std::max(0.0, scrollViewRightInWindow - (mainRectWidth - K_TABLET_KEYBOARD));
    default:
        return 0.0;
    }
}

// Finds how deep the point lies under the keyboard, then adds baseY. The orientation picks the
// axis and the screen edge from which the keyboard is measured; a point clear of it gives 0, not a
// negative scroll.
double RegistrationFormRules::scrollAboveKeyboard(int orientation, uik::Point point, uik::Size screen,
                                                  double keyboardHeight, double baseY)
{
    double amount = keyboardHeight;
    switch (static_cast<WexlaOrientation>(orientation)) {
    case K_ORIENTATION_PORTRAIT:
        // With y 400, a screen height of 480, a keyboard of 216 and baseY 0, the keyboard starts
        // at 264 and the result is 136.
        amount = point.y - (screen.height - keyboardHeight) + baseY;
        break;
    case K_ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        amount = keyboardHeight - point.y + baseY;
        break;
    case K_ORIENTATION_LANDSCAPE_RIGHT:
        amount = keyboardHeight - point.x + baseY;
        break;
    case K_ORIENTATION_LANDSCAPE_LEFT:
        amount = point.x - (screen.width - keyboardHeight) + baseY;
        break;
    case K_ORIENTATION_UNKNOWN:
        // Without a known orientation the whole keyboard height remains the answer, and baseY is
        // left out.
        break;
    }
    return std::max(0.0, amount);
}

// Ignores case, so "us" matches "US". The list holds both UK and GB, and an empty code matches
// nothing.
bool IsInDefaultOptInCountry(const std::string& countryCode)
{
    std::string upper = countryCode;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return std::any_of(std::begin(K_OPT_IN_COUNTRIES), std::end(K_OPT_IN_COUNTRIES),
                       [&](const char* code) { return upper == code; });
}

// Trims the name and splits it at the first space, so " Ann Lee May " gives "Ann" and "Lee May".
// Returns false only when there is no name at all, and then leaves both outputs as they were; a
// blank name returns true with both empty.
bool SplitRealName(const std::optional<std::string>& name, std::string& first, std::string& last)
{
    if (!name)
        return false;
    const char* space = " \t\n\r\v\f";
    const size_t begin = name->find_first_not_of(space);
    const std::string trimmed = begin == std::string::npos
                                    ? std::string()
                                    : name->substr(begin, name->find_last_not_of(space) - begin + 1);
    // Just a space divides the name here, though the trimming also removes tabs and line breaks at
    // the ends.
    const size_t split = trimmed.find(' ');
    if (split == std::string::npos) {
        first = trimmed;
        last.clear();
    } else {
        first = trimmed.substr(0, split);
        last = trimmed.substr(split + 1);
    }
    return true;
}

} // namespace zelk
