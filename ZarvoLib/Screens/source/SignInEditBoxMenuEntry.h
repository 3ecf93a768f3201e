#pragma once
// An edit box of the sign-in menu: a white button with its caption and, below it, the entered text
// between "[" and "]" in a sideways-scrolling ticker, one "X" per character for a password. The
// menu opens the on-screen keyboard for it and writes the typed text back; the entry keeps the
// keyboard's prompt, entry type and maximum length but checks nothing itself. The entered text is
// never logged. Owned by its menu.

#include "XnaCustom/OnscreenKeyboard.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibMenus/TickerText.h"
#include "SignInMenuEntry.h"

namespace ZarvoLib {

class SignInEditBoxMenuEntry : public SignInMenuEntry {
public:
    // The keyboard's entry types: plain text, a password (masked) and an e-mail address.
    static constexpr OSKB::OnscreenKeyboard::EEntryBoxType KE_ENTRY_BOX_TEXT =
        static_cast<OSKB::OnscreenKeyboard::EEntryBoxType>(0);
    static constexpr OSKB::OnscreenKeyboard::EEntryBoxType KE_ENTRY_BOX_PASSWORD =
        static_cast<OSKB::OnscreenKeyboard::EEntryBoxType>(1);
    static constexpr OSKB::OnscreenKeyboard::EEntryBoxType KE_ENTRY_BOX_EMAIL =
        static_cast<OSKB::OnscreenKeyboard::EEntryBoxType>(2);
    static constexpr float KF_BRACKET_HEIGHT = 23.0f;
    static constexpr float KF_ENTERED_TEXT_HEIGHT = 28.0f;
    // The ticker: 60 pixels a second after 5 seconds, its copies 40 apart, in a box 685 wide.
    static constexpr float KF_TICKER_SPEED = 60.0f;
    static constexpr float KF_TICKER_GAP = 40.0f;
    static constexpr float KF_TICKER_DELAY = 5.0f;
    static constexpr float KF_TICKER_WIDTH = 685.0f;
    static constexpr float KF_CLOSE_BRACKET_X = 700.0f;

    // layer: the ticker's draw layer over the entry (the menu gives each edit box its own).
    SignInEditBoxMenuEntry(StringId::EStringId caption, const vystl::wstring& id, int layer,
                           const vystl::wstring& text, StringId::EStringId prompt,
                           OSKB::OnscreenKeyboard::EEntryBoxType type, int maxCharacters);
    ~SignInEditBoxMenuEntry() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The caption's height and the entered text's.
    float getHeight() const override { return mText.getTextHeight() + KF_ENTERED_TEXT_HEIGHT; }
    // The ticker scrolls.
    void Update() override;

    // Stores the text and shows it, masked for a password.
    void setEnteredText(const vystl::wstring& text);
    const vystl::wstring& getEnteredText() const { return mEnteredText; }
    StringId::EStringId getPrompt() const { return mePrompt; }
    OSKB::OnscreenKeyboard::EEntryBoxType getEntryBoxType() const { return meEntryBoxType; }
    int getMaxCharacters() const { return miMaxCharacters; }
    const TickerText& getTicker() const { return mEnteredTextTicker; }

private:
    CGt2dObjectText mOpenBracketText;
    TickerText mEnteredTextTicker;
    CGt2dObjectText mCloseBracketText;
    OSKB::OnscreenKeyboard::EEntryBoxType meEntryBoxType;
    vystl::wstring mEnteredText;
    StringId::EStringId mePrompt;
    int miMaxCharacters;
};

} // namespace ZarvoLib
