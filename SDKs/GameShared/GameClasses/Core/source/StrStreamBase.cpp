/*
 * Computes the factor in double, about 8.6858896, before narrowing it to float.
 */
#include "HgxCore/StrStreamBase.h"

#include <cmath>

namespace HgxDev {

const float StrStreamBase::KF_DECIBELS = static_cast<float>(20.0 / std::log(10.0));

} // namespace HgxDev
