#pragma once
// An HTTP/1.1 server for tests on 127.0.0.1, on a port the system picks, answering in its own
// thread until it is destroyed. Requests carry their body by Content-Length; each connection
// takes one request and is closed after the reply. Routes by method and path give a status,
// headers and a body, after an optional delay, or drop the connection unanswered, or hold the
// reply (whole, or after its header) until the test opens it; anything else gets 404. Every
// request received is recorded. Its loops are bounded: each wait polls with a short timeout and
// checks the stop flag, and a request larger than 1 MiB is dropped.

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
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

    LoopbackServer()
    {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(mListener, 16);
        socklen_t length = sizeof address;
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        miPort = ntohs(address.sin_port);
        mThread = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        mbStop = true;
        mThread.join();
        ::close(mListener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return miPort; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(miPort) + path;
    }
    void route(const std::string& method, const std::string& path, Reply reply)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mRoutes[{method, path}] = std::move(reply);
    }
    // The route's reply is held as said (the route itself is given with route).
    void hold(const std::string& method, const std::string& path, Hold hold)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mHolds[{method, path}] = std::move(hold);
    }
    void routePath(const std::string& method, const std::string& path, std::vector<Reply> replies)
    {
        std::lock_guard<std::mutex> lock(mLock);
        mPathRoutes[{method, path}] = std::move(replies);
    }
    std::vector<Received> received() const
    {
        std::lock_guard<std::mutex> lock(mLock);
        return mReceived;
    }

private:
    static constexpr size_t kMaxRequest = 1 << 20;

    bool waitReadable(int fd) const
    {
        while (!mbStop) {
            pollfd entry{fd, POLLIN, 0};
            const int ready = ::poll(&entry, 1, 20);
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
        return false;
    }

    void serve()
    {
        while (waitReadable(mListener)) {
            const int connection = ::accept(mListener, nullptr, nullptr);
            if (connection < 0)
                continue;
            handle(connection);
            ::close(connection);
        }
    }

    void handle(int connection)
    {
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t wanted = 0;
        char buffer[4096];
        while (data.size() <= kMaxRequest && waitReadable(connection)) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            data.append(buffer, size_t(got));
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
                wanted = headerEnd + 4 + contentLength(data.substr(0, headerEnd));
            if (headerEnd != std::string::npos && data.size() >= wanted)
                break;
        }
        if (headerEnd == std::string::npos || data.size() < wanted || wanted > kMaxRequest)
            return;
        Received request = parse(data.substr(0, headerEnd));
        request.body = data.substr(headerEnd + 4, wanted - headerEnd - 4);
        Reply reply;
        reply.status = 404;
        Hold hold;
        {
            std::lock_guard<std::mutex> lock(mLock);
            mReceived.push_back(request);
            const auto held = mHolds.find({request.method, request.target});
            if (held != mHolds.end())
                hold = held->second;
            const auto it = mRoutes.find({request.method, request.target});
            const auto byPath =
                mPathRoutes.find({request.method, request.target.substr(0, request.target.find('?'))});
            if (it != mRoutes.end()) {
                reply = it->second;
            } else if (byPath != mPathRoutes.end() && !byPath->second.empty()) {
                reply = byPath->second.front();
                if (byPath->second.size() > 1)
                    byPath->second.erase(byPath->second.begin());
            }
        }
        if (reply.drop)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMilliseconds));
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\n";
        for (const auto& [name, value] : reply.headers)
            text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        const size_t headerSize = text.size();
        text += reply.body;
        size_t sent = 0;
        if (hold.open) {
            if (!hold.header) {
                sent = std::min(text.size(), headerSize + 1);
                ::send(connection, text.data(), sent, MSG_NOSIGNAL);
            }
            while (!hold.open->load() && !mbStop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    }

    static size_t contentLength(const std::string& head)
    {
        for (const auto& [name, value] : parse(head).headers) {
            std::string lower = name;
            for (char& c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "content-length")
                return size_t(std::strtoull(value.c_str(), nullptr, 10));
        }
        return 0;
    }

    static Received parse(const std::string& head)
    {
        Received request;
        size_t start = 0;
        bool first = true;
        while (start < head.size()) {
            size_t end = head.find("\r\n", start);
            if (end == std::string::npos)
                end = head.size();
            const std::string line = head.substr(start, end - start);
            start = end + 2;
            if (first) {
                first = false;
                const size_t space = line.find(' ');
                const size_t second = line.find(' ', space + 1);
                request.method = line.substr(0, space);
                request.target = line.substr(space + 1, second - space - 1);
                continue;
            }
            const size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ')
                ++valueStart;
            request.headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
        }
        return request;
    }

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
