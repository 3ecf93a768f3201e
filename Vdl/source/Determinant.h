#pragma once
// The determinant of a 3 x 3 matrix of doubles (m[row][column]; its transpose has the same one).

namespace Quenlaris {
namespace Vdl {

inline double Determinant3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace Vdl
} // namespace Quenlaris
