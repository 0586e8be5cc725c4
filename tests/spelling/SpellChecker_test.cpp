// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "spelling/DictionarySpellControl.h"
#include "spelling/PersonalWordList.h"
#include "spelling/SpellChecker.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Answers the correction dialog from a list, noting what it was asked.
class ScriptedCorrections : public CorrectionPrompt {
public:
    // Every request is recorded; once the scripted answers run out, each further word is answered
    // with Ignore.
    CorrectionAnswer ask(const CorrectionRequest& request) override
    {
        requests.append(request);
        return answers.isEmpty() ? CorrectionAnswer{CorrectionAnswer::Action::Ignore, {}} : answers.takeFirst();
    }
    QList<CorrectionAnswer> answers;
    QList<CorrectionRequest> requests;
};

// An ASSERT in this void helper leaves only the helper, so the test goes on after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SpellChecker, InstalledDictionariesKnowTheirOwnWords)
{
    // The test relies on installed en_US and af_ZA dictionaries and stops if either is missing.
    const QStringList languages = SpellChecker::availableLanguages();
    ASSERT_THAT(languages, Contains("en_US"));
    ASSERT_THAT(languages, Contains("af_ZA"));
    const struct {
        const char* language;
        const char16_t* word;
        bool correct;
    } cases[] = {
        {"en_US", u"color", true},     {"en_US", u"colour", false}, {"en_US", u"don't", true},
        {"en_US", u"recieve", false},  {"en_GB", u"colour", true},  {"af_ZA", u"goeie", true},
        {"af_ZA", u"more", true},      {"af_ZA", u"s\u00ea", true},  {"af_ZA", u"huis", true},
        {"af_ZA", u"hiuss", false},
    };
    SpellChecker checker;
    for (const auto& testCase : cases) {
        // A dictionary is loaded only when the case's language differs from the current one, so
        // consecutive cases in one language share a single load.
        if (checker.language() != QLatin1String(testCase.language)) {
            ASSERT_TRUE(checker.load(QLatin1String(testCase.language)));
        }
        // fromUtf16 keeps non-ASCII words such as "sê" intact.
        EXPECT_EQ(checker.isCorrect(QString::fromUtf16(testCase.word)), testCase.correct)
            << testCase.language << " " << QString::fromUtf16(testCase.word).toStdString();
    }
    // en_US is loaded again because the last cases left Afrikaans active.
    ASSERT_TRUE(checker.load(QStringLiteral("en_US")));
    EXPECT_THAT(checker.suggestions(QStringLiteral("recieve")), Contains("receive"));
}

TEST(SpellChecker, WordsReachADictionaryInItsOwnEncoding)
{
    // A Latin-1 dictionary: "café" must go to Hunspell as the byte E9, and its suggestion
    // come back as text; a word Latin-1 cannot hold is simply unknown.
    QTemporaryDir folder;
    // The .aff declares ISO8859-1, so the .dic stores "café" with the single byte E9; TRY lists
    // the letters Hunspell tries when building suggestions.
    writeFile(folder.filePath("xx_XX.aff"), "SET ISO8859-1\nTRY ae\n");
    // The first line of the .dic gives the entry count, two.
    writeFile(folder.filePath("xx_XX.dic"), "2\ncaf\xe9\nbar\n");
    SpellChecker checker;
    // Given a folder, load reads xx_XX.aff and xx_XX.dic from that folder.
    ASSERT_TRUE(checker.load(QStringLiteral("xx_XX"), folder.path()));
    EXPECT_TRUE(checker.isCorrect(QString::fromUtf16(u"caf\u00e9")));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("cafe")));
    // "ę" has no Latin-1 byte, so the word is reported as unknown rather than matched to anything.
    EXPECT_FALSE(checker.isCorrect(QString::fromUtf16(u"caf\u0119")));
    EXPECT_THAT(checker.suggestions(QStringLiteral("cafa")), Contains(QString::fromUtf16(u"caf\u00e9")));
}

TEST(SpellChecker, AMissingDictionaryLoadsNothing)
{
    QTemporaryDir folder;
    SpellChecker checker;
    // An empty folder has no en_US files: load fails, and afterwards even "the" is reported as
    // incorrect.
    EXPECT_FALSE(checker.load(QStringLiteral("en_US"), folder.path()));
    EXPECT_FALSE(checker.isLoaded());
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("the")));
    // With no dictionary in the folder, the default language is empty.
    EXPECT_TRUE(SpellChecker::defaultLanguage(folder.path()).isEmpty());
}

class DictionarySpellControlTest : public testing::Test {
protected:
    // m_words is built from m_home, which is declared earlier, so the folder exists before the
    // list is made.
    DictionarySpellControlTest() : m_words(m_home.filePath(PersonalWordList::fileName))
    {
        // Each event appends its own name, so tests can check the order in which the control
        // raised them; checkStatus is left unset.
        m_control.setEvents({
            .misspelled = [this] { m_events.append("misspelled"); },
            .afterPopup = [this] { m_events.append("afterPopup"); },
            .complete = [this] { m_events.append("complete"); },
            .checkStatus = {},
            .checkError = [this] { m_events.append("checkError"); },
        });
        m_control.setLanguage(QStringLiteral("en_US"));
    }

    TestDoubles m_doubles;
    QTemporaryDir m_home;
    PersonalWordList m_words;
    ScriptedCorrections m_corrections;
    // Declared after m_corrections and m_words, which it takes by reference, so both are built
    // before the control.
    DictionarySpellControl m_control{m_corrections, m_words};
    QStringList m_events;
};

