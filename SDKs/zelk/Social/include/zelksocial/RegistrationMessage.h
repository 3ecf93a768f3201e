#pragma once
// A server text of the sign-up screens: the welcome text (type 10), the marketing-consent text
// (type 11) and the message shown while sign-in is disabled (type 13, kept by the social cache).
// The reply parsers build it from an element of a "registrationMessages" array; keyed archiving
// writes the texts under "m_title", "m_message" and "m_URL" and the numbers as their decimal text
// under "m_messageId" and "m_type" (absent keys read back as nothing and 0).

#include <memory>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace zelk {

class RegistrationMessage : public fnd::Object {
public:
    static std::shared_ptr<RegistrationMessage> fromElement(const fnd::Dictionary& element);
    std::string className() const override { return "RegistrationMessage"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    // Every field equal.
    bool isEqual(const fnd::Object& other) const override;

    int32_t m_messageId = 0;
    fnd::Value m_title;
    fnd::Value m_message;
    fnd::Value m_URL;
    int32_t m_type = 0;
};

} // namespace zelk
