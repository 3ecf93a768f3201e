#pragma once
// The game's 2D fonts: static handles that every screen, HUD element and pop-up reads directly.
// Initialise makes the font objects and the list of fonts to load; the start-load screen loads
// the italic face at once (LoadInitialFont) and then calls LoadContent on successive frames, each
// call loading fonts for at most about 0.2 s of real time, until every listed font is loaded.
// A font without its sprite font lays out and draws nothing. Main thread only.
//
// The font objects live as long as the process: texts keep the font they were built with, and
// some of those texts are statics (the HUD overlay's) that outlive a game. Freeing a font frees
// its sprite font and leaves the object empty, and a later Initialise hands out the same object
// for the same face again, so no text is ever left pointing at freed memory.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFont.h"

namespace ZarvoLib {

class Fonts {
public:
    using SpriteFont = Microsoft::Xna::Framework::Graphics::SpriteFont;
    // Loads the font from the content path (the game's is CGt2dFont::LoadContent through the
    // view's content manager; tests inject their own).
    using Loader = void (*)(CGt2dFont* font, const vystl::wstring& path);

    // One pending font load; the font is not owned.
    struct FontToLoad {
        FontToLoad(CGt2dFont* font, const vystl::wstring& path) : mpFont(font), msPath(path) { }
        // Loads the font unless it is loaded.
        void Load();

        CGt2dFont* mpFont;
        vystl::wstring msPath;
    };

    // Makes the eleven font objects and the load list (in the order of the table).
    static void Initialise();
    // The italic face, at once.
    static void LoadInitialFont();
    // Loads listed fonts in order until all are loaded (true) or more than 0.2 s of real time has
    // passed since the call began (false; the next call goes on where this one stopped). Each call
    // loads at least one font.
    static bool LoadContent();
    // Frees the sprite fonts of the members named in the unload list and sets those members null.
    // Only objects Initialise made are emptied: a font a test or tool set itself stays its own.
    static void UnloadContent();
    // Every object Initialise made emptied and the list freed, the members that held them null
    // (the view's end).
    static void Release();

    // The loader LoadContent and LoadInitialFont use; null returns to the game's.
    static void SetLoader(Loader loader) { mpLoader = loader; }
    // The content manager the game's loader reads through: the view's is given when the program
    // starts (through AssetUpCalls). Without one, or while it answers null, the game's loader
    // loads nothing. Returns the one it replaces.
    using ContentSource = Microsoft::Xna::Framework::Content::ContentManager* (*)();
    static ContentSource SetContentSource(ContentSource source)
    {
        const ContentSource replaced = mpContentSource;
        mpContentSource = source;
        return replaced;
    }

    // A font that can draw: set, with its sprite font loaded.
    static bool IsLoaded(const CGt2dFont* font) { return font && font->getSpriteFont(); }

    static inline CGt2dFont* m2dHelveticaStdBd = nullptr;
    // The bold condensed face of button captions.
    static inline CGt2dFont* m2dHelveticaStdCnBd = nullptr;
    // The HUD message font ("Fonts/HUDMessage"): the messages' top and bottom lines.
    static inline CGt2dFont* m2dHUDMessageFont = nullptr;
    // The large display font ("Fonts/HUDMessageBrush"): the messages' main line, countdowns.
    static inline CGt2dFont* m2dTorvaneFont = nullptr;
    // The condensed medium face of headings, titles and body texts.
    static inline CGt2dFont* m2dHelveticaStdMedCn = nullptr;
    static inline CGt2dFont* m2dFuturaFont = nullptr;
    static inline CGt2dFont* m2dFuturaBoldFont = nullptr;
    static inline CGt2dFont* m2dFuturaStdCnBold = nullptr;
    static inline CGt2dFont* m2dDigitalFont = nullptr;
    static inline CGt2dFont* m2dHelveticaCondensedBoldItalicFont = nullptr;
    // The italic condensed face of button prompts.
    static inline CGt2dFont* m2dHelveticaStdMedCnItalic = nullptr;
    // Other names of loaded objects.
    static inline CGt2dFont* m2dBonusFont = nullptr;
    static inline CGt2dFont* m2dRewardsFont = nullptr;
    static inline CGt2dFont* m2dMenuFont = nullptr;
    // The menu font's sprite font, set when every listed font is loaded.
    static inline SpriteFont* mMenuFont = nullptr;
    // Named by some screens but never created: they stay null.
    static inline CGt2dFont* m2dHighScoreTableFont = nullptr;
    static inline CGt2dFont* m2dZeruReziHeading = nullptr;
    static inline CGt2dFont* m2dDotMatrixFont = nullptr;
    // The face the pop-up error-code line names.
    static inline CGt2dFont* mVySSanConRegFont = nullptr;
    // The face of the account screens' texts: the same object as the condensed italic face.
    static inline CGt2dFont* mVySSanConItaFont = nullptr;

    static inline vystl::vector<FontToLoad*> mFontsToLoad;

private:
    static void Load(CGt2dFont* font, const vystl::wstring& path);
    // Frees the sprite font of an object Initialise made, which then no longer counts as made,
    // and sets the member null; a font of a test or tool is left alone.
    static void EmptyOwned(CGt2dFont*& font);
    // The objects Initialise has handed out and not emptied since.
    static inline vystl::vector<CGt2dFont*> maOwned;
    static inline Loader mpLoader = nullptr;
    static inline ContentSource mpContentSource = nullptr;
};

} // namespace ZarvoLib