TEST_F(DictionarySpellControlTest, AnswersOfTheDialogReplaceIgnoreAddAndCount)
{
    using Action = CorrectionAnswer::Action;
    // Answers are used up in order, one per word that reaches the dialog.
    m_corrections.answers = {{Action::Change, "receive"}, {Action::ChangeAll, "their"}, {Action::IgnoreAll, {}},
                             {Action::Add, {}}};
    const struct {
        const char* word;
        const char* replacement;
    } steps[] = {
        {"hello", ""},        {"recieve", "receive"}, {"thier", "their"}, {"thier", "their"},
        {"Scrivolt", ""},     {"Scrivolt", ""},       {"Quorvel", ""},    {"Quorvel", ""},
    };
    // Trace: "hello" is known; "recieve" is changed; the first "thier" is changed for all, so the
    // second is replaced without asking; "Scrivolt" is ignored for all; "Quorvel" is added, so the
    // second is known.
    for (const auto& step : steps) {
        m_control.checkText(QLatin1String(step.word));
        EXPECT_EQ(m_control.replacementWord(), QLatin1String(step.replacement)) << step.word;
        EXPECT_EQ(m_control.resultCode(), 0);
    }
    // Four words reached the dialog; the rest were known, ignored, added or changed before.
    ASSERT_EQ(m_corrections.requests.size(), 4);
    EXPECT_EQ(m_corrections.requests[0].word, "recieve");
    EXPECT_THAT(m_corrections.requests[0].suggestions, Contains("receive"));
    EXPECT_EQ(m_corrections.requests[0].language, "en_US");
    // All eight words are counted; the three replacements are one Change and the two "thier" from
    // ChangeAll.
    EXPECT_EQ(m_control.wordCount(), 8);
    EXPECT_EQ(m_control.replaceCount(), 3);
    // A fresh list read from the same file sees the added word, so Add writes through to disk.
    EXPECT_TRUE(PersonalWordList(m_home.filePath(PersonalWordList::fileName)).contains("Quorvel"));
    m_control.clearCounts();
    EXPECT_EQ(m_control.wordCount(), 0);
    EXPECT_EQ(m_control.replaceCount(), 0);
}

TEST_F(DictionarySpellControlTest, CancelAndLanguageSwitchAreAnsweredByTheDialog)
{
    using Action = CorrectionAnswer::Action;
    // "huis" is Afrikaans: switching the dictionary makes it known without another question.
    m_corrections.answers = {{Action::SwitchLanguage, "af_ZA"}, {Action::Cancel, {}}};
    // "huis" is unknown in en_US; the answer switches to af_ZA, and the result code stays 0.
    m_control.checkText(QStringLiteral("huis"));
    EXPECT_EQ(m_control.language(), "af_ZA");
    EXPECT_EQ(m_control.resultCode(), 0);
    // "xqzzy" is answered with Cancel, which sets resultCancelled.
    m_control.checkText(QStringLiteral("xqzzy"));
    EXPECT_EQ(m_control.resultCode(), SpellCheckControl::resultCancelled);
    EXPECT_EQ(m_corrections.requests.size(), 2);
    // Each question to the dialog raises misspelled before it, then afterPopup and complete after
    // it.
    EXPECT_THAT(m_events, ElementsAre("misspelled", "afterPopup", "complete", "misspelled", "afterPopup", "complete"));
}

TEST_F(DictionarySpellControlTest, WithoutADictionaryTheCheckErrsOnceAndStops)
{
    QTemporaryDir empty;
    // Pointing the control at an empty folder leaves it with no dictionary.
    DictionarySpellControl control(m_corrections, m_words, empty.path());
    int errors = 0;
    control.setEvents({.misspelled = {}, .afterPopup = {}, .complete = {}, .checkStatus = {}, .checkError = [&] {
                           ++errors;
                           // The error handler counts each call and sets the popup-error flag on
                           // the control.
                           control.setPopupError(true);
                       }});
    // One message is expected, answered with Ok.
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    control.checkText(QStringLiteral("word"));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(control.resultCode(), SpellCheckControl::resultCancelled);
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    // The only message shown is the no-dictionary text, and the correction dialog is never asked.
    EXPECT_EQ(m_doubles.prompts.records().first().text, DictionarySpellControl::noDictionaryMessage);
    EXPECT_TRUE(m_corrections.requests.isEmpty());
}

TEST(PersonalWordList, AddedWordsOutliveTheListAndAnUnwritableFileKeepsThemForTheSession)
{
    QTemporaryDir home;
    const QString path = home.filePath(PersonalWordList::fileName);
    {
        PersonalWordList list(path);
        EXPECT_TRUE(list.add(QStringLiteral("Scrivolt")));
        EXPECT_TRUE(list.add(QString::fromUtf16(u"Quorv\u00eal")));
    }
    PersonalWordList reread(path);
    EXPECT_TRUE(reread.contains("Scrivolt"));
    EXPECT_TRUE(reread.contains(QString::fromUtf16(u"Quorv\u00eal")));

    // The file's folder does not exist, so add returns false, yet the word stays known in memory
    // for this list.
    PersonalWordList unwritable(home.filePath(QStringLiteral("missing/folder/") + PersonalWordList::fileName));
    EXPECT_FALSE(unwritable.add(QStringLiteral("Orvane")));
    EXPECT_TRUE(unwritable.contains("Orvane"));
}

} // namespace
} // namespace scrivolt::test
