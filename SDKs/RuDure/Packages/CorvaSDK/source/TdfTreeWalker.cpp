#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfVisitor.h"
#include "CorvaSDK/VariableTdf.h"

namespace Corva {

bool TdfTreeWalker::visit(Tdf& tdf, const Tdf& reference)
{
    tdf.visit(*this, tdf, reference);
    return true;
}

bool TdfTreeWalker::visit(TdfUnion& tdf, const TdfUnion& reference)
{
    tdf.visit(*this, tdf, reference);
    return true;
}

bool TdfTreeWalker::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
                          const TdfVectorBase& reference)
{
    return value.visitMembers(*this, root, parent, tag, reference);
}

bool TdfTreeWalker::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value,
                          const TdfMapBase& reference)
{
    return value.visitMembers(*this, root, parent, tag, reference);
}

bool TdfTreeWalker::visit(Tdf& root, Tdf&, uint32_t, Tdf& value, const Tdf& reference)
{
    value.visit(*this, root, reference);
    return true;
}

bool TdfTreeWalker::visit(Tdf& root, Tdf&, uint32_t, TdfUnion& value, const TdfUnion& reference)
{
    value.visit(*this, root, reference);
    return true;
}

bool TdfTreeWalker::visit(Tdf& root, Tdf&, uint32_t, VariableTdfBase& value, const VariableTdfBase& reference)
{
    if (value.get() != nullptr && reference.get() != nullptr)
        value.get()->visit(*this, root, *reference.get());
    return true;
}

} // namespace Corva
