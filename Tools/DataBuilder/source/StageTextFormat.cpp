/*
 * Checks file names and formats numbers for stage text, where single spaces part the values.
 * AppendStageNumbers passes each value through FormatStageNumber, which rounds to three decimals
 * and trims the result.
 */
#include "DataBuilder/StageTextFormat.h"

#include <cmath>
#include <cstdio>

namespace DataBuilder {

bool IsStageFileName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        // Bytes from 0x80 up fail whether char is signed (negative, so below the space) or
        // unsigned (above '~').
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

bool FormatStageNumber(float value, std::string* text)
{
    // Larger values would need more digits than pixels of any ground ever have.
    if (!std::isfinite(value) || std::fabs(value) >= 1.0e9f)
        return false;
    char buffer[32];
    int length = std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    // Trailing zeros go, then a bare decimal point.
    while (length > 0 && buffer[length - 1] == '0')
        --length;
    // 100 prints as "100.000"; the trimming stops at the point, so the zeros before it stay.
    if (length > 0 && buffer[length - 1] == '.')
        --length;
    const std::string_view digits(buffer, static_cast<size_t>(length));
    // -0.0001 is trimmed to "-0", which becomes "0".
    text->assign(digits == "-0" ? std::string_view("0") : digits);
    return true;
}

// On failure the line keeps the numbers added before the bad one.
bool AppendStageNumbers(std::initializer_list<float> values, std::string* line)
{
    for (float value : values) {
        std::string number;
        if (!FormatStageNumber(value, &number))
            return false;
        if (!line->empty())
            *line += ' ';
        *line += number;
    }
    return true;
}

} // namespace DataBuilder
