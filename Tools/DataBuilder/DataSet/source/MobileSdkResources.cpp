/*
 * Writes the resources from one table of texts, with a row per language. Two identical settings
 * files come first, then a loop over the languages writes each one's two HTML pages while
 * collecting its entry for the shared texts file. That file is written after the loop, followed by
 * the pictures and the font. The first failure ends the work and leaves the files written so far
 * in place.
 */
#include "DataBuilder/MobileSdkResources.h"

#include <optional>

#include "DataBuilder/BmpFontWriter.h"
#include "DataBuilder/MobileSdkArt.h"
#include "DataBuilder/OutputFiles.h"
#include "fnd/Json.h"
#include "fnd/Value.h"
#include "uik/Typeface.h"

namespace DataBuilder {

namespace {

// One language's texts of the catalogue and of the service-disabled page.
struct LanguageTexts {
    // Serves as the key in the texts file, the lang attribute of the pages and the suffix of their
    // file names, so one spelling has to suit all three.
    const char* code;
    const char* alertMessage;
    const char* serverError;
    const char* ok;
    const char* more;
    const char* games;
    const char* forYou;
    const char* latest;
    const char* hot;
    const char* all;
    const char* soon;
    // Goes into the page's HTML as it stands, so a character such as "<" or "&" has to be written
    // here as HTML expects it. The same holds for back and serviceDisabled.
    const char* offlinePage;
    const char* back;
    const char* serviceDisabled;
};

// Each row follows the field order of LanguageTexts. All the fields have the same type, so the
// compiler does not notice two swapped texts, and a text left off the end becomes a null pointer,
// which must not reach the string building below.
const LanguageTexts kLanguages[] = {
    {"en", "No network connection: the list of games cannot be shown.",
     "The list of games cannot be reached right now. Please try again later.", "OK", "MORE", "GAMES",
     "For you", "New", "Hot", "All", "Soon", "More games are shown here when the game is online.", "Back",
     "The social service is not available right now. Please try again later."},
    {"fr", "Pas de connexion au réseau : la liste des jeux ne peut pas s'afficher.",
     "La liste des jeux est inaccessible pour le moment. Réessayez plus tard.", "OK", "PLUS DE", "JEUX",
     "Pour vous", "Nouveaux", "Populaires", "Tous", "Bientôt",
     "D'autres jeux s'affichent ici quand le jeu est en ligne.", "Retour",
     "Le service social n'est pas disponible pour le moment. Réessayez plus tard."},
    {"de", "Keine Netzwerkverbindung: Die Spieleliste kann nicht angezeigt werden.",
     "Die Spieleliste ist gerade nicht erreichbar. Bitte versuche es später noch einmal.", "OK", "MEHR",
     "SPIELE", "Für dich", "Neu", "Beliebt", "Alle", "Bald",
     "Weitere Spiele erscheinen hier, sobald das Spiel online ist.", "Zurück",
     "Der soziale Dienst ist gerade nicht verfügbar. Bitte versuche es später noch einmal."},
    {"it", "Nessuna connessione di rete: l'elenco dei giochi non può essere mostrato.",
     "L'elenco dei giochi non è raggiungibile al momento. Riprova più tardi.", "OK", "ALTRI", "GIOCHI",
     "Per te", "Nuovi", "Popolari", "Tutti", "In arrivo",
     "Altri giochi appaiono qui quando il gioco è online.", "Indietro",
     "Il servizio social non è disponibile al momento. Riprova più tardi."},
    {"es", "Sin conexión de red: no se puede mostrar la lista de juegos.",
     "No se puede acceder a la lista de juegos ahora mismo. Inténtalo más tarde.", "OK", "MÁS", "JUEGOS",
     "Para ti", "Nuevos", "Populares", "Todos", "Próximamente",
     "Aquí aparecen más juegos cuando el juego está en línea.", "Volver",
     "El servicio social no está disponible ahora mismo. Inténtalo más tarde."},
};

// Shared by the "StaticPage" entry and the page's own path, so the name in the texts file and the
// file on disk agree: "de" gives "dmg_offline_de.html".
std::string OfflinePageName(const LanguageTexts& texts)
{
    return std::string("dmg_offline_") + texts.code + ".html";
}

// Wraps a body that is already HTML; nothing is escaped here. The charset line is needed because
// the texts hold accented letters in UTF-8.
std::string Page(const char* language, const std::string& body)
{
    return std::string("<!DOCTYPE html>\n<html lang=\"") + language +
           "\"><head><meta charset=\"utf-8\"></head>\n<body>" + body + "</body></html>\n";
}

// The value becomes text before the file is touched, so a value that cannot be expressed as JSON
// leaves an older file as it was. That failure gets the file's name in front of the reason; a null
// error is accepted for it.
bool WriteJson(const std::filesystem::path& path, const fnd::Value& value, std::string* error)
{
    std::string why;
    const std::optional<std::string> text = fnd::toJson(value, &why);
    if (!text) {
        if (error)
            *error = path.filename().string() + ": " + why;
        return false;
    }
    return WriteFileText(path, *text, error);
}

} // namespace

bool WriteMobileSdkResources(const std::filesystem::path& bundle, std::string* error)
{
    // Phone and tablet share one value, so both lead to the same texts file.
    const fnd::Value settings = fnd::Dictionary{{"StringsFile", K_CATALOGUE_TEXTS}};
    if (!WriteJson(bundle / K_CATALOGUE_PHONE_SETTINGS, settings, error) ||
        !WriteJson(bundle / K_CATALOGUE_TABLET_SETTINGS, settings, error))
        return false;
    fnd::Array strings;
    for (const LanguageTexts& texts : kLanguages) {
        const fnd::Dictionary entries{
            {"AlertMsgStr", texts.alertMessage},
            {"ServerErrMsg", texts.serverError},
            {"AlertButStr", texts.ok},
            {"MoreStr", texts.more},
            {"GamesStr", texts.games},
            {"CatYouStr", texts.forYou},
            {"CatNewStr", texts.latest},
            {"CatHotstr", texts.hot},
            {"CatAllStr", texts.all},
            {"CatSoonStr", texts.soon},
            {"StaticPage", OfflinePageName(texts)},
        };
        // Gives the nesting the catalogue's file needs, {"fr": [{...}]}: a dictionary with the
        // language as its single key, holding a list of one dictionary.
        strings.push_back(fnd::Dictionary{{texts.code, fnd::Array{entries}}});
        const std::string offline =
            Page(texts.code, std::string("<p>") + texts.offlinePage + "</p>\n<p><a href=\"back()\">" +
                                 texts.back + "</a></p>");
        if (!WriteFileText(bundle / OfflinePageName(texts), offline, error) ||
            !WriteFileText(bundle / (std::string("pelmar_disabled_message_") + texts.code + ".html"),
                           Page(texts.code, std::string("<p>") + texts.serviceDisabled + "</p>"), error))
            return false;
    }
    // Comes after the loop because it needs every language's entry; by then the offline pages it
    // names are on disk.
    if (!WriteJson(bundle / K_CATALOGUE_TEXTS, fnd::Dictionary{{"strings", strings}}, error) ||
        !WriteMobileSdkArt(bundle, error))
        return false;
    // Built from the typeface's own constants, so the copy carries the name under which the UI
    // looks for it.
    const std::string font =
        std::string(uik::Typeface::K_BUNDLE_FONT_NAME) + "." + uik::Typeface::K_BUNDLE_FONT_TYPE;
    std::error_code failed;
    // Without overwrite_existing, a second build into the same folder would fail on the font left
    // by the first. Passing the error code makes a failed copy return here instead of throwing.
    std::filesystem::copy_file(DejaVuFontPath("DejaVuSans.ttf"), bundle / font,
                               std::filesystem::copy_options::overwrite_existing, failed);
    if (failed) {
        if (error)
            *error = "cannot copy the UI font to '" + (bundle / font).string() + "': " + failed.message();
        return false;
    }
    return true;
}

} // namespace DataBuilder
