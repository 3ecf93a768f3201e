// The SSL client against real servers on loopback: NSS's selfserv for every suite, a host name
// mismatch and a foreign authority, and OpenSSL's s_server as a peer that refuses SSL 3.0.
#include "GreltSDK/ProtoSSL.h"
#include "GreltTestSupport.h"
#include "PythonPeer.h"
#include "SSLPeers.h"

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using SSLClient = GreltTest::Fixture;

// Selector for ProtoSSLStat that reads why a connection failed: 0 after a good handshake, a
// negative code otherwise. ConnectWhenListening reads the same selector and retries only on -2, so
// that code seldom reaches a test.
constexpr int32_t kFail = GRELT_CODE('f', 'a', 'i', 'l');

// Ties the connection to its scope, so it is destroyed even when an ASSERT returns from the test
// early. The tests declare it after the server, so it goes first and the peer is still there while
// it closes.
struct Connection {
    ProtoSSLRefT* ref = ProtoSSLCreate();
    ~Connection() { ProtoSSLDestroy(ref); }
};

TEST_F(SSLClient, HandshakeWithSelfServForEverySuite)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::CertFactory factory({});
    ASSERT_TRUE(factory.ok());
    // Must come before any SelfServ: its constructor packs server.pem and server.key, which this
    // call issues, into the NSS database.
    ASSERT_FALSE(factory.Issue("/CN=localhost", "DNS:localhost", "-sha1", 30, 2048).empty());
    // Takes no connection, so it holds for every handshake that follows.
    ProtoSSLSetAuthorities(factory.authority());
    struct Case {
        const char* letter;
        int32_t mask;
    };
    // n 0x0005, c 0x0004, v 0x002F, y 0x0035.
    const Case cases[] = {{"n", 3}, {"c", 3}, {"v", 15}, {"y", 15}};
    // The server is given a single cipher letter per round, so the handshake can succeed only if
    // the mask makes the client offer that very suite. Mask 3 sets the two lowest bits, 15 the
    // four lowest.
    for (const Case& c : cases) {
        GreltTest::SelfServ server(factory, c.letter);
        ASSERT_TRUE(server.ready());
        Connection connection;
        ProtoSSLControl(connection.ref, GRELT_CODE('c', 'i', 'p', 'h'), c.mask, 0, nullptr);
        // selfserv may not have opened its port yet, hence the retrying helper. The name must be
        // "localhost", as the certificate was issued for it.
        const int32_t status = GreltTest::ConnectWhenListening(connection.ref, 1, "localhost", server.port());
        // A stalled handshake fails here too: DriveConnection gives 0 when its minute runs out,
        // and only a positive status passes.
        EXPECT_GT(status, 0) << c.letter;
        EXPECT_EQ(ProtoSSLState(connection.ref), PROTOSSL_ST_SECURE) << c.letter;
        EXPECT_EQ(ProtoSSLStat(connection.ref, kFail, nullptr, 0), 0) << c.letter;
    }
}

} // namespace

namespace {

const std::string kFakeServer = std::string(ZARVO_TEST_DIR) + "/peers/ssl_fake_server.py";

// Waits for a full line first, so that a port number is not parsed half received. It then skips
// five characters of prefix and lets atoi stop at the line end. A result of 0 means no line came
// or no digits followed the prefix, so callers check for a positive port.
int SslPeerPort(GreltTest::PythonPeer& peer)
{
    if (!peer.WaitForText("\n"))
        return 0;
    return std::atoi(peer.output().c_str() + 5);
}

TEST_F(SSLClient, BadServersEndTheHandshake)
{
    ASSERT_EQ(SocketCreate(0), 0);
    struct Case {
        std::vector<std::string> mode;
        int32_t state;
    };
    // 17404 is one more than the size that TheLargestRecordIsAccepted passes, so the two tests pin
    // the limit from both sides. The first word of each mode also labels failures, so a mode may
    // not be empty.
    const Case cases[] = {
        {{"big", "17404"}, PROTOSSL_ST_FAIL_TOOLARGE},
        {{"suite"}, PROTOSSL_ST_FAIL_SECURE},
        {{"split"}, PROTOSSL_ST_FAIL_SECURE},
        {{"alert"}, PROTOSSL_ST_FAIL_SECURE},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {kFakeServer};
        // The script takes its mode as arguments: the first case runs it with "big" and "17404".
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        GreltTest::PythonPeer server(args);
        const int port = SslPeerPort(server);
        ASSERT_GT(port, 0);
        Connection connection;
        // A plain connect is enough, since the server has already printed its port. The 0 only
        // says that the attempt began; DriveConnection carries out the handshake.
        ASSERT_EQ(ProtoSSLConnect(connection.ref, 1, "127.0.0.1", 0, port), 0);
        EXPECT_EQ(GreltTest::DriveConnection(connection.ref), -1) << c.mode[0];
        EXPECT_EQ(ProtoSSLState(connection.ref), c.state) << c.mode[0];
    }
}

TEST_F(SSLClient, TheLargestRecordIsAccepted)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::PythonPeer server({kFakeServer, "big", "17403"});
    const int port = SslPeerPort(server);
    ASSERT_GT(port, 0);
    Connection connection;
    ASSERT_EQ(ProtoSSLConnect(connection.ref, 1, "127.0.0.1", 0, port), 0);
    // The server hello fits and is read; the client then waits for the certificate.
    for (int i = 0; i < 100000 && ProtoSSLState(connection.ref) != PROTOSSL_ST_SERVER; ++i)
        ProtoSSLUpdate(connection.ref);
    // Keeps updating for two more seconds, so that a late rejection of the record has time to
    // show. DriveConnection would not do here: the handshake never settles, and it would spin for
    // its whole minute.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < limit)
        ProtoSSLUpdate(connection.ref);
    // Also catches a server hello that was never read, because the first loop gives up after
    // 100000 updates without reporting anything.
    EXPECT_EQ(ProtoSSLState(connection.ref), PROTOSSL_ST_SERVER);
}

