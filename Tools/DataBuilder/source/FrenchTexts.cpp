#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The French texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ... are
// the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// French reads best. An id missing here is written as its English text marked " (FR)".
//
// The player is addressed as "vous" (the taxi drivers and the party lines speak as "tu" where a
// character talks); objectives are infinitives ("Détruire 2 sportives"); capitals keep their
// accents; a space goes before "!", "?", ":", ";" and "%" (the line breaker never breaks there).
// The game's terms, rendered once and kept on every screen:
//   zudav                  zudav (le zudav; ZUDAV AGAIN: NOUVEAU ZUDAV)
//   smashbreaker           casse-tout (le casse-tout, invariable)
//   afterflick             vol dirigé
//   aftermath              après-choc (l'après-choc)
//   last hurrah            bouquet final
//   feature                événement (good / bad: bon / mauvais événement)
//   super feature          cataclysme; its power bar: jauge de cataclysme
//   event (a level)        épreuve
//   skillshot              figure
//   punt / shunt / dunk    lob / écart / dunk; snow punt, shunt, dunk: lob, écart, dunk givré;
//                          snow slide: glissade
//   escape (noun / verb)   fuite / s'échapper; VEHICLES ESCAPED: VÉHICULES ENFUIS
//   junction               carrefour; location: lieu; stage: étape; level: niveau
//   meter                  jauge; multiplier: multiplicateur; combo: combo; chain: chaîne
//   prop                   objet; prop chain: chaîne d'objets
//   wreck (verb / noun)    démolir / épave; pile-up: carambolage
//   high scores            meilleurs scores; leaderboards: classements; personal best: record
//   challenge              défi (trophy: trophée; rival: adversaire)
//   achievement            succès; award: prix (ZUDAV AWARDS: PRIX ZUDAV)
//   Zudav Party            Soirée Zudav (PARTY: SOIRÉE)
//   star objectives        objectifs étoiles
//   sports car             sportive; classic car: voiture de collection; gold car: voiture en or
//   bank van               fourgon blindé; gas tanker: camion-citerne
//   sign in                se connecter (SIGN IN: CONNEXION); account: compte
//   tap / drag / swipe     touchez / faites glisser / balayez
// HUD and menu words: READY PRÊTS, GO! PARTEZ !, SKID DÉRAPAGE, BUSTED COFFRÉ, SEC SEC,
// TRAFFIC TRAFIC, PAUSED PAUSE, RESUME Reprendre, RESTART Recommencer, BACK RETOUR, SKIP PASSER,
// SELECT CHOISIR, CONTINUE CONTINUER, QUIT QUITTER, GARAGE GARAGE, NEW NOUVEAU.
// The mode names (VOVA RA, ZERU REZI, ZIDI ZUDI), the services' names (Ferroby, Pelmar, Vy,
// Quenlaris...), the locations' and intersections' names and the songs' titles stay as they are.
constexpr NamedText kTexts[] = {
    {u"ABOUT_ABOUT", u"\u00c0 propos"},
    {u"ABOUT_DISABLE_USAGE_SHARING", u"Ne plus partager mes donn\u00e9es"},
    {u"ABOUT_ENABLE_USAGE_SHARING", u"Partager mes donn\u00e9es"},
    {u"ABOUT_END_USER_LICENSE_AGREEMENT", u"Contrat de licence (CLUF)"},
    {u"ABOUT_EXIT", u"SORTIE DU JEU"},
    {u"ABOUT_LEAVING", u"Une page web va s'ouvrir hors du jeu. Voulez-vous continuer ?"},
    {u"ABOUT_PRIVACY_POLICY", u"Confidentialit\u00e9"},
    {u"ABOUT_QUENLARIS_GAMES_WEBSITE", u"Site de Quenlaris Games"},
    {u"ABOUT_TERMS_OF_SERVICE", u"Conditions d'utilisation"},
    {u"ABOUT_VY_WEBSITE", u"Site de Vy"},
    {u"ACHIEVEMENT_BLAST_ZONE",
     u"Zone de souffle - toucher {0} v\u00e9hicules apr\u00e8s un seul casse-tout"},
    {u"ACHIEVEMENT_BLIND_LUCK",
     u"\u00c0 l'aveuglette - traverser le brouillard sans aucune fuite ni casse-tout"},
    {u"ACHIEVEMENT_BUTTON_MASHER",
     u"Matraqueur de boutons - d\u00e9clencher {0} casse-tout dans un niveau Zidi Zudi"},
    {u"ACHIEVEMENT_CHAIN_REACTION",
     u"R\u00e9action en cha\u00eene - d\u00e9clencher une cha\u00eene d'explosions x{0}"},
    {u"ACHIEVEMENT_DAMAGE_LIMITATION", u"D\u00e9g\u00e2ts limit\u00e9s - atteindre un apr\u00e8s-choc x{0} "
                                       u"sans faire exploser de v\u00e9hicule"},
    {u"ACHIEVEMENT_DID_YOU_LET_ONE_GO", u"Une fuite de gaz ? - laisser s'\u00e9chapper un camion-citerne"},
    {u"ACHIEVEMENT_EXPENSIVE_TASTE",
     u"Go\u00fbts de luxe - d\u00e9molir une voiture en or et trois sportives dans un niveau"},
    {u"ACHIEVEMENT_FIGHTING_BACK", u"Contre-attaque - battre le score d'un ami qui a battu le v\u00f4tre"},
    {u"ACHIEVEMENT_HAT_TRICK", u"Coup du chapeau - gagner trois d\u00e9fis d'affil\u00e9e"},
    {u"ACHIEVEMENT_LOCKED", u"Succ\u00e8s : "},
    {u"ACHIEVEMENT_LONGSHOT", u"Longue port\u00e9e - projeter un v\u00e9hicule \u00e0 50 m"},
    {u"ACHIEVEMENT_MAXIMUM_CARNAGE", u"Carnage maximum - remplir la jauge de cataclysme \u00e0 100 %"},
    {u"ACHIEVEMENT_MAXIMUM_WITHDRAWL",
     u"Retrait maximum - r\u00e9colter {0} sur un seul fourgon blind\u00e9"},
    {u"ACHIEVEMENT_PURE_GOLD", u"Or massif - marquer {0} avec les voitures en or dans un niveau"},
    {u"ACHIEVEMENT_RAZED_TO_THE_GROUND",
     u"Table rase - d\u00e9truire tous les b\u00e2timents d'un carrefour"},
    {u"ACHIEVEMENT_SCATTERSHOT", u"Tous azimuts - r\u00e9ussir {0} figures apr\u00e8s un seul casse-tout"},
    {u"ACHIEVEMENT_SET_EM_UP",
     u"Mise en place - marquer plus de {0} en Vova Ra avec deux casse-tout ou moins"},
    {u"ACHIEVEMENT_THAT_SINKING_FEELING",
     u"\u00c7a coule de source - engloutir des v\u00e9hicules dans trois trous \u00e0 Blueclaw & 1st"},
    {u"ACHIEVEMENT_THE_BIG_BANG", u"Le big bang - r\u00e9ussir un combo d'explosions x{0}"},
    {u"ACHIEVEMENT_TRAIL_OF_DESTRUCTION",
     u"Sillage de destruction - r\u00e9ussir une cha\u00eene d'objets x{0}"},
    {u"ACHIEVEMENT_ZUDAV_ALL_STAR", u"Star du zudav - gagner toutes les \u00e9toiles de tous les niveaux"},
    {u"ADD_FRIEND_BUTTON_PROMPT", u"AJOUTER UN AMI"},
    {u"ADJUSTSCREEN_INSTRUCTION",
     u"R\u00e9glez l'image jusqu'\u00e0 ce que les fl\u00e8ches touchent les bords de votre \u00e9cran."},
    {u"AFTERMATH", u"APR\u00c8S-CHOC"},
    {u"AGREED_TO_TERMS_TEXT",
     u"En jouant \u00e0 ce jeu, vous acceptez le Contrat de licence utilisateur final, les Conditions "
     u"d'utilisation et la Politique de confidentialit\u00e9."},
    {u"ALERT_BEAT_YOU", u"{0} amis ont battu vos scores !"},
    {u"ALERT_BEAT_YOU_SINGLE", u"{0} a battu votre score !"},
    {u"ALERT_CALL_TO_ACTION_GO", u"Allez les battre !"},
    {u"ALERT_CHALLENGE_RESULTS_WAITING", u"{0} r\u00e9sultats de d\u00e9fis vous attendent."},
    {u"ALERT_CHALLENGE_RESULT_WAITING", u"Un r\u00e9sultat de d\u00e9fi vous attend."},
    {u"ALERT_FIRST_GO_CHALLENGE_SCREEN", u"Jouez votre premier tour dans un d\u00e9fi !"},
    {u"ALERT_JUMP_TO_RECOMMENDS", u"{0} \u00e9preuves vous sont recommand\u00e9es."},
    {u"ALERT_JUMP_TO_RECOMMENDS_SINGLE", u"Une \u00e9preuve vous est recommand\u00e9e."},
    {u"ATTEMPT", u"{0} essai"},
    {u"ATTEMPTS", u"{0} essais"},
    {u"AUTOSAVE_DATA_ALREADY_EXISTS",
     u"Des donn\u00e9es de sauvegarde existent d\u00e9j\u00e0. Voulez-vous les \u00e9craser ?"},
    {u"AUTOSAVE_OTHER_USER",
     u"Ces donn\u00e9es de sauvegarde appartiennent \u00e0 un autre joueur. Elles ne seront pas "
     u"charg\u00e9es et votre progression sera sauvegard\u00e9e \u00e0 leur place."},
    {u"AUTOSAVE_WARNING", u"Ce jeu sauvegarde automatiquement. Ne quittez pas le jeu lorsque l'ic\u00f4ne de "
                          u"sauvegarde est affich\u00e9e."},
    {u"BONUS_EVENTS_UNLOCKED", u"\u00c9PREUVES BONUS D\u00c9BLOQU\u00c9ES"},
    {u"BOOTCHECK_SAVECHECK_FAIL_COMMENT",
     u"Vos donn\u00e9es de sauvegarde sont illisibles. Le jeu d\u00e9marre avec une nouvelle sauvegarde ; le "
     u"fichier endommag\u00e9 a \u00e9t\u00e9 mis de c\u00f4t\u00e9."},
    {u"BOOTCHECK_SAVECHECK_FAIL_TITLE", u"SAUVEGARDE"},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_COMMENT",
     u"Le p\u00e9riph\u00e9rique de stockage a \u00e9t\u00e9 retir\u00e9. La progression ne sera pas "
     u"sauvegard\u00e9e tant qu'il ne sera pas rebranch\u00e9."},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_TITLE", u"STOCKAGE RETIR\u00c9"},
    {u"BUTTONPROMPT_ASSOCIATE_ACCOUNT", u"LIER UN COMPTE"},
    {u"BUTTONPROMPT_BACK", u"RETOUR"},
    {u"BUTTONPROMPT_CONNECT", u"CONNEXION"},
    {u"BUTTONPROMPT_CONTINUE", u"CONTINUER"},
    {u"BUTTONPROMPT_CRASHAGAIN", u"NOUVEAU ZUDAV"},
    {u"BUTTONPROMPT_CREATE_ACCOUNT", u"CR\u00c9ER UN COMPTE"},
    {u"BUTTONPROMPT_FORGOT_PW", u"MOT DE PASSE OUBLI\u00c9"},
    {u"BUTTONPROMPT_HIGHSCORES_TABLE", u"MEILLEURS SCORES"},
    {u"BUTTONPROMPT_MOTION_CONTROLS", u"CONTR\u00d4LE GESTUEL"},
    {u"BUTTONPROMPT_MOTION_GUIDE", u"GUIDE GESTUEL"},
    {u"BUTTONPROMPT_MOTION_PLAY", u"JEU GESTUEL"},
    {u"BUTTONPROMPT_MOTION_TUNER", u"R\u00c9GLAGE GESTUEL"},
    {u"BUTTONPROMPT_QUIT", u"QUITTER"},
    {u"BUTTONPROMPT_RANDOM", u"AL\u00c9ATOIRE"},
    {u"BUTTONPROMPT_SELECT", u"CHOISIR"},
    {u"BUTTONPROMPT_SHOW_GAMERCARD", u"VOIR LE PROFIL"},
    {u"BUTTONPROMPT_SKIP", u"PASSER"},
    {u"BUTTONPROMPT_SKIP_PLAYER", u"JOUEUR SUIVANT"},
    {u"BUTTONPROMPT_START", u"D\u00c9MARRER"},
    {u"BUYNOW_POPUP_CANCEL", u"ANNULER"},
    {u"CHALLENEGE_RESULT_YOU_TAKE_TROPHY", u"Vous gagnez et remportez le troph\u00e9e !"},
    {u"CHALLENGE_NO_PROGRESSION", u"Les d\u00e9fis ne rapportent pas d'\u00e9toiles."},
    {u"CHALLENGE_RESULTS", u"R\u00c9SULTATS"},
    {u"CHALLENGE_RESULT_DRAW", u"\u00c9galit\u00e9 !"},
    {u"CHALLENGE_RESULT_THEY_CHEATED", u"Le score adverse a \u00e9t\u00e9 refus\u00e9."},
    {u"CHALLENGE_RESULT_THEY_KEPT_THE_TROPHY", u"L'adversaire gagne et garde le troph\u00e9e."},
    {u"CHALLENGE_RESULT_THEY_TOOK_THE_TROPHY", u"L'adversaire gagne et remporte le troph\u00e9e."},
    {u"CHALLENGE_RESULT_YOU_CHEATED", u"Votre score a \u00e9t\u00e9 refus\u00e9."},
    {u"CHALLENGE_RESULT_YOU_KEEP_TROPHY", u"Vous gagnez et gardez le troph\u00e9e !"},
    {u"CHALLENGE_SEND", u"ENVOYER"},
    {u"CHALLENGE_SENT", u"D\u00e9fi envoy\u00e9 !"},
    {u"CHALLENGE_THEIR_TURN", u"TOUR ADVERSE"},
    {u"CHALLENGE_YOUR_FRIENDS_ZUDAV_WALL", u"D\u00e9fiez vos amis de battre votre score"},
    {u"CHALLENGE_YOUR_TURN", u"VOTRE TOUR"},
    {u"CHALLENGING_GAMERTAG", u"D\u00e9fi contre {0}"},
    {u"CHAL_CALL_TO_ACTION", u"Relevez le d\u00e9fi"},
    {u"CHAL_HEADLINE", u"Un nouveau d\u00e9fi Zarvo !"},
    {u"CHAL_REASON", u"Un ami parie que vous ne battrez pas son score."},
    {u"CHAL_STORY", u"Un ami a \u00e9tabli un score dans Zarvo et vous d\u00e9fie de le battre."},
    {u"CHAL_STORY_GO", u"\u00c0 vous de jouer !"},
    {u"CHAL_STORY_PLAY", u"Jouez \u00e0 Zarvo et relevez le d\u00e9fi."},
    {u"CHAL_STORY_PS3", u"Relevez le d\u00e9fi sur votre console."},
    {u"CHAL_STORY_X360", u"Relevez le d\u00e9fi sur votre console de jeu."},
    {u"CHANGE_COLOUR", u"Changer de couleur"},
    {u"CHEATED", u"TRICHE"},
    {u"COLLECT_ALL_THE_STARS", u"R\u00e9coltez toutes les \u00e9toiles !"},
    {u"COMPETE_ID", u"RIVALISER"},
    {u"CONFIRM_QUIT_LOSE_CHALLENGE_PROGRESS", u"Retour au menu principal ? Le d\u00e9fi sera perdu."},
    {u"CONFIRM_QUIT_LOSE_PROGRESS", u"Retour au menu principal ? La progression du niveau sera perdue."},
    {u"CONFIRM_RESTART_LOSE_PROGRESS", u"Recommencer le niveau ? La progression du niveau sera perdue."},
    {u"CONFIRM_VEHICLE_SELECT_LOSE_PROGRESS",
     u"Changer de v\u00e9hicule ? La progression du niveau sera perdue."},
    {u"CONTACTING_SERVER", u"Connexion au serveur..."},
    {u"COUNTDOWN_GO", u"PARTEZ !"},
    {u"COUNTDOWN_READY", u"PR\u00caTS"},
    {u"CRASHWALL_ALERT_HEADING_DIDNT_IMPROVE_SCORE", u"PAS DE RECORD"},
    {u"CRASHWALL_ALERT_HEADING_IMPROVED_SCORE", u"NOUVEAU RECORD"},
    {u"CRASHWALL_ALERT_HEADING_MOVED_UP", u"VOUS GRIMPEZ"},
    {u"CRASHWALL_ALERT_HEADING_NEW_SCORE", u"NOUVEAU SCORE"},
    {u"CRASHWALL_ALERT_HEADING_TOP_SOPT", u"EN T\u00caTE !"},
    {u"CRASHWALL_REC_BEAT", u"Vous avez battu le score recommand\u00e9."},
    {u"CRASHWALL_REC_LOST", u"Vous n'avez pas atteint le score recommand\u00e9."},
    {u"CREDITS", u"CR\u00c9DITS"},
    {u"CREDITS_TITLE_10_QUENLARIS", u"CONCEPTEURS"},
    {u"CREDITS_TITLE_11_QUENLARIS", u"ARTISTES"},
    {u"CREDITS_TITLE_12_QUENLARIS", u"DIRECTEUR AUDIO"},
    {u"CREDITS_TITLE_13_QUENLARIS", u"CONCEPTION SONORE"},
    {u"CREDITS_TITLE_14_QUENLARIS", u"PRODUCTION"},
    {u"CREDITS_TITLE_15_QUENLARIS", u"DIRECTION DU STUDIO"},
    {u"CREDITS_TITLE_16_QUENLARIS", u"D\u00c9VELOPPEMENT ADDITIONNEL"},
    {u"CREDITS_TITLE_17_QA", u"ASSURANCE QUALIT\u00c9"},
    {u"CREDITS_TITLE_18_QA", u"DIRECTEUR QA"},
    {u"CREDITS_TITLE_19_QA", u"RESPONSABLE QA"},
    {u"CREDITS_TITLE_1_QUENLARIS", u"PRODUCTEURS EX\u00c9CUTIFS"},
    {u"CREDITS_TITLE_20_QA", u"CHEFS D'\u00c9QUIPE QA"},
    {u"CREDITS_TITLE_21_QA", u"TESTEURS QA"},
    {u"CREDITS_TITLE_22_QA", u"RESPONSABLE CONFORMIT\u00c9"},
    {u"CREDITS_TITLE_23_QA", u"TESTEUR CONFORMIT\u00c9"},
    {u"CREDITS_TITLE_24_QA", u"RESPONSABLE PARC D'APPAREILS"},
    {u"CREDITS_TITLE_25_QA", u"TESTS DE PERFORMANCE"},
    {u"CREDITS_TITLE_26_QA", u"TESTS R\u00c9SEAU"},
    {u"CREDITS_TITLE_27_QA", u"TESTEURS COMPATIBILIT\u00c9"},
    {u"CREDITS_TITLE_28_QA", u"COORDINATEUR QA"},
    {u"CREDITS_TITLE_29_QA", u"TESTS ADDITIONNELS"},
    {u"CREDITS_TITLE_2_QUENLARIS", u"DIRECTEURS DU STUDIO"},
    {u"CREDITS_TITLE_30_QA", u"TECHNICIEN QA"},
    {u"CREDITS_TITLE_31_QA", u"SUPPORT QA"},
    {u"CREDITS_TITLE_32_QA", u"REMERCIEMENTS QA"},
    {u"CREDITS_TITLE_33_LOC", u"LOCALISATION"},
    {u"CREDITS_TITLE_34_LOC", u"RESPONSABLES LOCALISATION"},
    {u"CREDITS_TITLE_35_LOC", u"PRODUCTEURS LOCALISATION"},
    {u"CREDITS_TITLE_36_LOC", u"COORDINATEUR LOCALISATION"},
    {u"CREDITS_TITLE_37_LOC", u"TRADUCTION"},
    {u"CREDITS_TITLE_38_LOC", u"TESTS LINGUISTIQUES"},
    {u"CREDITS_TITLE_39_LOC", u"FRAN\u00c7AIS"},
    {u"CREDITS_TITLE_3_QUENLARIS", u"DIRECTEUR CR\u00c9ATIF"},
    {u"CREDITS_TITLE_40_LOC", u"ITALIEN"},
    {u"CREDITS_TITLE_41_LOC", u"ALLEMAND"},
    {u"CREDITS_TITLE_42_LOC", u"ESPAGNOL"},
    {u"CREDITS_TITLE_43_LOC", u"QA LOCALISATION"},
    {u"CREDITS_TITLE_44_ONLINE", u"SERVICES EN LIGNE"},
    {u"CREDITS_TITLE_45_ONLINE", u"ING\u00c9NIERIE EN LIGNE"},
    {u"CREDITS_TITLE_46_ONLINE", u"OP\u00c9RATIONS EN LIGNE"},
    {u"CREDITS_TITLE_47_ONLINE", u"RESPONSABLE COMMUNAUT\u00c9"},
    {u"CREDITS_TITLE_48_LEGAL", u"JURIDIQUE"},
    {u"CREDITS_TITLE_49_MUSIC", u"MUSIQUE"},
    {u"CREDITS_TITLE_4_QUENLARIS", u"DIRECTEUR TECHNIQUE"},
    {u"CREDITS_TITLE_50_MUSIC", u"COMPOSITEUR"},
    {u"CREDITS_TITLE_51_MUSIC", u"SUPERVISEUR MUSICAL"},
    {u"CREDITS_TITLE_52_MUSIC", u"PRODUCTION MUSICALE"},
    {u"CREDITS_TITLE_53_MUSIC", u"\u00ab Rush Hour Riot \u00bb"},
    {u"CREDITS_TITLE_54_MUSIC", u"\u00ab Gridlock Boogie \u00bb"},
    {u"CREDITS_TITLE_55_MUSIC", u"\u00ab Fender Bender Blues \u00bb"},
    {u"CREDITS_TITLE_56_MUSIC", u"\u00ab Red Light Runner \u00bb"},
    {u"CREDITS_TITLE_57_MUSIC", u"\u00ab Pile-Up Party \u00bb"},
    {u"CREDITS_TITLE_58_MUSIC", u"\u00ab Burning Rubber \u00bb"},
    {u"CREDITS_TITLE_59_MUSIC", u"\u00ab Wreck the Block \u00bb"},
    {u"CREDITS_TITLE_5_QUENLARIS", u"\u00c9QUIPE DE D\u00c9VELOPPEMENT"},
    {u"CREDITS_TITLE_60_MUSIC", u"\u00ab Aftermath Anthem \u00bb"},
    {u"CREDITS_TITLE_61_MUSIC", u"\u00ab Last Hurrah \u00bb"},
    {u"CREDITS_TITLE_62_MUSIC", u"\u00ab Wheel of Fortune Waltz \u00bb"},
    {u"CREDITS_TITLE_63_MUSIC", u"\u00ab Junction Jam \u00bb"},
    {u"CREDITS_TITLE_64_MUSIC", u"LICENCES MUSICALES"},
    {u"CREDITS_TITLE_65_VO", u"VOIX"},
    {u"CREDITS_TITLE_66_VO", u"PR\u00c9SENTATEUR"},
    {u"CREDITS_TITLE_67_VO", u"DIRECTION DES VOIX"},
    {u"CREDITS_TITLE_68_VO", u"ENREGISTREMENT DES VOIX"},
    {u"CREDITS_TITLE_69_LEGAL_2",
     u"Toutes les marques cit\u00e9es sont la propri\u00e9t\u00e9 de leurs d\u00e9tenteurs respectifs."},
    {u"CREDITS_TITLE_6_QUENLARIS", u"CONCEPTEURS PRINCIPAUX"},
    {u"CREDITS_TITLE_70_LEGAL_2", u"Merci d'avoir jou\u00e9 !"},
    {u"CREDITS_TITLE_7_QUENLARIS", u"PROGRAMMEURS PRINCIPAUX"},
    {u"CREDITS_TITLE_8_QUENLARIS", u"ARTISTES PRINCIPAUX"},
    {u"CREDITS_TITLE_9_QUENLARIS", u"PROGRAMMEURS"},
    {u"CREDITS_TITLE_TEST", u"CR\u00c9DITS"},
    {u"CUSTOMER_SERVICE_INFO", u"Pour obtenir de l'aide, consultez les pages d'assistance du site de Vy."},
    {u"LOADING", u"Chargement"},
    {u"MAINMENU_PLAY", u"JOUER"},
    {u"MENU_CONTINUE_UPPER", u"CONTINUER"},
    {u"MENU_NO", u"Non"},
    {u"MENU_OK", u"OK"},
    {u"MENU_YES", u"Oui"},
    {u"PAUSEMENU_RESTART", u"Recommencer"},
    {u"PAUSEMENU_RESUME", u"Reprendre"},
    {u"PAUSEMENU_TITLE", u"PAUSE"},
};

} // namespace

const TextTable& FrenchTexts()
{
    // Set complete to true once every string id has a French text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
