#include "VyStdC/Float.h"

#include <cmath>

namespace Vy {
namespace StdC {
namespace {

// Writes characters while they fit in capacity - 1; the first that does not fit cuts the text.
class BoundedWriter {
public:
    BoundedWriter(char16_t* pBuffer, int nCapacity, int nStart = 0)
        : mpBuffer(pBuffer), miCapacity(nCapacity), miLength(nStart)
    {
    }

    void Put(char16_t c)
    {
        if (mbCut || miLength >= miCapacity - 1) {
            mbCut = true;
            return;
        }
        mpBuffer[miLength++] = c;
    }
    void Put(const char* pText)
    {
        while (*pText)
            Put(static_cast<char16_t>(*pText++));
    }
    // Terminates; null when the text was cut.
    char16_t* Finish()
    {
        mpBuffer[miLength] = 0;
        return mbCut ? nullptr : mpBuffer;
    }
    int getLength() const { return miLength; }

private:
    char16_t* mpBuffer;
    int miCapacity;
    int miLength;
    bool mbCut = false;
};

// The value in fixed notation with at most nPrecision fraction digits, trailing zeros removed.
char16_t* WriteFixed(double dValue, char16_t* pBuffer, int nCapacity, int nPrecision)
{
    BoundedWriter out(pBuffer, nCapacity);
    if (std::isnan(dValue) || std::isinf(dValue)) {
        out.Put(std::isnan(dValue) ? "NAN" : dValue < 0 ? "-INF" : "INF");
        return out.Finish();
    }

    // Digits past the 16th are always zeros, which the trimming below removes again.
    const int digits = nPrecision < kFcvtMaxFractionDigits ? nPrecision : kFcvtMaxFractionDigits;
    char text[kFcvtMaxIntegerDigits + 2 + kFcvtMaxFractionDigits + 1];
    int decimalPos = 0;
    int negative = 0;
    FcvtBuf(dValue, digits, &decimalPos, &negative, text);

    if (negative)
        out.Put(u'-');
    if (decimalPos == 0)
        out.Put(u'0');
    for (int i = 0; i < decimalPos; ++i)
        out.Put(static_cast<char16_t>(text[i]));

    int lastNonZero = -1;
    for (int i = 0; i < digits; ++i)
        if (text[decimalPos + i] != '0')
            lastNonZero = i;
    if (lastNonZero >= 0) {
        out.Put(u'.');
        for (int i = 0; i <= lastNonZero; ++i)
            out.Put(static_cast<char16_t>(text[decimalPos + i]));
    }
    return out.Finish();
}

int DecimalDigitCount(int n)
{
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// value x 10^-exponent, in two steps where 10^|exponent| alone would leave the double range.
double ScaleByPowerOfTen(double dValue, int nExponent)
{
    if (nExponent > 0)
        return dValue / std::pow(10.0, nExponent);
    if (nExponent < -300)
        return dValue * 1e300 * std::pow(10.0, -nExponent - 300);
    return dValue * std::pow(10.0, -nExponent);
}

} // namespace

char* FcvtBuf(double dValue, int nDigits, int* pDecimalPos, int* pNegative, char* pBuffer)
{
    if (nDigits < 0)
        nDigits = 0;
    if (std::isnan(dValue) || std::isinf(dValue)) {
        const char* text = std::isnan(dValue) ? "NAN" : "INF";
        for (int i = 0; i < 4; ++i)
            pBuffer[i] = text[i];
        *pDecimalPos = 0;
        *pNegative = std::isinf(dValue) && dValue < 0;
        return pBuffer;
    }

    bool negative = dValue < 0;
    double integerPart = 0;
    double fraction = std::modf(std::fabs(dValue), &integerPart);

    // Integer digits, lowest first, by repeated division by 10. The 0.01 added to each
    // division's fraction before scaling it back corrects the binary error of the division.
    char integerDigits[kFcvtMaxIntegerDigits + 1];
    int integerCount = 0;
    while (integerPart != 0 && integerCount < kFcvtMaxIntegerDigits) {
        const double divided = std::modf(integerPart / 10, &integerPart);
        int digit = static_cast<int>((divided + 0.01) * 10);
        if (digit > 9)
            digit = 9;
        integerDigits[integerCount++] = static_cast<char>('0' + digit);
    }

    // A leading slot is kept free for a carry out of the first digit.
    char* digits = pBuffer + 1;
    int count = 0;
    for (int i = integerCount - 1; i >= 0; --i)
        digits[count++] = integerDigits[i];
    int decimalPos = integerCount;

    const int fractionLimit = nDigits < kFcvtMaxFractionDigits ? nDigits : kFcvtMaxFractionDigits;
    int fractionCount = 0;
    while (fractionCount < fractionLimit && fraction != 0) {
        double digit = 0;
        fraction = std::modf(fraction * 10, &digit);
        digits[count++] = static_cast<char>('0' + static_cast<int>(digit));
        ++fractionCount;
    }

    if (fraction != 0) {
        if (static_cast<int>(fraction * 10) >= 5) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                *--digits = '1';
                ++count;
                ++decimalPos;
            }
        } else {
            bool allZero = true;
            for (int i = 0; i < count; ++i)
                allZero = allZero && digits[i] == '0';
            if (allZero)
                negative = false; // no "-0"
        }
    }
    while (fractionCount < nDigits) {
        digits[count++] = '0';
        ++fractionCount;
    }
    digits[count] = 0;

    // Move the digits to the start of the buffer when no carry used the leading slot.
    if (digits != pBuffer)
        for (int i = 0; i <= count; ++i)
            pBuffer[i] = digits[i];

    *pDecimalPos = decimalPos;
    *pNegative = negative;
    return pBuffer;
}

char16_t* FtoaEnglish(double dValue, char16_t* pBuffer, int nCapacity, int nPrecision, bool bAllowExponent)
{
    if (nCapacity <= 0)
        return nullptr;
    if (nPrecision < 0)
        nPrecision = 0;

    if (bAllowExponent && std::isfinite(dValue)) {
        const int exponent = dValue == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(dValue))));
        if (exponent >= nPrecision || exponent < -4) {
            const int magnitude = exponent < 0 ? -exponent : exponent;
            const int mantissaCapacity = nCapacity - 2 - DecimalDigitCount(magnitude);
            if (mantissaCapacity <= 0) {
                pBuffer[0] = 0;
                return nullptr;
            }
            if (!WriteFixed(ScaleByPowerOfTen(dValue, exponent), pBuffer, mantissaCapacity, nPrecision))
                return nullptr;
            int length = 0;
            while (pBuffer[length])
                ++length;
            BoundedWriter out(pBuffer, nCapacity, length);
            out.Put(u'e');
            out.Put(exponent < 0 ? u'-' : u'+');
            char exponentDigits[12];
            int n = 0;
            int rest = magnitude;
            do {
                exponentDigits[n++] = static_cast<char>('0' + rest % 10);
                rest /= 10;
            } while (rest != 0);
            while (n > 0)
                out.Put(static_cast<char16_t>(exponentDigits[--n]));
            return out.Finish();
        }
    }
    return WriteFixed(dValue, pBuffer, nCapacity, nPrecision);
}

} // namespace StdC
} // namespace Vy
