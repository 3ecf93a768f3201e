#include "DataBuilder/TextTable.h"

namespace DataBuilder {

namespace {

// The Spanish (Spain) texts, sorted by name (checked by the data builder's tests). "{0}", "{1}", ...
// are the values the game puts in: keep those of the English text (EnglishTexts.cpp), in the order
// Spanish reads best. An id missing here is written as its English text marked " (ES)".
//
// The player is addressed as "tú"; instructions are imperatives ("Arrastra para girar"), star
// objectives and achievements infinitives ("Destruir 2 deportivos"). Menu items take sentence case
// as Spanish writes them; texts in capitals stay in capitals and keep their accents. "¡" and "¿"
// always open their sentence and touch its first word: the layout wraps at every space and the
// character set has no non-breaking space.
// The game's terms, rendered once and kept on every screen:
//   zudav                  zudav (el zudav); ZUDAV AGAIN: OTRO ZUDAV; ZUDAV OVER: FIN DEL ZUDAV
//   smashbreaker           rompetodo (el rompetodo, invariable)
//   afterflick             planeo (steering the car in flight)
//   aftermath              infierno (el infierno); aftermath multiplier: multiplicador del infierno
//   last hurrah            traca final
//   feature                evento (good / bad: evento bueno / malo)
//   super feature          cataclismo; super-feature power: poder de cataclismo
//   event (a level)        prueba; level: nivel; stage: fase; round: ronda
//   skillshot              proeza
//   punt / shunt / dunk    patadón / empujón / chapuzón; SUPER ...: SÚPER ...; INCREDIBLE ...:
//                          ... INCREÍBLE; snow punt, shunt, dunk: patadón, empujón, chapuzón
//                          helado; snow slide: resbalón
//   escape (noun / verb)   fuga / escaparse; VEHICLES ESCAPED: VEHÍCULOS FUGADOS
//   junction               cruce; location: zona
//   meter                  medidor; multiplier: multiplicador; combo: combo; chain: cadena
//   prop                   objeto; prop chain: cadena de objetos
//   wreck (verb / noun)    destrozar / restos (a burning wreck: restos en llamas); pile-up:
//                          choque múltiple
//   high scores            récords; a high score: récord; personal best: mejor marca;
//                          leaderboards: clasificaciones
//   challenge              desafío (rival: rival; trophy: trofeo; forfeit: abandonar)
//   achievement            logro; award: premio (ZUDAV AWARDS: PREMIOS ZUDAV)
//   Zudav Party            Fiesta Zudav (PARTY: FIESTA)
//   star objectives        objetivos de estrella; target: objetivo
//   sports car             deportivo; classic car: clásico; gold car: coche de oro
//   bank van               furgón blindado; gas tanker: camión cisterna
//   recommends             recomienda; recommendations: recomendaciones
//   sign in                iniciar sesión; account: cuenta
//   tap / press / drag / swipe   toca / pulsa / arrastra / desliza
// HUD and menu words: READY LISTOS, GO! ¡YA!, SKID DERRAPE, BUSTED ¡PILLADO!, SEC S,
// TRAFFIC TRÁFICO, LEFT QUEDAN, PAUSED PAUSA, RESUME Continuar, RESTART Reiniciar, BACK ATRÁS,
// SKIP SALTAR, SELECT ELEGIR, CONTINUE CONTINUAR, QUIT SALIR, GARAGE GARAJE, NEW NUEVO.
// Kept as they are: the mode names (VOVA RA, ZERU REZI, ZIDI ZUDI), the online services' and
// companies' names (Ferroby, Corva, Zelk, Pelmar, Wexla, Quenlaris, Vy), the streets (Windrush
// Road, Skywing Road, Seacrest Drive, Roswell Road, Rockham Road, Blueclaw Boulevard) and their
// junctions as every screen writes them ("Windrush & 1st"), and the songs' titles.
constexpr NamedText kTexts[] = {
    {u"ABOUT_ABOUT", u"Acerca de"},
    {u"ABOUT_DISABLE_USAGE_SHARING", u"No compartir datos de uso"},
    {u"ABOUT_ENABLE_USAGE_SHARING", u"Compartir datos de uso"},
    {u"ABOUT_END_USER_LICENSE_AGREEMENT", u"Contrato de licencia"},
    {u"ABOUT_EXIT", u"SALIR DEL JUEGO"},
    {u"ABOUT_LEAVING", u"Se abrir\u00e1 una p\u00e1gina web fuera del juego. \u00bfQuieres continuar?"},
    {u"ABOUT_PRIVACY_POLICY", u"Privacidad"},
    {u"ABOUT_QUENLARIS_GAMES_WEBSITE", u"Web de Quenlaris Games"},
    {u"ABOUT_TERMS_OF_SERVICE", u"Condiciones del servicio"},
    {u"ABOUT_VY_WEBSITE", u"Web de Vy"},
    {u"ACHIEVEMENT_BLAST_ZONE", u"Zona de impacto - golpear {0} veh\u00edculos tras un solo rompetodo"},
    {u"ACHIEVEMENT_BLIND_LUCK", u"Suerte a ciegas - cruzar la niebla sin ninguna fuga y sin rompetodo"},
    {u"ACHIEVEMENT_BUTTON_MASHER", u"Machacabotones - detonar {0} rompetodo en un nivel de Zidi Zudi"},
    {u"ACHIEVEMENT_CHAIN_REACTION", u"Reacci\u00f3n en cadena - provocar una cadena de explosiones x{0}"},
    {u"ACHIEVEMENT_DAMAGE_LIMITATION",
     u"Da\u00f1os limitados - alcanzar un infierno x{0} sin hacer explotar ning\u00fan veh\u00edculo"},
    {u"ACHIEVEMENT_DID_YOU_LET_ONE_GO",
     u"\u00bfSe te ha escapado algo? - dejar escapar un cami\u00f3n cisterna"},
    {u"ACHIEVEMENT_EXPENSIVE_TASTE",
     u"Gustos caros - destrozar un coche de oro y tres deportivos en un nivel"},
    {u"ACHIEVEMENT_FIGHTING_BACK",
     u"Contraataque - superar la puntuaci\u00f3n de un amigo que super\u00f3 la tuya"},
    {u"ACHIEVEMENT_HAT_TRICK", u"Triplete - ganar tres desaf\u00edos seguidos"},
    {u"ACHIEVEMENT_LOCKED", u"Logro: "},
    {u"ACHIEVEMENT_LONGSHOT", u"Largo alcance - lanzar un veh\u00edculo a 50 m"},
    {u"ACHIEVEMENT_MAXIMUM_CARNAGE", u"Carnicer\u00eda m\u00e1xima - llenar el poder de cataclismo al 100 %"},
    {u"ACHIEVEMENT_MAXIMUM_WITHDRAWL",
     u"Reintegro m\u00e1ximo - recoger {0} de un solo furg\u00f3n blindado"},
    {u"ACHIEVEMENT_PURE_GOLD", u"Oro puro - conseguir {0} con coches de oro en un nivel"},
    {u"ACHIEVEMENT_RAZED_TO_THE_GROUND", u"Hasta los cimientos - destruir todos los edificios de un cruce"},
    {u"ACHIEVEMENT_SCATTERSHOT", u"Perdigonada - lograr {0} proezas tras un solo rompetodo"},
    {u"ACHIEVEMENT_SET_EM_UP",
     u"Bien colocados - conseguir m\u00e1s de {0} en Vova Ra con dos rompetodo o menos"},
    {u"ACHIEVEMENT_THAT_SINKING_FEELING",
     u"Hundimiento moral - hundir veh\u00edculos en tres agujeros de Blueclaw & 1st"},
    {u"ACHIEVEMENT_THE_BIG_BANG", u"El big bang - hacer un combo de explosiones x{0}"},
    {u"ACHIEVEMENT_TRAIL_OF_DESTRUCTION", u"Rastro de destrucci\u00f3n - hacer una cadena de objetos x{0}"},
    {u"ACHIEVEMENT_ZUDAV_ALL_STAR", u"Estrella del zudav - ganar todas las estrellas de todos los niveles"},
    {u"ADD_FRIEND_BUTTON_PROMPT", u"A\u00d1ADIR AMIGO"},
    {u"ADJUSTSCREEN_INSTRUCTION",
     u"Ajusta la imagen hasta que las flechas toquen los bordes de la pantalla."},
    {u"AFTERMATH", u"INFIERNO"},
    {u"AGREED_TO_TERMS_TEXT", u"Al jugar a este juego, aceptas el Contrato de licencia de usuario final, las "
                              u"Condiciones del servicio y la Pol\u00edtica de privacidad."},
    {u"ALERT_BEAT_YOU", u"\u00a1{0} amigos han superado tus puntuaciones!"},
    {u"ALERT_BEAT_YOU_SINGLE", u"\u00a1{0} ha superado tu puntuaci\u00f3n!"},
    {u"ALERT_CALL_TO_ACTION_GO", u"\u00a1Ve a por ellos!"},
    {u"ALERT_CHALLENGE_RESULTS_WAITING", u"Te esperan {0} resultados de desaf\u00edos."},
    {u"ALERT_CHALLENGE_RESULT_WAITING", u"Te espera un resultado de desaf\u00edo."},
    {u"ALERT_FIRST_GO_CHALLENGE_SCREEN", u"\u00a1Juega tu primer turno en un desaf\u00edo!"},
    {u"ALERT_JUMP_TO_RECOMMENDS", u"Te recomendamos {0} pruebas."},
    {u"ALERT_JUMP_TO_RECOMMENDS_SINGLE", u"Te recomendamos una prueba."},
    {u"ATTEMPT", u"{0} intento"},
    {u"ATTEMPTS", u"{0} intentos"},
    {u"AUTOSAVE_DATA_ALREADY_EXISTS", u"Ya existen datos guardados. \u00bfQuieres sobrescribirlos?"},
    {u"AUTOSAVE_OTHER_USER", u"Estos datos guardados pertenecen a otro jugador. No se cargar\u00e1n y tu "
                             u"progreso se guardar\u00e1 en su lugar."},
    {u"AUTOSAVE_WARNING",
     u"Este juego guarda autom\u00e1ticamente. No lo cierres mientras se muestre el icono de guardado."},
    {u"BONUS_EVENTS_UNLOCKED", u"PRUEBAS EXTRA DESBLOQUEADAS"},
    {u"BOOTCHECK_SAVECHECK_FAIL_COMMENT",
     u"No se han podido leer tus datos guardados. El juego empieza con una partida nueva; el archivo "
     u"da\u00f1ado se ha guardado aparte."},
    {u"BOOTCHECK_SAVECHECK_FAIL_TITLE", u"DATOS GUARDADOS"},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_COMMENT",
     u"Se ha extra\u00eddo el dispositivo de almacenamiento. El progreso no se guardar\u00e1 hasta que "
     u"vuelva a conectarse."},
    {u"BOOTCHECK_STORAGEDEVICE_REMOVED_TITLE", u"SIN ALMACENAMIENTO"},
    {u"BUTTONPROMPT_ASSOCIATE_ACCOUNT", u"VINCULAR CUENTA"},
    {u"BUTTONPROMPT_BACK", u"ATR\u00c1S"},
    {u"BUTTONPROMPT_CONNECT", u"CONECTAR"},
    {u"BUTTONPROMPT_CONTINUE", u"CONTINUAR"},
    {u"BUTTONPROMPT_CRASHAGAIN", u"OTRO ZUDAV"},
    {u"BUTTONPROMPT_CREATE_ACCOUNT", u"CREAR CUENTA"},
    {u"BUTTONPROMPT_FORGOT_PW", u"CONTRASE\u00d1A OLVIDADA"},
    {u"BUTTONPROMPT_HIGHSCORES_TABLE", u"R\u00c9CORDS"},
    {u"BUTTONPROMPT_MOTION_CONTROLS", u"CONTROL GESTUAL"},
    {u"BUTTONPROMPT_MOTION_GUIDE", u"GU\u00cdA GESTUAL"},
    {u"BUTTONPROMPT_MOTION_PLAY", u"JUGAR CON GESTOS"},
    {u"BUTTONPROMPT_MOTION_TUNER", u"AJUSTE GESTUAL"},
    {u"BUTTONPROMPT_QUIT", u"SALIR"},
    {u"BUTTONPROMPT_RANDOM", u"ALEATORIO"},
    {u"BUTTONPROMPT_SELECT", u"ELEGIR"},
    {u"BUTTONPROMPT_SHOW_GAMERCARD", u"VER PERFIL"},
    {u"BUTTONPROMPT_SKIP", u"SALTAR"},
    {u"BUTTONPROMPT_SKIP_PLAYER", u"SALTAR JUGADOR"},
    {u"BUTTONPROMPT_START", u"EMPEZAR"},
    {u"BUYNOW_POPUP_CANCEL", u"CANCELAR"},
    {u"CHALLENEGE_RESULT_YOU_TAKE_TROPHY", u"\u00a1Ganas y te llevas el trofeo!"},
    {u"CHALLENGE_NO_PROGRESSION", u"Los desaf\u00edos no dan estrellas."},
    {u"CHALLENGE_RESULTS", u"RESULTADOS"},
    {u"CHALLENGE_RESULT_DRAW", u"\u00a1Empate!"},
    {u"CHALLENGE_RESULT_THEY_CHEATED", u"Se ha rechazado la puntuaci\u00f3n rival."},
    {u"CHALLENGE_RESULT_THEY_KEPT_THE_TROPHY", u"Tu rival gana y conserva el trofeo."},
    {u"CHALLENGE_RESULT_THEY_TOOK_THE_TROPHY", u"Tu rival gana y se lleva el trofeo."},
    {u"CHALLENGE_RESULT_YOU_CHEATED", u"Se ha rechazado tu puntuaci\u00f3n."},
    {u"CHALLENGE_RESULT_YOU_KEEP_TROPHY", u"\u00a1Ganas y conservas el trofeo!"},
    {u"CHALLENGE_SEND", u"ENVIAR"},
    {u"CHALLENGE_SENT", u"\u00a1Desaf\u00edo enviado!"},
    {u"CHALLENGE_THEIR_TURN", u"TURNO RIVAL"},
    {u"CHALLENGE_YOUR_FRIENDS_ZUDAV_WALL", u"Desaf\u00eda a tus amigos a superar tu puntuaci\u00f3n"},
    {u"CHALLENGE_YOUR_TURN", u"TU TURNO"},
    {u"CHALLENGING_GAMERTAG", u"Desafiando a {0}"},
    {u"CHAL_CALL_TO_ACTION", u"Acepta el desaf\u00edo"},
    {u"CHAL_HEADLINE", u"\u00a1Un nuevo desaf\u00edo de Zarvo!"},
    {u"CHAL_REASON", u"Un amigo te apuesta a que no superas su puntuaci\u00f3n."},
    {u"CHAL_STORY", u"Un amigo ha marcado una puntuaci\u00f3n en Zarvo y te desaf\u00eda a superarla."},
    {u"CHAL_STORY_GO", u"\u00a1Juega tu turno ya!"},
    {u"CHAL_STORY_PLAY", u"Juega a Zarvo y acepta el desaf\u00edo."},
    {u"CHAL_STORY_PS3", u"Acepta el desaf\u00edo en tu consola."},
    {u"CHAL_STORY_X360", u"Acepta el desaf\u00edo en tu videoconsola."},
    {u"CHANGE_COLOUR", u"Cambiar color"},
    {u"CHEATED", u"TRAMPA"},
    {u"COLLECT_ALL_THE_STARS", u"\u00a1Consigue todas las estrellas!"},
    {u"COMPETE_ID", u"COMPETIR"},
    {u"CONFIRM_QUIT_LOSE_CHALLENGE_PROGRESS",
     u"\u00bfSalir al men\u00fa principal? Perder\u00e1s el desaf\u00edo."},
    {u"CONFIRM_QUIT_LOSE_PROGRESS",
     u"\u00bfSalir al men\u00fa principal? Perder\u00e1s el progreso de este nivel."},
    {u"CONFIRM_RESTART_LOSE_PROGRESS", u"\u00bfReiniciar el nivel? Perder\u00e1s el progreso de este nivel."},
    {u"CONFIRM_VEHICLE_SELECT_LOSE_PROGRESS",
     u"\u00bfCambiar de veh\u00edculo? Perder\u00e1s el progreso de este nivel."},
    {u"CONTACTING_SERVER", u"Conectando con el servidor..."},
    {u"COUNTDOWN_GO", u"\u00a1YA!"},
    {u"COUNTDOWN_READY", u"LISTOS"},
    {u"CRASHWALL_ALERT_HEADING_DIDNT_IMPROVE_SCORE", u"SIN NUEVA MARCA"},
    {u"CRASHWALL_ALERT_HEADING_IMPROVED_SCORE", u"NUEVA MEJOR MARCA"},
    {u"CRASHWALL_ALERT_HEADING_MOVED_UP", u"HAS SUBIDO"},
    {u"CRASHWALL_ALERT_HEADING_NEW_SCORE", u"NUEVA PUNTUACI\u00d3N"},
    {u"CRASHWALL_ALERT_HEADING_TOP_SOPT", u"\u00a1EN CABEZA!"},
    {u"CRASHWALL_REC_BEAT", u"Has superado la puntuaci\u00f3n recomendada."},
    {u"CRASHWALL_REC_LOST", u"No has alcanzado la puntuaci\u00f3n recomendada."},
    {u"CREDITS", u"CR\u00c9DITOS"},
    {u"CREDITS_TITLE_10_QUENLARIS", u"DISE\u00d1ADORES"},
    {u"CREDITS_TITLE_11_QUENLARIS", u"ARTISTAS"},
    {u"CREDITS_TITLE_12_QUENLARIS", u"DIRECCI\u00d3N DE AUDIO"},
    {u"CREDITS_TITLE_13_QUENLARIS", u"DISE\u00d1O DE SONIDO"},
    {u"CREDITS_TITLE_14_QUENLARIS", u"PRODUCCI\u00d3N"},
    {u"CREDITS_TITLE_15_QUENLARIS", u"GESTI\u00d3N DEL ESTUDIO"},
    {u"CREDITS_TITLE_16_QUENLARIS", u"DESARROLLO ADICIONAL"},
    {u"CREDITS_TITLE_17_QA", u"CONTROL DE CALIDAD"},
    {u"CREDITS_TITLE_18_QA", u"DIRECCI\u00d3N DE QA"},
    {u"CREDITS_TITLE_19_QA", u"GESTI\u00d3N DE QA"},
    {u"CREDITS_TITLE_1_QUENLARIS", u"PRODUCCI\u00d3N EJECUTIVA"},
    {u"CREDITS_TITLE_20_QA", u"JEFES DE QA"},
    {u"CREDITS_TITLE_21_QA", u"TESTERS DE QA"},
    {u"CREDITS_TITLE_22_QA", u"JEFE DE CERTIFICACI\u00d3N"},
    {u"CREDITS_TITLE_23_QA", u"TESTER DE CERTIFICACI\u00d3N"},
    {u"CREDITS_TITLE_24_QA", u"RESPONSABLE DE DISPOSITIVOS"},
    {u"CREDITS_TITLE_25_QA", u"PRUEBAS DE RENDIMIENTO"},
    {u"CREDITS_TITLE_26_QA", u"PRUEBAS DE RED"},
    {u"CREDITS_TITLE_27_QA", u"TESTERS DE COMPATIBILIDAD"},
    {u"CREDITS_TITLE_28_QA", u"COORDINACI\u00d3N DE QA"},
    {u"CREDITS_TITLE_29_QA", u"PRUEBAS ADICIONALES"},
    {u"CREDITS_TITLE_2_QUENLARIS", u"DIRECCI\u00d3N DEL ESTUDIO"},
    {u"CREDITS_TITLE_30_QA", u"T\u00c9CNICO DE QA"},
    {u"CREDITS_TITLE_31_QA", u"APOYO DE QA"},
    {u"CREDITS_TITLE_32_QA", u"AGRADECIMIENTOS DE QA"},
    {u"CREDITS_TITLE_33_LOC", u"LOCALIZACI\u00d3N"},
    {u"CREDITS_TITLE_34_LOC", u"GESTI\u00d3N DE LOCALIZACI\u00d3N"},
    {u"CREDITS_TITLE_35_LOC", u"PRODUCCI\u00d3N DE LOCALIZACI\u00d3N"},
    {u"CREDITS_TITLE_36_LOC", u"COORDINACI\u00d3N DE LOCALIZACI\u00d3N"},
    {u"CREDITS_TITLE_37_LOC", u"TRADUCCI\u00d3N"},
    {u"CREDITS_TITLE_38_LOC", u"PRUEBAS LING\u00dc\u00cdSTICAS"},
    {u"CREDITS_TITLE_39_LOC", u"FRANC\u00c9S"},
    {u"CREDITS_TITLE_3_QUENLARIS", u"DIRECCI\u00d3N CREATIVA"},
    {u"CREDITS_TITLE_40_LOC", u"ITALIANO"},
    {u"CREDITS_TITLE_41_LOC", u"ALEM\u00c1N"},
    {u"CREDITS_TITLE_42_LOC", u"ESPA\u00d1OL"},
    {u"CREDITS_TITLE_43_LOC", u"QA DE LOCALIZACI\u00d3N"},
    {u"CREDITS_TITLE_44_ONLINE", u"SERVICIOS EN L\u00cdNEA"},
    {u"CREDITS_TITLE_45_ONLINE", u"INGENIER\u00cdA EN L\u00cdNEA"},
    {u"CREDITS_TITLE_46_ONLINE", u"OPERACIONES EN L\u00cdNEA"},
    {u"CREDITS_TITLE_47_ONLINE", u"GESTI\u00d3N DE LA COMUNIDAD"},
    {u"CREDITS_TITLE_48_LEGAL", u"ASESOR\u00cdA LEGAL"},
    {u"CREDITS_TITLE_49_MUSIC", u"M\u00daSICA"},
    {u"CREDITS_TITLE_4_QUENLARIS", u"DIRECCI\u00d3N T\u00c9CNICA"},
    {u"CREDITS_TITLE_50_MUSIC", u"COMPOSICI\u00d3N"},
    {u"CREDITS_TITLE_51_MUSIC", u"SUPERVISI\u00d3N MUSICAL"},
    {u"CREDITS_TITLE_52_MUSIC", u"PRODUCCI\u00d3N MUSICAL"},
    {u"CREDITS_TITLE_53_MUSIC", u"\u00abRush Hour Riot\u00bb"},
    {u"CREDITS_TITLE_54_MUSIC", u"\u00abGridlock Boogie\u00bb"},
    {u"CREDITS_TITLE_55_MUSIC", u"\u00abFender Bender Blues\u00bb"},
    {u"CREDITS_TITLE_56_MUSIC", u"\u00abRed Light Runner\u00bb"},
    {u"CREDITS_TITLE_57_MUSIC", u"\u00abPile-Up Party\u00bb"},
    {u"CREDITS_TITLE_58_MUSIC", u"\u00abBurning Rubber\u00bb"},
    {u"CREDITS_TITLE_59_MUSIC", u"\u00abWreck the Block\u00bb"},
    {u"CREDITS_TITLE_5_QUENLARIS", u"EQUIPO DE DESARROLLO"},
    {u"CREDITS_TITLE_60_MUSIC", u"\u00abAftermath Anthem\u00bb"},
    {u"CREDITS_TITLE_61_MUSIC", u"\u00abLast Hurrah\u00bb"},
    {u"CREDITS_TITLE_62_MUSIC", u"\u00abWheel of Fortune Waltz\u00bb"},
    {u"CREDITS_TITLE_63_MUSIC", u"\u00abJunction Jam\u00bb"},
    {u"CREDITS_TITLE_64_MUSIC", u"LICENCIAS MUSICALES"},
    {u"CREDITS_TITLE_65_VO", u"LOCUCI\u00d3N"},
    {u"CREDITS_TITLE_66_VO", u"LOCUTOR"},
    {u"CREDITS_TITLE_67_VO", u"DIRECCI\u00d3N DE VOCES"},
    {u"CREDITS_TITLE_68_VO", u"GRABACI\u00d3N DE VOCES"},
    {u"CREDITS_TITLE_69_LEGAL_2", u"Todas las marcas comerciales pertenecen a sus respectivos propietarios."},
    {u"CREDITS_TITLE_6_QUENLARIS", u"JEFES DE DISE\u00d1O"},
    {u"CREDITS_TITLE_70_LEGAL_2", u"\u00a1Gracias por jugar!"},
    {u"CREDITS_TITLE_7_QUENLARIS", u"JEFES DE PROGRAMACI\u00d3N"},
    {u"CREDITS_TITLE_8_QUENLARIS", u"JEFES DE ARTE"},
    {u"CREDITS_TITLE_9_QUENLARIS", u"PROGRAMADORES"},
    {u"CREDITS_TITLE_TEST", u"CR\u00c9DITOS"},
    {u"CUSTOMER_SERVICE_INFO", u"Si necesitas ayuda, visita las p\u00e1ginas de asistencia de la web de Vy."},
    {u"LOADING", u"Cargando"},
    {u"MAINMENU_PLAY", u"JUGAR"},
    {u"MENU_CONTINUE_UPPER", u"CONTINUAR"},
    {u"MENU_NO", u"No"},
    {u"MENU_OK", u"Aceptar"},
    {u"MENU_YES", u"S\u00ed"},
    {u"PAUSEMENU_RESTART", u"Reiniciar"},
    {u"PAUSEMENU_RESUME", u"Continuar"},
    {u"PAUSEMENU_TITLE", u"PAUSA"},
};

} // namespace

const TextTable& SpanishTexts()
{
    // Set complete to true once every string id has a Spanish text: the tests then fail on any id
    // that has none.
    static constexpr TextTable table{kTexts, false};
    return table;
}

} // namespace DataBuilder
