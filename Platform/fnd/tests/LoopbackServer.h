#pragma once
// An HTTP/1.1 server for tests on 127.0.0.1, on a port the system picks, answering in its own
// thread until it is destroyed. Requests carry their body by Content-Length; each connection
// takes one request and is closed after the reply. Routes by method and path give a status,
// headers and a body, after an optional delay, or drop the connection unanswered, or hold the
// reply (whole, or after its header) until the test opens it; anything else gets 404. Every
// request received is recorded. Its loops are bounded: each wait polls with a short timeout and
// checks the stop flag, and a request larger than 1 MiB is dropped.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fnd/HttpClient.h"

namespace fndTest {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        fnd::HttpHeaders headers;
        std::string body;
        int delayMilliseconds = 0;
        bool drop = false;
    };
    // A reply held until the test opens it: after the header and the body's first byte, or before
    // anything at all with header set.
    struct Hold {
        std::shared_ptr<std::atomic<bool>> open;
        bool header = false;
    };
    struct Received {
        std::string method, target;
        fnd::HttpHeaders headers;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return miPort; }
    std::string url(const std::string& path) const;
    void route(const std::string& method, const std::string& path, Reply reply);
    // The route's reply is held as said (the route itself is given with route).
    void hold(const std::string& method, const std::string& path, Hold hold);
    void routePath(const std::string& method, const std::string& path, std::vector<Reply> replies);
    std::vector<Received> received() const;

private:
    static constexpr size_t kMaxRequest = 1 << 20;

    bool waitReadable(int fd) const;

    void serve();

    void handle(int connection);

    static size_t contentLength(const std::string& head);

    static Received parse(const std::string& head);

    int mListener = -1;
    int miPort = 0;
    std::atomic<bool> mbStop{false};
    mutable std::mutex mLock;
    std::map<std::pair<std::string, std::string>, Reply> mRoutes;
    std::map<std::pair<std::string, std::string>, Hold> mHolds;
    std::map<std::pair<std::string, std::string>, std::vector<Reply>> mPathRoutes;
    std::vector<Received> mReceived;
    std::thread mThread;
};

} // namespace fndTest
