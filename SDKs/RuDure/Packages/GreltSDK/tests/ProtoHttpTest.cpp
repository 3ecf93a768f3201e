// The HTTP client: request headers and text helpers without a network, then whole exchanges
// with the project's HTTP/1.1 handler, nginx-light and an SSL 3.0 server on 127.0.0.1.
#include "GreltSDK/CryptHash.h"
#include "GreltSDK/ProtoHttp.h"
#include "GreltSDK/ProtoSSL.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "HttpPeers.h"
#include "Platform/TimeBase.h"

#include <chrono>
#include <cstring>
#include <string>

namespace {

using ProtoHttp = GreltTest::Fixture;

// Selector for ProtoHttpStatus. The tests below read three results from it: 0 while the exchange
// is still running, 1 once it has completed and -1 once it has failed, so a loop can wait on "not
// 0" and then tell the two endings apart.
constexpr int32_t kHttpDone = GRELT_CODE('d', 'o', 'n', 'e');

// Owns one client reference for the length of a scope, so a test that leaves early through an
// ASSERT still destroys it. The default of 4096 matters: the upload, overflow and large-body tests
// choose their sizes to exceed it.
struct Client {
    explicit Client(int32_t size = 4096) : ref(ProtoHttpCreate(size)) { }
    ~Client() { ProtoHttpDestroy(ref); }
    // A copy would hold the same ref, and both destructors would then destroy it.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ProtoHttpRefT* ref;
};

// Hex SHA-1 of the bytes, in the form the server's /echo answer uses, so the two can be compared
// as text. The size is passed as int32_t, which limits the input to 2^31 - 1 bytes.
std::string Sha1(const std::string& bytes)
{
    CryptSha1T state;
    CryptSha1Init(&state);
    CryptSha1Update(&state, bytes.data(), static_cast<int32_t>(bytes.size()));
    unsigned char digest[20];
    CryptSha1Final(&state, digest, sizeof(digest));
    return GreltTest::ToHex(digest, sizeof(digest));
}

// Fetches the URL with a second, independent client to get a reference body. "-s" keeps the
// progress meter out of the way, and without "-L" curl does not follow redirects, so this suits
// only paths that answer directly.
std::string Curl(const std::string& url)
{
    return GreltTest::RunTool({"/usr/bin/curl", "-s", url}).output;
}

// The request header a GET would send, built without sending: with pipelining on a GET is only
// queued, and 'rtxt' holds its header.
std::string BuiltHeader(const char* url, int32_t keep, const char* append)
{
    // A fresh client for each call keeps the settings and appended lines of one case out of the
    // next.
    Client client;
    ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), keep, 0, nullptr);
    ProtoHttpControl(client.ref, GRELT_CODE('p', 'i', 'p', 'e'), 1, 0, nullptr);
    // Null leaves the client's own User-Agent and Accept lines in place; appended lines have to be
    // set before the GET, since that is when the header is built.
    if (append != nullptr)
        ProtoHttpControl(client.ref, GRELT_CODE('a', 'p', 'n', 'd'), 0, 0, const_cast<char*>(append));
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_EQ(ProtoHttpGet(client.ref, url, 0), 0);
    char header[1024];
    ProtoHttpStatus(client.ref, GRELT_CODE('r', 't', 'x', 't'), header, sizeof(header));
    // The conversion to std::string copies up to the terminator before the local array and the
    // client go away.
    return header;
}

// Compares the whole header text, so a line that is added, missing or moved fails the case, not
// just a wrong value.
TEST_F(ProtoHttp, RequestHeaderLinesInOrder)
{
    const std::string agent = "User-Agent: ProtoHttp 1.3/GS 8.14.5.0 (AppleIOS)\r\n";
    struct Case {
        const char* url;
        int32_t keep;
        const char* append;
        std::string header;
    };
    // With 'keep' 0 a Connection: Close line appears, and with 1 there is none. Host carries the
    // port only when it is not the scheme's own: 8080 on http stays, 443 on https goes. An URL
    // without a path asks for "/". Appended lines displace Accept in either case, but displace the
    // built-in User-Agent only when they bring one, whatever its letter case.
    const Case cases[] = {
        {"http://h/x", 0, nullptr,
         "GET /x HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\nConnection: Close\r\n" + agent +
             "Accept: */*\r\n\r\n"},
        {"http://h:8080", 1, nullptr,
         "GET / HTTP/1.1\r\nHost: h:8080\r\nContent-Length: 0\r\n" + agent + "Accept: */*\r\n\r\n"},
        {"https://h:443/a?b=c", 1, nullptr,
         "GET /a?b=c HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n" + agent + "Accept: */*\r\n\r\n"},
        // Appended lines with their own User-Agent replace the built-in one and the Accept line.
        {"http://h/", 1, "user-agent: mine\r\nX-A: 1\r\n",
         "GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\nuser-agent: mine\r\nX-A: 1\r\n\r\n"},
        {"http://h/", 1, "X-A: 1\r\n",
         "GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n" + agent + "X-A: 1\r\n\r\n"},
        // Without a scheme the request is plain, and 443 becomes 80.
        {"//h:443/p", 1, nullptr,
         "GET /p HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n" + agent + "Accept: */*\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuiltHeader(c.url, c.keep, c.append), c.header) << c.url;
}

// A header that cannot fit makes the GET return an error and report the size it needed, and the
// same client works again after its buffer is enlarged.
TEST_F(ProtoHttp, HeaderTooBigForTheBufferSetsOverflow)
{
    Client client;
    ProtoHttpControl(client.ref, GRELT_CODE('p', 'i', 'p', 'e'), 1, 0, nullptr);
    // 7 + 5000 + 2 = 5009 bytes for this line alone, already more than the 4096-byte buffer.
    const std::string big = "X-Big: " + std::string(5000, 'b') + "\r\n";
    ProtoHttpControl(client.ref, GRELT_CODE('a', 'p', 'n', 'd'), 0, 0, const_cast<char*>(big.c_str()));
    EXPECT_EQ(ProtoHttpGet(client.ref, "http://h/", 0), PROTOHTTP_MINBUFF);
    // 'iovr' gives the size the header would have taken. The other lines add a little over a
    // hundred bytes to the 5009, which is why the accepted range is 5000 to 5200 and not one exact
    // number that any change of the User-Agent would break.
    const int32_t needed = ProtoHttpStatus(client.ref, GRELT_CODE('i', 'o', 'v', 'r'), nullptr, 0);
    EXPECT_GT(needed, 5000);
    EXPECT_LT(needed, 5200);
    ASSERT_EQ(ProtoHttpControl(client.ref, GRELT_CODE('i', 'r', 'e', 's'), 8192, 0, nullptr), 0);
    EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('i', 'm', 'a', 'x'), nullptr, 0), 8192);
    // The identical GET is repeated on the same client, so the earlier failure must not have left
    // it in a state that refuses new requests.
    EXPECT_EQ(ProtoHttpGet(client.ref, "http://h/", 0), 0);
}

