#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The German texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// German reads best. An id missing here is written as its English text marked " (DE)".
//
// Glossary: the game's own words, rendered the same way on every screen. The player is "du".
//   zudav                 Zudav (m., "der Zudav"), written with a capital as German nouns are;
//                         ZUDAV AGAIN = NOCHMAL ZUDAV, ZUDAV OVER = ZUDAV VORBEI
//   smashbreaker          Smashbreaker (m.), the game's own word for the blast; to fire = zünden
//   afterflick            Afterflick (m.), the game's own word for steering the car in flight
//   aftermath             Inferno (n.); the aftermath multiplier = der Inferno-Multiplikator
//   last hurrah           Letzter Knall (m.), LETZTER KNALL
//   feature               Extra (n., pl. Extras); the good ones gute Extras, the bad ones fiese Extras
//   super feature         Super-Extra; super-feature power = Super-Extra-Energie
//   meter                 Leiste; METER FULL = LEISTE VOLL
//   punt / shunt / dunk   Abflug / Rempler / Versenker; SUPER-..., MEGA-... (incredible)
//   snow punt ... slide   Schneeabflug / Schneerempler / Schneeversenker / Schneerutscher
//   skillshot             Kunstschuss (pl. Kunstschüsse)
//   escape, escaped       Flucht (pl. Fluchten), entkommen
//   wreck / destroy       schrotten / zerstören; a wreck = ein Wrack
//   combo / chain / prop  Combo (f.) / Kette / Objekt; PROP CHAIN = OBJEKTKETTE; a 5x chain in a
//                         sentence = eine 5er-Kette, on the HUD 5x KETTE
//   junction / location   Kreuzung / Ort
//   event / level / stage Event (n.) / Level (n.) / Etappe; round = Runde
//   challenge / rival     Duell (n.), herausfordern / Gegner; forfeit = aufgeben
//   high scores           Bestenliste; leaderboards = Ranglisten; a high score = Highscore;
//                         personal best = Bestleistung; best score = Rekord
//   achievements          Erfolge; star objectives = Sternziele; target = Ziel
//   awards                Preise; ZUDAV AWARDS = ZUDAV-PREISE
//   recommends            empfiehlt; recommendations = Empfehlungen
//   unlock                freischalten
//   tap / press / drag / swipe   tippen / drücken / ziehen / wischen
//   sign in / account     anmelden / Konto
//   limousine / sedan     Stretchlimo / Limousine (German "Limousine" is a sedan)
// Kept as they are: the mode names (VOVA RA, ZERU REZI, ZIDI ZUDI; in a sentence "in Vova Ra",
// never joined into a compound), the online services' and companies' names (Ferroby, Corva, Zelk,
// Pelmar, Wexla, Quenlaris, Vy), the streets (Windrush Road, Skywing Road, Seacrest Drive, Roswell
// Road, Rockham Road, Blueclaw Boulevard) and their junctions, written as every screen writes them
// ("Windrush & 1st"), and the song titles.
// Texts in capitals stay in capitals, with SS for ß.
constexpr NamedText kTexts[] = {
    {u"ABOUT_ABOUT", u"Info"},
    {u"ABOUT_DISABLE_USAGE_SHARING", u"Nutzungsdaten nicht teilen"},
    {u"ABOUT_ENABLE_USAGE_SHARING", u"Nutzungsdaten teilen"},
    {u"ABOUT_END_USER_LICENSE_AGREEMENT", u"Lizenzvertrag"},
    {u"ABOUT_EXIT", u"SPIEL VERLASSEN"},
    {u"ABOUT_LEAVING",
     u"Damit \u00f6ffnest du eine Webseite au\u00dferhalb des Spiels. M\u00f6chtest du fortfahren?"},
    {u"ABOUT_PRIVACY_POLICY", u"Datenschutz"},
    {u"ABOUT_QUENLARIS_GAMES_WEBSITE", u"Website von Quenlaris Games"},
    {u"ABOUT_TERMS_OF_SERVICE", u"Nutzungsbedingungen"},
    {u"ABOUT_VY_WEBSITE", u"Website von Vy"},
    {u"ACHIEVEMENT_BLAST_ZONE", u"Sprengzone - triff {0} Fahrzeuge nach nur einem Smashbreaker"},
    {u"ACHIEVEMENT_BLIND_LUCK",
     u"Blindes Gl\u00fcck - komm ohne Flucht und ohne Smashbreaker durch den Nebel"},
    {u"ACHIEVEMENT_BUTTON_MASHER",
     u"Tastenh\u00e4mmerer - z\u00fcnde {0} Smashbreaker in einem Level von Zidi Zudi"},
    {u"ACHIEVEMENT_CHAIN_REACTION", u"Kettenreaktion - l\u00f6se eine {0}er-Explosionskette aus"},
    {u"ACHIEVEMENT_DAMAGE_LIMITATION",
     u"Schadensbegrenzung - erreiche ein Inferno x{0}, ohne ein Fahrzeug zu sprengen"},
    {u"ACHIEVEMENT_DID_YOU_LET_ONE_GO", u"Gas entwichen? - lass einen Tanklaster entkommen"},
    {u"ACHIEVEMENT_EXPENSIVE_TASTE",
     u"Teurer Geschmack - schrotte ein Goldauto und drei Sportwagen in einem Level"},
    {u"ACHIEVEMENT_FIGHTING_BACK",
     u"Zur\u00fcckgeschlagen - knack den Rekord eines Freundes, der deinen geknackt hat"},
    {u"ACHIEVEMENT_HAT_TRICK", u"Hattrick - gewinne drei Duelle in Folge"},
    {u"ACHIEVEMENT_LOCKED", u"Erfolg: "},
    {u"ACHIEVEMENT_LONGSHOT", u"Weitschuss - schleudere ein Fahrzeug 50 m weit"},
    {u"ACHIEVEMENT_MAXIMUM_CARNAGE", u"Maximales Chaos - f\u00fcll die Super-Extra-Energie auf 100 %"},
    {u"ACHIEVEMENT_MAXIMUM_WITHDRAWL", u"Gro\u00dfabhebung - sammle {0} aus einem einzigen Geldtransporter"},
    {u"ACHIEVEMENT_PURE_GOLD", u"Pures Gold - hol {0} mit Goldautos in einem Level"},
    {u"ACHIEVEMENT_RAZED_TO_THE_GROUND",
     u"Dem Erdboden gleich - zerst\u00f6re jedes Geb\u00e4ude einer Kreuzung"},
    {u"ACHIEVEMENT_SCATTERSHOT", u"Streuschuss - schaffe {0} Kunstsch\u00fcsse nach nur einem Smashbreaker"},
    {u"ACHIEVEMENT_SET_EM_UP",
     u"Gut aufgestellt - hol in Vova Ra \u00fcber {0} Punkte mit h\u00f6chstens zwei Smashbreakern"},
    {u"ACHIEVEMENT_THAT_SINKING_FEELING",
     u"Untergangsstimmung - versenke Fahrzeuge in drei L\u00f6chern an Blueclaw & 1st"},
    {u"ACHIEVEMENT_THE_BIG_BANG", u"Der Urknall - schaffe eine {0}er-Explosions-Combo"},
    {u"ACHIEVEMENT_TRAIL_OF_DESTRUCTION", u"Schneise der Verw\u00fcstung - schaffe eine {0}er-Objektkette"},
    {u"ACHIEVEMENT_ZUDAV_ALL_STAR", u"Zudav-Superstar - hol jeden Stern in jedem Level"},
    {u"ADD_FRIEND_BUTTON_PROMPT", u"FREUND HINZUF\u00dcGEN"},
    {u"ADJUSTSCREEN_INSTRUCTION",
     u"Passe das Bild an, bis die Pfeile die R\u00e4nder deines Bildschirms ber\u00fchren."},
    {u"AFTERMATH", u"INFERNO"},
    {u"AGREED_TO_TERMS_TEXT", u"Wenn du dieses Spiel spielst, stimmst du dem Endbenutzer-Lizenzvertrag, den "
                              u"Nutzungsbedingungen und der Datenschutzerkl\u00e4rung zu."},
    {u"ALERT_BEAT_YOU", u"{0} Freunde haben deine Rekorde geknackt!"},
    {u"ALERT_BEAT_YOU_SINGLE", u"{0} hat deinen Rekord geknackt!"},
    {u"ALERT_CALL_TO_ACTION_GO", u"Los, schlag zur\u00fcck!"},
    {u"ALERT_CHALLENGE_RESULTS_WAITING", u"{0} Duellergebnisse warten auf dich."},
    {u"ALERT_CHALLENGE_RESULT_WAITING", u"Ein Duellergebnis wartet auf dich."},
    {u"ALERT_FIRST_GO_CHALLENGE_SCREEN", u"Mach deinen ersten Zug in einem Duell!"},
    {u"ALERT_JUMP_TO_RECOMMENDS", u"{0} Events werden dir empfohlen."},
    {u"ALERT_JUMP_TO_RECOMMENDS_SINGLE", u"Ein Event wird dir empfohlen."},
    {u"ATTEMPT", u"{0} Versuch"},
    {u"ATTEMPTS", u"{0} Versuche"},
    {u"AUTOSAVE_DATA_ALREADY_EXISTS",
     u"Es gibt bereits gespeicherte Daten. M\u00f6chtest du sie \u00fcberschreiben?"},
    {u"AUTOSAVE_OTHER_USER", u"Diese gespeicherten Daten geh\u00f6ren einem anderen Spieler. Sie werden "
                             u"nicht geladen, und dein Fortschritt wird dar\u00fcber gespeichert."},
    {u"AUTOSAVE_WARNING", u"Dieses Spiel speichert automatisch. Schlie\u00dfe das Spiel nicht, solange das "
                          u"Speichersymbol zu sehen ist."},
    {u"BONUS_EVENTS_UNLOCKED", u"BONUS-EVENTS FREIGESCHALTET"},
    {u"BOOTCHECK_SAVECHECK_FAIL_COMMENT", u"Deine gespeicherten Daten konnten nicht gelesen werden. Das "
                                          u"Spiel beginnt mit einem neuen Spielstand; die besch\u00e4digte "
                                          u"Datei wurde beiseitegelegt."},
    {u"BOOTCHECK_SAVECHECK_FAIL_TITLE", u"SPIELSTAND"},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_COMMENT", u"Das Speicherger\u00e4t wurde entfernt. Dein Fortschritt "
                                                 u"wird erst wieder gespeichert, wenn es zur\u00fcck ist."},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_TITLE", u"SPEICHER ENTFERNT"},
    {u"BUTTONPROMPT_ASSOCIATE_ACCOUNT", u"KONTO VERKN\u00dcPFEN"},
    {u"BUTTONPROMPT_BACK", u"ZUR\u00dcCK"},
    {u"BUTTONPROMPT_CONNECT", u"VERBINDEN"},
    {u"BUTTONPROMPT_CONTINUE", u"WEITER"},
    {u"BUTTONPROMPT_CRASHAGAIN", u"NOCHMAL ZUDAV"},
    {u"BUTTONPROMPT_CREATE_ACCOUNT", u"KONTO ERSTELLEN"},
    {u"BUTTONPROMPT_FORGOT_PW", u"PASSWORT VERGESSEN"},
    {u"BUTTONPROMPT_HIGHSCORES_TABLE", u"BESTENLISTE"},
    {u"BUTTONPROMPT_MOTION_CONTROLS", u"BEWEGUNGSSTEUERUNG"},
    {u"BUTTONPROMPT_MOTION_GUIDE", u"BEWEGUNGSHILFE"},
    {u"BUTTONPROMPT_MOTION_PLAY", u"MIT BEWEGUNG SPIELEN"},
    {u"BUTTONPROMPT_MOTION_TUNER", u"SENSOR EINSTELLEN"},
    {u"BUTTONPROMPT_QUIT", u"BEENDEN"},
    {u"BUTTONPROMPT_RANDOM", u"ZUFALL"},
    {u"BUTTONPROMPT_SELECT", u"W\u00c4HLEN"},
    {u"BUTTONPROMPT_SHOW_GAMERCARD", u"PROFIL ANSEHEN"},
    {u"BUTTONPROMPT_SKIP", u"\u00dcBERSPRINGEN"},
    {u"BUTTONPROMPT_SKIP_PLAYER", u"N\u00c4CHSTER SPIELER"},
    {u"BUTTONPROMPT_START", u"START"},
    {u"BUYNOW_POPUP_CANCEL", u"ABBRECHEN"},
    {u"CHALLENEGE_RESULT_YOU_TAKE_TROPHY", u"Du holst dir den Pokal!"},
    {u"CHALLENGE_NO_PROGRESSION", u"Duelle bringen keine Sterne."},
    {u"CHALLENGE_RESULTS", u"ERGEBNISSE"},
    {u"CHALLENGE_RESULT_DRAW", u"Unentschieden!"},
    {u"CHALLENGE_RESULT_THEY_CHEATED", u"Punktzahl des Gegners abgelehnt."},
    {u"CHALLENGE_RESULT_THEY_KEPT_THE_TROPHY", u"Dein Gegner beh\u00e4lt den Pokal."},
    {u"CHALLENGE_RESULT_THEY_TOOK_THE_TROPHY", u"Dein Gegner holt sich den Pokal."},
    {u"CHALLENGE_RESULT_YOU_CHEATED", u"Deine Punktzahl wurde abgelehnt."},
    {u"CHALLENGE_RESULT_YOU_KEEP_TROPHY", u"Du beh\u00e4ltst den Pokal!"},
    {u"CHALLENGE_SEND", u"SENDEN"},
    {u"CHALLENGE_SENT", u"Duell gesendet!"},
    {u"CHALLENGE_THEIR_TURN", u"GEGNER AM ZUG"},
    {u"CHALLENGE_YOUR_FRIENDS_ZUDAV_WALL", u"Fordere deine Freunde heraus, deinen Rekord zu knacken"},
    {u"CHALLENGE_YOUR_TURN", u"DEIN ZUG"},
    {u"CHALLENGING_GAMERTAG", u"Duell gegen {0}"},
    {u"CHAL_CALL_TO_ACTION", u"Nimm das Duell an"},
    {u"CHAL_HEADLINE", u"Ein neues Zarvo-Duell!"},
    {u"CHAL_REASON", u"Ein Freund wettet, dass du seine Punktzahl nicht knacken kannst."},
    {u"CHAL_STORY",
     u"Ein Freund hat in Zarvo eine Punktzahl vorgelegt und fordert dich heraus, sie zu knacken."},
    {u"CHAL_STORY_GO", u"Du bist jetzt dran!"},
    {u"CHAL_STORY_PLAY", u"Spiel Zarvo und nimm die Herausforderung an."},
    {u"CHAL_STORY_PS3", u"Nimm die Herausforderung auf deiner Konsole an."},
    {u"CHAL_STORY_X360", u"Nimm die Herausforderung auf deiner Spielkonsole an."},
    {u"CHANGE_COLOUR", u"Farbe \u00e4ndern"},
    {u"CHEATED", u"GESCHUMMELT"},
    {u"COLLECT_ALL_THE_STARS", u"Sammle alle Sterne!"},
    {u"COMPETE_ID", u"ANTRETEN"},
    {u"CONFIRM_QUIT_LOSE_CHALLENGE_PROGRESS",
     u"Zur\u00fcck zum Hauptmen\u00fc? Das Duell geht dann verloren."},
    {u"CONFIRM_QUIT_LOSE_PROGRESS",
     u"Zur\u00fcck zum Hauptmen\u00fc? Der Fortschritt in diesem Level geht verloren."},
    {u"CONFIRM_RESTART_LOSE_PROGRESS", u"Level neu starten? Der Fortschritt in diesem Level geht verloren."},
    {u"CONFIRM_VEHICLE_SELECT_LOSE_PROGRESS",
     u"Fahrzeug wechseln? Der Fortschritt in diesem Level geht verloren."},
    {u"CONTACTING_SERVER", u"Verbindung zum Server..."},
    {u"COUNTDOWN_GO", u"LOS!"},
    {u"COUNTDOWN_READY", u"BEREIT"},
    {u"CRASHWALL_ALERT_HEADING_DIDNT_IMPROVE_SCORE", u"KEIN NEUER REKORD"},
    {u"CRASHWALL_ALERT_HEADING_IMPROVED_SCORE", u"NEUER REKORD"},
    {u"CRASHWALL_ALERT_HEADING_MOVED_UP", u"AUFGESTIEGEN"},
    {u"CRASHWALL_ALERT_HEADING_NEW_SCORE", u"NEUE PUNKTZAHL"},
    {u"CRASHWALL_ALERT_HEADING_TOP_SOPT", u"PLATZ 1!"},
    {u"CRASHWALL_REC_BEAT", u"Du hast die empfohlene Punktzahl geknackt."},
    {u"CRASHWALL_REC_LOST", u"Du hast die empfohlene Punktzahl verfehlt."},
    {u"CREDITS", u"CREDITS"},
    {u"CREDITS_TITLE_10_QUENLARIS", u"DESIGNER"},
    {u"CREDITS_TITLE_11_QUENLARIS", u"GRAFIKER"},
    {u"CREDITS_TITLE_12_QUENLARIS", u"AUDIOLEITUNG"},
    {u"CREDITS_TITLE_13_QUENLARIS", u"SOUNDDESIGN"},
    {u"CREDITS_TITLE_14_QUENLARIS", u"PRODUKTION"},
    {u"CREDITS_TITLE_15_QUENLARIS", u"STUDIOLEITUNG"},
    {u"CREDITS_TITLE_16_QUENLARIS", u"ZUS\u00c4TZLICHE ENTWICKLUNG"},
    {u"CREDITS_TITLE_17_QA", u"QUALIT\u00c4TSSICHERUNG"},
    {u"CREDITS_TITLE_18_QA", u"QA-DIREKTOR"},
    {u"CREDITS_TITLE_19_QA", u"QA-MANAGER"},
    {u"CREDITS_TITLE_1_QUENLARIS", u"AUSF\u00dcHRENDE PRODUZENTEN"},
    {u"CREDITS_TITLE_20_QA", u"QA-LEITER"},
    {u"CREDITS_TITLE_21_QA", u"QA-TESTER"},
    {u"CREDITS_TITLE_22_QA", u"COMPLIANCE-LEITUNG"},
    {u"CREDITS_TITLE_23_QA", u"COMPLIANCE-TESTER"},
    {u"CREDITS_TITLE_24_QA", u"LEITUNG GER\u00c4TELABOR"},
    {u"CREDITS_TITLE_25_QA", u"PERFORMANCE-TESTS"},
    {u"CREDITS_TITLE_26_QA", u"NETZWERKTESTS"},
    {u"CREDITS_TITLE_27_QA", u"KOMPATIBILIT\u00c4TSTESTER"},
    {u"CREDITS_TITLE_28_QA", u"QA-KOORDINATION"},
    {u"CREDITS_TITLE_29_QA", u"ZUS\u00c4TZLICHE TESTS"},
    {u"CREDITS_TITLE_2_QUENLARIS", u"STUDIOLEITER"},
    {u"CREDITS_TITLE_30_QA", u"QA-TECHNIKER"},
    {u"CREDITS_TITLE_31_QA", u"QA-SUPPORT"},
    {u"CREDITS_TITLE_32_QA", u"QA: BESONDERER DANK"},
    {u"CREDITS_TITLE_33_LOC", u"LOKALISIERUNG"},
    {u"CREDITS_TITLE_34_LOC", u"LOKALISIERUNGSMANAGER"},
    {u"CREDITS_TITLE_35_LOC", u"LOKALISIERUNGSPRODUZENTEN"},
    {u"CREDITS_TITLE_36_LOC", u"LOKALISIERUNGSKOORDINATION"},
    {u"CREDITS_TITLE_37_LOC", u"\u00dcBERSETZUNG"},
    {u"CREDITS_TITLE_38_LOC", u"SPRACHTESTS"},
    {u"CREDITS_TITLE_39_LOC", u"FRANZ\u00d6SISCH"},
    {u"CREDITS_TITLE_3_QUENLARIS", u"KREATIVDIREKTOR"},
    {u"CREDITS_TITLE_40_LOC", u"ITALIENISCH"},
    {u"CREDITS_TITLE_41_LOC", u"DEUTSCH"},
    {u"CREDITS_TITLE_42_LOC", u"SPANISCH"},
    {u"CREDITS_TITLE_43_LOC", u"LOKALISIERUNGS-QA"},
    {u"CREDITS_TITLE_44_ONLINE", u"ONLINE-DIENSTE"},
    {u"CREDITS_TITLE_45_ONLINE", u"ONLINE-ENTWICKLUNG"},
    {u"CREDITS_TITLE_46_ONLINE", u"ONLINE-BETRIEB"},
    {u"CREDITS_TITLE_47_ONLINE", u"COMMUNITY-MANAGER"},
    {u"CREDITS_TITLE_48_LEGAL", u"RECHTLICHES"},
    {u"CREDITS_TITLE_49_MUSIC", u"MUSIK"},
    {u"CREDITS_TITLE_4_QUENLARIS", u"TECHNISCHER DIREKTOR"},
    {u"CREDITS_TITLE_50_MUSIC", u"KOMPONIST"},
    {u"CREDITS_TITLE_51_MUSIC", u"MUSIKBETREUUNG"},
    {u"CREDITS_TITLE_52_MUSIC", u"MUSIKPRODUKTION"},
    {u"CREDITS_TITLE_53_MUSIC", u"\"Rush Hour Riot\""},
    {u"CREDITS_TITLE_54_MUSIC", u"\"Gridlock Boogie\""},
    {u"CREDITS_TITLE_55_MUSIC", u"\"Fender Bender Blues\""},
    {u"CREDITS_TITLE_56_MUSIC", u"\"Red Light Runner\""},
    {u"CREDITS_TITLE_57_MUSIC", u"\"Pile-Up Party\""},
    {u"CREDITS_TITLE_58_MUSIC", u"\"Burning Rubber\""},
    {u"CREDITS_TITLE_59_MUSIC", u"\"Wreck the Block\""},
    {u"CREDITS_TITLE_5_QUENLARIS", u"ENTWICKLUNGSTEAM"},
    {u"CREDITS_TITLE_60_MUSIC", u"\"Aftermath Anthem\""},
    {u"CREDITS_TITLE_61_MUSIC", u"\"Last Hurrah\""},
    {u"CREDITS_TITLE_62_MUSIC", u"\"Wheel of Fortune Waltz\""},
    {u"CREDITS_TITLE_63_MUSIC", u"\"Junction Jam\""},
    {u"CREDITS_TITLE_64_MUSIC", u"MUSIKLIZENZEN"},
    {u"CREDITS_TITLE_65_VO", u"SPRECHER"},
    {u"CREDITS_TITLE_66_VO", u"KOMMENTATOR"},
    {u"CREDITS_TITLE_67_VO", u"SPRACHREGIE"},
    {u"CREDITS_TITLE_68_VO", u"SPRACHAUFNAHMEN"},
    {u"CREDITS_TITLE_69_LEGAL_2", u"Alle Marken sind Eigentum ihrer jeweiligen Inhaber."},
    {u"CREDITS_TITLE_6_QUENLARIS", u"LEITENDE DESIGNER"},
    {u"CREDITS_TITLE_70_LEGAL_2", u"Danke f\u00fcrs Spielen!"},
    {u"CREDITS_TITLE_7_QUENLARIS", u"LEITENDE PROGRAMMIERER"},
    {u"CREDITS_TITLE_8_QUENLARIS", u"LEITENDE GRAFIKER"},
    {u"CREDITS_TITLE_9_QUENLARIS", u"PROGRAMMIERER"},
    {u"CREDITS_TITLE_TEST", u"CREDITS"},
    {u"CUSTOMER_SERVICE_INFO", u"Hilfe findest du auf den Support-Seiten der Vy-Website."},
    {u"LOADING", u"Wird geladen"},
    {u"MAINMENU_PLAY", u"SPIELEN"},
    {u"MENU_CONTINUE_UPPER", u"WEITER"},
    {u"MENU_NO", u"Nein"},
    {u"MENU_OK", u"OK"},
    {u"MENU_YES", u"Ja"},
    {u"PAUSEMENU_RESTART", u"Neustart"},
    {u"PAUSEMENU_RESUME", u"Fortsetzen"},
    {u"PAUSEMENU_TITLE", u"PAUSE"},
};

} // namespace

const TextTable& GermanTexts()
{
    // Set complete to true once every string id has a German text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
