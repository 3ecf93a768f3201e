#pragma once
// Writes the game's string files (".lang"): one file per language, a plain sequence of records
// with no header and no count. Each record, all integers big-endian:
//   u32 record value, i32 N, N UTF-16BE units of the string-id name,
//   i32 M, M UTF-16BE units of the text, i32 value 1, i32 value 2.
// The reader takes at most K_MAX_LANG_STRING_UNITS units for a name or a text, so the writer
// refuses longer ones. The files written carry a check record first (named "FILE CHECK", which
// no string id is, so a reader that does not know it drops it): value 1 is the CRC-32 of every
// byte after it, value 2 their count, so the game can tell a damaged file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/TextTable.h"

namespace DataBuilder {

constexpr size_t K_MAX_LANG_STRING_UNITS = 1024;
// The check record's name, as the game's language manager looks for it.
constexpr const char16_t* K_LANG_FILE_CHECK_NAME = u"FILE CHECK";

struct LangRecord {
    std::u16string name;
    std::u16string text;
    uint32_t recordValue = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

// Appends one record as it stands, whatever its lengths (tests use it for broken files too).
void PutLangRecord(ByteWriter& writer, const LangRecord& record);

// The bytes of a whole file. Fails, saying why, when a name or text is too long for the reader.
bool BuildLangFile(const std::vector<LangRecord>& records, std::vector<uint8_t>* bytes, std::string* error);
// Puts the check record of the bytes in front of them.
void AddLangFileCheck(std::vector<uint8_t>* bytes);
// BuildLangFile, with the check record, written to the path.
bool WriteLangFile(const std::filesystem::path& path, const std::vector<LangRecord>& records,
                   std::string* error);

// The codes of the five languages in the game's order (English US, French, Italian, German,
// Spanish); the file of a language is named by its code.
const std::vector<std::string>& LangFileCodes();

// Where the game looks for a language's file: the data root, the platform folder, then
// "LANG/TEXT/<CODE>.LANG", in upper case as the game's path rules ask.
std::filesystem::path LangFilePath(const std::filesystem::path& dataRoot, std::string_view code);

// Every string-id name of the game, in id order, spelled exactly as the game's name map keys it.
std::vector<std::u16string> StringIdNames();

// Where a default text comes from.
enum class TextOrigin {
    EMPTY, // "EMPTY_STRING", the empty text
    FORMAT, // the language's separators and patterns for the "FORMAT_" names
    SHARED, // a text the same in every language (the game modes' names, an intersection's name)
    OWN, // the language's own table (EnglishTexts.h, TextTable.h)
    MARKED_ENGLISH, // the English text with the language's marker, while its table lacks the id
    FROM_NAME, // made from the name ("MENU_PLAY_GAME" gives "Menu Play Game"): no table knows it
};

struct DefaultText {
    std::u16string text;
    TextOrigin origin;
};

// The default text of one string-id key (as StringIdNames spells it) in one language (index into
// LangFileCodes).
DefaultText MakeDefaultText(size_t language, std::u16string_view key);

// The language's own table, or null for English (index 0), whose texts are EnglishText's.
const TextTable* LanguageTextTable(size_t language);

// The default data set's texts for one language (index into LangFileCodes): one record per
// string-id name, in the order given, with the name's default text (MakeDefaultText). The record
// value is the name's index.
std::vector<LangRecord> MakeDefaultLangRecords(size_t language, const std::vector<std::u16string>& names);

// Writes the files of all five languages under the data root.
bool WriteDefaultLangFiles(const std::filesystem::path& dataRoot, const std::vector<std::u16string>& names,
                           std::string* error);

} // namespace DataBuilder
