#pragma once
// The address book, as a fake: tests fill it with persons (names, e-mail addresses, phone
// numbers, picture bytes) and say whether the person using the device lets it be opened. Nothing
// is read from the device. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uik {

struct Person {
    std::string firstName;
    std::string lastName;
    std::vector<std::string> emails;
    std::vector<std::string> phones;
    std::vector<uint8_t> picture; // encoded bytes as stored; empty for none
    friend bool operator==(const Person&, const Person&) = default;
};

enum class SortOrdering { ByFirstName, ByLastName };

class AddressBook {
public:
    static AddressBook& shared();

    // Every person sorted by the book's ordering: by first then last name, or by last then first
    // name, compared without regard to ASCII case; persons with equal names keep the order they
    // were added in. Null when the book cannot be opened (access refused).
    std::optional<std::vector<Person>> allPeopleSorted() const;
    // "First Last", or the one name a person has.
    static std::string compositeName(const Person& person);

    // Test side.
    void setAccessGranted(bool granted) { mbGranted = granted; }
    void setSortOrdering(SortOrdering ordering) { mOrdering = ordering; }
    SortOrdering sortOrdering() const { return mOrdering; }
    void addPerson(Person person) { mPeople.push_back(std::move(person)); }
    // Empty, open and sorted by first name.
    void reset();

private:
    bool mbGranted = true;
    SortOrdering mOrdering = SortOrdering::ByFirstName;
    std::vector<Person> mPeople;
};

} // namespace uik