TEST_F(ProtoHttp, UrlParseTable)
{
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int32_t port;
        int32_t secure;
        const char* rest;
    };
    // Leading spaces are skipped, and the scheme and host keep their letter case while the secure
    // flag ignores it. A port of 0 or an empty one falls back to the scheme's default.
    // "toolongscheme" has 13 characters and does not fit the 8-byte scheme buffer, so it is read
    // as a host; the text after its colon has no digits, which gives port 80 and leaves "//h/" as
    // the rest.
    const Case cases[] = {
        {"http://h/x", "http", "h", 80, 0, "/x"},
        {"  HTTPS://Host.Name:8443/p?q", "HTTPS", "Host.Name", 8443, 1, "/p?q"},
        {"https://h", "https", "h", 443, 1, ""},
        {"http://h:0/", "http", "h", 80, 0, "/"},
        {"http://h:/", "http", "h", 80, 0, "/"},
        {"h/x", "", "h", 80, 0, "/x"},
        {"toolongscheme://h/", "", "toolongscheme", 80, 0, "//h/"},
        {"http://h?x", "http", "h", 80, 0, "?x"},
    };
    for (const Case& c : cases) {
        char scheme[8];
        char host[256];
        // Starting at -1, which no case expects, shows up an output that the parser leaves
        // unwritten.
        int32_t port = -1;
        int32_t secure = -1;
        const char* rest =
            ProtoHttpUrlParse(c.url, scheme, sizeof(scheme), host, sizeof(host), &port, &secure);
        EXPECT_STREQ(scheme, c.scheme) << c.url;
        EXPECT_STREQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(secure, c.secure) << c.url;
        EXPECT_STREQ(rest, c.rest) << c.url;
    }
    // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc" and still
    // ends properly.
    char host[4];
    char scheme[8];
    int32_t port = 0;
    int32_t secure = 0;
    ProtoHttpUrlParse("http://abcdef/", scheme, sizeof(scheme), host, sizeof(host), &port, &secure);
    EXPECT_STREQ(host, "abc");
}

TEST_F(ProtoHttp, UrlParametersEncodeWholeCharactersOnly)
{
    char buffer[64] = "http://h/q?x=1";
    // Only the value is encoded. The name goes in as given, so its "&" and "=" keep their meaning
    // in the URL, while the "&" inside the value becomes %26.
    ProtoHttpUrlEncodeStrParm(buffer, sizeof(buffer), "&name=", "a b&c");
    EXPECT_STREQ(buffer, "http://h/q?x=1&name=a%20b%26c");
    ProtoHttpUrlEncodeIntParm(buffer, sizeof(buffer), "&n=", -42);
    EXPECT_STREQ(buffer, "http://h/q?x=1&name=a%20b%26c&n=-42");

    // The bytes of 'after' lie directly behind the text, so a write past the 12 bytes changes the
    // 0x5A pattern that the loop at the end checks.
    struct {
        char text[12];
        char after[4];
    } guarded;
    std::memset(&guarded, 0x5A, sizeof(guarded));
    std::strcpy(guarded.text, "?");
    ProtoHttpUrlEncodeStrParm(guarded.text, sizeof(guarded.text), "v=", "ab c");
    EXPECT_STREQ(guarded.text, "?v=ab%20c"); // 9 characters; the next would pass 11
    std::strcpy(guarded.text, "?v=");
    // "?v=abcdef" is 9 characters and "%20" would make 12, one more than the 11 that fit before
    // the terminator. The "g" would fit by itself, but encoding stops at the first character that
    // does not, so the value is a clean prefix and never has a gap.
    ProtoHttpUrlEncodeStrParm(guarded.text, sizeof(guarded.text), "", "abcdef g");
    EXPECT_STREQ(guarded.text, "?v=abcdef"); // "%20" does not fit whole after 9 characters
    for (char c : guarded.after)
        EXPECT_EQ(c, 0x5A);
}

