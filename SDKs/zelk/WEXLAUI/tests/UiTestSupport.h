#pragma once
// What the social UI's tests share: a bundle with the English text table the tests read, and the
// reset of the process-wide UI state (screen, windows, layouts, pictures, utilities, strings)
// after each test.

#include <memory>
#include <string>
#include <vector>

#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "fnd/NotificationCenter.h"
#include "uik/DrawRecorder.h"
#include "uik/Image.h"
#include "uik/Layout.h"
#include "uik/Window.h"
#include "zelkui/WEXLAUILayouts.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"
#include "WEXLA_Utilities.h"

namespace uiTest {

// The texts the tests look for.
constexpr const char* K_ENGLISH_TABLE =
    "WEXLA_CAT_NEWS_STR=News\n"
    "WEXLA_CAT_FRIENDS_STR=Friends\n"
    "WEXLA_CAT_PROFILE_STR=Profile\n"
    "WEXLA_NAV_WELCOME_STR=Welcome\n"
    "WEXLA_NEWS_EDIT_STR=Edit\n"
    "WEXLA_FRIENDS_BACK_STR=Back\n"
    "WEXLA_NEWS_PULLDOWN_TO_UPDATE_STR=Pull down to update\n"
    "WEXLA_NEWS_RELEASE_TO_UPDATE_STR=Release to update\n"
    "WEXLA_PROFILE_SETTINGS_LOADING_STR=Loading...\n"
    "WEXLA_NEWS_LAST_UPDATE_STR=Last update: %TIME%\n"
    "WEXLA_NEWS_LASTUPDATE_NEVER_STR=Never updated\n"
    "WEXLA_LOGIN_AUTO_LOGGING_IN_STR=Signing in...\n"
    "WEXLA_ERROR_SIGN_IN_TO_CONTINUE_STR=Sign in to continue\n"
    "WEXLA_ERROR_SIGN_IN_REQUIRED_MESSAGE_STR=This needs an account.\n"
    "WEXLA_ERROR_SIGN_IN_STR=Sign In\n"
    "WEXLA_LOGIN_CONGRATULATIONS_STR=Congratulations!\n"
    "WEXLA_LOGIN_ACCOUNT_SUCCESFULLY_CREATED_STR=Your account is ready.\n"
    "WEXLA_STRING_START_NOW_STR=Start Now\n"
    "WEXLA_STRING_PELMAR_ACCOUNT_CREATED_AND_LOGGEDIN_STR=Created and signed in.\n"
    "WEXLA_RETURN_RETURN_TO_GAME_STR=Return to Game\n"
    "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
    "WEXLA_NEWS_DISMISS_STR=Dismiss\n";

void WriteEnglishTable(TestSupport::TempDir& folder, const std::string& bundleFolder);

// A bundle in the folder holding the English text table given, made the string manager's source
// with English as the current language; the bundle must outlive the strings' use.
std::unique_ptr<fnd::Bundle> UseEnglishStrings(TestSupport::TempDir& folder, const char* table);

// One drawing command as a line of a golden layout.
std::string Describe(const uik::DrawCommand& command);

// What the view's tree draws, one golden line a command.
std::vector<std::string> Drawn(const uik::View& view);

// Resets the process-wide UI state after a test.
void ResetUiState();

} // namespace uiTest
