/*
 * Prepares strings and pictures for the account screens, then lets a test play the core's part. A
 * test acts on a screen, finds the resulting request and its id in the records of mSb, and answers
 * with one of the fnd::Value builders. Afterwards it can compare the drawn lines, or check that a
 * text such as a password has not reached the log or the telemetry.
 */
#pragma once
// The registration, recover-password and set-up-account screens' tests: the account flow's
// fixture with the texts those screens show, helpers that answer the flow's requests as the core
// would, and the drawn lines of a view for golden layouts.

#include <string>
#include <vector>

#include "RegistrationFixture.h"
#include "fnd/Conversions.h"
#include "uik/DrawRecorder.h"
#include "zelksocial/OptionalRegistrationField.h"

namespace uiTest {

// Each entry is KEY=text and closes with its own newline. The literals join into one string, so a
// missing newline would merge an entry with the next; the terms text uses this on purpose to span
// two literals. Texts between percent signs, such as %USERNAME%, are placeholders.
constexpr const char* K_ACCOUNT_SCREENS_TABLE =
    "WEXLA_LOGIN_CREATE_ACCOUNT_STR=Create an account\n"
    "WEXLA_LOGIN_USERNAME_STR=User name\n"
    "WEXLA_LOGIN_REAL_NAME_STR=Real name\n"
    "WEXLA_LOGIN_CONFIRM_STR=Confirm\n"
    "WEXLA_LOGIN_AGE_STR=Age\n"
    "WEXLA_LOGIN_RECEIVE_VY_UPDATE_STR=Send me news\n"
    "WEXLA_STRING_AGREE_TO_BE_SEARCHABLE_STR=Others can find you\n"
    "WEXLA_LOGIN_CHANGE_USERNAME_LATER_STR=You can change your user name later in your profile settings.\n"
    "WEXLA_LOGIN_SIGN_UP_BUTTON_STR=Sign up\n"
    "WEXLA_LOGIN_USE_SUGGESTION_OR_CHOOSE_OWN_STR=Use it or choose your own\n"
    "WEXLA_LOGIN_TRY_STR=Try\n"
    "WEXLA_ERROR_USERNAME_RESTRICTIONS_STR=4 to 12 letters\n"
    "WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR=Name not allowed\n"
    "WEXLA_ERROR_USERNAME_NOT_AVAILABLE_STR=Name taken\n"
    "WEXLA_ERROR_ENTER_USERNAME_STR=Enter a name\n"
    "WEXLA_ERROR_PASSWORD_INVALID_STR=Bad characters\n"
    "WEXLA_ERROR_PASSWORD_DO_NOT_MATCH_STR=No match\n"
    "WEXLA_ERROR_ENTER_VALID_AGE_STR=Enter your age\n"
    "WEXLA_ERROR_YOU_DO_NOT_MEET_AGE_REQ_STR=Too young\n"
    "WEXLA_ERROR_MUST_AGREE_TOS_AND_PP_STR=Accept the terms\n"
    "WEXLA_ERROR_REGISTRATION_MISSING_MULTIPLE_ITEMS_STR=Several items are missing\n"
    "WEXLA_LOGIN_REGISTERING_NEW_USER_STR=Registering...\n"
    "WEXLA_ERROR_RETRIEVING_STR=Retrieving...\n"
    "WEXLA_ERROR_EMAIL_ALREADY_EXISTS_STR=E-mail taken\n"
    "WEXLA_LOGIN_TOS_AGREE_LABEL_STR=I agree to the @a href=\"zelk-doc://terms\"@terms@/a@ and the "
    "@a href=\"zelk-doc://privacy\"@privacy policy@/a@\n"
    "WEXLA_LOGIN_OPTIONAL_INFO_STR=Optional\n"
    "WEXLA_PROFILE_SETTINGS_MALE_STR=Male\n"
    "WEXLA_PROFILE_SETTINGS_FEMALE_STR=Female\n"
    "WEXLA_LOGIN_ENTER_EMAIL_ADRESS_LINKED_STR=Enter the address of your account\n"
    "WEXLA_LOGIN_NO_ACCOUNT_EXISTIS_FOR_STR=No account uses\n"
    "WEXLA_LOGIN_WHAT_WOULD_YOU_LIKE_STR=What next?\n"
    "WEXLA_LOGIN_NEW_PASSWORD_SENT_STR=A new password went to %USERNAME%\n"
    "WEXLA_LOGIN_NEW_PASSWORD_SENT_PART_2_STR=Follow the mail\n"
    "WEXLA_RETURN_RETURN_TO_GAME_STR=Return to game\n"
    "WEXLA_LOGIN_ENTER_EMAIL_STR=Another address\n"
    "WEXLA_GMAIL_CANCEL_STR=Cancel\n"
    "WEXLA_LOGIN_SETUP_ACCOUNT_STR=Set up your account\n"
    "WEXLA_LOGIN_COMPLETE_CREATING_USERNAME_STR=Choose a user name\n"
    "WEXLA_LOGIN_SETTING_UP_ACCOUNT_STR=Setting up...\n"
    "WEXLA_LOGIN_CHECKING_EMAIL_STR=Checking e-mail...\n";

class AccountScreensFixture : public RegistrationFixture {
protected:
    AccountScreensFixture()
    {
        // The two tables are joined without a separator, so the first has to end in a newline.
        // Being static, the text is built once and its pointer stays valid through later tests.
        static const std::string table = std::string(K_REGISTRATION_TABLE) + K_ACCOUNT_SCREENS_TABLE;
        // Dropped before the new table is installed, so that no string manager made earlier lives
        // on with its old texts.
        zelk::WEXLA_StringManager::destroySharedInstance();
        mpBundle = UseEnglishStrings(mFolder, table.c_str());
        // Registered with a name and a fixed size, so layouts that depend on picture sizes come
        // out the same on each run.
        for (const char* icon : {"confirm_verify.png", "error.png"})
            uik::Image::registerNamed(icon, uik::Size{20, 20});
        for (const char* box : {"checkbox.png", "checked.png", "form_selected.png", "form_deselected.png"})
            uik::Image::registerNamed(box, uik::Size{25, 21});
    }

