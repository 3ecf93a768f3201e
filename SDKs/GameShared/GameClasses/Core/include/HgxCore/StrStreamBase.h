#pragma once

namespace HgxDev {

struct StrStreamBase {
    // 20 / ln 10: converts a natural logarithm of an amplitude ratio to decibels.
    static const float KF_DECIBELS;
};

} // namespace HgxDev