TEST_F(SSLClient, CertificateFailuresAndOpenSslsRefusal)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::CertFactory factory({});
    // Issues no certificate here; it only serves as an authority that did not sign the server's.
    GreltTest::CertFactory foreign({1024, "65537", "/C=US/O=Elsewhere/CN=Foreign CA"});
    ASSERT_TRUE(factory.ok() && foreign.ok());
    ASSERT_FALSE(factory.Issue("/CN=localhost", "DNS:localhost").empty());
    GreltTest::SelfServ server(factory, "n");
    ASSERT_TRUE(server.ready());

    // Trusted, but the host is named differently: -4.
    ProtoSSLSetAuthorities(factory.authority());
    Connection mismatch;
    EXPECT_EQ(GreltTest::ConnectWhenListening(mismatch.ref, 1, "127.0.0.1", server.port()), -1);
    EXPECT_EQ(ProtoSSLStat(mismatch.ref, kFail, nullptr, 0), -4);

    // Right name, foreign authority: -5, and 'cert' names the issuer.
    ProtoSSLSetAuthorities(foreign.authority());
    Connection untrusted;
    EXPECT_EQ(GreltTest::ConnectWhenListening(untrusted.ref, 1, "localhost", server.port()), -1);
    EXPECT_EQ(ProtoSSLStat(untrusted.ref, kFail, nullptr, 0), -5);
    ProtoSSLCertInfoT info;
    // info starts uninitialised, so this has to succeed before strCommon is read.
    ASSERT_EQ(ProtoSSLStat(untrusted.ref, GRELT_CODE('c', 'e', 'r', 't'), &info, sizeof(info)), 0);
    EXPECT_STREQ(info.strCommon, "Zarvo Test CA");

    // 'ncrt' lets the handshake finish; the issuer is still recorded; data flows both ways.
    Connection unchecked;
    // Set before connecting. Both faults from above are present at once, the address instead of
    // the name and the foreign authority, so success shows that neither check stops the handshake.
    ProtoSSLControl(unchecked.ref, GRELT_CODE('n', 'c', 'r', 't'), 1, 0, nullptr);
    EXPECT_GT(GreltTest::ConnectWhenListening(unchecked.ref, 1, "127.0.0.1", server.port()), 0);
    ASSERT_EQ(ProtoSSLStat(unchecked.ref, GRELT_CODE('c', 'e', 'r', 't'), &info, sizeof(info)), 0);
    EXPECT_STREQ(info.strCommon, "Zarvo Test CA");
    const char request[] = "GET / HTTP/1.0\r\n\r\n";
    // A length of -1 sends up to the terminator, so the count leaves out the final null: sizeof is
    // 19, 18 bytes are sent.
    EXPECT_EQ(ProtoSSLSend(unchecked.ref, request, -1), static_cast<int32_t>(sizeof(request) - 1));
    std::string answer;
    char buffer[100];
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int32_t got = 0;
    // The answer arrives in pieces of at most 100 bytes, so the search runs over all the text so
    // far and finds a status line split between two reads. A result of 0 means nothing yet and
    // keeps polling; a negative one ends the loop.
    while (answer.find("HTTP/1.0 200") == std::string::npos && got >= 0 &&
           std::chrono::steady_clock::now() < limit) {
        got = ProtoSSLRecv(unchecked.ref, buffer, sizeof(buffer));
        if (got > 0)
            answer.append(buffer, static_cast<size_t>(got));
    }
    EXPECT_NE(answer.find("HTTP/1.0 200"), std::string::npos);

    // OpenSSL 3 speaks no SSL 3.0: its refusal ends the handshake with -6.
    const int tlsPort = GreltTest::FreePort();
    // OpenSSL 3 allows TLS 1.0 only at security level 0, hence the cipher string.
    GreltTest::ToolPeer tls({"/usr/bin/openssl", "s_server", "-accept", std::to_string(tlsPort), "-cert",
                             factory.Path("server.pem"), "-key", factory.Path("server.key"), "-tls1",
                             "-quiet", "-cipher", "DEFAULT:@SECLEVEL=0"});
    Connection refused;
    EXPECT_EQ(GreltTest::ConnectWhenListening(refused.ref, 1, "localhost", tlsPort), -1);
    // The foreign authority is still set, so -6 instead of -5 shows that the handshake ended
    // before the certificate was judged.
    EXPECT_EQ(ProtoSSLStat(refused.ref, kFail, nullptr, 0), -6);
}