TEST_F(ProtoHttp, HeaderValuesTable)
{
    // Covers the awkward forms: a value continued on a line that starts with a tab, an empty
    // value, a lower-case name, and a last line with extra spaces before its value and no line end
    // after it.
    const char header[] = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nX-Folded: first\r\n\tsecond\r\n"
                          "X-Empty:\r\nlocation: /next\r\nX-Last:  tail";
    struct Case {
        const char* name;
        int32_t size;
        int32_t result;
        const char* value;
    };
    // 'size' counts the terminator. In the folded value the line break and the tab vanish without
    // leaving a space, which gives "firstsecond".
    const Case cases[] = {
        {"content-length", 16, 0, "12"},
        {"X-FOLDED", 32, 0, "firstsecond"},
        {"x-empty", 4, 0, ""},
        {"x-last", 8, 0, "tail"},
        {"http/1.1 200 ok", 32, -1, "untouched"}, // the status line is never a header
        {"x-missing", 32, -1, "untouched"},
        {"content-length", 2, -1, ""}, // "12" needs 3 bytes
        {"location", 16, 0, "/next"}, // without a client the location is given as it is
    };
    for (const Case& c : cases) {
        // Refilled for each case, so that a name not found (buffer left alone) can be told from a
        // value that does not fit (buffer emptied), although both return -1.
        char buffer[32] = "untouched";
        EXPECT_EQ(ProtoHttpGetHeaderValue(nullptr, header, c.name, buffer, c.size, nullptr), c.result)
            << c.name;
        EXPECT_STREQ(buffer, c.value) << c.name; // a value that does not fit leaves the empty text
    }
    // With no buffer the call returns the size to allocate: 11 characters of "firstsecond" and the
    // terminator make 12.
    EXPECT_EQ(ProtoHttpGetHeaderValue(nullptr, header, "x-folded", nullptr, 0, nullptr), 12);
    const char* end = nullptr;
    char buffer[32];
    // 'end' is left at the line break that closes the value, not at the start of the next header,
    // so a caller can go on searching from there.
    ProtoHttpGetHeaderValue(nullptr, header, "content-length", buffer, sizeof(buffer), &end);
    EXPECT_EQ(std::strncmp(end, "\r\nX-Folded", 10), 0);
}

TEST_F(ProtoHttp, RelativeLocationIsMadeAbsoluteOnTheCurrentServer)
{
    Client client;
    // Queuing the GET gives the client a current server to resolve against without opening a
    // connection, so the host name need not exist.
    ProtoHttpControl(client.ref, GRELT_CODE('p', 'i', 'p', 'e'), 1, 0, nullptr);
    ASSERT_EQ(ProtoHttpGet(client.ref, "https://srv.test:8443/a", 0), 0);
    struct Case {
        const char* header;
        const char* url;
    };
    // A location with or without a leading slash gets the scheme, host and port of the request.
    // One that has its own scheme is passed through unchanged, and the upper-case HTTP shows that
    // the scheme is recognised in any letter case.
    const Case cases[] = {
        {"HTTP/1.1 302 x\r\nLocation: /b?c", "https://srv.test:8443/b?c"},
        {"HTTP/1.1 302 x\r\nLocation: b", "https://srv.test:8443/b"},
        {"HTTP/1.1 302 x\r\nLocation: HTTP://other/", "HTTP://other/"},
    };
    for (const Case& c : cases) {
        char url[64];
        ASSERT_EQ(ProtoHttpGetHeaderValue(client.ref, c.header, "location", url, sizeof(url), nullptr), 0);
        EXPECT_STREQ(url, c.url);
        EXPECT_EQ(ProtoHttpGetHeaderValue(client.ref, c.header, "Location", nullptr, 0, nullptr),
                  static_cast<int32_t>(std::strlen(c.url)) + 1);
    }
}

// Fixture for the tests that use the project's own server. A failed ASSERT in SetUp makes gtest
// skip the test body, so the tests can rely on sockets and a listening port.
class ProtoHttpServer : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        ASSERT_EQ(SocketCreate(0), 0);
        ASSERT_GT(server.port(), 0) << "the test server did not start";
    }
    // gtest builds a new fixture object for each test, so each has its own server and the
    // connection counts include nothing from other tests.
    GreltTest::HttpTestServer server;
};

TEST_F(ProtoHttpServer, GetBodiesMatchCurl)
{
    // A sized body of the buffered-GET maximum, a chunked one and one ended by a close, each
    // larger than the client's buffer.
    for (const char* path : {"/bytes/262143", "/chunked/70000", "/close/50000", "/bytes/0"}) {
        Client client;
        ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
        ASSERT_EQ(ProtoHttpGet(client.ref, server.Url(path).c_str(), 0), 0);
        // The request is driven to its end here; the body is gathered while it arrives, which lets
        // it be far larger than the client's buffer.
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        EXPECT_EQ(result.last, PROTOHTTP_RECVDONE) << path;
        EXPECT_EQ(result.code, 200) << path;
        EXPECT_EQ(result.done, 1) << path;
        const std::string reference = Curl(server.Url(path));
        EXPECT_EQ(Sha1(result.body), Sha1(reference)) << path;
        EXPECT_EQ(result.body.size(), reference.size()) << path;
        // 'body' must agree with the bytes received in all three framings, including the chunked
        // and close-ended answers, whose full size is not announced up front.
        EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('b', 'o', 'd', 'y'), nullptr, 0),
                  static_cast<int32_t>(reference.size()))
            << path;
    }
}

