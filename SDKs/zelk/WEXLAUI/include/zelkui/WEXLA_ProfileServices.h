#pragma once
// What the profile and settings screens use of the SDK's core beyond the data manager: pictures
// by address from the shared picture cache, game launches and challenges, leaving the social UI,
// opening a link (banner and store links leave only through the link allow-list) and the
// network's reachability. One shared instance, set by the host; without one the pictures never
// come, nothing launches or opens and the network counts as reachable. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zelk {

class LaunchLinks;
class PictureCache;
class PictureWaiter;

class WEXLA_ProfileServices {
public:
    virtual ~WEXLA_ProfileServices() = default;

    // The host's instance (not owned); null unsets it.
    static void setShared(WEXLA_ProfileServices* services);
    // The host's instance, or one that does nothing.
    static WEXLA_ProfileServices& shared();

    virtual void getImage(const std::weak_ptr<PictureWaiter>& /*waiter*/, const std::string& /*url*/) { }
    virtual void cancelImages(const PictureWaiter* /*waiter*/) { }
    // Whether the other game was opened.
    virtual bool launchGame(int /*sellId*/, int /*productId*/, const std::string& /*source*/)
    {
        return false;
    }
    virtual void initiateChallenge(const std::string& /*challenger*/, const std::string& /*challenged*/,
                                   int /*sellId*/, int /*productId*/, const std::string& /*source*/)
    {
    }
    // The social UI closes and play resumes.
    virtual void exitUi() { }
    // Whether the link was opened (or handled).
    virtual bool openURL(const std::optional<std::string>& /*link*/) { return false; }
    virtual bool isConnectedToNetwork() { return true; }
};

// The services over the core's parts: the picture cache, the launch links (whose link routing
// holds the allow-list) and the host's ways to leave the UI and to read the network.
class WEXLA_CoreProfileServices : public WEXLA_ProfileServices {
public:
    struct Setup {
        PictureCache* pictures = nullptr;
        LaunchLinks* links = nullptr;
        std::function<void()> exitUi;
        std::function<bool()> isConnectedToNetwork;
    };
    explicit WEXLA_CoreProfileServices(Setup setup) : mSetup(std::move(setup)) { }

    void getImage(const std::weak_ptr<PictureWaiter>& waiter, const std::string& url) override;
    void cancelImages(const PictureWaiter* waiter) override;
    bool launchGame(int sellId, int productId, const std::string& source) override;
    void initiateChallenge(const std::string& challenger, const std::string& challenged, int sellId,
                           int productId, const std::string& source) override;
    void exitUi() override;
    bool openURL(const std::optional<std::string>& link) override;
    bool isConnectedToNetwork() override;

private:
    Setup mSetup;
};

} // namespace zelk
