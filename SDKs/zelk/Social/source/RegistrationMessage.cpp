#include "zelksocial/RegistrationMessage.h"

#include "fnd/Conversions.h"

namespace zelk {

std::shared_ptr<RegistrationMessage> RegistrationMessage::fromElement(const fnd::Dictionary& element)
{
    auto message = std::make_shared<RegistrationMessage>();
    message->m_messageId = fnd::intValue(element["messageId"]);
    message->m_title = element["title"];
    message->m_message = element["message"];
    message->m_URL = element["url"];
    message->m_type = fnd::intValue(element["type"]);
    return message;
}

void RegistrationMessage::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    coder.encodeIntAsText("m_messageId", m_messageId);
    coder.encode("m_title", m_title);
    coder.encode("m_message", m_message);
    coder.encode("m_URL", m_URL);
    coder.encodeIntAsText("m_type", m_type);
}

bool RegistrationMessage::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_messageId = coder.decodeInt("m_messageId");
    m_title = coder.decode("m_title");
    m_message = coder.decode("m_message");
    m_URL = coder.decode("m_URL");
    m_type = coder.decodeInt("m_type");
    return true;
}

bool RegistrationMessage::isEqual(const fnd::Object& other) const
{
    const auto* o = dynamic_cast<const RegistrationMessage*>(&other);
    return o && m_messageId == o->m_messageId && m_title == o->m_title && m_message == o->m_message &&
           m_URL == o->m_URL && m_type == o->m_type;
}

} // namespace zelk
