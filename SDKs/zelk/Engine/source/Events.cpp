#include "zelkengine/Events.h"

namespace zelk {

fnd::Dictionary createStandardErrorDictionary(std::string_view errorType, std::string_view errorField,
                                              std::string_view errorCode, std::string_view errorReason,
                                              std::string_view errorSeverity)
{
    return fnd::Dictionary{{"errorType", fnd::Value(errorType)},
                           {"errorField", fnd::Value(errorField)},
                           {"errorCode", fnd::Value(errorCode)},
                           {"errorReason", fnd::Value(errorReason)},
                           {"errorSeverity", fnd::Value(errorSeverity)}};
}

} // namespace zelk
