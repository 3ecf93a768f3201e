/*
 * Drives the language manager through string files on disk: a test writes files into a new data
 * root, switches language, then reads back the rows, formats, log text and callbacks. The
 * manager's state is static, so rows, callback and the memory of files already reported would leak
 * from one test into the next. The fixture therefore resets them before each test, and the two
 * tests that check log text repeat that reset for every case of their tables. Well-formed files
 * come from the data builder's writer; raw bytes are used where a length or a check has to be
 * wrong.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/LangWriter.h"
#include "LangTestFiles.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Strings/StringMap.h"

using DataBuilder::LangRecord;
using ZarvoLib::Language;
using ZarvoLib::LanguageManager;
namespace StringId = ZarvoLib::StringId;

namespace {

// Global because the manager is given a plain function pointer, which cannot carry a pointer to
// the fixture. It holds the languages in call order, so tests can check both the count and the
// sequence.
std::vector<Language> gCallbacks;

void RecordCallback(Language language)
{
    gCallbacks.push_back(language);
}

class LanguageManagerTest : public ::testing::Test {
protected:
    // The order matters. The data root must be bound before the manager is given a folder to read
    // from, and the language table must be prepared before Initialise picks a row of it. Tests
    // with case tables also call this by hand, so it must leave nothing behind from an earlier
    // run.
    void SetUp() override
    {
        mFiles.Reset();
        // A damaged or missing file is named only once. Without this, a later case reusing the
        // same file name would find the log empty.
        LanguageManager::ForgetReports();
        for (ZarvoLib::LocalisedString& row : LanguageManager::Strings)
            row = ZarvoLib::LocalisedString();
        LanguageManager::setLanguageChangedCallback(nullptr);
        LanguageManager::Prepare();
        // English, loading nothing (no files written yet).
        LanguageManager::Initialise(mFiles.RootDir(), ZarvoLib::LANGUAGE_ENGLISH_US, u"iOS");
        // Bound after Initialise, and the list emptied after that, so the counts in a test start
        // from its own first language change.
        LanguageManager::setLanguageChangedCallback(&RecordCallback);
        gCallbacks.clear();
    }

    // The callback is static and would outlive the test; the file helper's destructor likewise
    // unbinds the path delegate.
    void TearDown() override { LanguageManager::setLanguageChangedCallback(nullptr); }

    LangTestFiles mFiles;
};

} // namespace

TEST_F(LanguageManagerTest, TheDefaultDataSetLoadsInEveryLanguage)
{
    // As the data builder's step writes them.
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultLangFiles(mFiles.DataRoot(), DataBuilder::StringIdNames(), &error))
        << error;

    // English is already current after SetUp, yet this still loads the file and calls back: a
    // change to the same language is not skipped. The first entry of the expected list below
    // depends on it.
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_ENGLISH_US);
    EXPECT_EQ(LanguageManager::FindString(StringId::MAINMENU_PLAY), u"PLAY");
    EXPECT_EQ(LanguageManager::FormatCurrency(1234567), u"$1,234,567");
    EXPECT_EQ(LanguageManager::FormatPercentage(75), u"75%");
    EXPECT_FALSE(LanguageManager::getShowSubtitles());
    // Every named id has its text, except the one meant to be empty.
    for (const auto& [name, id] : *ZarvoLib::StringMap::getStringIds())
        EXPECT_EQ(LanguageManager::HasString(id), id != StringId::EMPTY_STRING) << id;

    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_FRENCH);
    EXPECT_EQ(LanguageManager::FindString(StringId::MAINMENU_PLAY), u"JOUER");
    EXPECT_EQ(LanguageManager::FormatCurrency(1234567), u"1 234 567 \u20ac");
    EXPECT_EQ(LanguageManager::FormatPercentage(75), u"75 %");
    EXPECT_FALSE(LanguageManager::getShowSubtitles());

    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_GERMAN);
    // 42 padded to six digits is 000042, grouped as 000.042. The tag closes in front of the first
    // real digit, so the separator falls inside the grey part, and the pattern adds the sign after
    // the number.
    EXPECT_EQ(LanguageManager::FormatCurrency(42, 6, true), u"<colour dark grey>000.0</colour>42 \u20ac");
    EXPECT_TRUE(LanguageManager::getShowSubtitles());

    const std::vector<Language> expected = {ZarvoLib::LANGUAGE_ENGLISH_US, ZarvoLib::LANGUAGE_FRENCH,
                                            ZarvoLib::LANGUAGE_GERMAN};
    EXPECT_EQ(gCallbacks, expected);
    EXPECT_EQ(LanguageManager::getCurrentLanguage(), ZarvoLib::LANGUAGE_GERMAN);
}

TEST_F(LanguageManagerTest, AnEmptyTextShowsTheLanguagesMissingTranslationTag)
{
    // Both files get the same records, so the different tags seen below can only come from the
    // language's own table row. EMPTY_STRING is the one id that stays blank instead of being
    // tagged.
    const std::vector<LangRecord> records = {{u"GARAGE", u""}, {u"EMPTY_STRING", u""}};
    mFiles.Write("fr-fr", records);
    mFiles.Write("de", records);
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_FRENCH);
    EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"[fr]");
    EXPECT_EQ(LanguageManager::FindString(StringId::EMPTY_STRING), u"");
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_GERMAN);
    EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"[de]");
}

TEST_F(LanguageManagerTest, RecordsKeepTheirValuesAndTheLastOfOneNameWins)
{
    // A name that matches no id is dropped without disturbing its neighbours. The second YOU
    // replaces the whole row, numbers as well as text. Its first number has the top bit set and
    // must come back unsigned, while -7 must keep its sign.
    mFiles.Write("en-us", {{u"YOU", u"first", 1, 2, 3},
                           {u"NOT_A_STRING_ID", u"dropped", 4, 5, 6},
                           {u"YOU", u"second", 0xFFFFFFF0, -7, 8},
                           {u"LOADING", std::u16string(u"Load\0ing", 8), 9, 10, 11},
                           {u"GARAGE", u"Garage", 12, 13, 14}});
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_ENGLISH_US);
    const ZarvoLib::LocalisedString& you = LanguageManager::Strings[StringId::YOU];
    EXPECT_EQ(you.ToString(), u"second");
    EXPECT_EQ(you.mIdName, u"YOU");
    EXPECT_EQ(you.muRecordValue, 0xFFFFFFF0u);
    EXPECT_EQ(you.miRecordValue1, -7);
    EXPECT_EQ(you.miRecordValue2, 8);
    // A unit 0 cuts the text; the record after it is still read from the right place.
    EXPECT_EQ(LanguageManager::FindString(StringId::LOADING), u"Load");
    // The text was stored with 8 units, a zero among them. The reader must step over all 8, not
    // just the 4 it keeps, or this number would be read from the middle of the text.
    EXPECT_EQ(LanguageManager::Strings[StringId::LOADING].miRecordValue2, 11);
    EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"Garage");
}

TEST_F(LanguageManagerTest, ABadLengthStopsTheLoadAndKeepsTheRowsBeforeIt)
{
    // Known texts in two rows first, so that a row the damaged file should not touch can be told
    // from one it overwrote or blanked.
    mFiles.Write("en-us", {{u"GARAGE", u"old garage"}, {u"YOU", u"old you"}});
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_ENGLISH_US);

    // 1025 units take 2050 bytes, which the 4096 zeros written below could supply. That length is
    // therefore refused by a limit on the length itself, not because the file runs out; the other
    // two are far beyond the file's size.
    for (uint32_t badLength : {0xFFFFFFFFu, 1025u, 0x7FFFFFFFu}) {
        DataBuilder::ByteWriter writer;
        DataBuilder::PutLangRecord(writer, {u"LOADING", u"loaded"});
        // A record written by hand up to its text length: a number, the name's length in units,
        // the name in big-endian UTF-16, then the length under test.
        writer.PutU32BE(0);
        writer.PutU32BE(3);
        writer.PutUtf16BE(u"YOU");
        writer.PutU32BE(badLength);
        writer.PutZeros(4096);
        // A valid record after the bad one. The reader cannot know where the next record starts
        // once a length is wrong, so it must stop and not search for this one.
        DataBuilder::PutLangRecord(writer, {u"GARAGE", u"never"});
        mFiles.WriteBytes("fr-fr", writer.Bytes());
        gCallbacks.clear();

        // One good record is enough for French to count as having texts, so no other language is
        // loaded in its place.
        LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_FRENCH);
        EXPECT_EQ(LanguageManager::FindString(StringId::LOADING), u"loaded") << badLength;
        EXPECT_EQ(LanguageManager::FindString(StringId::YOU), u"old you") << badLength;
        EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"old garage") << badLength;
        EXPECT_EQ(gCallbacks.size(), 1u);

        // The same bytes from memory load the same rows and stop at the same place.
        LanguageManager::Strings[StringId::LOADING] = ZarvoLib::LocalisedString();
        // The row was blanked just before, so finding "loaded" again proves that this call filled
        // it. A load from memory also calls back, which makes the count two.
        LanguageManager::LoadFromMemory(u"fr-fr.lang", writer.Bytes().data(), writer.Bytes().size());
        EXPECT_EQ(LanguageManager::FindString(StringId::LOADING), u"loaded") << badLength;
        EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"old garage") << badLength;
        EXPECT_EQ(gCallbacks.size(), 2u);
    }
}

// The data builder's files begin with a check record: a file cut, grown or changed after it is
// named once with the reason, and its texts are kept as they read.
TEST_F(LanguageManagerTest, AFileThatFailsItsCheckIsNamedOnceAndItsTextsKept)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildLangFile({{u"GARAGE", u"Garage"}, {u"YOU", u"You"}}, &bytes, &error));
    // Added as a separate step, because BuildLangFile alone gives the bare records; the cases
    // below then alter bytes that the check already covers.
    DataBuilder::AddLangFileCheck(&bytes);
    // The amount cut is exactly the YOU record: 4 for its number, 4 + 6 for the name, 4 + 6 for
    // the text and 4 + 4 for the last two numbers, 32 bytes in all. What remains ends on a record
    // boundary and parses without error, so only the check record can reveal the loss. The added
    // record is well formed for the same reason.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* report; // empty: none
    } cases[] = {
        {"whole", bytes, ""},
        {"a byte of a text changed",
         [&] {
             std::vector<uint8_t> changed = bytes;
             // The last 8 bytes are two numbers, so the tenth from the end is the high byte of the
             // final "u": 0x0075 becomes 0x0175. No length or name changes, and the record still
             // loads.
             changed[changed.size() - 10] ^= 0x01; // in "You"
             return changed;
         }(),
         "(its bytes do not match its check record: some texts are damaged); the texts it holds are kept"},
        {"cut after a whole record",
         std::vector<uint8_t>(bytes.begin(), bytes.end() - (4 + 4 + 6 + 4 + 6 + 4 + 4)),
         "(it is cut short); the texts it holds are kept"},
        {"a record added",
         [&] {
             std::vector<uint8_t> longer = bytes;
             DataBuilder::ByteWriter writer;
             DataBuilder::PutLangRecord(writer, {u"LOADING", u"more"});
             longer.insert(longer.end(), writer.Bytes().begin(), writer.Bytes().end());
             return longer;
         }(),
         "(it holds more bytes than its check record counts); the texts it holds are kept"},
    };
    for (const auto& c : cases) {
        SetUp();
        mFiles.WriteBytes("fr-fr", c.bytes);
        // The second load reads the same file again and must stay silent, since it was named
        // during the first.
        for (int load = 0; load < 2; ++load) {
            testing::internal::CaptureStderr();
            LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_FRENCH);
            const std::string log = testing::internal::GetCapturedStderr();
            if (load == 0 && *c.report) {
                EXPECT_EQ(log,
                          "String file 'iOS/Lang/Text/fr-fr.lang' is damaged " + std::string(c.report) + "\n")
                    << c.what;
            } else {
                EXPECT_EQ(log, "") << c.what << ": named once";
            }
        }
        // GARAGE is the record that none of the cases touches, so its text must survive each of
        // them.
        EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"Garage") << c.what;
    }
    // A file without the check (written otherwise) reads as before, unchecked.
    SetUp();
    // Skips the check record, 40 bytes laid out like any other record: number, name length, a name
    // of 10 units, the length of an empty text and two more numbers. The bare records that follow
    // are the whole file.
    mFiles.WriteBytes("it", std::vector<uint8_t>(bytes.begin() + 4 + 4 + 20 + 4 + 4 + 4, bytes.end()));
    testing::internal::CaptureStderr();
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_ITALIAN);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(LanguageManager::FindString(StringId::YOU), u"You");
}

TEST_F(LanguageManagerTest, AnEmptyOrMissingFileChangesNothingButStillCallsBack)
{
    mFiles.Write("en-us", {{u"GARAGE", u"Garage"}});
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_ENGLISH_US);
    mFiles.WriteBytes("it", {});
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_ITALIAN);
    // Neither Italian nor Spanish has texts, so the search wraps round to English and GARAGE keeps
    // its text. The subtitle setting checked below is nevertheless the one of Spanish, the
    // language asked for, as English has it off.
    LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_SPANISH); // no file
    EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"Garage");
    EXPECT_EQ(gCallbacks.size(), 3u);
    EXPECT_TRUE(LanguageManager::getShowSubtitles());
}

// A language whose string file gives no texts would show every label blank: the file is named
// once, and the next language of the table (from the first again after the last) that has texts
// is shown in its place. The callback hears of the change once.
TEST_F(LanguageManagerTest, ALanguageWithoutTextsShowsTheNextLanguageThatHasThem)
{
    // Eight bytes in all, which is why the report for this case names byte 8.
    DataBuilder::ByteWriter damaged;
    damaged.PutU32BE(0);
    damaged.PutU32BE(0xFFFFFFFFu); // a name of impossible length: no record at all
    // The cases rely on the table order en-us, fr-fr, it, de, es. For Italian with no German file
    // the search passes de and stops at es, although en-us has texts too; for Spanish, the last,
    // it starts again at en-us.
    const struct {
        const char* what;
        Language language;
        // Bytes left empty stand for a good file whose GARAGE text names its code, such as "es
        // garage". A single zero byte stands for a file of no length, and anything else is written
        // as it is.
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files; // code, bytes
        const char16_t* garage; // the text shown
        const char* report;
    } cases[] = {
        {"English missing",
         ZarvoLib::LANGUAGE_ENGLISH_US,
         {{"fr-fr", {}}},
         u"fr-fr garage",
         "String file 'iOS/Lang/Text/en-us.lang' is missing; the texts of fr-fr are shown for en-us\n"},
        {"English empty",
         ZarvoLib::LANGUAGE_ENGLISH_US,
         {{"en-us", {0}}, {"fr-fr", {}}},
         u"fr-fr garage",
         "String file 'iOS/Lang/Text/en-us.lang' holds no texts (it is empty); the texts of fr-fr are "
         "shown for en-us\n"},
        {"Italian empty, German missing",
         ZarvoLib::LANGUAGE_ITALIAN,
         {{"it", {0}}, {"es", {}}, {"en-us", {}}},
         u"es garage",
         "String file 'iOS/Lang/Text/it.lang' holds no texts (it is empty); the texts of es are shown for "
         "it\n"},
        {"the last language: from the first again",
         ZarvoLib::LANGUAGE_SPANISH,
         {{"en-us", {}}, {"de", {}}},
         u"en-us garage",
         "String file 'iOS/Lang/Text/es.lang' is missing; the texts of en-us are shown for es\n"},
        {"damaged at its first record",
         ZarvoLib::LANGUAGE_GERMAN,
         {{"de", damaged.Bytes()}, {"es", {}}},
         u"es garage",
         "String file 'iOS/Lang/Text/de.lang' is damaged at byte 8; the texts before it are kept\n"
         "Language de has no texts; the texts of es are shown for de\n"},
        {"no language has texts",
         ZarvoLib::LANGUAGE_FRENCH,
         {{"fr-fr", {0}}},
         u"",
         "String file 'iOS/Lang/Text/fr-fr.lang' holds no texts (it is empty); no other language has texts "
         "either, so the texts of fr-fr are blank\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const auto& [code, bytes] : c.files) {
            if (bytes.empty())
                mFiles.Write(code, {{u"GARAGE", std::u16string(code.begin(), code.end()) + u" garage"}});
            else
                mFiles.WriteBytes(code, bytes == std::vector<uint8_t>{0} ? std::vector<uint8_t>() : bytes);
        }
        // The second round shows that the replacement is found again on a repeated load, but
        // without a second report.
        for (int load = 0; load < 2; ++load) {
            gCallbacks.clear();
            testing::internal::CaptureStderr();
            LanguageManager::ChangeLanguage(c.language);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(log, load == 0 ? c.report : "") << c.what << ": named once";
            EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), c.garage) << c.what;
            // The callback and the current language give the language asked for, never the one
            // whose texts stand in for it.
            EXPECT_EQ(gCallbacks, std::vector<Language>{c.language}) << c.what;
            EXPECT_EQ(LanguageManager::getCurrentLanguage(), c.language) << c.what;
        }
    }
}

TEST_F(LanguageManagerTest, ALanguageOutsideTheTableBecomesCurrentButLoadsNothing)
{
    // The file exists with an empty text, so a load by ChangeLanguage would be possible; the Load
    // further down is what brings its tag in.
    mFiles.Write("en-us", {{u"GARAGE", u""}});
    const Language unknown = Language(7);
    LanguageManager::ChangeLanguage(unknown);
    EXPECT_EQ(LanguageManager::getCurrentLanguage(), unknown);
    EXPECT_TRUE(gCallbacks.empty());
    EXPECT_FALSE(LanguageManager::getShowSubtitles()); // still English's
    EXPECT_EQ(LanguageManager::GetRealMemcardLocaleFileName(unknown), u"");
    // Loading a file meanwhile tags empty texts as the default (English) row does.
    LanguageManager::Load(mFiles.PathOf("en-us"));
    EXPECT_EQ(LanguageManager::FindString(StringId::GARAGE), u"[en-us]");
}

TEST_F(LanguageManagerTest, TheLanguageTableAnswersCodesAndLocaleFiles)
{
    LanguageManager::Prepare(); // a second Prepare rebuilds the same table
    // Codes must match in full and in case: "fr" is not taken for fr-fr, nor "DE" for de. Whatever
    // matches nothing, the empty code included, gives English.
    const struct {
        const char16_t* code;
        Language language;
    } codes[] = {
        {u"en-us", ZarvoLib::LANGUAGE_ENGLISH_US}, {u"fr-fr", ZarvoLib::LANGUAGE_FRENCH},
        {u"it", ZarvoLib::LANGUAGE_ITALIAN},       {u"de", ZarvoLib::LANGUAGE_GERMAN},
        {u"es", ZarvoLib::LANGUAGE_SPANISH},       {u"fr", ZarvoLib::LANGUAGE_ENGLISH_US},
        {u"DE", ZarvoLib::LANGUAGE_ENGLISH_US},    {u"", ZarvoLib::LANGUAGE_ENGLISH_US},
    };
    for (const auto& c : codes)
        EXPECT_EQ(LanguageManager::GetLanguageFromCode(c.code), c.language);

    EXPECT_EQ(LanguageManager::GetRealMemcardLocaleFileName(ZarvoLib::LANGUAGE_ENGLISH_US),
              u"SAVEGAME\\LOCALE_ENGLISH_US.LOC");
    EXPECT_EQ(LanguageManager::GetRealMemcardLocaleFileName(ZarvoLib::LANGUAGE_SPANISH),
              u"SAVEGAME\\LOCALE_SPANISH.LOC");
    // A row built with no arguments already carries the English tag, which is what a language
    // outside the table falls back on.
    EXPECT_EQ(ZarvoLib::LanguageInfo().mMissingTranslationTag, u"[en-us]");
}

TEST_F(LanguageManagerTest, IdsOutsideTheTableHaveNoText)
{
    // Set directly, as the lookup needs no file.
    LanguageManager::Strings[StringId::YOU].mText = u"You";
    EXPECT_EQ(LanguageManager::FindString(StringId::YOU), u"You");
    EXPECT_TRUE(LanguageManager::HasString(StringId::YOU));
    EXPECT_EQ(LanguageManager::FindString(StringId::K_NONE), u"");
    EXPECT_FALSE(LanguageManager::HasString(StringId::K_NONE));
    EXPECT_EQ(LanguageManager::FindString(StringId::EStringId(-1)), u"");
    // GARAGE is a valid id, but its row was blanked by SetUp: a row without text counts as having
    // no string.
    EXPECT_FALSE(LanguageManager::HasString(StringId::GARAGE));
}
