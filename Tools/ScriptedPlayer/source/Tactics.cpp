/*
 * Turns a set of tactics into one line of text and back, in the form "target=0,lead=-6,save=1".
 * Both directions walk the same table of keys and member pointers, so a new entry there is written
 * and read without other changes.
 */
#include "ScriptedPlayer/Tactics.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ScriptedPlayer {

namespace {

// Every choice with its key, read and written through one table.
struct Field {
    // Exactly one of the three member pointers is set in an entry. The code tests whole, then
    // number, and takes flag without a test.
    const char* key;
    int Tactics::*whole;
    float Tactics::*number;
    bool Tactics::*flag;
};

const Field kFields[] = {
    {"target", &Tactics::target, nullptr, nullptr},
    {"lead", nullptr, &Tactics::lead, nullptr},
    {"keep", nullptr, &Tactics::keep, nullptr},
    {"turnAt", nullptr, &Tactics::turnAt, nullptr},
    {"blastCount", &Tactics::blastCount, nullptr, nullptr},
    {"reachSlack", nullptr, &Tactics::reachSlack, nullptr},
    {"patience", nullptr, &Tactics::patience, nullptr},
    {"save", nullptr, nullptr, &Tactics::saveForAftermath},
    {"home", nullptr, &Tactics::home, nullptr},
    {"strength", nullptr, &Tactics::strength, nullptr},
};

std::string Number(float value)
{
    // %g keeps six significant digits and drops trailing zeros: 2.5 gives "2.5" and 16 gives "16".
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::string Tactics::ToText() const
{
    std::string text;
    for (const Field& field : kFields) {
        if (!text.empty())
            text += ",";
        text += field.key;
        text += "=";
        if (field.whole)
            text += std::to_string(this->*field.whole);
        else if (field.number)
            text += Number(this->*field.number);
        else
            text += (this->*field.flag) ? "1" : "0";
    }
    return text;
}

bool Tactics::FromText(const std::string& text, Tactics* tactics, std::string* error)
{
    std::stringstream pairs(text);
    std::string pair;
    // Pairs are stored as they are read: a key left out keeps its value, the last of two equal
    // keys wins, and a refusal leaves the earlier pairs in place.
    while (std::getline(pairs, pair, ',')) {
        if (pair.empty())
            continue;
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        // A key without "=" gets an empty value, which is refused below.
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        const Field* found = nullptr;
        for (const Field& field : kFields) {
            if (key == field.key)
                found = &field;
        }
        if (found == nullptr) {
            *error = "unknown tactic '" + key + "'";
            return false;
        }
        // strtod sets errno on a range error but does not clear it on success.
        errno = 0;
        char* end = nullptr;
        const double parsed = std::strtod(value.c_str(), &end);
        // The end must be reached, so "2x" is refused. The limit of 1e6 also keeps the cast to int
        // in range.
        if (value.empty() || *end != '\0' || errno != 0 || !std::isfinite(parsed) ||
            std::fabs(parsed) > 1e6) {
            *error = "tactic '" + key + "' needs a number, not '" + value + "'";
            return false;
        }
        // A whole number loses its fraction, so 2.9 becomes 2; a flag is true for any value but 0.
        if (found->whole)
            tactics->*found->whole = static_cast<int>(parsed);
        else if (found->number)
            tactics->*found->number = static_cast<float>(parsed);
        else
            tactics->*found->flag = parsed != 0.0;
    }
    return true;
}

} // namespace ScriptedPlayer
