#pragma once
// The logo-message operation: the messages of a type, global (shown over every game,
// "pelmar_logo_dynamic") or the game's own, answered from the social cache while it is up to date
// (3,600 s for the global ones, 86,400 s for the game's) and asked for otherwise. The result
// always holds one message under "logoMessagesData": the message of the type with its tokens
// replaced in the cached message itself (so a second request replaces in the replaced text), an
// empty message with id -1 when there is none, or, for a global message already shown, the cached
// message with its id set to -1. Events 167 / 168. Main thread only.

#include <string>

#include "fnd/Value.h"
#include "zelksocial/SocialOperation.h"

namespace zelk {

class CRGetLogoMessages final : public SocialOperation {
public:
    enum Step : int { K_ASK = 1, K_WAIT = 2, K_SUCCESS = 3, K_ERROR = 4 };

    CRGetLogoMessages(SocialFunctions& functions, std::string messageType, fnd::Dictionary tokenReplacements);

    bool isGlobalMessage() const;
    bool isWaitingToSendNextRequest() const override { return miState == K_ASK; }
    void sendNextRequest() override;
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState >= K_SUCCESS; }
    void sendCompleteEvent() override;

private:
    void replaceTokens();

    std::string mMessageType;
    fnd::Dictionary mTokenReplacements;
    std::string mLanguage;
};

// Starts the operation under a new id (events 167 / 168); the social functions' logo-message link
// does this once attachLogoMessages has set it.
int getLogoMessages(SocialFunctions& functions, const std::string& messageType,
                    const fnd::Dictionary& tokens);
void attachLogoMessages(SocialFunctions& functions);

} // namespace zelk
