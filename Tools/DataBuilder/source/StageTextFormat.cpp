#include "DataBuilder/StageTextFormat.h"

#include <cmath>
#include <cstdio>

namespace DataBuilder {

bool IsStageFileName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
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
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    std::string digits(buffer);
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    if (digits == "-0")
        digits = "0";
    *text = digits;
    return true;
}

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
