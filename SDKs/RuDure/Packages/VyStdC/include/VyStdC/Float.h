#pragma once
// Floating point to text with a fixed English decimal point, whatever the locale.

namespace Vy {
namespace StdC {

// Most fraction digits FcvtBuf computes; further requested digits are zeros.
inline constexpr int kFcvtMaxFractionDigits = 16;
// Integer digits of the largest double.
inline constexpr int kFcvtMaxIntegerDigits = 309;

// The digits of the value in the manner of POSIX fcvt: integer digits then exactly nDigits
// fraction digits, without sign or point, terminated; *pDecimalPos receives the number of
// integer digits (0 below 1) and *pNegative whether the rounded value counts as negative.
// NaN gives "NAN" and infinity "INF" with decimal position 0. The buffer needs room for
// kFcvtMaxIntegerDigits + 2 + max(nDigits, 0) characters. Returns the buffer.
char* FcvtBuf(double dValue, int nDigits, int* pDecimalPos, int* pNegative, char* pBuffer);

// Writes the value with "." as decimal point and at most nPrecision digits after it, trailing
// zeros (and then a bare point) removed. With bAllowExponent, a value whose decimal exponent E is
// at least nPrecision or below -4 is written as a mantissa, "e", the sign of E and its digits
// (1234567 at precision 3 is "1.235e+6"). NaN is "NAN", infinities "INF" and "-INF".
// Returns the buffer, or null when nCapacity is too small: the buffer then holds what fitted,
// terminated (nothing at all with a capacity of 0 or less).
char16_t* FtoaEnglish(double dValue, char16_t* pBuffer, int nCapacity, int nPrecision, bool bAllowExponent);

} // namespace StdC
} // namespace Vy
