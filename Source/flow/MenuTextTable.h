#pragma once

#include <map>
#include <string>
#include <vector>

/// Every menu label in the five languages (0 German, 1 English, 2 Spanish, 3 Basque, 4 French), indexed by text
/// id. Filled once, by the first menu entry built, and kept for the whole process.
class MenuTextTable
{
public:
    static constexpr int TextCount = 30;
    static constexpr int LanguageCount = 5;
    /// The language used for a language option the table has no texts for.
    static constexpr int FallbackLanguage = 1;

    /// Fills the table unless it is filled already; later calls change nothing.
    static void Fill();
    static bool IsFilled();
    /// The text of that id in that language; a language outside 0 to 4 reads English, an id outside 0 to 29
    /// reads id 0 ("UNDEFINED").
    static const std::string& Get(int language, int textId);
    /// The whole table, for tests and tools.
    static const std::map<int, std::vector<std::string>>& Texts();
};
