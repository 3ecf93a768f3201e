#pragma once
// The device services the SDK asks about, standing in for the platform's: the connection type,
// the cellular carrier, the device's description and the application's link opening. Each is a
// plain object whose answers tests set; the defaults describe this machine. Nothing here opens a
// link or contacts a host: Application records what it was asked to open. Main thread only.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fnd {

// How the device reaches the network, as the SDK's one-letter code: 'N' none, 'G' cellular,
// 'W' Wi-Fi or wired.
class Reachability {
public:
    // The default: 'W' while a network interface other than loopback is up, 'N' otherwise.
    char connectionType() const;
    // Tests fix the answer; null returns to the default.
    void setConnectionType(std::optional<char> type) { mFixed = type; }

private:
    std::optional<char> mFixed;
};

// The subscriber's cellular provider; absent on this machine unless a test gives one.
struct CarrierInfo {
    std::optional<std::string> mobileCountryCode;
    std::optional<std::string> mobileNetworkCode;
    std::string carrierName;
};

// The six-digit carrier code of the telemetry: the country code ("000" when missing) and the
// network code, each left-padded with "0" to three digits; a missing or empty network code is
// "012" for a carrier named exactly "Verizon", "000" otherwise. No carrier gives "000000".
std::string carrierCode(const std::optional<CarrierInfo>& carrier);

struct DeviceInfo {
    enum class Idiom { Phone, Tablet };

    std::string model; // the machine's hardware name ("x86_64"), as "hw.machine"
    std::string name; // the host's name
    std::string systemName; // "Linux"
    std::string systemVersion; // the kernel's release
    Idiom idiom = Idiom::Phone;
    double screenWidth = 320.0; // points, portrait
    double screenHeight = 480.0;
    double screenScale = 2.0;
    bool multitaskingSupported = true;
    // The platform's unique device id: absent, so the SDK makes its own.
    std::optional<std::string> uniqueIdentifier;

    // This machine, as a phone with the SDK's portrait screen.
    static DeviceInfo current();
};

// The application's link handling: the schemes of installed applications (tests register
// them), link opening that only records, and the interface orientation of the status bar.
class Application {
public:
    // Any http or https link, and links whose scheme is registered.
    bool canOpenURL(const std::string& url) const;
    // Records the link and answers canOpenURL; a link that does not parse as a URL is refused
    // and not recorded. Nothing is opened.
    bool openURL(const std::string& url);
    void registerScheme(const std::string& scheme);
    const std::vector<std::string>& openedURLs() const { return mOpened; }

    // 1 portrait, 2 upside down, 3 landscape right, 4 landscape left (the platform's numbers).
    int statusBarOrientation() const { return miOrientation; }
    void setStatusBarOrientation(int orientation) { miOrientation = orientation; }
    // Whether the status bar is hidden; there is no bar here, only the state.
    bool isStatusBarHidden() const { return mbStatusBarHidden; }
    void setStatusBarHidden(bool hidden) { mbStatusBarHidden = hidden; }

private:
    std::set<std::string> mSchemes;
    std::vector<std::string> mOpened;
    int miOrientation = 1;
    bool mbStatusBarHidden = true;
};

} // namespace fnd