// Each request asks for a different size, so bytes left over from an earlier answer would not
// match the pattern. The fourth one asks for the header only, to show that it does not upset the
// connection for those that follow.
TEST_F(ProtoHttpServer, KeepAliveRequestsShareOneConnection)
{
    Client client;
    ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    for (int i = 0; i < 6; ++i) {
        const std::string path = "/bytes/" + std::to_string(1000 + i);
        ASSERT_EQ(ProtoHttpGet(client.ref, server.Url(path).c_str(), i == 3), 0);
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        if (i == 3) {
            EXPECT_EQ(result.last, PROTOHTTP_RECVHEAD);
            // No body is delivered, yet 'body' reports the length the header announced, 1000 + 3.
            EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('b', 'o', 'd', 'y'), nullptr, 0), 1003);
        } else {
            EXPECT_EQ(result.body, GreltTest::ServerPattern(1000 + i));
        }
        // The check looks at the server and not the path: another path on the same server can
        // reuse the connection, another address and port cannot.
        EXPECT_EQ(ProtoHttpCheckKeepAlive(client.ref, server.Url("/other").c_str()), 1);
        EXPECT_EQ(ProtoHttpCheckKeepAlive(client.ref, "http://127.0.0.2:1/"), 0);
    }
    // 1005 is the last path asked for (1000 + 5), so all six requests are covered by the count.
    EXPECT_EQ(server.ConnectionsAfter("/bytes/1005"), 1) << server.log();
}

TEST_F(ProtoHttpServer, WithoutKeepAliveEachRequestCloses)
{
    Client client; // 'keep' 0: "Connection: Close"
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/bytes/10").c_str(), 0), 0);
        EXPECT_EQ(GreltTest::RunRequest(client.ref).body.size(), 10u);
    }
    EXPECT_EQ(server.ConnectionsAfter("/bytes/10"), 2);
}

TEST_F(ProtoHttpServer, PipelinedGetsShareOneConnection)
{
    Client client;
    ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    ProtoHttpControl(client.ref, GRELT_CODE('p', 'i', 'p', 'e'), 1, 0, nullptr);
    // A very short answer sits between two longer ones, and 9000 exceeds the buffer, so the end of
    // one answer and the start of the next can arrive together and must be split correctly.
    const int sizes[] = {3000, 10, 9000};
    for (int size : sizes)
        ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/bytes/" + std::to_string(size)).c_str(), 0), 0);
    ASSERT_EQ(ProtoHttpGet(client.ref, nullptr, 0), 0); // sends the three
    for (int i = 0; i < 3; ++i) {
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        EXPECT_EQ(result.last, PROTOHTTP_RECVDONE) << i;
        EXPECT_EQ(result.body, GreltTest::ServerPattern(static_cast<size_t>(sizes[i]))) << i;
        // 'pnxt' moves the client on to the next queued answer. It has to come after the current
        // body has been read and before the next RunRequest.
        ProtoHttpControl(client.ref, GRELT_CODE('p', 'n', 'x', 't'), 0, 0, nullptr);
    }
    EXPECT_EQ(server.ConnectionsAfter("/bytes/9000"), 1);
    EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('p', 'l', 's', 't'), nullptr, 0), 0);
}

TEST_F(ProtoHttpServer, PostAndPutUploadBodiesLargerThanTheBuffer)
{
    const std::string body = GreltTest::Pattern(20000, 3);
    for (int32_t put : {0, 1}) {
        Client client;
        // The return value is the number of body bytes taken at once. The header shares the
        // 4096-byte buffer, so it is less than 4096, and the caller has to send the rest from that
        // offset.
        const int32_t taken = ProtoHttpPost(client.ref, server.Url("/echo").c_str(), body.data(),
                                            static_cast<int32_t>(body.size()), put);
        ASSERT_GT(taken, 0);
        ASSERT_LT(taken, 4096);
        size_t sent = static_cast<size_t>(taken);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Update empties the buffer to the network and Send refills it. Send may take fewer bytes
        // than offered, or none while the buffer is full, so the offset advances by its result and
        // 0 is not an error.
        while (sent < body.size() && std::chrono::steady_clock::now() < limit) {
            ProtoHttpUpdate(client.ref);
            const int32_t n =
                ProtoHttpSend(client.ref, body.data() + sent, static_cast<int32_t>(body.size() - sent));
            ASSERT_GE(n, 0);
            sent += static_cast<size_t>(n);
        }
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        // /echo answers with the method, the length and the digest of what it received, for
        // example "PUT 20000 " and the hash, so a lost, repeated or reordered piece shows.
        EXPECT_EQ(result.body, std::string(put ? "PUT" : "POST") + " 20000 " + Sha1(body));
    }
}

