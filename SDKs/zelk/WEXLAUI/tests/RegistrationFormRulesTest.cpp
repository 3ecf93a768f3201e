// The registration form's rules without a view: the proposed user name, the submission's checks,
// the birth date, the refusal codes, the typing limits, the opt-in countries, the real-name split
// and the keyboard arithmetic.

#include <gtest/gtest.h>

#include "zelkui/RegistrationFormRules.h"
#include "zelkui/WEXLA_StringManager.h"

using namespace zelk;

namespace {

// 2026-03-05 12:00 UTC.
constexpr fnd::Date K_TODAY{1772712000.0};

// Characters such as the dot and the plus are dropped first, then the rest is filled up with zeros
// to four characters and cut to twelve. "a.b" loses its dot, becomes "ab" and ends as "ab00";
// padding before filtering would leave three characters. Letters outside ASCII stay, and the cut
// counts characters: thirteen two-byte letters come out as twelve, which is 24 bytes, so no letter
// is split in the middle.
TEST(RegistrationFormRulesTest, TheProposedNameIsFilteredPaddedAndCut)
{
    struct Case {
        const char* typed;
        const char* proposed;
    } const cases[] = {
        {"ab", "ab00"},
        {"a.b", "ab00"},
        {"", "0000"},
        {"abcdefghijklmnopqrst", "abcdefghijkl"},
        {"ann_lee-99", "ann_lee-99"},
        {"j\xC3\xBCrgen+mail", "j\xC3\xBCrgenmail"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    // The second argument holds the names the server suggested. It is empty here, so the local
    // rule applies in full to each text.
    for (const Case& c : cases)
        EXPECT_EQ(RegistrationFormRules::makeLocalValidUsernameSuggestion(c.typed, {}), c.proposed)
            << c.typed;
    // A name the server suggested is kept as it is, however long.
    EXPECT_EQ(RegistrationFormRules::makeLocalValidUsernameSuggestion("averyverylongname.1",
                                                                      {"averyverylongname.1"}),
              "averyverylongname.1");
}

// The years are taken off first and the day second. 29 February 2028 proves the order: thirteen
// years back lands on 28 February 2015 and the day before is the 27th, while taking the day off
// first would give the 28th.
TEST(RegistrationFormRulesTest, TheBirthDateIsTheAgeInYearsAndOneDayBeforeToday)
{
    // 5 March 2026 less 13 years is 5 March 2013, and one day less is the 4th, so this person
    // turned 13 the day before K_TODAY.
    EXPECT_EQ(RegistrationFormRules::birthDateForAge(13, K_TODAY), "2013-03-04");
    EXPECT_EQ(RegistrationFormRules::birthDateForAge(99, K_TODAY), "1927-03-04");
    // On the 1st the day before is the last of the month before.
    EXPECT_EQ(RegistrationFormRules::birthDateForAge(20, fnd::Date{1772712000.0 - 4 * 86400.0}),
              "2006-02-28");
    // From 29 February the years land on the 28th, and the day before is the 27th.
    EXPECT_EQ(RegistrationFormRules::birthDateForAge(13, fnd::Date{1835438400.0}), "2015-02-27");
}

// The baseline of the submission cases: it must pass with no failure, since each case changes a
// few fields and counts the failures that follow. The view test keeps the same values on the real
// screen.
RegistrationFormValues Valid()
{
    // The suggested-name flag, the running check, the optional rows and the real name keep their
    // defaults, and the cases that need them switch them on.
    RegistrationFormValues v;
    v.age = "30";
    v.password = "pass1234";
    v.confirmation = "pass1234";
    v.userName = "ann_lee";
    v.tosOn = true;
    // 2 is the state of a name found free. With 1 the same form is refused as not available,
    // unless a check is still running.
    v.usernameAvailable = 2;
    return v;
}

// One row of the submission table. A new row should change as little as possible, so that its
// count of failures points at one rule.
struct RegistrationSubmissionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(RegistrationFormValues&);
    int failures;
    // Compared when there are failures; the -1 of the passing rows is a filler that no expectation
    // reads.
    int message;
    // In the order in which the checks log them, because the whole vectors are compared.
    std::vector<std::string> labels;
    // True for text that is no age at all, such as "130", "1a" or nothing. A readable age that is
    // too low, such as "12", stays in the field.
    bool clearAge;
};

// Each change to a valid form, with the failures, the message, the labels logged once each and
// whether the age is cleared.
const RegistrationSubmissionCase K_REGISTRATION_SUBMISSION_CASES[] = {
    {"all valid", [](RegistrationFormValues&) {}, 0, -1, {}, false},
    {"3-character password",
     [](RegistrationFormValues& v) {
         // Both fields get the same text, so the length is the one rule broken and the count stays
         // at 1.
         v.password = "abc";
         v.confirmation = "abc";
     },
     1,
     WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR,
     {"Invalid Password"},
     false},
    {"3-character password and another confirmation",
     [](RegistrationFormValues& v) {
         // Too short and not matching are two failures, yet the label is logged once because both
         // belong to the password.
         v.password = "abc";
         v.confirmation = "abd";
     },
     2,
     WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR,
     {"Invalid Password"},
     false},
    {"age 12",
     [](RegistrationFormValues& v) { v.age = "12"; },
     1,
     WEXLA_ERROR_YOU_DO_NOT_MEET_AGE_REQ_STR,
     {"Invalid DOB"},
     false},
    {"age 13", [](RegistrationFormValues& v) { v.age = "13"; }, 0, -1, {}, false},
    {"three digits",
     [](RegistrationFormValues& v) { v.age = "130"; },
     1,
     WEXLA_ERROR_ENTER_VALID_AGE_STR,
     {"Invalid DOB"},
     true},
    {"a letter",
     [](RegistrationFormValues& v) { v.age = "1a"; },
     1,
     WEXLA_ERROR_ENTER_VALID_AGE_STR,
     {"Invalid DOB"},
     true},
    {"no age",
     [](RegistrationFormValues& v) { v.age = ""; },
     1,
     WEXLA_ERROR_ENTER_VALID_AGE_STR,
     {"Invalid DOB"},
     true},
    {"space in the password",
     [](RegistrationFormValues& v) { v.password = v.confirmation = "pass 1234"; },
     1,
     WEXLA_ERROR_PASSWORD_INVALID_STR,
     {"Invalid Password"},
     false},
    {"terms not ticked",
     [](RegistrationFormValues& v) { v.tosOn = false; },
     1,
     WEXLA_ERROR_MUST_AGREE_TOS_AND_PP_STR,
     {"TOS not accepted"},
     false},
    {"no user name (stops the name checks)",
     [](RegistrationFormValues& v) { v.userName = ""; },
     1,
     WEXLA_ERROR_ENTER_USERNAME_STR,
     {"Invalid User ID"},
     false},
    {"13-character name",
     [](RegistrationFormValues& v) { v.userName = "abcdefghijklm"; },
     1,
     WEXLA_ERROR_USERNAME_RESTRICTIONS_STR,
     {"Invalid User ID"},
     false},
    {"13-character suggested name",
     [](RegistrationFormValues& v) {
         // Thirteen characters are one over the limit for a typed name; the flag on the next line
         // marks the name as the server's and lifts that limit.
         v.userName = "abcdefghijklm";
         v.userNameSuggested = true;
     },
     0,
     -1,
     {},
     false},
    {"a dot in the name",
     [](RegistrationFormValues& v) { v.userName = "ann.lee"; },
     1,
     WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR,
     {"Invalid User ID"},
     false},
    {"taken name",
     [](RegistrationFormValues& v) { v.usernameAvailable = 1; },
     1,
     WEXLA_ERROR_USERNAME_NOT_AVAILABLE_STR,
     {"Invalid User ID"},
     false},
    {"taken name while a check runs",
     [](RegistrationFormValues& v) {
         // The taken state belongs to an earlier answer. While a newer check runs it does not
         // count against the form.
         v.usernameAvailable = 1;
         v.usernameCheckRunning = true;
     },
     0,
     -1,
     {},
     false},
    {"real name with a brace",
     [](RegistrationFormValues& v) {
         // The real name is looked at when the optional rows are present; the row after this one
         // has the same braces without them and passes.
         v.hasOptionalFields = true;
         v.realName = "Ann {Lee}";
     },
     1,
     WEXLA_ERROR_REAL_NAME_INVALID_CHARACTERS,
     {"Invalid User ID"},
     false},
    {"real name ignored without optional rows",
     [](RegistrationFormValues& v) { v.realName = "Ann {Lee}"; },
     0,
     -1,
     {},
     false},
    {"65-letter last name",
     [](RegistrationFormValues& v) {
         v.hasOptionalFields = true;
         // The split gives "Ann" and a last name of 65 letters, which is refused for its length.
         v.realName = "Ann " + std::string(65, 'x');
     },
     1,
     WEXLA_ERROR_REAL_NAME_TOO_LONG,
     {"Invalid User ID"},
     false},
    {"age, password and terms",
     [](RegistrationFormValues& v) {
         v.age = "9";
         // The confirmation keeps the baseline's "pass1234", so it no longer matches. With the
         // age, the short password and the terms that makes four failures, but three labels.
         v.password = std::string("ab");
         v.tosOn = false;
     },
     4,
     WEXLA_ERROR_MUST_AGREE_TOS_AND_PP_STR,
     {"Invalid DOB", "Invalid Password", "TOS not accepted"},
     false},
};

// Runs the table through the check with a fixed date. The result's message key is the one to show
// for a single failure; with more than one, the screen shows its text for several items instead.
TEST(RegistrationFormRulesTest, SubmissionChecksGiveOneMessageOrTheMultipleItemsAndEachLabelOnce)
{
    for (const RegistrationSubmissionCase& c : K_REGISTRATION_SUBMISSION_CASES) {
        // A fresh form for each row, so that one row's change cannot reach the next.
        RegistrationFormValues values = Valid();
        c.change(values);
        const RegistrationCheckResult result = RegistrationFormRules::check(values, K_TODAY);
        EXPECT_EQ(result.failures, c.failures) << c.name;
        // The message key carries no meaning when nothing failed, so it is left unchecked then.
        if (c.failures > 0) {
            EXPECT_EQ(result.messageKey, c.message) << c.name;
        }
        EXPECT_EQ(result.labels, c.labels) << c.name;
        EXPECT_EQ(result.clearAge, c.clearAge) << c.name;
        // A birth date comes back for an age that passes, 13 or more, whatever else is wrong with
        // the form. The rows use "30" and "13" as passing ages, and the other texts must leave it
        // empty.
        EXPECT_EQ(result.birthDate.has_value(), values.age == "30" || values.age == "13") << c.name;
    }
    // 13 is the lowest age accepted, so the table's date is checked on that edge too.
    RegistrationFormValues thirteen = Valid();
    thirteen.age = "13";
    EXPECT_EQ(RegistrationFormRules::check(thirteen, K_TODAY).birthDate, "2013-03-04");
}

// Two separate lookups over the same code: the message for the player and the label for telemetry.
// A code can have one without the other: -20086 has a message and an empty label, -20057 has
// neither.
TEST(RegistrationFormRulesTest, RefusalCodesGiveTheirMessageOrTheNetworkAlert)
{
    struct Case {
        int code;
        // -1 means that the code has no message of its own, and the screen then shows its network
        // alert.
        int message;
        const char* label;
    } const cases[] = {
        {-20090, WEXLA_ERROR_TOO_MANY_ATTEMPTS, "Too many attempts"},
        {-20086, WEXLA_ERROR_REAL_NAME_TOO_LONG, ""},
        {-20066, WEXLA_ERROR_YOU_DO_NOT_MEET_AGE_REQ_STR, "Invalid DOB"},
        {-20059, WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR, "Invalid Password"},
        {-20057, -1, ""},
        {-20056, WEXLA_ERROR_EMAIL_ALREADY_EXISTS_STR, ""},
        {-20052, WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR, "Invalid User ID"},
        {-20048, WEXLA_ERROR_PASSWORD_REQUIRED_STR, "Invalid User ID"},
        {-20043, WEXLA_ERROR_DATE_OF_BIRTH_INVALID_STR, "Invalid User ID"},
        {-1, -1, ""},
        {0, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegistrationFormRules::registerErrorMessageKey(c.code), c.message) << c.code;
        EXPECT_EQ(RegistrationFormRules::getRegisterWexlaUserErrorString(c.code), c.label) << c.code;
    }
}

// The rule is asked before the text changes, with the text as it is, the range to replace and the
// new text. Deleting and pressing Return must pass in a full field, or the player could neither
// correct it nor leave it: at 16 characters a "\n" is accepted and a "7" is not.
TEST(RegistrationFormRulesTest, TypingLimitsPerField)
{
    using F = RegistrationTypingField;
    struct Case {
        F field;
        const char* current;
        // Byte positions in the current text, although the limits count characters.
        size_t location, length;
        const char* replacement;
        bool accepted;
    } const cases[] = {
        {F::Age, "", 0, 0, "1", true},
        {F::Age, "1", 1, 0, "3", true},
        {F::Age, "13", 2, 0, "0", false},
        {F::Age, "1", 1, 0, "a", false},
        // Only the last character is looked at: a pasted "a1" passes, and the submission refuses it.
        {F::Age, "", 0, 0, "a1", true},
        {F::Age, "13", 1, 1, "", true},
        {F::Age, "", 0, 0, "", true},
        {F::Password, "123456789012345", 15, 0, "6", true},
        {F::Password, "1234567890123456", 16, 0, "7", false},
        {F::Password, "1234567890123456", 16, 0, "\n", true},
        {F::Password, "1234567890123456", 0, 1, "x", true},
        {F::UserName, "1234567890123456", 16, 0, "7", false},
        {F::UserName, "1234567890123456", 0, 1, "xy", true},
        {F::UserName, "1234567890123456", 16, 0, "\n", true},
        {F::MobileNumber, "123456789012345678901", 21, 0, "2", false},
        {F::MobileNumber, "12345678901234567890", 20, 0, "1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            RegistrationFormRules::acceptsChange(c.field, c.current, c.location, c.length, c.replacement),
            c.accepted)
            << int(c.field) << " '" << c.current << "' + '" << c.replacement << "'";
    // A field without a rule of its own takes a hundred characters and one more.
    EXPECT_TRUE(RegistrationFormRules::acceptsChange(F::Other, std::string(100, 'x'), 100, 0, "y"));
    // Characters, not bytes: fifteen two-byte letters and one more are sixteen.
    std::string fifteen;
    // Fifteen letters of two bytes give 30 bytes, well over 16, so a limit counted in bytes would
    // refuse the next letter.
    for (int i = 0; i < 15; ++i)
        fifteen += "\xC3\xA9";
    EXPECT_TRUE(RegistrationFormRules::acceptsChange(F::Password, fifteen, fifteen.size(), 0, "\xC3\xA9"));
    // Now there are sixteen letters in 32 bytes, and one more character of any width is too many.
    EXPECT_FALSE(RegistrationFormRules::acceptsChange(F::Password, fifteen + "\xC3\xA9", 32, 0, "a"));
}

// The country check ignores case and takes both "Gb" and "uk"; an empty or three-letter code is
// simply not in the list. The name split trims the ends and then cuts at the first space.
TEST(RegistrationFormRulesTest, OptInCountriesInAnyCaseAndTheRealNameSplit)
{
    for (const char* code : {"US", "us", "Gb", "uk", "fr", "SE"})
        EXPECT_TRUE(IsInDefaultOptInCountry(code)) << code;
    for (const char* code : {"DE", "CH", "", "USA", "JP"})
        EXPECT_FALSE(IsInDefaultOptInCountry(code)) << code;

    // Filled beforehand, so that it shows whether a call without a name leaves both outputs alone.
    std::string first = "keep", last = "keep";
    EXPECT_FALSE(SplitRealName(std::nullopt, first, last));
    EXPECT_EQ(first, "keep");
    // Trimming leaves "Ann  Lee Smith". The cut at the first space takes "Ann", and the second of
    // the two spaces stays at the head of the last name.
    EXPECT_TRUE(SplitRealName(std::string("  Ann  Lee Smith \n"), first, last));
    EXPECT_EQ(first, "Ann");
    EXPECT_EQ(last, " Lee Smith");
    // Without a space the whole text is the first name. The last name is emptied, not left at the
    // value of the call before.
    EXPECT_TRUE(SplitRealName(std::string("\tCher "), first, last));
    EXPECT_EQ(first, "Cher");
    EXPECT_EQ(last, "");
}

TEST(RegistrationFormRulesTest, KeyboardRoomAndScrollAmounts)
{
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(0, false, 320, 320), 165.0);
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(1, true, 480, 480), 165.0);
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(3, true, 480, 480), 165.0);
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(2, false, 768, 768), 352.0);
    // 1024 exceeds 800 by 224, and 352 less 224 leaves 128.
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(2, true, 800, 1024), 128.0);
    // Here the difference is 424, more than the 352, and the result stops at 0 instead of turning
    // negative.
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(2, true, 600, 1024), 0.0);
    EXPECT_EQ(RegistrationFormRules::keyboardOffsetSize(7, false, 320, 320), 0.0);

    const uik::Size phone{320, 480};
    // Portrait: a point at 400 under a 216 keyboard (top at 264) scrolls 136 more.
    EXPECT_EQ(RegistrationFormRules::scrollAboveKeyboard(1, {100, 400}, phone, 216, 20), 156.0);
    // 200 plus the margin of 20 is 220, still above the keyboard's top at 264, so nothing scrolls.
    EXPECT_EQ(RegistrationFormRules::scrollAboveKeyboard(1, {100, 200}, phone, 216, 20), 0.0);
    // Measured from the opposite edge: 480 less 100 is 380, which is 116 past 264.
    EXPECT_EQ(RegistrationFormRules::scrollAboveKeyboard(2, {100, 100}, phone, 216, 0), 116.0);
    EXPECT_EQ(RegistrationFormRules::scrollAboveKeyboard(3, {100, 100}, phone, 216, 10), 126.0);
    // Sideways the x coordinate counts and the screen is 320 high: the keyboard's top is at 320 -
    // 216 = 104, and 300 is 196 past it.
    EXPECT_EQ(RegistrationFormRules::scrollAboveKeyboard(4, {300, 100}, phone, 216, 0), 196.0);
    EXPECT_EQ(RegistrationFormRules::scrollAboveKeyboard(0, {300, 100}, phone, 216, 50), 216.0);
}

} // namespace
