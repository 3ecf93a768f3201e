#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The Italian texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// Italian reads best. An id missing here is written as its English text marked " (IT)".
//
// Glossary: the game's own words, rendered the same way on every screen.
//   zudav                 zudav (m., "lo zudav"); ZUDAV AGAIN = ANCORA ZUDAV
//   smashbreaker          smashbreaker (m., "lo smashbreaker"), the game's own word for the blast
//   afterflick            afterflick (m.), the game's own word for steering the car in flight
//   aftermath             inferno (m.); the aftermath multiplier = il moltiplicatore inferno
//   last hurrah           gran finale (m.)
//   feature               bonus (m., invariable); the bad ones, where told apart, malus
//   super feature         super bonus; super-feature power = energia super bonus
//   meter                 barra; METER FULL = BARRA PIENA
//   punt / shunt / dunk   lancio / spinta / tuffo; SUPER ..., ... INCREDIBILE
//   snow punt/shunt/dunk  lancio gelato / spinta gelata / tuffo gelato; snow slide = scivolata
//   skillshot             prodezza
//   escape, escaped       fuga, fuggito (a vehicle "scappa")
//   wreck / destroy       sfasciare / distruggere; a wreck = un rottame
//   combo / chain / prop  combo (f.) / catena / oggetto; PROP CHAIN = CATENA OGGETTI
//   junction / location   incrocio / zona
//   event / level / stage evento / livello / fase; round = round (invariable)
//   challenge / rival     sfida / rivale; forfeit = ritirarsi, FORFEIT = RITIRATI
//   high scores           classifica; leaderboards = classifiche; a high score = record;
//                         personal best = record personale
//   achievements          obiettivi; star objectives = traguardi stella; target = obiettivo
//   recommends            consiglia; recommendations = consigli
//   tap / press / drag / swipe   tocca / premi / trascina / scorri
//   sign in / account     accedi / account
// Kept as they are: the mode names (VOVA RA, ZERU REZI, ZIDI ZUDI), the online services' and
// companies' names (Ferroby, Corva, Zelk, Pelmar, Wexla, Quenlaris, Vy), the streets (Windrush
// Road, Skywing Road, Seacrest Drive, Roswell Road, Rockham Road, Blueclaw Boulevard), whose
// junctions the announcer calls as the screens write them ("Windrush & 1\u00b0"), and the song titles.
// Menu items take sentence case, as Italian writes them; texts in capitals stay in capitals.
constexpr NamedText kTexts[] = {
    {u"ABOUT_ABOUT", u"Info"},
    {u"ABOUT_DISABLE_USAGE_SHARING", u"Non condividere dati d'uso"},
    {u"ABOUT_ENABLE_USAGE_SHARING", u"Condividi dati d'uso"},
    {u"ABOUT_END_USER_LICENSE_AGREEMENT", u"Contratto di licenza"},
    {u"ABOUT_EXIT", u"USCITA DAL GIOCO"},
    {u"ABOUT_LEAVING", u"Si aprir\u00e0 una pagina web esterna al gioco. Vuoi continuare?"},
    {u"ABOUT_PRIVACY_POLICY", u"Informativa privacy"},
    {u"ABOUT_QUENLARIS_GAMES_WEBSITE", u"Sito di Quenlaris Games"},
    {u"ABOUT_TERMS_OF_SERVICE", u"Termini di servizio"},
    {u"ABOUT_VY_WEBSITE", u"Sito di Vy"},
    {u"ACHIEVEMENT_BLAST_ZONE", u"Zona esplosiva - colpisci {0} veicoli dopo un solo smashbreaker"},
    {u"ACHIEVEMENT_BLIND_LUCK", u"Fortuna cieca - supera la nebbia senza fughe e senza smashbreaker"},
    {u"ACHIEVEMENT_BUTTON_MASHER", u"Pigiatasti - attiva {0} smashbreaker in un livello Zidi Zudi"},
    {u"ACHIEVEMENT_CHAIN_REACTION", u"Reazione a catena - innesca una catena di {0} esplosioni"},
    {u"ACHIEVEMENT_DAMAGE_LIMITATION",
     u"Danni limitati - raggiungi un inferno x{0} senza far esplodere veicoli"},
    {u"ACHIEVEMENT_DID_YOU_LET_ONE_GO", u"Ti \u00e8 scappata? - lascia fuggire un'autocisterna"},
    {u"ACHIEVEMENT_EXPENSIVE_TASTE",
     u"Gusti costosi - sfascia un'auto d'oro e tre auto sportive in un livello"},
    {u"ACHIEVEMENT_FIGHTING_BACK", u"Rivincita - batti il punteggio di un amico che ha battuto il tuo"},
    {u"ACHIEVEMENT_HAT_TRICK", u"Tripletta - vinci tre sfide di fila"},
    {u"ACHIEVEMENT_LOCKED", u"Obiettivo: "},
    {u"ACHIEVEMENT_LONGSHOT", u"Tiro lungo - scaglia un veicolo a 50 m"},
    {u"ACHIEVEMENT_MAXIMUM_CARNAGE", u"Carneficina totale - riempi l'energia super bonus al 100%"},
    {u"ACHIEVEMENT_MAXIMUM_WITHDRAWL", u"Prelievo massimo - raccogli {0} da un solo portavalori"},
    {u"ACHIEVEMENT_PURE_GOLD", u"Oro puro - ottieni {0} dalle auto d'oro in un livello"},
    {u"ACHIEVEMENT_RAZED_TO_THE_GROUND", u"Raso al suolo - distruggi tutti gli edifici di un incrocio"},
    {u"ACHIEVEMENT_SCATTERSHOT", u"A raffica - fai {0} prodezze dopo un solo smashbreaker"},
    {u"ACHIEVEMENT_SET_EM_UP",
     u"Tutti in fila - fai pi\u00f9 di {0} in Vova Ra con al massimo due smashbreaker"},
    {u"ACHIEVEMENT_THAT_SINKING_FEELING",
     u"Sprofondo rosso - fai sprofondare veicoli in tre buche a Blueclaw & 1\u00b0"},
    {u"ACHIEVEMENT_THE_BIG_BANG", u"Il Big Bang - fai una combo di {0} esplosioni"},
    {u"ACHIEVEMENT_TRAIL_OF_DESTRUCTION", u"Scia di distruzione - fai una catena di {0} oggetti"},
    {u"ACHIEVEMENT_ZUDAV_ALL_STAR", u"Campione zudav - vinci tutte le stelle di tutti i livelli"},
    {u"ADD_FRIEND_BUTTON_PROMPT", u"AGGIUNGI AMICO"},
    {u"ADJUSTSCREEN_INSTRUCTION",
     u"Regola l'immagine finch\u00e9 le frecce non toccano i bordi dello schermo."},
    {u"AFTERMATH", u"INFERNO"},
    {u"AGREED_TO_TERMS_TEXT", u"Giocando accetti il Contratto di licenza con l'utente finale, i Termini di "
                              u"servizio e l'Informativa privacy."},
    {u"ALERT_BEAT_YOU", u"{0} amici hanno battuto i tuoi punteggi!"},
    {u"ALERT_BEAT_YOU_SINGLE", u"{0} ha battuto il tuo punteggio!"},
    {u"ALERT_CALL_TO_ACTION_GO", u"Vai a batterli!"},
    {u"ALERT_CHALLENGE_RESULTS_WAITING", u"Ti aspettano {0} risultati di sfide."},
    {u"ALERT_CHALLENGE_RESULT_WAITING", u"Ti aspetta il risultato di una sfida."},
    {u"ALERT_FIRST_GO_CHALLENGE_SCREEN", u"Gioca il tuo primo turno in una sfida!"},
    {u"ALERT_JUMP_TO_RECOMMENDS", u"Ci sono {0} eventi consigliati per te."},
    {u"ALERT_JUMP_TO_RECOMMENDS_SINGLE", u"C'\u00e8 un evento consigliato per te."},
    {u"ATTEMPT", u"{0} tentativo"},
    {u"ATTEMPTS", u"{0} tentativi"},
    {u"AUTOSAVE_DATA_ALREADY_EXISTS", u"Esistono gi\u00e0 dei dati salvati. Vuoi sovrascriverli?"},
    {u"AUTOSAVE_OTHER_USER", u"Questi dati salvati appartengono a un altro giocatore. Non verranno caricati "
                             u"e i tuoi progressi verranno salvati al loro posto."},
    {u"AUTOSAVE_WARNING",
     u"Il gioco salva automaticamente. Non chiudere il gioco mentre \u00e8 visibile l'icona di salvataggio."},
    {u"BONUS_EVENTS_UNLOCKED", u"EVENTI EXTRA SBLOCCATI"},
    {u"BOOTCHECK_SAVECHECK_FAIL_COMMENT", u"Impossibile leggere i dati salvati. Il gioco inizia con un nuovo "
                                          u"salvataggio; il file danneggiato \u00e8 stato messo da parte."},
    {u"BOOTCHECK_SAVECHECK_FAIL_TITLE", u"DATI SALVATI"},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_COMMENT",
     u"Il dispositivo di memoria \u00e8 stato rimosso. I progressi non verranno salvati finch\u00e9 non "
     u"sar\u00e0 ricollegato."},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_TITLE", u"MEMORIA RIMOSSA"},
    {u"BUTTONPROMPT_ASSOCIATE_ACCOUNT", u"COLLEGA ACCOUNT"},
    {u"BUTTONPROMPT_BACK", u"INDIETRO"},
    {u"BUTTONPROMPT_CONNECT", u"CONNETTI"},
    {u"BUTTONPROMPT_CONTINUE", u"CONTINUA"},
    {u"BUTTONPROMPT_CRASHAGAIN", u"ANCORA ZUDAV"},
    {u"BUTTONPROMPT_CREATE_ACCOUNT", u"CREA ACCOUNT"},
    {u"BUTTONPROMPT_FORGOT_PW", u"RECUPERA PASSWORD"},
    {u"BUTTONPROMPT_HIGHSCORES_TABLE", u"CLASSIFICA"},
    {u"BUTTONPROMPT_MOTION_CONTROLS", u"COMANDI GESTUALI"},
    {u"BUTTONPROMPT_MOTION_GUIDE", u"GUIDA AI GESTI"},
    {u"BUTTONPROMPT_MOTION_PLAY", u"GIOCA CON I GESTI"},
    {u"BUTTONPROMPT_MOTION_TUNER", u"REGOLA SENSORE"},
    {u"BUTTONPROMPT_QUIT", u"ESCI"},
    {u"BUTTONPROMPT_RANDOM", u"CASUALE"},
    {u"BUTTONPROMPT_SELECT", u"SCEGLI"},
    {u"BUTTONPROMPT_SHOW_GAMERCARD", u"VEDI PROFILO"},
    {u"BUTTONPROMPT_SKIP", u"SALTA"},
    {u"BUTTONPROMPT_SKIP_PLAYER", u"SALTA GIOCATORE"},
    {u"BUTTONPROMPT_START", u"INIZIA"},
    {u"BUYNOW_POPUP_CANCEL", u"ANNULLA"},
    {u"CHALLENEGE_RESULT_YOU_TAKE_TROPHY", u"Hai vinto e conquisti il trofeo!"},
    {u"CHALLENGE_NO_PROGRESSION", u"Le sfide non fanno vincere stelle."},
    {u"CHALLENGE_RESULTS", u"RISULTATI"},
    {u"CHALLENGE_RESULT_DRAW", u"Pareggio!"},
    {u"CHALLENGE_RESULT_THEY_CHEATED", u"Il punteggio del rivale \u00e8 stato respinto."},
    {u"CHALLENGE_RESULT_THEY_KEPT_THE_TROPHY", u"Vince il rivale, che si tiene il trofeo."},
    {u"CHALLENGE_RESULT_THEY_TOOK_THE_TROPHY", u"Vince il rivale, che conquista il trofeo."},
    {u"CHALLENGE_RESULT_YOU_CHEATED", u"Il tuo punteggio \u00e8 stato respinto."},
    {u"CHALLENGE_RESULT_YOU_KEEP_TROPHY", u"Hai vinto e ti tieni il trofeo!"},
    {u"CHALLENGE_SEND", u"INVIA"},
    {u"CHALLENGE_SENT", u"Sfida inviata!"},
    {u"CHALLENGE_THEIR_TURN", u"TURNO RIVALE"},
    {u"CHALLENGE_YOUR_FRIENDS_ZUDAV_WALL", u"Sfida i tuoi amici a battere il tuo punteggio"},
    {u"CHALLENGE_YOUR_TURN", u"TOCCA A TE"},
    {u"CHALLENGING_GAMERTAG", u"Sfida contro {0}"},
    {u"CHAL_CALL_TO_ACTION", u"Accetta la sfida"},
    {u"CHAL_HEADLINE", u"Una nuova sfida a Zarvo!"},
    {u"CHAL_REASON", u"Un amico scommette che non batterai il suo punteggio."},
    {u"CHAL_STORY", u"Un amico ha fatto un punteggio a Zarvo e ti sfida a batterlo."},
    {u"CHAL_STORY_GO", u"Gioca subito il tuo turno!"},
    {u"CHAL_STORY_PLAY", u"Gioca a Zarvo e accetta la sfida."},
    {u"CHAL_STORY_PS3", u"Accetta la sfida sulla tua console."},
    {u"CHAL_STORY_X360", u"Accetta la sfida sulla tua console di gioco."},
    {u"CHANGE_COLOUR", u"Cambia colore"},
    {u"CHEATED", u"TRUCCATO"},
    {u"COLLECT_ALL_THE_STARS", u"Raccogli tutte le stelle!"},
    {u"COMPETE_ID", u"GAREGGIA"},
    {u"CONFIRM_QUIT_LOSE_CHALLENGE_PROGRESS", u"Tornare al menu principale? La sfida andr\u00e0 persa."},
    {u"CONFIRM_QUIT_LOSE_PROGRESS", u"Tornare al menu principale? I progressi del livello andranno persi."},
    {u"CONFIRM_RESTART_LOSE_PROGRESS", u"Ricominciare il livello? I progressi del livello andranno persi."},
    {u"CONFIRM_VEHICLE_SELECT_LOSE_PROGRESS", u"Cambiare veicolo? I progressi del livello andranno persi."},
    {u"CONTACTING_SERVER", u"Connessione al server..."},
    {u"COUNTDOWN_GO", u"VIA!"},
    {u"COUNTDOWN_READY", u"PRONTI"},
    {u"CRASHWALL_ALERT_HEADING_DIDNT_IMPROVE_SCORE", u"NESSUN RECORD"},
    {u"CRASHWALL_ALERT_HEADING_IMPROVED_SCORE", u"NUOVO RECORD"},
    {u"CRASHWALL_ALERT_HEADING_MOVED_UP", u"SEI SALITO"},
    {u"CRASHWALL_ALERT_HEADING_NEW_SCORE", u"NUOVO PUNTEGGIO"},
    {u"CRASHWALL_ALERT_HEADING_TOP_SOPT", u"PRIMO POSTO!"},
    {u"CRASHWALL_REC_BEAT", u"Hai battuto il punteggio consigliato."},
    {u"CRASHWALL_REC_LOST", u"Non hai raggiunto il punteggio consigliato."},
    {u"CREDITS", u"CREDITI"},
    {u"CREDITS_TITLE_10_QUENLARIS", u"GAME DESIGNER"},
    {u"CREDITS_TITLE_11_QUENLARIS", u"GRAFICI"},
    {u"CREDITS_TITLE_12_QUENLARIS", u"DIRETTORE AUDIO"},
    {u"CREDITS_TITLE_13_QUENLARIS", u"EFFETTI SONORI"},
    {u"CREDITS_TITLE_14_QUENLARIS", u"PRODUZIONE"},
    {u"CREDITS_TITLE_15_QUENLARIS", u"DIREZIONE DELLO STUDIO"},
    {u"CREDITS_TITLE_16_QUENLARIS", u"SVILUPPO AGGIUNTIVO"},
    {u"CREDITS_TITLE_17_QA", u"CONTROLLO QUALIT\u00c0"},
    {u"CREDITS_TITLE_18_QA", u"DIRETTORE QA"},
    {u"CREDITS_TITLE_19_QA", u"RESPONSABILE QA"},
    {u"CREDITS_TITLE_1_QUENLARIS", u"PRODUTTORI ESECUTIVI"},
    {u"CREDITS_TITLE_20_QA", u"CAPISQUADRA QA"},
    {u"CREDITS_TITLE_21_QA", u"TESTER QA"},
    {u"CREDITS_TITLE_22_QA", u"RESPONSABILE CONFORMIT\u00c0"},
    {u"CREDITS_TITLE_23_QA", u"TESTER CONFORMIT\u00c0"},
    {u"CREDITS_TITLE_24_QA", u"RESPONSABILE LABORATORIO DISPOSITIVI"},
    {u"CREDITS_TITLE_25_QA", u"TEST PRESTAZIONI"},
    {u"CREDITS_TITLE_26_QA", u"TEST DI RETE"},
    {u"CREDITS_TITLE_27_QA", u"TESTER COMPATIBILIT\u00c0"},
    {u"CREDITS_TITLE_28_QA", u"COORDINATORE QA"},
    {u"CREDITS_TITLE_29_QA", u"TEST AGGIUNTIVI"},
    {u"CREDITS_TITLE_2_QUENLARIS", u"DIRETTORI DELLO STUDIO"},
    {u"CREDITS_TITLE_30_QA", u"TECNICO QA"},
    {u"CREDITS_TITLE_31_QA", u"SUPPORTO QA"},
    {u"CREDITS_TITLE_32_QA", u"RINGRAZIAMENTI SPECIALI QA"},
    {u"CREDITS_TITLE_33_LOC", u"LOCALIZZAZIONE"},
    {u"CREDITS_TITLE_34_LOC", u"RESPONSABILI LOCALIZZAZIONE"},
    {u"CREDITS_TITLE_35_LOC", u"PRODUTTORI LOCALIZZAZIONE"},
    {u"CREDITS_TITLE_36_LOC", u"COORDINATORE LOCALIZZAZIONE"},
    {u"CREDITS_TITLE_37_LOC", u"TRADUZIONE"},
    {u"CREDITS_TITLE_38_LOC", u"TEST LINGUISTICI"},
    {u"CREDITS_TITLE_39_LOC", u"FRANCESE"},
    {u"CREDITS_TITLE_3_QUENLARIS", u"DIRETTORE CREATIVO"},
    {u"CREDITS_TITLE_40_LOC", u"ITALIANO"},
    {u"CREDITS_TITLE_41_LOC", u"TEDESCO"},
    {u"CREDITS_TITLE_42_LOC", u"SPAGNOLO"},
    {u"CREDITS_TITLE_43_LOC", u"QA LOCALIZZAZIONE"},
    {u"CREDITS_TITLE_44_ONLINE", u"SERVIZI ONLINE"},
    {u"CREDITS_TITLE_45_ONLINE", u"INGEGNERIA ONLINE"},
    {u"CREDITS_TITLE_46_ONLINE", u"GESTIONE ONLINE"},
    {u"CREDITS_TITLE_47_ONLINE", u"COMMUNITY MANAGER"},
    {u"CREDITS_TITLE_48_LEGAL", u"UFFICIO LEGALE"},
    {u"CREDITS_TITLE_49_MUSIC", u"MUSICA"},
    {u"CREDITS_TITLE_4_QUENLARIS", u"DIRETTORE TECNICO"},
    {u"CREDITS_TITLE_50_MUSIC", u"COMPOSITORE"},
    {u"CREDITS_TITLE_51_MUSIC", u"SUPERVISIONE MUSICALE"},
    {u"CREDITS_TITLE_52_MUSIC", u"PRODUZIONE MUSICALE"},
    {u"CREDITS_TITLE_53_MUSIC", u"\"Rush Hour Riot\""},
    {u"CREDITS_TITLE_54_MUSIC", u"\"Gridlock Boogie\""},
    {u"CREDITS_TITLE_55_MUSIC", u"\"Fender Bender Blues\""},
    {u"CREDITS_TITLE_56_MUSIC", u"\"Red Light Runner\""},
    {u"CREDITS_TITLE_57_MUSIC", u"\"Pile-Up Party\""},
    {u"CREDITS_TITLE_58_MUSIC", u"\"Burning Rubber\""},
    {u"CREDITS_TITLE_59_MUSIC", u"\"Wreck the Block\""},
    {u"CREDITS_TITLE_5_QUENLARIS", u"TEAM DI SVILUPPO"},
    {u"CREDITS_TITLE_60_MUSIC", u"\"Aftermath Anthem\""},
    {u"CREDITS_TITLE_61_MUSIC", u"\"Last Hurrah\""},
    {u"CREDITS_TITLE_62_MUSIC", u"\"Wheel of Fortune Waltz\""},
    {u"CREDITS_TITLE_63_MUSIC", u"\"Junction Jam\""},
    {u"CREDITS_TITLE_64_MUSIC", u"LICENZE MUSICALI"},
    {u"CREDITS_TITLE_65_VO", u"VOCI"},
    {u"CREDITS_TITLE_66_VO", u"SPEAKER"},
    {u"CREDITS_TITLE_67_VO", u"DIREZIONE DOPPIAGGIO"},
    {u"CREDITS_TITLE_68_VO", u"REGISTRAZIONE VOCI"},
    {u"CREDITS_TITLE_69_LEGAL_2", u"Tutti i marchi appartengono ai rispettivi proprietari."},
    {u"CREDITS_TITLE_6_QUENLARIS", u"RESPONSABILI GAME DESIGN"},
    {u"CREDITS_TITLE_70_LEGAL_2", u"Grazie per aver giocato!"},
    {u"CREDITS_TITLE_7_QUENLARIS", u"RESPONSABILI PROGRAMMAZIONE"},
    {u"CREDITS_TITLE_8_QUENLARIS", u"RESPONSABILI GRAFICA"},
    {u"CREDITS_TITLE_9_QUENLARIS", u"PROGRAMMATORI"},
    {u"CREDITS_TITLE_TEST", u"CREDITI"},
    {u"CUSTOMER_SERVICE_INFO", u"Per assistenza, visita le pagine di supporto del sito di Vy."},
    {u"LOADING", u"Caricamento"},
    {u"MAINMENU_PLAY", u"GIOCA"},
    {u"MENU_CONTINUE_UPPER", u"CONTINUA"},
    {u"MENU_NO", u"No"},
    {u"MENU_OK", u"OK"},
    {u"MENU_YES", u"S\u00ec"},
    {u"PAUSEMENU_RESTART", u"Ricomincia"},
    {u"PAUSEMENU_RESUME", u"Riprendi"},
    {u"PAUSEMENU_TITLE", u"PAUSA"},
};

} // namespace

const TextTable& ItalianTexts()
{
    // Set complete to true once every string id has an Italian text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