TEST_F(ProtoHttpServer, ChunkedUpload)
{
    const std::string body = GreltTest::Pattern(30000, 5);
    Client client;
    // A length of -1 with no data starts a chunked upload, whose size need not be known.
    ASSERT_EQ(ProtoHttpPost(client.ref, server.Url("/echo").c_str(), nullptr, -1, 0), 0);
    size_t sent = 0;
    bool ended = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended && std::chrono::steady_clock::now() < limit) {
        ProtoHttpUpdate(client.ref);
        // Once everything has been sent this becomes 0, and a zero-length send is what ends a
        // chunked body. If each piece is taken whole, 30000 bytes go in 20 pieces and the 21st
        // call ends the upload.
        const int32_t piece = static_cast<int32_t>(std::min<size_t>(1500, body.size() - sent));
        const int32_t n = ProtoHttpSend(client.ref, body.data() + sent, piece);
        ASSERT_GE(n, 0);
        // Before this state the result is not counted, so the same piece is offered again on the
        // next turn.
        if (ProtoHttpState(client.ref) < PROTOHTTP_ST_RESP)
            continue;
        if (piece == 0)
            ended = true;
        sent += static_cast<size_t>(n);
    }
    ASSERT_TRUE(ended);
    const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
    // The server counts 30000 bytes, the data without the chunk framing.
    EXPECT_EQ(result.body, "POST 30000 " + Sha1(body));
}

TEST_F(ProtoHttpServer, RedirectsAndTheirLimit)
{
    struct Case {
        int32_t type;
        std::string path;
        int32_t code;
        std::string body;
        const char* why;
    };
    // Each /redirect/<code> sends the client to the remainder of the path, so
    // "/redirect/302/redirect/303/bytes/6" takes two hops to reach "/bytes/6". "GET 0" followed by
    // the SHA-1 of no bytes shows that both the method and the 4-byte body were dropped. A 307
    // forbids changing the method, so for a POST the answer itself is handed to the caller.
    const Case cases[] = {
        {PROTOHTTP_REQ_GET, "/redirect/301/bytes/5", 200, GreltTest::ServerPattern(5), "301 followed"},
        {PROTOHTTP_REQ_GET, "/redirect/302/redirect/303/bytes/6", 200, GreltTest::ServerPattern(6), "two"},
        {PROTOHTTP_REQ_GET, "/redirect/307/bytes/7", 200, GreltTest::ServerPattern(7),
         "307 followed for a GET"},
        {PROTOHTTP_REQ_POST, "/redirect/302/echo", 200, "GET 0 da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "a 302 to a POST is followed as a GET"},
        {PROTOHTTP_REQ_PUT, "/redirect/303/echo", 200, "GET 0 da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "303 to a PUT"},
        {PROTOHTTP_REQ_POST, "/redirect/307/echo", 307, "moved", "a 307 to a POST is delivered"},
        {PROTOHTTP_REQ_GET, "/redirect/301/redirect/302/redirect/303/bytes/3", 200,
         GreltTest::ServerPattern(3), "three redirects are allowed"},
    };
    for (const Case& c : cases) {
        Client client;
        ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
        // A POST or PUT returns the number of body bytes taken, hence "at least 0" and not "equal
        // to 0".
        ASSERT_GE(ProtoHttpRequest(client.ref, server.Url(c.path).c_str(), "data", 4, c.type), 0);
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        EXPECT_EQ(result.code, c.code) << c.why;
        EXPECT_EQ(result.body, c.body) << c.why;
    }
    Client client;
    // The same chain as the last case with one more hop: three are followed and the fourth is an
    // error, not an answer with code 301.
    ASSERT_EQ(ProtoHttpGet(client.ref,
                           server.Url("/redirect/301/redirect/302/redirect/303/redirect/301/bytes/3").c_str(),
                           0),
              0);
    const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
    EXPECT_EQ(result.last, PROTOHTTP_RECVFAIL) << "the fourth redirect fails";
    EXPECT_EQ(ProtoHttpState(client.ref), PROTOHTTP_ST_FAIL);
}

TEST_F(ProtoHttpServer, NoBodyAnswersAndInformationalHeaders)
{
    Client client;
    ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    // These answers end with their header. On a kept connection no close follows, so a client that
    // waited for a body would hang here.
    for (const char* path : {"/status/204", "/status/304"}) {
        ASSERT_EQ(ProtoHttpGet(client.ref, server.Url(path).c_str(), 0), 0);
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        EXPECT_EQ(result.last, PROTOHTTP_RECVDONE) << path;
        EXPECT_EQ(result.done, 1) << path;
        EXPECT_TRUE(result.body.empty()) << path;
    }
    EXPECT_EQ(server.ConnectionsAfter("/status/304"), 1);

    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/continue/300").c_str(), 0), 0);
    const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
    // The 100 answer is only a preliminary one; the code and body reported are those of the final
    // answer behind it.
    EXPECT_EQ(result.code, 200);
    EXPECT_EQ(result.body, GreltTest::ServerPattern(300));
    char info[256];
    // Reading 'info' returns the preliminary code, copies its header and clears it, which is why
    // the second read below gives 0.
    EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('i', 'n', 'f', 'o'), info, sizeof(info)), 100);
    EXPECT_EQ(std::strncmp(info, "HTTP/1.1 100 Continue", 21), 0);
    EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('i', 'n', 'f', 'o'), info, sizeof(info)), 0);
}

