#pragma once
// What the account screens share to read their texts and the SDK's answers: a text by its key,
// a label filled by key, an entry of an answer's dictionary (null when the answer is no
// dictionary or lacks it), the texts of a list (other elements skipped), and the back button
// drawn again into its view.

#include <memory>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "uik/Button.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_Utilities.h"

namespace zelk::accountscreen {

inline std::string Text(int key)
{
    return WEXLA_StringManager::getSharedInstance().getStringWithKey(key);
}

inline void SetText(const std::shared_ptr<uik::Label>& label, int key)
{
    if (label)
        label->setText(Text(key));
}

inline const fnd::Value& Entry(const fnd::Value& data, const char* key)
{
    static const fnd::Value none;
    const fnd::Dictionary* d = data.asDictionary();
    return d ? (*d)[key] : none;
}

inline std::vector<std::string> Texts(const fnd::Value& list)
{
    std::vector<std::string> out;
    if (const fnd::Array* items = list.asArray())
        for (const fnd::Value& item : *items)
            if (const std::string* text = item.asString())
                out.push_back(*text);
    return out;
}

// The back view holds the drawn back button under the button that takes its taps: the drawing is
// replaced, pressed or not, and the tap button stays on top of it (a touch-down that redraws it
// keeps the touch, so its touch-up still goes back).
inline void RebuildBackButton(const std::shared_ptr<uik::View>& backView, bool pressed)
{
    if (!backView)
        return;
    for (const uik::ViewRef& old : std::vector<uik::ViewRef>(backView->subviews()))
        if (!dynamic_cast<const uik::Button*>(old.get()))
            old->removeFromSuperview();
    uik::ViewRef drawn = WEXLA_Utilities::sharedInstance().getBackButton(Text(WEXLA_FRIENDS_BACK_STR),
                                                                         backView->frame(), pressed);
    drawn->setUserInteractionEnabled(false);
    backView->insertSubviewAt(std::move(drawn), 0);
}

} // namespace zelk::accountscreen
