#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpsPeer.h"
#include "fnd/CurlHttpClient.h"

namespace {

// What curl says when the peer's certificate does not check out: an untrusted authority or a
// host the certificate does not name.
const std::string kRefusedPeer = "SSL peer certificate or SSH remote key was not OK";

// The client over HTTPS against OpenSSL's s_server, which answers each request on a connection of
// its own with a page that says whether the connection resumed an earlier TLS session.
class CurlHttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        spPeer = new GreltTest::HttpsPeer();
        sbStarted = spPeer->Start();
    }
    static void TearDownTestSuite()
    {
        delete spPeer;
        spPeer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sbStarted) << "openssl s_server did not start";
        mClient.setTrustedAuthorities(spPeer->Authority());
    }

    // One GET on the client, its loop turned until the result (10 s at most).
    static fnd::HttpResult fetchWith(fnd::RunLoop& loop, fnd::CurlHttpClient& client, const std::string& url)
    {
        fnd::HttpRequest request;
        request.method = "GET";
        request.url = url;
        std::unique_ptr<fnd::HttpResult> got;
        client.start(request,
                     [&](const fnd::HttpResult& result) { got = std::make_unique<fnd::HttpResult>(result); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            loop.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got ? *got : fnd::HttpResult{};
    }
    fnd::HttpResult fetch(const std::string& url) { return fetchWith(mLoop, mClient, url); }
    // "New" or "Reused": the server's word on the connection's TLS session; "" when none came.
    static std::string session(const fnd::HttpResult& result)
    {
        const std::string body(result.body.begin(), result.body.end());
        for (const char* word : {"New", "Reused"})
            if (body.find(std::string("\n") + word + ", TLS") != std::string::npos)
                return word;
        return "";
    }

    static GreltTest::HttpsPeer* spPeer;
    static bool sbStarted;
    fnd::RunLoop mLoop;
    fnd::CurlHttpClient mClient{mLoop};
};

GreltTest::HttpsPeer* CurlHttpsTest::spPeer = nullptr;
bool CurlHttpsTest::sbStarted = false;

TEST_F(CurlHttpsTest, ANewConnectionToAServerTalkedToBeforeResumesItsSessionFromPooledMemory)
{
    ASSERT_TRUE(fnd::CurlHttpClient::tlsLibraryServedFromPool()) << "nothing used OpenSSL before the client";
    std::vector<std::string> sessions;
    constexpr int kFetches = 12;
    fnd::MemoryPool::Figures afterFetch[kFetches];
    for (int i = 0; i < kFetches; ++i) {
        const fnd::HttpResult result = fetch(spPeer->Url("/"));
        EXPECT_EQ(result.status, 200) << result.error;
        sessions.push_back(session(result));
        afterFetch[i] = fnd::CurlHttpClient::tlsLibraryMemory();
    }
    // Each request came on a connection of its own (the server closes each); the first made the
    // session, the others took it back.
    std::vector<std::string> expected(kFetches, "Reused");
    expected[0] = "New";
    EXPECT_EQ(sessions, expected);
    EXPECT_GT(afterFetch[0].mlCarved, 0u) << "OpenSSL's contexts and handshakes are the pool's";
    EXPECT_EQ(afterFetch[kFetches - 1].mlHeapBlocks, 0);
    // Each reconnection hands back what it took (one session kept, replaced by the next), and is
    // served from the blocks released before: the odd block of a size not asked for yet (the
    // server's tickets vary in length) is all that is still carved.
    for (int i = 2; i < kFetches; ++i)
        EXPECT_EQ(afterFetch[i].mlInUse, afterFetch[1].mlInUse) << "after fetch " << i;
    EXPECT_LT(afterFetch[kFetches - 1].mlCarved - afterFetch[3].mlCarved, 4096u);
    // Another client keeps sessions of its own: its first connection is a new one.
    fnd::RunLoop otherLoop;
    fnd::CurlHttpClient other(otherLoop);
    other.setTrustedAuthorities(spPeer->Authority());
    const fnd::HttpResult first = fetchWith(otherLoop, other, spPeer->Url("/"));
    EXPECT_EQ(first.status, 200) << first.error;
    EXPECT_EQ(session(first), "New");
}

// A session made under one verification is never a way past another: after a good connection
// (so a session is kept), a host the certificate does not name and an authority that did not sign
// it are refused, every time, and the trusted server is still resumed afterwards.
TEST_F(CurlHttpsTest, ASessionKeptNeverLetsAWrongHostOrAnUntrustedCertificateThrough)
{
    struct Case {
        const char* what;
        bool wrongHost;
        bool strayAuthority;
    };
    const Case cases[] = {
        {"a host the certificate does not name", true, false},
        {"an authority that did not sign the certificate", false, true},
        {"both", true, true},
    };
    ASSERT_EQ(session(fetch(spPeer->Url("/"))), "New");
    for (const Case& c : cases) {
        mClient.setTrustedAuthorities(c.strayAuthority ? spPeer->StrayAuthority() : spPeer->Authority());
        for (int attempt = 0; attempt < 2; ++attempt) {
            const fnd::HttpResult result =
                fetch(c.wrongHost ? spPeer->UrlByWrongName("/") : spPeer->Url("/"));
            EXPECT_FALSE(result.received) << c.what << ", attempt " << attempt;
            EXPECT_EQ(result.error, kRefusedPeer) << c.what << ", attempt " << attempt;
        }
    }
    mClient.setTrustedAuthorities(spPeer->Authority());
    const fnd::HttpResult again = fetch(spPeer->Url("/"));
    EXPECT_EQ(again.status, 200) << again.error;
    EXPECT_EQ(session(again), "Reused");
}

} // namespace