    // The last request whose line starts with the prefix, and its id; "" and 0 when none.
    std::pair<std::string, int> lastRequest(const std::string& prefix) const
    {
        // Goes backwards to find the newest match. The test happens before the decrement, so an
        // empty list never enters the loop. mRequests and mIds run in parallel, one id for each
        // request at the same index.
        for (size_t i = mSb.mRequests.size(); i-- > 0;)
            if (mSb.mRequests[i].rfind(prefix, 0) == 0)
                return {mSb.mRequests[i], mSb.mIds[i]};
        return {std::string(), 0};
    }
    size_t countOf(const std::string& prefix) const
    {
        size_t n = 0;
        // rfind from position 0 can match only at the start, so this is a prefix test, and its
        // result adds 0 or 1. An empty prefix counts every request.
        for (const std::string& r : mSb.mRequests)
            n += r.rfind(prefix, 0) == 0;
        return n;
    }
    static fnd::Value Availability(bool available, std::vector<std::string> suggestions = {})
    {
        // The list is part of the answer even without suggestions; it is then empty, not absent.
        fnd::Array list;
        for (const std::string& s : suggestions)
            list.push_back(fnd::Value(s));
        return fnd::Value(fnd::Dictionary{{"resultCode", "0"},
                                          {"available", fnd::Value(available)},
                                          {"suggestedUsernames", fnd::Value(list)}});
    }
    static fnd::Value Error(int code)
    {
        // The code travels as text, as the result code does in the successful answers, and there
        // is no resultCode beside it.
        return fnd::Value(fnd::Dictionary{{"errorCode", std::to_string(code)}});
    }
    static fnd::Value OptionalFields(std::vector<int> types)
    {
        fnd::Array list;
        for (int type : types) {
            auto field = std::make_shared<zelk::OptionalRegistrationField>();
            field->m_fieldType = type;
            // Type 1 is labelled Name, type 2 Mobile and any other type Gender, so {1, 2, 3} gives
            // those three labels in that order.
            field->m_label = fnd::Value(type == 1 ? "Name" : type == 2 ? "Mobile" : "Gender");
            field->m_textMsg = fnd::Value("optional");
            list.push_back(fnd::Value(fnd::ObjectRef(field)));
        }
        return fnd::Value(
            fnd::Dictionary{{"resultCode", "0"}, {"optionalRegistrationFieldsData", fnd::Value(list)}});
    }
    static std::vector<std::string> Drawn(const uik::View& view)
    {
        uik::DrawRecorder recorder;
        // The whole hierarchy is drawn into the recorder and each command becomes one line. The
        // lines follow drawing order, so a golden layout also notices when views change their
        // stacking.
        view.drawHierarchy(recorder);
        std::vector<std::string> lines;
        for (const auto& c : recorder.commands())
            lines.push_back(Describe(c));
        return lines;
    }
    // Neither a log line nor a telemetry record holds the text.
    void expectNowhere(const std::string& secret) const
    {
        // Call it after the flow has run, since empty records pass. The secret must not be empty:
        // an empty text is found at position 0 of every line. EXPECT rather than ASSERT lets one
        // run report every line that holds it.
        for (const std::string& line : mSb.mLog)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // Of a telemetry record, value1 and value2 are the fields searched.
        for (const auto& t : mSb.mTelemetry) {
            EXPECT_EQ(t.value1.find(secret), std::string::npos) << t.value1;
            EXPECT_EQ(t.value2.find(secret), std::string::npos) << t.value2;
        }
    }
};

} // namespace uiTest
