#include "uik/AddressBook.h"

#include <algorithm>

namespace uik {

namespace {

// Negative, zero or positive, as the two texts compare with ASCII letters folded to lower case.
int compareFolded(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] - 'A' + 'a' : static_cast<unsigned char>(a[i]);
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] - 'A' + 'a' : static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

AddressBook& AddressBook::shared()
{
    static AddressBook book;
    return book;
}

std::optional<std::vector<Person>> AddressBook::allPeopleSorted() const
{
    if (!mbGranted)
        return std::nullopt;
    std::vector<Person> people = mPeople;
    const bool byFirst = mOrdering == SortOrdering::ByFirstName;
    std::stable_sort(people.begin(), people.end(), [&](const Person& a, const Person& b) {
        const int first =
            compareFolded(byFirst ? a.firstName : a.lastName, byFirst ? b.firstName : b.lastName);
        if (first != 0)
            return first < 0;
        return compareFolded(byFirst ? a.lastName : a.firstName, byFirst ? b.lastName : b.firstName) < 0;
    });
    return people;
}

std::string AddressBook::compositeName(const Person& person)
{
    if (person.firstName.empty())
        return person.lastName;
    if (person.lastName.empty())
        return person.firstName;
    return person.firstName + " " + person.lastName;
}

void AddressBook::reset()
{
    *this = AddressBook();
}

} // namespace uik
