/*
 * Keeps the menu labels as a constant array with one row per text id, and turns it at run time
 * into one list of strings per language. Fill does that copy once, Get fills on demand before it
 * looks a label up, and IsFilled tells whether the copy has finished. Nothing here changes the map
 * after the fill, so the references Get returns stay valid while the program runs.
 */
#include "flow/MenuTextTable.h"

#include <array>
#include <atomic>
#include <mutex>

namespace
{
using Row = std::array<const char*, MenuTextTable::LanguageCount>;

// One row per text id, the languages in their option order. Stored upper case and without accents: the menu
// font has no accented capitals.
constexpr std::array<Row, MenuTextTable::TextCount> Rows = {{
    {"UNDEFINED", "UNDEFINED", "UNDEFINED", "UNDEFINED", "UNDEFINED"},
    {"NEUES SPIEL", "NEW GAME", "NUEVO JUEGO", "HASI", "NOUVELLE PARTIE"},
    {"FORTFAHREN", "CONTINUE", "CONTINUAR", "JARRAITU", "CONTINUER"},
    {"EINSTELLUNGEN", "OPTIONS", "OPCIONES", "AUKERAK", "OPTIONS"},
    {"CREDITS", "CREDITS", "CREDITOS", "KREDITUAK", "CREDITS"},
    {"BEENDEN", "EXIT", "SALIR", "IRTEN", "QUITTER"},
    {"AUDIO", "AUDIO", "AUDIO", "AUDIOA", "SON"},
    {"VIDEO", "VIDEO", "VIDEO", "BIDEOA", "VIDEO"},
    {"SPRACHE", "LANGUAGE", "IDIOMA", "HIZKUNTZA", "LANGUAGE"},
    {"DEUTSCH", "DEUTSCH", "DEUTSCH", "DEUTSCH", "DEUTSCH"},
    {"ENGLISH", "ENGLISH", "ENGLISH", "ENGLISH", "ENGLISH"},
    {"ESPANOL", "ESPANOL", "ESPANOL", "ESPANOL", "ESPANOL"},
    {"EUSKERA", "EUSKERA", "EUSKERA", "EUSKERA", "EUSKERA"},
    {"FRANCAIS", "FRANCAIS", "FRANCAIS", "FRANCAIS", "FRANCAIS"},
    {"HAUPTLAUTSTARKE", "MAIN VOLUME", "VOLUMEN PRINCIPAL", "BOLUMEN NAGUSIA", "VOLUME PRINCIPAL"},
    {"EFFEKT LAUTSTARKE", "FX VOLUME", "VOLUMEN EFECTOS", "EFEKTUEN BOLUMENA", "FVOLUME EFFETS"},
    {"STUMM", "MUTE", "SILENCIAR", "ISILDU", "MUTE"},
    {"FORTFAHREN", "RESUME", "REANUDAR", "JARRAITU", "REPRENDRE"},
    {"NEUSTART", "RESTART", "REINICIAR", "BERRIZ HASI", "RECOMMENCER"},
    {"HAUPTMENU", "MAIN MENU", "MENU PRINCIPAL", "MENU NAGUSIA", "MENU PRINCIPAL"},
    {"STEUERUNG", "CONTROLS", "CONTROLES", "KONTROLAK", "CONTROLES"},
    {"X ACHSE UMKEHREN", "INVERT X AXIS", "INVERTIR EJE X", "ALDERANTZIKATU X ARDATZA", "AXE X INVERSE"},
    {"Y ACHSE UMKEHREN", "INVERT Y AXIS", "INVERTIR EJE Y", "ALDERANTZIKATU Y ARDATZA", "AXE Y INVERSE"},
    {"JA", "YES", "SI", "BAI", "OUI"},
    {"NO", "NO", "NO", "EZ", "NON"},
    {"MUSIC LAUTSTARKE", "MUSIC VOLUME", "VOLUMEN MUSICA", "MUSIKAREN BOLUMENA", "VOLUME MUSIQUE"},
    {"MAUSEMPFINDLICHKEIT", "MOUSE SENSITIVITY", "SENSIBILIDAD DEL RATON", "SAGUAREN ABIADURA",
     "SENSIBILITE DE LA SOURIS"},
    {"VOLLBILD", "FULL SCREEN", "PANTALLA COMPLETA", "PANTAILA OSOA", "PLEIN ECRAN"},
    {"AUFLOSUNG", "RESOLUTION", "RESOLUCION", "BEREIZMENA", "RESOLUTION"},
    {"WIE ZU SPIELEN", "HOW TO PLAY", "COMO JUGAR", "ERABILPENA", "COMMENT JOUER"},
}};

std::map<int, std::vector<std::string>>& Table()
{
    static std::map<int, std::vector<std::string>> table;
    return table;
}

std::once_flag filling;
std::atomic<bool> filled{false};
}

void MenuTextTable::Fill()
{
    // One caller does the copy while others arriving at the same time wait for it, so no label is
    // appended twice and each list ends with exactly 30 texts.
    std::call_once(filling, [] {
        for (int language = 0; language < LanguageCount; ++language)
        {
            std::vector<std::string>& texts = Table()[language];
            // Rows are appended in order, so a text's position in its list equals its id: Rows[5]
            // becomes entry 5, EXIT in language 1.
            for (const Row& row : Rows)
                texts.emplace_back(row[language]);
        }
        // Set last, so IsFilled cannot report true while the lists are still being built.
        filled = true;
    });
}

bool MenuTextTable::IsFilled()
{
    return filled.load();
}

const std::string& MenuTextTable::Get(int language, int textId)
{
    Fill();
    // Both indexes are brought into range before the lookup: Get(7, 5) reads language 1 and gives
    // EXIT, Get(0, 30) gives UNDEFINED.
    if (language < 0 || language >= LanguageCount)
        language = FallbackLanguage;
    if (textId < 0 || textId >= TextCount)
        textId = 0;
    return Table().at(language)[textId];
}

// Does not fill: the map is empty until Fill or Get has run.
const std::map<int, std::vector<std::string>>& MenuTextTable::Texts()
{
    return Table();
}
