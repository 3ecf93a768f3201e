/*
 * Hides both parts the base class built and fixes only the height, keeping whatever width the
 * entry already has.
 */
#include "SignInSeparatorMenuEntry.h"

namespace ZarvoLib {

SignInSeparatorMenuEntry::SignInSeparatorMenuEntry(const vystl::wstring& id, int layer)
    : SignInMenuEntry(StringId::EMPTY_STRING, id, layer, E_SIGN_IN_SEPARATOR)
{
    mText.setVisible(false);
    HideButton();
    setInnerSize(Vector2(getInnerSize().X, KF_HEIGHT));
}

SignInSeparatorMenuEntry::~SignInSeparatorMenuEntry() = default;

} // namespace ZarvoLib