// A trusted certificate outside its dates is refused as invalid (-3), not as untrusted (-5), so the
// player is told the server's certificate is out of date rather than signed by a stranger.
TEST_F(SSLClient, ACertificateOutsideItsDatesIsInvalidNotUntrusted)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::CertFactory factory({});
    ASSERT_TRUE(factory.ok());
    ProtoSSLSetAuthorities(factory.authority());
    const time_t now = ::time(nullptr);
    constexpr time_t kDay = 86400;
    struct Case {
        const char* what;
        time_t from;
        time_t till;
        int32_t fail;
        int32_t state;
    };
    const Case cases[] = {
        {"expired", now - 30 * kDay, now - kDay, -3, PROTOSSL_ST_FAIL_CERTINVALID},
        {"not valid yet", now + kDay, now + 30 * kDay, -3, PROTOSSL_ST_FAIL_CERTINVALID},
        {"within its dates", now - kDay, now + 30 * kDay, 0, PROTOSSL_ST_SECURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the server certificate, so each round needs a new SelfServ, which imports the
        // one issued last into a database of its own.
        ASSERT_FALSE(factory.IssueBetween("/CN=localhost", "DNS:localhost", c.from, c.till).empty());
        GreltTest::SelfServ server(factory, "n");
        ASSERT_TRUE(server.ready());
        Connection connection;
        const int32_t status = GreltTest::ConnectWhenListening(connection.ref, 1, "localhost", server.port());
        // Folds success into 0 so that one column covers both outcomes. A time-out could also read
        // as 0 here; the state check below tells it from success.
        EXPECT_EQ(status > 0 ? 0 : ProtoSSLStat(connection.ref, kFail, nullptr, 0), c.fail);
        EXPECT_EQ(ProtoSSLState(connection.ref), c.state);
    }
}

} // namespace

namespace {

TEST_F(SSLClient, APythonNssServerSeesSsl3AndTheSuite)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::CertFactory factory({});
    ASSERT_TRUE(factory.ok());
    ASSERT_FALSE(factory.Issue("/CN=localhost", "DNS:localhost").empty());
    ProtoSSLSetAuthorities(factory.authority());
    struct Case {
        int32_t mask;
        const char* suite;
    };
    // One bit per round leaves the client a single suite to offer, so the server's report proves
    // which bit stands for which suite: 1 for 0x0005, 4 for 0x002f.
    for (const Case c : {Case{1, "suite 0x0005"}, Case{4, "suite 0x002f"}}) {
        GreltTest::SelfServ database(factory, ""); // the NSS database only
        ASSERT_TRUE(database.ready());
        GreltTest::PythonPeer server({"-X", "faulthandler",
                                      std::string(ZARVO_TEST_DIR) + "/peers/nss_ssl3_server.py",
                                      database.database(), std::to_string(database.port())});
        // Once this text appears the port is open, so the connect below needs no retry.
        ASSERT_TRUE(server.WaitForText("listening")) << server.errors();
        Connection connection;
        ProtoSSLControl(connection.ref, GRELT_CODE('c', 'i', 'p', 'h'), c.mask, 0, nullptr);
        ASSERT_EQ(ProtoSSLConnect(connection.ref, 1, "localhost", 0, database.port()), 0);
        EXPECT_GT(GreltTest::DriveConnection(connection.ref), 0);
        EXPECT_EQ(ProtoSSLSend(connection.ref, "hello", 5), 5);
        const bool reported = server.WaitForText("suite") && server.WaitForText("\n");
        if (!reported)
            server.WaitForText("never printed", true);
        ASSERT_TRUE(reported) << server.errors() << server.output();
        EXPECT_NE(server.output().find("version ssl3"), std::string::npos) << server.output();
        EXPECT_NE(server.output().find(c.suite), std::string::npos) << server.output();
    }
}

} // namespace
