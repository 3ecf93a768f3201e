#pragma once
// A group of users the server knows as one object (an association list is one), and what answers
// for the groups of one object type: the hub keeps one provider per type so a notification that
// names a group by its object id can find it.

#include "CorvaSDK/TdfValues.h"

namespace Corva {

class UserGroup {
public:
    virtual ~UserGroup() = default;
    virtual CorvaObjectId getCorvaObjectId() const = 0;
};

class UserGroupProvider {
public:
    // The group with that object id, or null.
    virtual UserGroup* getUserGroupById(const CorvaObjectId& id) = 0;

protected:
    ~UserGroupProvider() = default;
};

} // namespace Corva
