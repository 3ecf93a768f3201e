#pragma once
// One entry of a menu: a frame with the id that a selection reports. Subclasses draw the entry
// and react to being highlighted. Owned by its menu.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFrame.h"

namespace ZarvoLib {

class BaseMenuEntry : public CGt2dFrame {
public:
    explicit BaseMenuEntry(const vystl::wstring& id) : mId(id) { }
    BaseMenuEntry(const BaseMenuEntry&) = delete;
    BaseMenuEntry& operator=(const BaseMenuEntry&) = delete;

    virtual void Destruct() { }
    // The entry's height in the menu's layout.
    virtual float getHeight() const { return 0.0f; }
    virtual void PlayHighlight() { }
    virtual void StopHighlighting() { }

    const vystl::wstring& getId() const { return mId; }

private:
    vystl::wstring mId;
};

} // namespace ZarvoLib
