/*
 * Tests the mail and message composers and the address book through their shared registries. The
 * composers are presented from a real controller, and a recording delegate dismisses them when
 * they finish, so the modal chain is covered along with the stored fields. The address book test
 * checks sort order, composite names and refused access.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikFixture.h"
#include "uik/AddressBook.h"
#include "uik/Composers.h"

namespace uik {
namespace {

// Dismisses the composer it hears from, as a screen does, and records the result.
class Inviter : public MailComposerDelegate, public MessageComposerDelegate {
public:
    // In order of arrival and shared by both kinds of composer, so one list shows which finished
    // first.
    std::vector<ComposeResult> results;
    void mailComposerDidFinish(MailComposer& composer, ComposeResult result) override
    {
        results.push_back(result);
        // The composer presents nothing itself, so the call passes to its presenter, which removes
        // it.
        composer.dismissModalViewController(true);
    }
    void messageComposerDidFinish(MessageComposer& composer, ComposeResult result) override
    {
        results.push_back(result);
        composer.dismissModalViewController(true);
    }
};

using ComposersTest = testing::UikTest;

TEST_F(ComposersTest, CanSendIsWhatTheTestSetsAndAnAbsentClassMakesNoComposer)
{
    ComposerRegistry& composers = ComposerRegistry::shared();
    EXPECT_TRUE(composers.hasClass(K_MAIL_COMPOSER_CLASS));
    EXPECT_FALSE(MailComposer::canSendMail()) << "no account by default";
    EXPECT_FALSE(MessageComposer::canSendText());
    composers.setCanSendMail(true);
    composers.setCanSendText(true);
    EXPECT_TRUE(MailComposer::canSendMail());
    EXPECT_TRUE(MessageComposer::canSendText());
    // Sending was allowed just above and is not withdrawn, so the false answers that follow come
    // from the missing class alone.
    composers.setMessageAvailable(false);
    EXPECT_FALSE(composers.hasClass(K_MESSAGE_COMPOSER_CLASS));
    EXPECT_FALSE(MessageComposer::canSendText()) << "an absent class cannot send";
    EXPECT_EQ(composers.makeMessageComposer(), nullptr);
    EXPECT_FALSE(composers.hasClass("SomethingElse"));
}

TEST_F(ComposersTest, AComposerRecordsWhatItWasGivenAndReportsItsResult)
{
    auto inviter = std::make_shared<Inviter>();
    auto screen = std::make_shared<ViewController>();
    auto window = make<Window>(Rect(0, 0, 320, 480));
    // Loads the screen's view and puts it in the window, where presentModalViewController() then
    // finds the window to show the composer in.
    window->setRootViewController(screen);
    window->makeKeyAndVisible();

    auto mail = ComposerRegistry::shared().makeMailComposer();
    ASSERT_NE(mail, nullptr);
    mail->setMailComposeDelegate(inviter);
    mail->setSubject("Join me");
    mail->setToRecipients({"a@example.test"});
    mail->setMessageBody("<b>hi</b>", true);
    ASSERT_TRUE(screen->presentModalViewController(mail, true));
    // The test gives up its own pointer, so what follows shows that the composer lives on and can
    // be reached through the registry.
    mail.reset();

    const auto& made = ComposerRegistry::shared().mailComposers();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->subject(), "Join me");
    EXPECT_EQ(made[0]->toRecipients(), std::vector<std::string>{"a@example.test"});
    EXPECT_EQ(made[0]->body(), "<b>hi</b>");
    EXPECT_TRUE(made[0]->isBodyHTML());
    // One call covers the round trip: finish() tells the delegate, the delegate dismisses the
    // composer, and the screen ends up presenting nothing.
    made[0]->finish(ComposeResult::Sent);
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    auto text = ComposerRegistry::shared().makeMessageComposer();
    text->setMessageComposeDelegate(inviter);
    text->setRecipients({"555 0100"});
    text->setBody("Play with me");
    // Works because the mail composer is gone; a controller that already presents one refuses a
    // second.
    screen->presentModalViewController(text, true);
    text->finish(ComposeResult::Cancelled);
    EXPECT_EQ(ComposerRegistry::shared().messageComposers()[0]->body(), "Play with me");
    EXPECT_EQ(inviter->results, (std::vector<ComposeResult>{ComposeResult::Sent, ComposeResult::Cancelled}));
    // A delegate that is gone hears nothing, and finishing does not crash.
    inviter.reset();
    text->finish(ComposeResult::Failed);
}

TEST_F(ComposersTest, TheAddressBookSortsByItsOrderingOrCannotBeOpened)
{
    AddressBook& book = AddressBook::shared();
    // The names mix upper and lower case, share a first name and leave one empty, so that each
    // sorting rule shows in the result.
    book.addPerson(Person{"bob", "Zeta", {"bob@example.test"}, {}, {}});
    book.addPerson(Person{"Alice", "young", {}, {"555 0101"}, {0xFF, 0xD8}});
    book.addPerson(Person{"Bob", "adams", {}, {}, {}});
    book.addPerson(Person{"", "Solo", {}, {}, {}});
    // Takes the list out of the optional unchecked, so it may be called only while access is
    // granted.
    auto names = [&] {
        std::vector<std::string> out;
        const std::optional<std::vector<Person>> people = book.allPeopleSorted();
        for (const Person& p : *people)
            out.push_back(AddressBook::compositeName(p));
        return out;
    };
    // The empty first name sorts first. "Bob" and "bob" count as equal, so the last names decide,
    // and "adams" comes before "Zeta" although a byte comparison would put capitals first.
    EXPECT_EQ(names(), (std::vector<std::string>{"Solo", "Alice young", "Bob adams", "bob Zeta"}));
    book.setSortOrdering(SortOrdering::ByLastName);
    // Case is ignored here too: adams, Solo, young, Zeta.
    EXPECT_EQ(names(), (std::vector<std::string>{"Bob adams", "Solo", "Alice young", "bob Zeta"}));
    const std::optional<std::vector<Person>> people = book.allPeopleSorted();
    // Index 2 is Alice in this order, so her picture has moved with her.
    EXPECT_EQ(people->at(2).picture, (std::vector<uint8_t>{0xFF, 0xD8}));
    book.setAccessGranted(false);
    // Refused access gives no list at all, which a caller can tell from an empty book.
    EXPECT_FALSE(book.allPeopleSorted().has_value());
}

} // namespace
} // namespace uik
