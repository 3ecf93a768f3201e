#pragma once
// The registration form's rules that need no view: the user name proposed from a typed name, the
// checks run at submission (in their order, with the message and telemetry label of each), the
// birth date sent for an age, the service's refusal codes, what the fields accept while typing,
// the default marketing opt-in by country, the split of a real name, and the keyboard arithmetic
// of the form (how much is added below it and how far a field scrolls to clear the keyboard).
// Lengths are counted in characters (code points of the UTF-8 text).

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Date.h"
#include "uik/Geometry.h"

namespace zelk {

// The form's values at submission.
struct RegistrationFormValues {
    std::string age;
    std::string password;
    std::string confirmation;
    std::string userName;
    bool tosOn = false;
    // The user name is one of the names the server suggested.
    bool userNameSuggested = false;
    // 0 unknown, 1 not available or not valid, 2 available.
    int usernameAvailable = 0;
    // An availability check is running.
    bool usernameCheckRunning = false;
    bool hasOptionalFields = false;
    std::string realName;
};

// What the submission's checks found.
struct RegistrationCheckResult {
    int failures = 0;
    // The string key of the last failure's message.
    int messageKey = -1;
    // The telemetry labels of the failures, each once, in the order first met.
    std::vector<std::string> labels;
    // The age field is to be emptied.
    bool clearAge = false;
    // The confirmation's status label is to be shown.
    bool showConfirmationStatus = false;
    // "yyyy-MM-dd", when the age checks passed.
    std::optional<std::string> birthDate;
};

// The fields whose typing is limited.
enum class RegistrationTypingField { Age, Password, UserName, MobileNumber, Other };

class RegistrationFormRules {
public:
    static constexpr size_t K_MIN_USERNAME = 4;
    static constexpr size_t K_MAX_USERNAME = 12;
    static constexpr size_t K_MIN_PASSWORD = 4;
    static constexpr size_t K_MAX_PASSWORD = 16;
    static constexpr size_t K_MAX_NAME_PART = 64;

    // The letters and digits (any alphabet), "-" and "_" of the text, in order.
    static std::string filterStringToValidCharacters(std::string_view text);
    // A suggested name as it is; otherwise filtered, padded with "0" to 4 characters, cut to 12.
    static std::string makeLocalValidUsernameSuggestion(const std::string& name,
                                                        const std::set<std::string>& suggestions);
    // The date of birth of a person of the age: today (UTC, Gregorian) less the years and one
    // day, "yyyy-MM-dd"; none when the calendar has no such date.
    static std::optional<std::string> birthDateForAge(int age, fnd::Date today);
    // The submission's checks, in their order (age, password, terms, user name, real name).
    static RegistrationCheckResult check(const RegistrationFormValues& values, fnd::Date today);
    // The message key of a registration refusal, or -1 for a code answered with the network alert.
    static int registerErrorMessageKey(int errorCode);
    // The telemetry label of a registration refusal (empty for codes without one).
    static std::string getRegisterWexlaUserErrorString(int errorCode);
    // Whether a change of the field's text (bytes [location, location + length) of the current
    // text replaced by the replacement) is accepted while typing.
    static bool acceptsChange(RegistrationTypingField field, const std::string& current, size_t location,
                              size_t length, const std::string& replacement);
    // The height added below the form while the keyboard shows: modes 0, 1 and 3 165; tablet
    // portrait 352; tablet landscape how far the scroll view's right edge in window coordinates
    // reaches past the main rectangle's width less 352 (0 when it does not).
    static double keyboardOffsetSize(int uiMode, bool landscape, double scrollViewRightInWindow,
                                     double mainRectWidth);
    // How far down the form scrolls so that the point (10 below the field's bottom-left, in window
    // coordinates) clears a keyboard of the height, by the interface orientation (1 portrait, 2
    // upside down, 3 landscape right, 4 landscape left), plus the base offset's y; never negative.
    static double scrollAboveKeyboard(int orientation, uik::Point point, uik::Size screen,
                                      double keyboardHeight, double baseY);
};

// The upper-cased code is one of the countries where marketing mail defaults to on.
bool IsInDefaultOptInCountry(const std::string& countryCode);
// Trims the name and splits it at the first space; false for no name (the outputs untouched).
bool SplitRealName(const std::optional<std::string>& name, std::string& first, std::string& last);

} // namespace zelk
