/*
 * Checks XmlDoc's look-ups on small replies and the texts it must refuse. Refusals are checked by
 * a fragment of the reason as well as by the missing document, so a text turned down on other
 * grounds fails the test. The document type test also runs a real listener on loopback, to show
 * that parsing opened no connection to it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "fnd/XmlDoc.h"

namespace {

TEST(XmlDoc, AnswersTheRepliesQueries)
{
    const auto error = fnd::XmlDoc::parse(R"(<?xml version="1.0"?><error code="22011"/>)");
    ASSERT_TRUE(error);
    // The query selects the attribute node itself; the next lines reach the same value through an
    // XPath string and through the root element.
    const auto codes = error->xpath("//error/@code");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_TRUE(codes[0].isAttribute());
    EXPECT_EQ(codes[0].stringValue(), "22011");
    EXPECT_EQ(error->xpathString("string(//error/@code)"), "22011");
    EXPECT_EQ(error->root().attr("code"), "22011");
    EXPECT_FALSE(error->root().attr("missing"));

    const auto location = fnd::XmlDoc::parse("<r><IPLocation><ip>1</ip><country>DE</country></IPLocation>"
                                             "<IPLocation><country>F&amp;R</country></IPLocation></r>");
    ASSERT_TRUE(location);
    std::vector<std::string> countries;
    // The outer query finds both locations at any depth, and childrenNamed then looks among each
    // one's children. The second country shows that &amp; arrives decoded.
    for (const auto& node : location->xpath("//IPLocation"))
        for (const auto& child : node.childrenNamed("country"))
            countries.push_back(child.stringValue());
    EXPECT_EQ(countries, (std::vector<std::string>{"DE", "F&R"}));
    EXPECT_TRUE(location->xpath("//nothing").empty());
    EXPECT_TRUE(location->xpath("((").empty()) << "a bad expression selects nothing";
    EXPECT_EQ(location->root().children().size(), 2u);
}

TEST(XmlDoc, DocumentTypesAreRefusedSoNothingIsFetchedOrExpanded)
{
    // A listener on loopback that an external entity names: it must see no connection.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the system picks a free one; getsockname below reads back
    // which, and the entity's address is built from it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    // Each level multiplies the one before: a is 10 characters, b 80, c 640, and the three
    // references would give 1920. That is small enough that the refusal must come from the
    // declaration and not from the size.
    const std::string laughs =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;&c;&c;</r>";
    for (const std::string& text : std::vector<std::string>{
             "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>&x;</r>",
             "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"" + url + "\"><r/>",
             std::string("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM "
                         "\"file:///etc/hostname\">]><r>&x;</r>"),
             laughs,
         }) {
        std::string error;
        EXPECT_FALSE(fnd::XmlDoc::parse(text, &error)) << text;
        EXPECT_NE(error.find("document type"), std::string::npos) << error;
    }
    // The listener does not block, so accept returns at once, and EAGAIN or EWOULDBLOCK says that
    // no connection was waiting. It has to run after the loop, when every text has been tried.
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(listener);

    // Without a declaration an entity is unknown, and the text is not well-formed.
    std::string error;
    // This error differs from the one above: with no DOCTYPE to object to, the undeclared entity
    // itself is what fails.
    EXPECT_FALSE(fnd::XmlDoc::parse("<r>&x;</r>", &error));
    EXPECT_NE(error.find("not well-formed"), std::string::npos) << error;
}

TEST(XmlDoc, BadAndOversizedTextsAreRefusedWithTheirReason)
{
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not well-formed"},
        {"<a><b></a>", "not well-formed"},
        {"<html><body>Server error</body>", "not well-formed"},
        {"<a/>junk", "not well-formed"},
        {"<r>" + std::string(fnd::K_MAX_XML_BYTES, 'x') + "</r>", "longer than"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Only the first 40 characters are printed, since the last case is longer than the size
        // cap.
        EXPECT_FALSE(fnd::XmlDoc::parse(c.text, &error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The tags take 3 and 4 bytes, hence the 7: this text is exactly at the cap and must be
    // accepted, while the last case above is 7 bytes over it.
    const std::string atTheCap = "<r>" + std::string(fnd::K_MAX_XML_BYTES - 7, 'x') + "</r>";
    ASSERT_EQ(atTheCap.size(), fnd::K_MAX_XML_BYTES);
    EXPECT_TRUE(fnd::XmlDoc::parse(atTheCap));
}

} // namespace
