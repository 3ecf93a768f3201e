/*
 * Checks the address, identifier and device helpers against fixed expectations; the tests share no
 * state and can run in any order. The query tests go both ways, building a string and parsing it
 * back, so that escaping and unescaping are held to one another. The link tests put every text
 * through two parsers, Url::parse and splitUrl, which must accept and refuse the same texts and
 * agree on the parts they compare. The identifier tests cover form and known digests, and the
 * device tests cover padding, scheme look-up and recorded links.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "fnd/Device.h"
#include "fnd/Identifiers.h"
#include "fnd/Url.h"

namespace {

TEST(QueryBuilder, EncodesEveryNameAndValue)
{
    // A space becomes %20 and not a plus sign, which matters because percentDecode leaves a plus
    // as it is.
    EXPECT_EQ(fnd::percentEncode("a b&c"), "a%20b%26c");
    fnd::QueryBuilder query;
    // The values hold the separators themselves (& and =), a plus, an empty value, and a two-byte
    // UTF-8 letter that is escaped byte by byte, while ~ - . _ pass unescaped.
    query.add("email", "a+b@x.org").add("note", "a b&c=d").add("x y", "").add("t", "\xC3\xA9~-._");
    EXPECT_EQ(query.string(), "email=a%2Bb%40x.org&note=a%20b%26c%3Dd&x%20y=&t=%C3%A9~-._");
    // What a value holds stays that value: no parameter can be smuggled in.
    const auto back = fnd::parseQuery(query.string());
    // Four pairs went in and four must come out; an unescaped & in the note would have made a
    // fifth.
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[1], (std::pair<std::string, std::string>{"note", "a b&c=d"}));
    EXPECT_EQ(back[3].second, "\xC3\xA9~-._");
}

TEST(Url, PartsOfTheLinksTheSdkReads)
{
    const struct {
        const char* text;
        const char* scheme;
        const char* host;
        int port; // -1 for none
        const char* path;
        const char* query;
        const char* fragment;
    } cases[] = {
        {"https://User@Api.Example.org:8443/br/users/5/token?a=1&b=%20#top", "https", "api.example.org", 8443,
         "/br/users/5/token", "a=1&b=%20", "top"},
        {"vy45://pelmar/initiateChallenge/?targetUid=1", "vy45", "pelmar", -1, "/initiateChallenge/",
         "targetUid=1", ""},
        {"vypelmar://feeds/updates", "vypelmar", "feeds", -1, "/updates", "", ""},
        {"vy123://?pelmarLaunch=true", "vy123", "", -1, "", "pelmarLaunch=true", ""},
        {"http://[::1]:80/", "http", "[::1]", 80, "/", "", ""},
        {"mailto:someone@example.org", "mailto", "", -1, "someone@example.org", "", ""},
    };
    // The cases cover a link with every part, links without a port, one with neither host nor
    // path, a bracketed IPv6 host that keeps its brackets, and a mailto text, where what follows
    // the colon is all path.
    for (const auto& c : cases) {
        const auto url = fnd::Url::parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        // Url gives the host in lower case, Api.Example.org as api.example.org, while string()
        // below must still return the text exactly as given, with the user name and the capitals.
        EXPECT_EQ(url->host(), c.host) << c.text;
        // A missing port is mapped to -1 so that it can be compared with the table's plain int.
        EXPECT_EQ(url->port() ? int(*url->port()) : -1, c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
        EXPECT_EQ(url->fragment(), c.fragment) << c.text;
        EXPECT_EQ(url->string(), c.text);
        // The split in place gives the same parts, as written.
        fnd::UrlParts parts;
        ASSERT_TRUE(fnd::splitUrl(c.text, parts)) << c.text;
        // splitUrl leaves the host's case as written, so a copy is lowered before it is compared
        // with the table.
        std::string host(parts.host);
        for (char& ch : host)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(parts.port ? int(*parts.port) : -1, c.port) << c.text;
        EXPECT_EQ(parts.path, c.path) << c.text;
        EXPECT_EQ(parts.query, c.query) << c.text;
        EXPECT_EQ(parts.fragment, c.fragment) << c.text;
    }
}

TEST(Url, TextsThePlatformRefusesGiveNoUrl)
{
    // Among the refused are a scheme starting with a digit, raw spaces, control and non-ASCII
    // bytes, cut or non-hexadecimal escapes, a port above 65535, not a number or empty, and a
    // bracketed host left open or followed by more text.
    for (const char* text :
         {"", "no scheme", "/relative/path", "://x", "1a://x", "a b://x", "http://x/a b", "http://x/\x01",
          "http://x/\xC3\xA9", "http://x/%zz", "http://x/%4", "http://x:99999/", "http://x:8a/", "http://x:/",
          "http://[::1/", "http://[::1]x/"}) {
        EXPECT_FALSE(fnd::Url::parse(text)) << text;
        fnd::UrlParts parts;
        EXPECT_FALSE(fnd::splitUrl(text, parts)) << text;
    }
    EXPECT_FALSE(fnd::percentDecode("%4"));
    EXPECT_FALSE(fnd::percentDecode("%g0"));
    // A plus stays a plus, and lower-case hexadecimal digits are accepted.
    EXPECT_EQ(fnd::percentDecode("a%20b+c%2f"), "a b+c/");
    // A part whose escape is bad is kept as written.
    const auto query = fnd::parseQuery("a=%zz&&b&=v");
    // The empty part between the two & signs is dropped, which leaves a, b and the nameless v. A
    // part without = gets an empty value, and one without a name is kept.
    ASSERT_EQ(query.size(), 3u);
    EXPECT_EQ(query[0].second, "%zz");
    EXPECT_EQ(query[1], (std::pair<std::string, std::string>{"b", ""}));
    EXPECT_EQ(query[2], (std::pair<std::string, std::string>{"", "v"}));
}

// "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX", X an upper-case hexadecimal digit, Y one of 8 9 A B.
bool IsCanonicalVersionFour(const std::string& uuid)
{
    const std::string_view form = "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX";
    // The length is compared first so that uuid[i] stays in range in the loop below.
    if (uuid.size() != form.size())
        return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const char c = uuid[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        // X and Y stand for classes of digits; the other characters of the form, the hyphens and
        // the 4, must match themselves.
        const bool ok = form[i] == 'X'   ? hex
                        : form[i] == 'Y' ? std::string_view("89AB").find(c) != std::string_view::npos
                                         : c == form[i];
        if (!ok)
            return false;
    }
    return true;
}

TEST(Identifiers, UuidsAreRandomVersionFourInCanonicalForm)
{
    // The set drops duplicates, so a size of 100 at the end proves that no two of the identifiers
    // were equal.
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string uuid = fnd::makeUuid();
        EXPECT_TRUE(IsCanonicalVersionFour(uuid)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Identifiers, Md5GivesThePublishedDigests)
{
    EXPECT_EQ(fnd::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(fnd::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(fnd::md5Hex("message digest", true), "F96B697D7CB7938D525A2F31AAF161D0");
    // A thousand bytes span several of MD5's 64-byte blocks, which the short texts above do not.
    EXPECT_EQ(fnd::md5Hex(std::string(1000, 'a')), "cabe45dcc9ae5b66ba86600cca6b8ba8");
    // The raw digest is 16 bytes, half the length of its hexadecimal text.
    EXPECT_EQ(fnd::md5("abc", 3).size(), 16u);
}

TEST(Device, CarrierCodesFollowTheirPaddingRules)
{
    // Country and network codes are each padded with zeros on the left to three digits and joined:
    // 310 and 4 give 310004. Longer codes are not cut, so 3100 and 1234 give 31001234. With no
    // network code the name decides: exactly "Verizon" gives 012, any other spelling tried here
    // 000.
    const struct {
        std::optional<fnd::CarrierInfo> carrier;
        const char* code;
    } cases[] = {
        {std::nullopt, "000000"},
        {fnd::CarrierInfo{"310", "4", "Other"}, "310004"},
        {fnd::CarrierInfo{"44", "410", "x"}, "044410"},
        {fnd::CarrierInfo{std::nullopt, "", "Verizon"}, "000012"},
        {fnd::CarrierInfo{"311", std::nullopt, "Verizon"}, "311012"},
        {fnd::CarrierInfo{"311", std::nullopt, "verizon"}, "311000"},
        {fnd::CarrierInfo{"3100", "1234", ""}, "31001234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnd::carrierCode(c.carrier), c.code);
}

TEST(Device, ApplicationRecordsLinksAndOpensNothing)
{
    fnd::Application application;
    // Registered in capitals and asked for in small letters: the scheme look-up ignores case.
    application.registerScheme("VY45");
    EXPECT_TRUE(application.canOpenURL("vy45://x"));
    EXPECT_FALSE(application.canOpenURL("vy46://x"));
    EXPECT_TRUE(application.canOpenURL("https://example.org/"));
    EXPECT_TRUE(application.openURL("vy45://?pelmarLaunch=true"));
    EXPECT_FALSE(application.openURL("vy46://x"));
    EXPECT_FALSE(application.openURL("not a url"));
    // The list keeps links in the order they were asked for, even vy46, whose opening was refused;
    // the text that is no URL is not recorded.
    EXPECT_EQ(application.openedURLs(), (std::vector<std::string>{"vy45://?pelmarLaunch=true", "vy46://x"}));

    fnd::Reachability reachability;
    // The first answer depends on the machine running the test, so either letter passes; once a
    // type is set, that one is returned.
    const char found = reachability.connectionType();
    EXPECT_TRUE(found == 'N' || found == 'W');
    reachability.setConnectionType('G');
    EXPECT_EQ(reachability.connectionType(), 'G');

    const fnd::DeviceInfo device = fnd::DeviceInfo::current();
    EXPECT_FALSE(device.model.empty());
    EXPECT_EQ(device.systemName, "Linux");
    EXPECT_FALSE(device.uniqueIdentifier);
}

} // namespace
