// The HTTP manager: handles, queueing behind the oldest client, pipelining on one connection,
// buffer growth for a large header, and many requests over a small pool, against the project's
// HTTP/1.1 handler on 127.0.0.1.
#include "GreltSDK/HttpManager.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/Socket.h"
#include "GreltTestSupport.h"
#include "HttpPeers.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using HttpManager = GreltTest::Fixture;

constexpr int32_t kDone = GRELT_CODE('d', 'o', 'n', 'e');
constexpr int32_t kCode = GRELT_CODE('c', 'o', 'd', 'e');

struct Manager {
    Manager(int32_t size, int32_t clients) : ref(HttpManagerCreate(size, clients)) { }
    ~Manager() { HttpManagerDestroy(ref); }
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    HttpManagerRefT* ref;
};

// Updates the manager and reads every handle until each is done or failed (a minute at most);
// the bodies by handle.
std::map<int32_t, std::string> RunAll(HttpManagerRefT* manager, const std::vector<int32_t>& handles,
                                      bool freeWhenDone = true)
{
    std::map<int32_t, std::string> bodies;
    std::map<int32_t, bool> finished;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (finished.size() < handles.size() && std::chrono::steady_clock::now() < limit) {
        HttpManagerUpdate(manager);
        for (int32_t handle : handles) {
            if (finished.count(handle) != 0)
                continue;
            char piece[2000];
            const int32_t got = HttpManagerRecv(manager, handle, piece, 1, sizeof(piece));
            if (got > 0)
                bodies[handle].append(piece, static_cast<size_t>(got));
            if (got == PROTOHTTP_RECVDONE || got == PROTOHTTP_RECVFAIL || got == PROTOHTTP_RECVHEAD) {
                finished[handle] = true;
                if (freeWhenDone)
                    HttpManagerFree(manager, handle);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return bodies;
}

TEST_F(HttpManager, HandlesRunOutAtTheLimit)
{
    Manager manager(4096, 5);
    ASSERT_NE(manager.ref, nullptr);
    std::vector<int32_t> handles;
    for (int i = 0; i < 256; ++i) {
        handles.push_back(HttpManagerAlloc(manager.ref));
        ASSERT_GT(handles.back(), 0);
    }
    EXPECT_EQ(HttpManagerAlloc(manager.ref), -1);
    HttpManagerFree(manager.ref, handles[7]);
    const int32_t again = HttpManagerAlloc(manager.ref);
    EXPECT_GT(again, handles.back()) << "a new number for the freed record";
    EXPECT_EQ(HttpManagerGet(manager.ref, handles[7], "http://127.0.0.1:1/", 0), -1) << "a freed handle";
    EXPECT_EQ(HttpManagerStatus(manager.ref, 0, GRELT_CODE('b', 'u', 's', 'y'), nullptr, 0), 0);
}

TEST_F(HttpManager, QueuedRequestStatusAndPerRequestControls)
{
    Manager manager(4096, 1);
    const int32_t handle = HttpManagerAlloc(manager.ref);
    int user = 0;
    EXPECT_EQ(HttpManagerControl(manager.ref, handle, GRELT_CODE('t', 'i', 'm', 'e'), 10000, 0, nullptr), 0);
    EXPECT_EQ(HttpManagerControl(manager.ref, handle, GRELT_CODE('c', 'b', 'u', 'p'), 0, 0, &user), 0);
    ASSERT_EQ(HttpManagerGet(manager.ref, handle, "http://127.0.0.1:1/x", 0), 0);
    EXPECT_EQ(HttpManagerStatus(manager.ref, handle, kDone, nullptr, 0), 0);
    EXPECT_EQ(HttpManagerStatus(manager.ref, handle, kCode, nullptr, 0), -1);
    char url[64];
    EXPECT_EQ(HttpManagerStatus(manager.ref, handle, GRELT_CODE('u', 'r', 'l', 's'), url, sizeof(url)), 0);
    EXPECT_STREQ(url, "http://127.0.0.1:1/x");
    EXPECT_EQ(HttpManagerRecv(manager.ref, handle, url, 1, sizeof(url)), 0);
}

class HttpManagerServer : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        ASSERT_EQ(SocketCreate(0), 0);
        ASSERT_GT(server.port(), 0);
    }
    GreltTest::HttpTestServer server;
};

TEST_F(HttpManagerServer, TwentyRequestsOverFiveClientsAllComplete)
{
    Manager manager(4096, 5);
    std::vector<int32_t> handles;
    for (int i = 0; i < 20; ++i) {
        handles.push_back(HttpManagerAlloc(manager.ref));
        const std::string path = (i % 3 == 0 ? "/chunked/" : "/bytes/") + std::to_string(100 + i * 531);
        ASSERT_EQ(HttpManagerGet(manager.ref, handles.back(), server.Url(path).c_str(), 0), 0);
    }
    const std::map<int32_t, std::string> bodies = RunAll(manager.ref, handles);
    for (int i = 0; i < 20; ++i) {
        auto found = bodies.find(handles[static_cast<size_t>(i)]);
        ASSERT_NE(found, bodies.end()) << i;
        EXPECT_EQ(found->second, GreltTest::ServerPattern(static_cast<size_t>(100 + i * 531))) << i;
    }
    EXPECT_LE(server.ConnectionsAfter("/bytes/10189"), 5);
}

TEST_F(HttpManagerServer, ThreePipelinedGetsShareOneConnection)
{
    Manager manager(4096, 5);
    std::vector<int32_t> handles;
    for (int size : {2000, 30, 7000}) {
        handles.push_back(HttpManagerAlloc(manager.ref));
        ASSERT_EQ(HttpManagerGet(manager.ref, handles.back(),
                                 server.Url("/bytes/" + std::to_string(size)).c_str(), 0),
                  0);
    }
    HttpManagerUpdate(manager.ref);
    EXPECT_EQ(HttpManagerStatus(manager.ref, 0, GRELT_CODE('b', 'u', 's', 'y'), nullptr, 0), 1);
    const std::map<int32_t, std::string> bodies = RunAll(manager.ref, handles);
    EXPECT_EQ(bodies.at(handles[0]), GreltTest::ServerPattern(2000));
    EXPECT_EQ(bodies.at(handles[1]), GreltTest::ServerPattern(30));
    EXPECT_EQ(bodies.at(handles[2]), GreltTest::ServerPattern(7000));
    EXPECT_EQ(server.ConnectionsAfter("/bytes/7000"), 1);
}

TEST_F(HttpManagerServer, FreeingAnUnreadPipelinedAnswerRequeuesTheRest)
{
    Manager manager(4096, 1);
    std::vector<int32_t> handles;
    for (int size : {50000, 40, 41}) {
        handles.push_back(HttpManagerAlloc(manager.ref));
        ASSERT_EQ(HttpManagerGet(manager.ref, handles.back(),
                                 server.Url("/bytes/" + std::to_string(size)).c_str(), 0),
                  0);
    }
    HttpManagerUpdate(manager.ref);
    HttpManagerFree(manager.ref, handles[0]); // before its answer is read
    handles.erase(handles.begin());
    const std::map<int32_t, std::string> bodies = RunAll(manager.ref, handles);
    EXPECT_EQ(bodies.at(handles[0]), GreltTest::ServerPattern(40));
    EXPECT_EQ(bodies.at(handles[1]), GreltTest::ServerPattern(41));
}

TEST_F(HttpManagerServer, SixthRequestWaitsBehindTheOldestClient)
{
    std::vector<std::unique_ptr<GreltTest::HttpTestServer>> servers;
    for (int i = 0; i < 5; ++i) {
        servers.push_back(std::make_unique<GreltTest::HttpTestServer>());
        ASSERT_GT(servers.back()->port(), 0);
    }
    Manager manager(4096, 5);
    std::vector<int32_t> handles;
    for (int i = 0; i < 6; ++i) {
        handles.push_back(HttpManagerAlloc(manager.ref));
        const std::string url = i < 5
                                    ? servers[static_cast<size_t>(i)]->Url("/bytes/" + std::to_string(10 + i))
                                    : server.Url("/bytes/99");
        ASSERT_EQ(HttpManagerGet(manager.ref, handles.back(), url.c_str(), 0), 0);
        if (i < 5)
            HttpManagerUpdate(manager.ref);
    }
    // The first five finish but stay allocated; the sixth waits behind the first.
    std::vector<int32_t> five(handles.begin(), handles.begin() + 5);
    const std::map<int32_t, std::string> bodies = RunAll(manager.ref, five, false);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bodies.at(handles[static_cast<size_t>(i)]),
                  GreltTest::ServerPattern(static_cast<size_t>(10 + i)));
    for (int pass = 0; pass < 50; ++pass)
        HttpManagerUpdate(manager.ref);
    EXPECT_EQ(HttpManagerStatus(manager.ref, handles[5], kCode, nullptr, 0), -1) << "not started";
    for (int i = 1; i < 5; ++i)
        HttpManagerFree(manager.ref, handles[static_cast<size_t>(i)]);
    for (int pass = 0; pass < 50; ++pass)
        HttpManagerUpdate(manager.ref);
    EXPECT_EQ(HttpManagerStatus(manager.ref, handles[5], kCode, nullptr, 0), -1) << "still behind the first";
    HttpManagerFree(manager.ref, handles[0]);
    const std::map<int32_t, std::string> last = RunAll(manager.ref, {handles[5]});
    EXPECT_EQ(last.at(handles[5]), GreltTest::ServerPattern(99));
}

