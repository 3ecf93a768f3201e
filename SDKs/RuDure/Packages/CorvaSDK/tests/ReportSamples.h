#pragma once
// The registered report, game-manager and playgroup classes as one table (from the same lists
// their start-up registrations are made from), and a filler that sets every member of a record to
// a value other than its default, so a wire round trip that loses or swaps a member shows.

#include <cstdint>
#include <string>
#include <vector>

#include "CorvaSDK/Tdf.h"
#include "CorvaSDK/TdfFactory.h"
#include "CorvaSDK/TdfVisitor.h"

namespace CorvaTest {

struct RegisteredClass {
    std::string fullName; // from the list: namespace, family and class
    std::string shortName;
    uint32_t tdfId;
    Corva::TdfCreateFunction create;
};

// The 78 report registrations in their start-up order.
const std::vector<RegisteredClass>& reportRegistrations();
// The game-manager and playgroup registrations in their start-up order.
const std::vector<RegisteredClass>& managerRegistrations();

// Sets scalars, strings and enumerations to values from a running count (distinct, ascending),
// gives empty maps and lists two elements with ascending keys, and a variable member that holds
// nothing one small registered record. Unions and blobs stay as they are.
class SampleFiller : public Corva::TdfTreeWalker {
public:
    explicit SampleFiller(uint32_t seed = 1) : miNext(seed) { }
    void fill(Corva::Tdf& record) { visit(record, record); }

    using Corva::TdfTreeWalker::visit;
    bool visit(Corva::Tdf& root, Corva::Tdf& parent, uint32_t tag, Corva::TdfVectorBase& value,
               const Corva::TdfVectorBase& reference) override;
    bool visit(Corva::Tdf& root, Corva::Tdf& parent, uint32_t tag, Corva::TdfMapBase& value,
               const Corva::TdfMapBase& reference) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, bool& value, bool, bool) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, char& value, char, char) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, int8_t& value, int8_t, int8_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, uint8_t& value, uint8_t, uint8_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, int16_t& value, int16_t, int16_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, uint16_t& value, uint16_t, uint16_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, int32_t& value, int32_t, int32_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, uint32_t& value, uint32_t, uint32_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, int64_t& value, int64_t, int64_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, uint64_t& value, uint64_t, uint64_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, float& value, float, float) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, Corva::TdfString& value, const Corva::TdfString&,
               const char*, uint32_t) override;
    bool visit(Corva::Tdf&, Corva::Tdf&, uint32_t, int32_t& value, int32_t, const Corva::TdfEnumMap* map,
               int32_t) override;
    bool visit(Corva::Tdf& root, Corva::Tdf& parent, uint32_t tag, Corva::VariableTdfBase& value,
               const Corva::VariableTdfBase& reference) override;

private:
    uint32_t miNext;
    uint32_t miDepth = 0;
};

} // namespace CorvaTest
