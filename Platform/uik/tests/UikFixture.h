#pragma once
// One fixture for the UI tests: puts back the screen, the named pictures, the layout registry,
// the first responder and the notification centre's observers, so tests run in any order.

#include <gtest/gtest.h>

#include "fnd/NotificationCenter.h"
#include "uik/AddressBook.h"
#include "uik/AlertView.h"
#include "uik/Composers.h"
#include "uik/Image.h"
#include "uik/Layout.h"
#include "uik/View.h"
#include "uik/WebView.h"
#include "uik/Window.h"

namespace uik::testing {

class UikTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        if (View* responder = View::firstResponder())
            responder->resignFirstResponder();
        Screen::main().reset();
        Image::clearNamed();
        LayoutRegistry::shared().clear();
        AlertRegistry::shared().clear();
        ComposerRegistry::shared().reset();
        AddressBook::shared().reset();
        fnd::NotificationCenter::defaultCenter().removeAllObservers();
        WebView::setAddressLoadsFail(false);
    }
};

} // namespace uik::testing
