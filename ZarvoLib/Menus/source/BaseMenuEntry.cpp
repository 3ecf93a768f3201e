/*
 * Keeps an entry's id and type, turns press feedback on and hangs its text in the tree.
 */
#include "ZarvoLibMenus/BaseMenuEntry.h"

namespace ZarvoLib {

BaseMenuEntry::BaseMenuEntry(const vystl::wstring& id, EType type) : meType(type), mId(id)
{
    setPressFeedback(true);
}

void BaseMenuEntry::OnAddToTree()
{
    AddChild(&mText, 1);
}

void BaseMenuEntry::OnRemoveFromTree()
{
    mText.RemoveFromTree();
}

} // namespace ZarvoLib