TEST_F(ProtoHttpServer, BadLengthsAndFramingFailTheRequest)
{
    struct Case {
        const char* raw;
        int32_t state;
        const char* why;
    };
    // 2^31 and 0x80000000 are the same number, one more than an int32_t can hold, given once as a
    // decimal length and once as a hex chunk size. "short" and "http10" are the two that must
    // succeed, so that strict checks do not reject small or old-style answers.
    const Case cases[] = {
        {"negative-length", PROTOHTTP_ST_FAIL, "Content-Length -5"},
        {"huge-length", PROTOHTTP_ST_FAIL, "Content-Length 2^31"},
        {"text-length", PROTOHTTP_ST_FAIL, "Content-Length 5x"},
        {"huge-chunk", PROTOHTTP_ST_FAIL, "chunk size 0x80000000"},
        {"negative-chunk", PROTOHTTP_ST_FAIL, "chunk size -5"},
        {"cut-chunked", PROTOHTTP_ST_FAIL, "a chunked body without its last chunk"},
        {"not-http", PROTOHTTP_ST_FAIL, "an answer that is not HTTP"},
        {"short", PROTOHTTP_ST_DONE, "a whole 27-byte answer"},
        {"ten-bytes", PROTOHTTP_ST_FAIL, "a close before the body given"},
        {"http10", PROTOHTTP_ST_DONE, "HTTP/1.0 with a zero length and a body"},
    };
    for (const Case& c : cases) {
        Client client;
        ASSERT_EQ(ProtoHttpGet(client.ref, server.Url(std::string("/raw/") + c.raw).c_str(), 0), 0);
        const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
        EXPECT_EQ(ProtoHttpState(client.ref), c.state) << c.why;
        if (c.state == PROTOHTTP_ST_FAIL) {
            EXPECT_EQ(result.last, PROTOHTTP_RECVFAIL) << c.why;
        }
    }
    // The state alone does not show that the bytes arrived, so this case is fetched again to see
    // that the body is delivered in spite of the zero length.
    Client client;
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/raw/http10").c_str(), 0), 0);
    EXPECT_EQ(GreltTest::RunRequest(client.ref).body, "extra body");
}

TEST_F(ProtoHttpServer, SilentServerTimesOut)
{
    Client client;
    // The timeout is in milliseconds, while the clock steps below are in microseconds: 9999000 +
    // 1000 is exactly 10000 ms.
    ProtoHttpControl(client.ref, GRELT_CODE('t', 'i', 'm', 'e'), 10000, 0, nullptr);
    // From here the client's clock stands still until it is advanced. It is set before the GET so
    // that the request's timer starts from this value.
    Platform::TimeBase::SetOverride(1000000000);
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/silent").c_str(), 0), 0);
    // Connecting and sending take no stepped time; a minute of real time only bounds a fault.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ProtoHttpState(client.ref) < PROTOHTTP_ST_RESP && std::chrono::steady_clock::now() < limit)
        ProtoHttpUpdate(client.ref);
    server.ConnectionsAfter("/silent"); // the request is in
    ProtoHttpUpdate(client.ref);
    EXPECT_EQ(ProtoHttpState(client.ref), PROTOHTTP_ST_RESP);
    // 9999 ms, one short of the limit, must not time out; the next millisecond must.
    Platform::TimeBase::AdvanceOverride(9999000);
    ProtoHttpUpdate(client.ref);
    EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('t', 'i', 'm', 'e'), nullptr, 0), 0);
    Platform::TimeBase::AdvanceOverride(1000);
    ProtoHttpUpdate(client.ref);
    EXPECT_EQ(ProtoHttpState(client.ref), PROTOHTTP_ST_FAIL);
    // As a status selector 'time' tells whether the failure was a timeout, which separates it from
    // the other causes of PROTOHTTP_ST_FAIL.
    EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('t', 'i', 'm', 'e'), nullptr, 0), 1);
    EXPECT_EQ(ProtoHttpStatus(client.ref, kHttpDone, nullptr, 0), -1);
}

TEST_F(ProtoHttpServer, ReceiveMinimumWaitsForEnoughBytes)
{
    Client client;
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/bytes/5").c_str(), 0), 0);
    char buffer[16];
    int32_t got = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ProtoHttpStatus(client.ref, kHttpDone, nullptr, 0) == 0 &&
           std::chrono::steady_clock::now() < limit) {
        ProtoHttpUpdate(client.ref);
        if (ProtoHttpState(client.ref) == PROTOHTTP_ST_BODY) {
            // 10 bytes are asked for and at most 5 exist, so nothing is handed out while the body
            // is incomplete. If the whole answer arrives within one update, this state is not seen
            // and the check is skipped.
            EXPECT_EQ(ProtoHttpRecv(client.ref, buffer, 10, sizeof(buffer)), 0);
        }
    }
    // Complete: the 5 bytes come out although 10 were asked for.
    got = ProtoHttpRecv(client.ref, buffer, 10, sizeof(buffer));
    EXPECT_EQ(got, 5);
    // The end is reported only by the call after the one that took the last bytes.
    EXPECT_EQ(ProtoHttpRecv(client.ref, buffer, 10, sizeof(buffer)), PROTOHTTP_RECVDONE);
}

TEST_F(ProtoHttpServer, RecvAllCollectsAndReportsAFullBuffer)
{
    Client client;
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/chunked/5000").c_str(), 0), 0);
    std::string all(6000, '\0');
    int32_t result = PROTOHTTP_RECVWAIT;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (result == PROTOHTTP_RECVWAIT && std::chrono::steady_clock::now() < limit) {
        ProtoHttpUpdate(client.ref);
        // The same buffer start is passed on each turn, so the client itself keeps track of how
        // much it has already stored. The result stays PROTOHTTP_RECVWAIT until the body is
        // complete, then becomes its size.
        result = ProtoHttpRecvAll(client.ref, all.data(), static_cast<int32_t>(all.size()));
    }
    ASSERT_EQ(result, 5000);
    EXPECT_EQ(all.substr(0, 5000), GreltTest::ServerPattern(5000));

    Client small;
    ASSERT_EQ(ProtoHttpGet(small.ref, server.Url("/bytes/5000").c_str(), 0), 0);
    // Too small for the 5000-byte body, so the call must report a full buffer and not a shortened
    // success.
    char buffer[1001];
    result = PROTOHTTP_RECVWAIT;
    while (result == PROTOHTTP_RECVWAIT && std::chrono::steady_clock::now() < limit) {
        ProtoHttpUpdate(small.ref);
        result = ProtoHttpRecvAll(small.ref, buffer, sizeof(buffer));
    }
    EXPECT_EQ(result, PROTOHTTP_RECVBUFF);
}

