#pragma once

#include "fnd/Conversions.h"
#include "zelksocial/IdentityRecords.h"

namespace zelk {

// A news record's numeric id (its sell or product id), sent as text; 0 when the record has none.
inline int NewsRecordId(const OptionalText& text)
{
    return text ? fnd::intValue(fnd::Value(*text)) : 0;
}

} // namespace zelk
