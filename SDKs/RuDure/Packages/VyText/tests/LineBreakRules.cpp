// The line-breaking rules written out rule by rule. The differences between the two editions,
// each with the version that brought it:
// - "[^SP BA HY] x GL" (6.0): the older rule kept a no-break space on any letter but a space, so
//   a hyphen or break-after character did not break before one either.
// - "x IN" (11.0): the older rule joined ellipses only to letters, ideographs, numbers, Hangul
//   and other ellipses.
// - Prefixes and postfixes beside letters (5.0 and 6.1): the older rules had only "PR x AL".
// - The numeric expression (5.0): the older one took only PR before it and only PO after it.
// - Brackets beside letters and numbers, "(AL | HL | NU) x OP" and "CP x (AL | HL | NU)" (5.2).
// - The classes that came later: HL (6.1, with its own rules 21a and 21b), CP (5.2), ZWJ (9.0,
//   "ZWJ x"), regional indicators (6.1) and emoji bases and modifiers (9.0).

#include "LineBreakRules.h"

#include <initializer_list>

namespace VyTextTest {

namespace {

const char* const kNames[] = {"BK", "CR", "LF", "NL", "SP", "ZW", "ZWJ", "CM", "WJ", "GL", "BA", "HY", "BB",
                              "B2", "NS", "EX", "SY", "IS", "PR", "PO",  "NU", "AL", "HL", "ID", "IN", "OP",
                              "CL", "CP", "QU", "CB", "JL", "JV", "JT",  "H2", "H3", "RI", "EB", "EM"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(Lb::Count));

bool In(Lb c, std::initializer_list<Lb> set)
{
    for (const Lb member : set) {
        if (c == member) {
            return true;
        }
    }
    return false;
}

bool IsMark(Lb c)
{
    return c == Lb::CM || c == Lb::ZWJ;
}

// Characters that a following combining mark does not attach to.
bool RefusesMarks(Lb c)
{
    return In(c, {Lb::BK, Lb::CR, Lb::LF, Lb::NL, Lb::SP, Lb::ZW});
}

bool IsKorean(Lb c)
{
    return In(c, {Lb::JL, Lb::JV, Lb::JT, Lb::H2, Lb::H3});
}

// The text seen after "treat X CM* as X" and "treat the remaining CM as AL": one unit per base
// character with the marks attached to it.
class Units {
public:
    explicit Units(const std::vector<LbChar>& text) : mText(text) { }