TEST_F(ProtoHttpServer, ReusedConnectionClosedByTheServerIsRetriedOnce)
{
    Client client;
    // Without keep-alive each request would open its own connection, and there would be no stale
    // one to recover from.
    ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/bytes/20").c_str(), 0), 0);
    EXPECT_EQ(GreltTest::RunRequest(client.ref).body.size(), 20u);
    // The server closes after "close" answers; the next GET finds out and goes again.
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/close/30").c_str(), 0), 0);
    EXPECT_EQ(GreltTest::RunRequest(client.ref).body.size(), 30u);
    ASSERT_EQ(ProtoHttpGet(client.ref, server.Url("/bytes/40").c_str(), 0), 0);
    const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
    // The retry stays inside the client: the caller sees one ordinary answer with its body
    // delivered once.
    EXPECT_EQ(result.body, GreltTest::ServerPattern(40));
}

TEST_F(ProtoHttp, HttpsGetFromSelfServAndNoRedirectToPlain)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::CertFactory factory({});
    ASSERT_TRUE(factory.ok());
    // The URLs below use "localhost" and not the numeric address, because the host name has to
    // match this certificate.
    ASSERT_FALSE(factory.Issue("/CN=localhost", "DNS:localhost").empty());
    // The test's own authority has to be known before the first connection, or the server's
    // certificate would not verify.
    ProtoSSLSetAuthorities(factory.authority());
    {
        GreltTest::SelfServ server(factory, "n");
        ASSERT_TRUE(server.ready());
        const std::string url = "https://localhost:" + std::to_string(server.port()) + "/hello";
        GreltTest::HttpResult result;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do { // selfserv may not listen yet
            // Each attempt uses a new client, so a refused connection leaves nothing behind for
            // the next one.
            Client client;
            ASSERT_EQ(ProtoHttpGet(client.ref, url.c_str(), 0), 0);
            result = GreltTest::RunRequest(client.ref);
            if (result.code == 200) {
                EXPECT_EQ(ProtoHttpStatus(client.ref, GRELT_CODE('b', 'o', 'd', 'y'), nullptr, 0),
                          static_cast<int32_t>(result.body.size()))
                    << "the body ends at the close";
                break;
            }
        } while (std::chrono::steady_clock::now() < limit);
        EXPECT_EQ(result.code, 200);
        EXPECT_EQ(result.last, PROTOHTTP_RECVDONE);
        // The server sends the request back as its body; rfind from position 0 tests that the body
        // starts with this line.
        EXPECT_EQ(result.body.rfind("GET /hello HTTP/1.1\r\n", 0), 0u) << result.body;
    }

    // An https answer that redirects to http is refused.
    GreltTest::HttpTestServer plain;
    // Supplies the certificate database and the port number on which the Python peer then listens.
    GreltTest::SelfServ database(factory, "");
    ASSERT_TRUE(database.ready());
    GreltTest::PythonPeer redirector({std::string(ZARVO_TEST_DIR) + "/peers/nss_https_redirect.py",
                                      database.database(), std::to_string(database.port()),
                                      plain.Url("/bytes/5")});
    ASSERT_TRUE(redirector.WaitForText("listening")) << redirector.errors();
    Client client;
    ASSERT_EQ(
        ProtoHttpGet(client.ref, ("https://localhost:" + std::to_string(database.port()) + "/").c_str(), 0),
        0);
    const GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
    // Proves that the redirect was really sent, so the failure below comes from refusing it and
    // not from a connection that never worked.
    EXPECT_TRUE(redirector.WaitForText("answered"));
    EXPECT_EQ(ProtoHttpState(client.ref), PROTOHTTP_ST_FAIL);
    EXPECT_EQ(result.code, 302);
    EXPECT_EQ(plain.log().find("request"), std::string::npos) << "the plain server was never asked";
}

