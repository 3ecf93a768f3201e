/*
 * Drives the keyboard manager through its whole cycle without any engine around it: show, then
 * hide, finish or cancel. The cutting tests place the manager between guard bytes and compare the
 * stored texts with the expected prefixes, so both a wrong length and a write outside the object
 * fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "CSVirtualKeyboard/VirtualKeyboardManager.h"

namespace {

using CS::VirtualKeyboardManager;

// The manager between guard bytes, to see that nothing is written past its fields.
struct Guarded {
    // The guards border the whole object only; a text running from one field into the next has to
    // show up in the text comparisons.
    unsigned char before[64];
    VirtualKeyboardManager manager;
    unsigned char after[64];
    Guarded()
    {
        // The fill is not zero, so a stray terminator is noticed as well as a stray character.
        std::memset(before, 0xA5, sizeof before);
        std::memset(after, 0xA5, sizeof after);
    }
    bool Intact() const
    {
        for (int i = 0; i < 64; ++i)
            if (before[i] != 0xA5 || after[i] != 0xA5)
                return false;
        return true;
    }
};

TEST(VirtualKeyboardManager, ShowStoresTheRequestAndHideEndsIt)
{
    VirtualKeyboardManager manager;
    // Plain numbers instead of the constants: the test also fails if the constants' values change.
    EXPECT_EQ(manager.GetStatus(), -1);
    EXPECT_TRUE(manager.Show(0, u"Name", u"Guest", true, false, 16));
    EXPECT_EQ(manager.GetStatus(), 0);
    EXPECT_EQ(std::u16string(manager.GetTitle()), u"Name");
    EXPECT_EQ(std::u16string(manager.GetDescription()), u"Guest");
    EXPECT_EQ(std::u16string(manager.GetResultText()), u"");
    EXPECT_EQ(manager.GetMaximumCharacters(), 16);
    const unsigned first = manager.GetRequestNumber();
    manager.Hide();
    EXPECT_EQ(manager.GetStatus(), -1);
    // Null texts must replace the earlier "Name" with an empty one, not leave it standing.
    EXPECT_TRUE(manager.Show(0, nullptr, nullptr, false, false, 0));
    EXPECT_EQ(std::u16string(manager.GetTitle()), u"");
    EXPECT_EQ(manager.GetMaximumCharacters(), 0);
    EXPECT_NE(manager.GetRequestNumber(), first) << "each request has its own number";
}

TEST(VirtualKeyboardManager, OverLongTextsAreCutToTheirFields)
{
    // The first pair just fits beside the terminator, the second is one unit too long in each
    // field, the third far too long.
    const struct {
        size_t titleLength;
        size_t descriptionLength;
    } cases[] = {{127, 511}, {128, 512}, {1000, 5000}};
    for (const auto& c : cases) {
        auto guarded = std::make_unique<Guarded>();
        const std::u16string title(c.titleLength, u'T');
        const std::u16string description(c.descriptionLength, u'D');
        EXPECT_TRUE(guarded->manager.Show(0, title.c_str(), description.c_str(), false, false, 16));
        EXPECT_EQ(std::u16string(guarded->manager.GetTitle()), title.substr(0, 127));
        EXPECT_EQ(std::u16string(guarded->manager.GetDescription()), description.substr(0, 511));
        EXPECT_TRUE(guarded->Intact()) << c.titleLength;
    }
}

} // namespace

// The scripted typing: only a showing request takes a text, cut to the request's maximum and to
// the field; a cancel finishes without one; nothing is written past the fields.
TEST(VirtualKeyboardManager, AScriptedTextFinishesOnlyAShowingRequestAndKeepsToItsMaximum)
{
    // The smaller of maximum and field wins: 40 typed with a maximum of 16 keeps 16, while 600
    // typed with 0 (no maximum) or 9999 keeps the field's 511.
    const struct {
        int maximum;
        size_t typed;
        size_t kept;
    } cases[] = {{16, 5, 5}, {16, 16, 16}, {16, 40, 16}, {256, 300, 256}, {0, 600, 511}, {9999, 600, 511}};
    for (const auto& c : cases) {
        auto guarded = std::make_unique<Guarded>();
        VirtualKeyboardManager& manager = guarded->manager;
        const std::u16string typed(c.typed, u'k');
        EXPECT_FALSE(manager.Finish(typed.c_str())) << "nothing shows yet";
        EXPECT_EQ(manager.GetStatus(), VirtualKeyboardManager::KI_STATUS_HIDDEN);
        ASSERT_TRUE(manager.Show(0, u"E-mail", u"", false, true, c.maximum));
        EXPECT_TRUE(manager.Finish(typed.c_str()));
        EXPECT_EQ(manager.GetStatus(), VirtualKeyboardManager::KI_STATUS_FINISHED);
        EXPECT_EQ(std::u16string(manager.GetResultText()), typed.substr(0, c.kept)) << c.maximum;
        // A late cancel must not turn a finished request into a cancelled one.
        EXPECT_FALSE(manager.Cancel()) << "already finished";
        EXPECT_TRUE(guarded->Intact()) << c.maximum;
    }
    // A new manager, because those of the loop have already finished and a cancel needs a showing
    // request.
    VirtualKeyboardManager manager;
    ASSERT_TRUE(manager.Show(0, u"Password", u"", true, false, 16));
    EXPECT_TRUE(manager.Cancel());
    EXPECT_EQ(manager.GetStatus(), VirtualKeyboardManager::KI_STATUS_CANCELLED);
}