TEST_F(HttpManagerServer, LargeHeaderGrowsTheClientBuffer)
{
    Manager manager(4096, 1);
    const std::string line = "X-Large: " + std::string(5000, 'h') + "\r\n";
    EXPECT_EQ(HttpManagerControl(manager.ref, 0, GRELT_CODE('a', 'p', 'n', 'd'), 0, 0,
                                 const_cast<char*>(line.c_str())),
              0);
    const int32_t handle = HttpManagerAlloc(manager.ref);
    ASSERT_EQ(HttpManagerGet(manager.ref, handle, server.Url("/headers").c_str(), 0), 0);
    const std::map<int32_t, std::string> bodies = RunAll(manager.ref, {handle}, false);
    EXPECT_NE(bodies.at(handle).find(std::string(5000, 'h')), std::string::npos);
    EXPECT_EQ(HttpManagerStatus(manager.ref, handle, GRELT_CODE('i', 'm', 'a', 'x'), nullptr, 0), 8192);
    HttpManagerFree(manager.ref, handle);
}

TEST_F(HttpManagerServer, PostStartsAtOnceAndIsNeverPipelined)
{
    Manager manager(4096, 2);
    const int32_t get = HttpManagerAlloc(manager.ref);
    ASSERT_EQ(HttpManagerGet(manager.ref, get, server.Url("/bytes/10").c_str(), 0), 0);
    const int32_t post = HttpManagerAlloc(manager.ref);
    EXPECT_EQ(HttpManagerPost(manager.ref, post, server.Url("/echo").c_str(), "abc", 3, 0), 3);
    EXPECT_EQ(HttpManagerStatus(manager.ref, post, kDone, nullptr, 0), 0);
    // Both clients are taken: another upload is refused rather than overtaking a request.
    const int32_t refused = HttpManagerAlloc(manager.ref);
    EXPECT_EQ(HttpManagerPost(manager.ref, refused, server.Url("/echo").c_str(), "x", 1, 1), -1);
    EXPECT_EQ(HttpManagerRecv(manager.ref, refused, nullptr, 1, 1), PROTOHTTP_RECVFAIL);
    const std::map<int32_t, std::string> bodies = RunAll(manager.ref, {get, post});
    EXPECT_EQ(bodies.at(get), GreltTest::ServerPattern(10));
    EXPECT_EQ(bodies.at(post), "POST 3 a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(HttpManagerServer, RunsFromTheConnectionIdleList)
{
    SocketDestroy(0);
    ASSERT_EQ(NetConnStartup(""), 0);
    Manager manager(4096, 2);
    const int32_t handle = HttpManagerAlloc(manager.ref);
    ASSERT_EQ(HttpManagerGet(manager.ref, handle, server.Url("/bytes/64").c_str(), 0), 0);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (HttpManagerStatus(manager.ref, handle, kDone, nullptr, 0) == 0 &&
           std::chrono::steady_clock::now() < limit) {
        NetConnIdle(); // the manager is on the idle list
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(HttpManagerStatus(manager.ref, handle, kDone, nullptr, 0), 1);
    EXPECT_EQ(HttpManagerStatus(manager.ref, handle, kCode, nullptr, 0), 200);
}

} // namespace