TEST_F(ProtoHttp, NginxExchangesMatchCurl)
{
    ASSERT_EQ(SocketCreate(0), 0);
    GreltTest::Nginx nginx;
    nginx.AddFile("max.bin", GreltTest::Pattern(262143, 7));
    ASSERT_TRUE(nginx.Start()) << "nginx-light (scripts/setup installs it) did not start";

    Client client;
    ProtoHttpControl(client.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    ASSERT_EQ(ProtoHttpGet(client.ref, nginx.Url("/max.bin").c_str(), 0), 0);
    GreltTest::HttpResult result = GreltTest::RunRequest(client.ref);
    EXPECT_EQ(Sha1(result.body), Sha1(Curl(nginx.Url("/max.bin"))));
    EXPECT_EQ(result.body.size(), 262143u);

    // The file's Last-Modified read back as If-Modified-Since gives 304 on the same connection.
    char modified[128];
    char header[1024];
    ProtoHttpStatus(client.ref, GRELT_CODE('h', 't', 'x', 't'), header, sizeof(header));
    // No client is needed to search plain header text; one matters only for completing a location.
    ASSERT_EQ(ProtoHttpGetHeaderValue(nullptr, header, "last-modified", modified, sizeof(modified), nullptr),
              0);
    EXPECT_GT(ProtoHttpStatus(client.ref, GRELT_CODE('d', 'a', 't', 'e'), nullptr, 0), 0);
    const std::string line = std::string("If-Modified-Since: ") + modified + "\r\n";
    // Appended lines stay for later requests, so they are cleared after this exchange; otherwise
    // the requests below would carry the condition too.
    ProtoHttpControl(client.ref, GRELT_CODE('a', 'p', 'n', 'd'), 0, 0, const_cast<char*>(line.c_str()));
    ASSERT_EQ(ProtoHttpGet(client.ref, nginx.Url("/max.bin").c_str(), 0), 0);
    result = GreltTest::RunRequest(client.ref);
    EXPECT_EQ(result.code, 304);
    EXPECT_EQ(result.last, PROTOHTTP_RECVDONE);
    ProtoHttpControl(client.ref, GRELT_CODE('a', 'p', 'n', 'd'), 0, 0, const_cast<char*>(""));

    struct Case {
        int32_t type;
        const char* path;
        int32_t code;
        std::string body;
    };
    // All cases run on the same client, so an answer that is not read to its exact end would spoil
    // the one after it. The HEAD case expects 200 without a body, and the POST to /r303 gets the
    // file, since a 303 is followed as a GET.
    const Case cases[] = {
        {PROTOHTTP_REQ_GET, "/r301", 200, "small file\n"},  {PROTOHTTP_REQ_GET, "/r302", 200, "small file\n"},
        {PROTOHTTP_REQ_POST, "/r303", 200, "small file\n"}, {PROTOHTTP_REQ_GET, "/empty", 204, ""},
        {PROTOHTTP_REQ_POST, "/echo", 200, "ok"},           {PROTOHTTP_REQ_PUT, "/echo", 200, "ok"},
        {PROTOHTTP_REQ_HEAD, "/small.txt", 200, ""},
    };
    for (const Case& c : cases) {
        ASSERT_GE(ProtoHttpRequest(client.ref, nginx.Url(c.path).c_str(), "body", 4, c.type), 0);
        result = GreltTest::RunRequest(client.ref);
        EXPECT_EQ(result.code, c.code) << c.path;
        EXPECT_EQ(result.body, c.body) << c.path;
    }

    // A chunked upload, then three pipelined GETs on one connection.
    ASSERT_EQ(ProtoHttpPost(client.ref, nginx.Url("/echo").c_str(), nullptr, -1, 0), 0);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int sends = 0;
    // nginx may answer "ok" before the body has all gone; the upload ends there.
    while (sends < 3 && ProtoHttpState(client.ref) <= PROTOHTTP_ST_RESP &&
           std::chrono::steady_clock::now() < limit) {
        ProtoHttpUpdate(client.ref);
        if (ProtoHttpState(client.ref) == PROTOHTTP_ST_RESP) {
            // Two pieces of 5 bytes, then a zero-length send that ends the body.
            ProtoHttpSend(client.ref, "piece", sends < 2 ? 5 : 0);
            ++sends;
        }
    }
    result = GreltTest::RunRequest(client.ref);
    EXPECT_EQ(result.body, "ok");

    Client piped;
    ProtoHttpControl(piped.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    ProtoHttpControl(piped.ref, GRELT_CODE('p', 'i', 'p', 'e'), 1, 0, nullptr);
    for (int i = 0; i < 3; ++i) {
        // The query string does not change which file is served but marks these requests in
        // nginx's log, so the count below leaves out the connections of the other clients.
        const std::string path =
            std::string(i == 1 ? "/max.bin" : "/small.txt") + "?piped=" + std::to_string(i);
        ASSERT_EQ(ProtoHttpGet(piped.ref, nginx.Url(path).c_str(), 0), 0);
    }
    ASSERT_EQ(ProtoHttpGet(piped.ref, nullptr, 0), 0);
    for (int i = 0; i < 3; ++i) {
        result = GreltTest::RunRequest(piped.ref);
        // "small file\n" is 11 bytes; the large file in the middle shows that the answers come
        // back in the order of the requests.
        EXPECT_EQ(result.body.size(), i == 1 ? 262143u : 11u) << i;
        ProtoHttpControl(piped.ref, GRELT_CODE('p', 'n', 'x', 't'), 0, 0, nullptr);
    }
    EXPECT_EQ(ProtoHttpStatus(piped.ref, GRELT_CODE('p', 'l', 's', 't'), nullptr, 0), 0);
    EXPECT_EQ(nginx.ConnectionsFor("?piped="), 1);

    // Keep-alive: five requests, one connection.
    Client kept;
    ProtoHttpControl(kept.ref, GRELT_CODE('k', 'e', 'e', 'p'), 1, 0, nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(ProtoHttpGet(kept.ref, nginx.Url("/small.txt?kept=" + std::to_string(i)).c_str(), 0), 0);
        EXPECT_EQ(GreltTest::RunRequest(kept.ref).body, "small file\n");
    }
    EXPECT_EQ(nginx.ConnectionsFor("?kept="), 1);
}

} // namespace
