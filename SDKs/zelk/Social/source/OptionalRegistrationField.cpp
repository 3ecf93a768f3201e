/*
 * Reads one registration form field from a dictionary, stores and restores it through keyed coders
 * and compares it by value. The keys in encodeWithCoder and initWithCoder must stay the same on
 * both sides.
 */
#include "zelksocial/OptionalRegistrationField.h"

#include "fnd/Conversions.h"

namespace zelk {

std::shared_ptr<OptionalRegistrationField>
OptionalRegistrationField::fromElement(const fnd::Dictionary& element)
{
    auto field = std::make_shared<OptionalRegistrationField>();
    field->m_fieldId = fnd::intValue(element["fieldId"]);
    field->m_fieldType = fnd::intValue(element["fieldType"]);
    // The label and the message stay raw values, while the other four fields become integers, so
    // code using them has to convert them itself.
    field->m_label = element["label"];
    field->m_textMsg = element["textMsg"];
    field->m_position = fnd::intValue(element["position"]);
    field->m_screenType = fnd::intValue(element["screenType"]);
    return field;
}

void OptionalRegistrationField::encodeWithCoder(fnd::KeyedEncoder& coder) const
{
    // Integers go out as text and come back through decodeInt; the label and the message are
    // encoded as they are, with no check for null.
    coder.encodeIntAsText("m_fieldId", m_fieldId);
    coder.encodeIntAsText("m_fieldType", m_fieldType);
    coder.encode("m_label", m_label);
    coder.encode("m_textMsg", m_textMsg);
    coder.encodeIntAsText("m_position", m_position);
    coder.encodeIntAsText("m_screenType", m_screenType);
}

bool OptionalRegistrationField::initWithCoder(const fnd::KeyedDecoder& coder)
{
    m_fieldId = coder.decodeInt("m_fieldId");
    m_fieldType = coder.decodeInt("m_fieldType");
    m_label = coder.decode("m_label");
    m_textMsg = coder.decode("m_textMsg");
    m_position = coder.decodeInt("m_position");
    m_screenType = coder.decodeInt("m_screenType");
    return true;
}

bool OptionalRegistrationField::isEqual(const fnd::Object& other) const
{
    // An object of another type gives a null pointer here and so compares unequal.
    const auto* o = dynamic_cast<const OptionalRegistrationField*>(&other);
    return o && m_fieldId == o->m_fieldId && m_fieldType == o->m_fieldType && m_label == o->m_label &&
           m_textMsg == o->m_textMsg && m_position == o->m_position && m_screenType == o->m_screenType;
}

} // namespace zelk
