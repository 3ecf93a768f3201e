/*
 * Runs a small HTTP server on the loopback address, in a thread of its own, that gives clients
 * prepared replies and records what they sent. Tests fill the route and hold tables from their own
 * thread while the server thread reads them, so mLock guards the tables and the record. serve
 * accepts connections one after another and handle takes each from request to reply. The waits on
 * sockets and holds watch mbStop, which lets the destructor end the thread.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace fndTest {

LoopbackServer::LoopbackServer()
{
    mListener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one, so servers running side by side
    // do not collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(mListener, 16);
    // Only after bind is the chosen port known; it is read back here for url().
    socklen_t length = sizeof address;
    ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    miPort = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once.
    mThread = std::thread([this] { serve(); });
}

// The listener is closed only after the join, since the thread polls it until it sees mbStop. A
// reply in its delay is not interrupted, so destruction can take that long.
LoopbackServer::~LoopbackServer()
{
    mbStop = true;
    mThread.join();
    ::close(mListener);
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(miPort) + path;
}

// The path is matched against the whole request target, query included. Setting the same pair
// again replaces its reply.
void LoopbackServer::route(const std::string& method, const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> lock(mLock);
    mRoutes[{method, path}] = std::move(reply);
}

void LoopbackServer::hold(const std::string& method, const std::string& path, Hold hold)
{
    std::lock_guard<std::mutex> lock(mLock);
    mHolds[{method, path}] = std::move(hold);
}

// Matches whatever the query is. The replies are given in turn and the last one repeats: with
// {503, 200} the first request gets 503 and all later ones 200. An empty list answers 404.
void LoopbackServer::routePath(const std::string& method, const std::string& path, std::vector<Reply> replies)
{
    std::lock_guard<std::mutex> lock(mLock);
    mPathRoutes[{method, path}] = std::move(replies);
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mReceived;
}

// Polls in steps of 20 milliseconds so that a stop is noticed soon even when nothing arrives.
// False means stop or a poll error; an interrupted poll is tried again.
bool LoopbackServer::waitReadable(int fd) const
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

void LoopbackServer::serve()
{
    while (waitReadable(mListener)) {
        const int connection = ::accept(mListener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Handled on this same thread, so a delayed or held reply also keeps the next connections
        // waiting.
        handle(connection);
        ::close(connection);
    }
}

void LoopbackServer::handle(int connection)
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
        // The header may arrive in pieces, so the whole data is searched until its end is found,
        // and the total is then worked out once. With the blank line at offset 50 and a
        // Content-Length of 10, wanted is 50 + 4 + 10 = 64.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
            wanted = headerEnd + 4 + contentLength(data.substr(0, headerEnd));
        if (headerEnd != std::string::npos && data.size() >= wanted)
            break;
    }
    // The loop also ends on a stop or at the size limit. An incomplete or too large request is
    // neither recorded nor answered.
    if (headerEnd == std::string::npos || data.size() < wanted || wanted > kMaxRequest)
        return;
    Received request = parse(data.substr(0, headerEnd));
    request.body = data.substr(headerEnd + 4, wanted - headerEnd - 4);
    Reply reply;
    reply.status = 404;
    Hold hold;
    {
        // Reply and hold are copied out under the lock and used after it is released, so a test
        // can call received() or change routes while a reply is being held.
        std::lock_guard<std::mutex> lock(mLock);
        // Recorded before any reply goes out, and also when the answer is a 404 or a drop. A
        // client that has its reply will find its request here.
        mReceived.push_back(request);
        const auto held = mHolds.find({request.method, request.target});
        if (held != mHolds.end())
            hold = held->second;
        const auto it = mRoutes.find({request.method, request.target});
        // For "/a?x=1" this looks up "/a". Without a '?' find gives npos and substr keeps the
        // whole target.
        const auto byPath =
            mPathRoutes.find({request.method, request.target.substr(0, request.target.find('?'))});
        // An exact target wins over a path, and the path's list is then not used up.
        if (it != mRoutes.end()) {
            reply = it->second;
        } else if (byPath != mPathRoutes.end() && !byPath->second.empty()) {
            reply = byPath->second.front();
            if (byPath->second.size() > 1)
                byPath->second.erase(byPath->second.begin());
        }
    }
    // The caller closes the connection, so the client sees it end without a single byte of reply.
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
            // Without hold.header the client gets the header and the first body byte, then waits
            // for the rest. min covers an empty body, where there is no such byte. With
            // hold.header nothing is sent until the hold opens.
            sent = std::min(text.size(), headerSize + 1);
            ::send(connection, text.data(), sent, MSG_NOSIGNAL);
        }
        while (!hold.open->load() && !mbStop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
}

size_t LoopbackServer::contentLength(const std::string& head)
{
    // The loop binds to a member of the temporary that parse returns, which keeps the whole
    // temporary alive until the loop ends. Names are compared in lower case because HTTP header
    // names ignore case; without the header the length is 0.
    for (const auto& [name, value] : parse(head).headers) {
        std::string lower = name;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "content-length")
            return size_t(std::strtoull(value.c_str(), nullptr, 10));
    }
    return 0;
}

LoopbackServer::Received LoopbackServer::parse(const std::string& head)
{
    Received request;
    size_t start = 0;
    bool first = true;
    while (start < head.size()) {
        size_t end = head.find("\r\n", start);
        // The head was cut before its blank line, so the last line has no line break and runs to
        // the end.
        if (end == std::string::npos)
            end = head.size();
        const std::string line = head.substr(start, end - start);
        start = end + 2;
        if (first) {
            first = false;
            const size_t space = line.find(' ');
            const size_t second = line.find(' ', space + 1);
            request.method = line.substr(0, space);
            // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters
            // from 4, "/a".
            request.target = line.substr(space + 1, second - space - 1);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        size_t valueStart = colon + 1;
        // Only spaces before the value are skipped; any after it stay.
        while (valueStart < line.size() && line[valueStart] == ' ')
            ++valueStart;
        request.headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
    }
    return request;
}

} // namespace fndTest
