#pragma once
// An extra field the server asks the registration screen to show: its kind (1 real name, 2 mobile
// number, 3 gender; the screen shows no row for any other), its caption and the text under it.
// The reply parsers build it from an element of an "optionalRegistrationFields" array; keyed
// archiving writes the texts under "m_label" and "m_textMsg" and the numbers as their decimal
// text under "m_fieldId", "m_fieldType", "m_position" and "m_screenType".

#include <memory>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"

namespace zelk {

class OptionalRegistrationField : public fnd::Object {
public:
    static std::shared_ptr<OptionalRegistrationField> fromElement(const fnd::Dictionary& element);
    std::string className() const override { return "OptionalRegistrationField"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override;
    bool initWithCoder(const fnd::KeyedDecoder& coder) override;
    // Every field equal.
    bool isEqual(const fnd::Object& other) const override;

    int32_t m_fieldId = 0;
    int32_t m_fieldType = 0;
    fnd::Value m_label;
    fnd::Value m_textMsg;
    int32_t m_position = 0;
    int32_t m_screenType = 0;
};

} // namespace zelk
