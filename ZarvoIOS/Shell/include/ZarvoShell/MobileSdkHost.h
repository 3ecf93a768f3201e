#pragma once
// The process's mobile SDK: its core over the project's libcurl HTTP client and the main run loop,
// the social stack, the social UI control, the social id replies, the social network stack, the
// social functions and the promotion stack, attached to the SDK's function interface
// (zelk/ZelkCore.h) together with the social UI. The view controller makes one when its view loads,
// before it registers the event handler and starts the SDK; from then on the SDK's calls reach a
// real core and its events come through the one handler.
//
// The run loop's clock is the platform's time base, so under the stepped clock of a headless run
// the SDK's 1/6 s timer and every request's time-out follow the game's frames and a run replays
// the same. Pump() turns the loop once; the shell calls it once a frame. On the stepped clock it
// first finishes the SDK's requests in flight (in real time, each for its own time-out at the
// most), so every answer comes at the frame after its request however slowly the server gives it.
//
// Where the servers are: the bundle's Info setting "ZelkServerAddress" (an http or https base
// address) serves as the director and the social services. Without it no server is configured and
// the SDK is given a loopback address with nothing listening, so every request it makes fails at
// once with its failure event and nothing leaves the machine. "ZelkServerAuthority" names a PEM
// file of certificate authorities: the SDK's https requests then trust those alone, not the
// system's. One that is not a readable PEM certificate file is refused with a message, and the
// SDK then has no server either.
//
// The core stops the process when the bundle's version ("CFBundleVersion") is not three numbers,
// so Make() checks it first: a data set without one (or without an Info file) gets no SDK, one line
// on stderr says why, and the SDK's calls answer neutrally while the game goes on.
//
// The destructor detaches everything from the function interface (cleaning the core first unless
// the terminate path already did). Main thread only; one at a time.

#include <memory>
#include <string>

namespace ZarvoShell {

class MobileSdkHost {
public:
    // The base address the SDK is given when the bundle names no server.
    static constexpr const char* K_NO_SERVER_ADDRESS = "https://127.0.0.1:1";
    static constexpr const char* K_SERVER_ADDRESS_KEY = "ZelkServerAddress";
    static constexpr const char* K_SERVER_AUTHORITY_KEY = "ZelkServerAuthority";

    // The SDK over the run's bundle and home folder, attached; null (with a message) when the
    // bundle's version is missing or not three numbers.
    static std::unique_ptr<MobileSdkHost> Make();
    ~MobileSdkHost();
    MobileSdkHost(const MobileSdkHost&) = delete;
    MobileSdkHost& operator=(const MobileSdkHost&) = delete;

    // One turn of the SDK's run loop: its timers due by the time base and the work posted to it.
    void Pump();
    // The server base address in use.
    const std::string& GetServerAddress() const;
    // Whether the bundle named a server.
    bool HasServer() const;
    // The authorities' file the SDK trusts alone, or empty for the system's.
    const std::string& GetServerAuthority() const;

private:
    MobileSdkHost();
    struct Parts;
    std::unique_ptr<Parts> mpParts;
};

} // namespace ZarvoShell