    // The first character of the unit that holds character i.
    size_t Base(size_t i) const
    {
        while (i > 0 && IsMark(mText[i].cls) && !RefusesMarks(mText[i - 1].cls)) {
            --i;
        }
        return i;
    }
    // The class of the unit that starts at character i.
    Lb ClassAt(size_t base) const { return IsMark(mText[base].cls) ? Lb::AL : mText[base].cls; }
    bool WideAt(size_t base) const { return mText[base].wide; }
    // The unit before the one starting at base; false at the start of the text.
    bool Previous(size_t base, size_t& previous) const
    {
        if (base == 0) {
            return false;
        }
        previous = Base(base - 1);
        return true;
    }
    // The unit after the one starting at base; false at the end of the text.
    bool Next(size_t base, size_t& next) const
    {
        size_t k = base + 1;
        if (!RefusesMarks(mText[base].cls)) {
            while (k < mText.size() && IsMark(mText[k].cls)) {
                ++k;
            }
        }
        if (k >= mText.size()) {
            return false;
        }
        next = k;
        return true;
    }
    // The unit before boundary i with the spaces before the boundary skipped.
    bool BeforeSpaces(size_t i, Lb& cls) const
    {
        size_t j = i;
        while (j > 0 && mText[j - 1].cls == Lb::SP) {
            --j;
        }
        if (j == 0) {
            return false;
        }
        cls = ClassAt(Base(j - 1));
        return true;
    }
    // Whether the units ending with the one starting at base read NU (NU | SY | IS)*.
    bool EndsNumber(size_t base) const
    {
        for (;;) {
            const Lb c = ClassAt(base);
            if (c == Lb::NU) {
                return true;
            }
            if (c != Lb::SY && c != Lb::IS) {
                return false;
            }
            if (!Previous(base, base)) {
                return false;
            }
        }
    }

private:
    const std::vector<LbChar>& mText;
};

// Whether a line may break before character i (0 < i < size).
bool BreaksBefore(const std::vector<LbChar>& text, size_t i, LineRules rules)
{
    const bool v15 = rules == LineRules::Unicode15;
    const Lb b = text[i - 1].cls;
    const Lb a = text[i].cls;
    if (b == Lb::BK) {
        return true;
    }
    if (b == Lb::CR) {
        return a != Lb::LF;
    }
    if (b == Lb::LF || b == Lb::NL) {
        return true;
    }
    if (In(a, {Lb::BK, Lb::CR, Lb::LF, Lb::NL, Lb::SP, Lb::ZW})) {
        return false;
    }
    // ZW SP* ÷
    for (size_t j = i; j > 0; --j) {
        if (text[j - 1].cls == Lb::ZW) {
            return true;
        }
        if (text[j - 1].cls != Lb::SP) {
            break;
        }
    }
    if (v15 && b == Lb::ZWJ) {
        return false;
    }
    if (IsMark(a) && !RefusesMarks(b)) {
        return false;
    }

    const Units units(text);
    const size_t beforeBase = units.Base(i - 1);
    const Lb before = units.ClassAt(beforeBase);
    const Lb after = units.ClassAt(i);
    Lb beforeSpaces = Lb::Count;
    units.BeforeSpaces(i, beforeSpaces);

    if (after == Lb::WJ || before == Lb::WJ || before == Lb::GL) {
        return false;
    }
    if (after == Lb::GL && before != Lb::SP && (!v15 || !In(before, {Lb::BA, Lb::HY}))) {
        return false;
    }
    if (In(after, {Lb::CL, Lb::CP, Lb::EX, Lb::IS, Lb::SY})) {
        return false;
    }
    if (beforeSpaces == Lb::OP) {
        return false;
    }
    if (after == Lb::OP && beforeSpaces == Lb::QU) {
        return false;
    }
    if (after == Lb::NS && In(beforeSpaces, {Lb::CL, Lb::CP})) {
        return false;
    }
    if (after == Lb::B2 && beforeSpaces == Lb::B2) {
        return false;
    }
    if (before == Lb::SP) {
        return true;
    }
    if (after == Lb::QU || before == Lb::QU) {
        return false;
    }
    if (after == Lb::CB || before == Lb::CB) {
        return true;
    }
    if (In(after, {Lb::BA, Lb::HY, Lb::NS}) || before == Lb::BB) {
        return false;
    }
    size_t twoBack = 0;
    if (v15 && In(before, {Lb::HY, Lb::BA}) && units.Previous(beforeBase, twoBack) &&
        units.ClassAt(twoBack) == Lb::HL) {
        return false;
    }
    if (v15 && before == Lb::SY && after == Lb::HL) {
        return false;
    }
    if (after == Lb::IN &&
        (v15 || In(before, {Lb::AL, Lb::ID, Lb::IN, Lb::NU, Lb::JL, Lb::JV, Lb::JT, Lb::H2, Lb::H3}))) {
        return false;
    }
    if ((In(before, {Lb::AL, Lb::HL}) && after == Lb::NU) ||
        (before == Lb::NU && In(after, {Lb::AL, Lb::HL}))) {
        return false;
    }
    if ((before == Lb::PR && In(after, {Lb::ID, Lb::EB, Lb::EM})) ||
        (In(before, {Lb::ID, Lb::EB, Lb::EM}) && after == Lb::PO)) {
        return false;
    }
    if (v15 ? (In(before, {Lb::PR, Lb::PO}) && In(after, {Lb::AL, Lb::HL})) ||
                  (In(before, {Lb::AL, Lb::HL}) && In(after, {Lb::PR, Lb::PO}))
            : before == Lb::PR && after == Lb::AL) {
        return false;
    }

    // The numeric expression: prefix? (OP | HY)? NU (NU | SY | IS)* (CL | CP)? postfix?
    const bool prefix = before == Lb::PR || (v15 && before == Lb::PO);
    const bool postfix = after == Lb::PO || (v15 && after == Lb::PR);
    size_t afterNext = 0;
    if (prefix && (after == Lb::NU || (In(after, {Lb::OP, Lb::HY}) && units.Next(i, afterNext) &&
                                       units.ClassAt(afterNext) == Lb::NU))) {
        return false;
    }
    if (In(before, {Lb::OP, Lb::HY}) && after == Lb::NU) {
        return false;
    }
    if (In(after, {Lb::NU, Lb::SY, Lb::IS, Lb::CL, Lb::CP}) && units.EndsNumber(beforeBase)) {
        return false;
    }
    if (postfix) {
        size_t numberEnd = beforeBase;
        if (!In(before, {Lb::CL, Lb::CP}) || units.Previous(beforeBase, numberEnd)) {
            if (units.EndsNumber(numberEnd)) {
                return false;
            }
        }
    }

    if ((before == Lb::JL && In(after, {Lb::JL, Lb::JV, Lb::H2, Lb::H3})) ||
        (In(before, {Lb::JV, Lb::H2}) && In(after, {Lb::JV, Lb::JT})) ||
        (In(before, {Lb::JT, Lb::H3}) && after == Lb::JT)) {
        return false;
    }
    if ((IsKorean(before) && after == Lb::PO) || (before == Lb::PR && IsKorean(after))) {
        return false;
    }
    if (In(before, {Lb::AL, Lb::HL}) && In(after, {Lb::AL, Lb::HL})) {
        return false;
    }
    if (before == Lb::IS && In(after, {Lb::AL, Lb::HL})) {
        return false;
    }
    if (v15) {
        if (In(before, {Lb::AL, Lb::HL, Lb::NU}) && after == Lb::OP && !units.WideAt(i)) {
            return false;
        }
        if (before == Lb::CP && !units.WideAt(beforeBase) && In(after, {Lb::AL, Lb::HL, Lb::NU})) {
            return false;
        }
        if (before == Lb::RI && after == Lb::RI) {
            // Only pairs of regional indicators hold together.
            size_t count = 0;
            size_t base = beforeBase;
            do {
                ++count;
            } while (units.Previous(base, base) && units.ClassAt(base) == Lb::RI);
            if (count % 2 == 1) {
                return false;
            }
        }
        if (before == Lb::EB && after == Lb::EM) {
            return false;
        }
    }
    return true;
}

} // namespace

const char* LbName(Lb c)
{
    return c < Lb::Count ? kNames[size_t(c)] : "?";
}

Lb ResolveLineBreakClass(const std::string& name, const std::string& generalCategory)
{
    if (name == "AI" || name == "SG" || name == "XX") {
        return Lb::AL;
    }
    if (name == "SA") {
        return generalCategory == "Mn" || generalCategory == "Mc" ? Lb::CM : Lb::AL;
    }
    if (name == "CJ") {
        return Lb::NS;
    }
    for (size_t k = 0; k < size_t(Lb::Count); ++k) {
        if (name == kNames[k]) {
            return Lb(k);
        }
    }
    return Lb::AL;
}

Lb AsUnicode41(Lb c)
{
    switch (c) {
    case Lb::HL:
        return Lb::AL;
    case Lb::CP:
        return Lb::CL;
    case Lb::ZWJ:
        return Lb::CM;
    default:
        return c;
    }
}

bool KnownToUnicode41(Lb c)
{
    return c != Lb::RI && c != Lb::EB && c != Lb::EM;
}

std::vector<uint32_t> ReferenceLineBreaks(const std::vector<LbChar>& text, LineRules rules)
{
    std::vector<uint32_t> breaks;
    for (size_t i = 1; i < text.size(); ++i) {
        if (BreaksBefore(text, i, rules)) {
            breaks.push_back(uint32_t(i));
        }
    }
    if (!text.empty()) {
        breaks.push_back(uint32_t(text.size()));
    }
    return breaks;
}

} // namespace VyTextTest
