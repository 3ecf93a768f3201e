#pragma once
// The scene clips every frame of a layer to the clip frame found on that layer, and each edit
// box's ticker has a clip frame of its own: whatever else lay on a ticker's layer would be cut to
// that ticker's box. Checks, from a root frame as the scene walks it, that every frame on a
// ticker's layer is that ticker's own, and that the menu's fades lie on none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SignInEditBoxMenuEntry.h"
#include "ZarvoLibScreens/SignInMenu.h"

namespace SignInTest {

// The frames the scene's walk reaches from the root: visible ones with their children, and the
// hidden ones (a hidden clip frame still clips its layer).
inline std::vector<const ZarvoLib::CGt2dFrame*> WalkedFrames(const ZarvoLib::CGt2dFrame& root)
{
    std::vector<const ZarvoLib::CGt2dFrame*> frames;
    std::vector<const ZarvoLib::CGt2dFrame*> pending{&root};
    while (!pending.empty()) {
        const ZarvoLib::CGt2dFrame* frame = pending.back();
        pending.pop_back();
        frames.push_back(frame);
        if (frame->getVisible())
            for (const ZarvoLib::CGt2dFrame* child : frame->getChildren())
                pending.push_back(child);
    }
    return frames;
}

// The number of edit boxes checked.
inline int ExpectEachTickerClipsOnlyItsOwnText(const ZarvoLib::CGt2dFrame& root,
                                               const ZarvoLib::SignInMenu& menu)
{
    const std::vector<const ZarvoLib::CGt2dFrame*> frames = WalkedFrames(root);
    const auto walked = [&](const ZarvoLib::CGt2dFrame* wanted) {
        return std::find(frames.begin(), frames.end(), wanted) != frames.end();
    };
    EXPECT_TRUE(walked(&menu.getBottomFade()));
    EXPECT_TRUE(walked(&menu.getTopFade()));
    int editBoxes = 0;
    for (int i = 0; i < menu.getNumEntries(); ++i) {
        const auto* box = dynamic_cast<const ZarvoLib::SignInEditBoxMenuEntry*>(menu.GetEntryAt(i));
        if (box == nullptr)
            continue;
        ++editBoxes;
        const ZarvoLib::TickerText& ticker = box->getTicker();
        EXPECT_TRUE(ticker.getBox().getIsClipFrame());
        EXPECT_TRUE(walked(&ticker.getBox())) << "entry " << i;
        const int layer = ticker.getBox().getAbsoluteLayer();
        for (const ZarvoLib::CGt2dFrame* frame : frames) {
            const bool own = frame == &ticker.getBox() || frame == &ticker.getFirstCopy() ||
                             frame == &ticker.getSecondCopy() || frame == &ticker;
            EXPECT_TRUE(own || frame->getAbsoluteLayer() != layer)
                << "entry " << i << ": another frame on its ticker's layer " << layer
                << (frame == &menu.getBottomFade() || frame == &menu.getTopFade() ? " (a fade)" : "");
        }
    }
    return editBoxes;
}

} // namespace SignInTest
