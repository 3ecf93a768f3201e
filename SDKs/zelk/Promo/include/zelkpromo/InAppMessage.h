#pragma once
// An in-app message: a title and text from the server, an optional address, and the buttons the
// SDK gives it in the player's language (decline and accept when it has an address, else one
// cancel button). It waits in the persistent identity's queue and shows itself as an alert; the
// pressed button is recorded as telemetry, an accepted address is offered to the SDK's link
// routing (which lets it leave only through its allow-list), and the identity is told whether to
// keep the message. The promotion holds the message while its alert is up. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"
#include "uik/AlertView.h"
#include "zelkcore/UserInfo.h"

namespace zelk {

class Promotion;

class IAMessage : public QueuedMessage,
                  public uik::AlertViewDelegate,
                  public std::enable_shared_from_this<IAMessage> {
public:
    // The message of a state-24 reply, with the buttons of the language.
    static std::shared_ptr<IAMessage> fromReply(const fnd::Dictionary& reply, const std::string& language);

    std::string className() const override { return "IAMessage"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    fnd::Value messageId() const override { return mID; }
    // Needs the promotion it belongs to (bind); an unbound message shows nothing.
    void show(CoreUserInfo& delegate) override;
    void didDismissWithButtonIndex(uik::AlertView& alert, int index) override;
    std::shared_ptr<IAMessage> copy() const;

    void bind(Promotion* promotion) { mpPromotion = promotion; }
    bool hasUrl() const;

    fnd::Value mID;
    fnd::Value mTitle;
    fnd::Value mMessage;
    fnd::Value mURL;
    std::optional<std::string> mBut1Title;
    std::optional<std::string> mBut2Title;
    std::optional<std::string> mBut3Title;

private:
    Promotion* mpPromotion = nullptr;
    CoreUserInfo* mpDelegate = nullptr;
};

} // namespace zelk
