/*
 * Checks the one shared spell checker from outside: how it starts or fails to start, which words
 * it accepts and suggests, and which signals it emits. A test takes the checker from
 * SpellChecker::instance(), and setDictionary() is what starts it. All but one of the tests that
 * need a working dictionary write a tiny one into a shared temporary directory, so the right
 * answers are known. Because the checker outlives a test function, cleanup() destroys it after
 * each one, and the next test begins without a dictionary or words left over.
 */
#include "language/spelling/SpellChecker.h"
#include "tests/language/TestDictionaries.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Orvan::SpellCheckerLib::SpellChecker;

class tst_SpellChecker : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startFailures_data();
    void startFailures();
    void checksAndSuggestsWithDebianDictionary();
    void sameDictionaryTwiceRestartsNothing();
    void addWordOnceAndCaseSensitive();
    void wordListsSurviveRestarts();
    void wordAddedBeforeStartIsAccepted();
    void dictionaryEncodings_data();
    void dictionaryEncodings();
    void unknownEncodingLeavesCheckerStopped();
    void highlighterSwitchIsRelayed();

private:
    SpellChecker *startedChecker(const QString &base);
    // Lives as long as the test object, so files of earlier tests stay in it. Each dictionary
    // therefore gets a base name of its own.
    QTemporaryDir m_dir;
};

// Runs after every test function and every data row. wordAddedBeforeStartIsAccepted() depends on
// it, since it expects a checker that no earlier test has started.
void tst_SpellChecker::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
}

// Returns the checker whether or not the dictionary could be loaded, so a test that must be sure
// asserts isStarted() itself.
SpellChecker *tst_SpellChecker::startedChecker(const QString &base)
{
    SpellChecker *checker = SpellChecker::instance();
    checker->setDictionary(base);
    return checker;
}

// The kind selects how the test builds the base path. "empty" has no branch there, so its base
// stays a null string.
void tst_SpellChecker::startFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("no dictionary") << "empty" << "Failed to start spellchecker, no dictionary selected.";
    QTest::newRow("no affix file") << "noaff"
                                   << "Failed to start spellchecker, could not find dictionary and/or affix file.";
    QTest::newRow("missing files") << "missing"
                                   << "Failed to start spellchecker, could not find dictionary and/or affix file.";
}

void tst_SpellChecker::startFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QString base;
    // Writes a complete dictionary and then removes its affix file, so that this one file is all
    // that is missing.
    if (kind == QLatin1String("noaff")) {
        base = TestSupport::writeDictionary(m_dir.path(), QStringLiteral("noaff"), "UTF-8", {QStringLiteral("word")});
        QVERIFY(QFile::remove(base + QLatin1String(".aff")));
    } else if (kind == QLatin1String("missing")) {
        base = m_dir.filePath(QStringLiteral("nothing/here"));
    }
    SpellChecker *checker = SpellChecker::instance();
    // Another base goes in first, so that even the empty one is a change, since setting the same
    // base twice does nothing. The spy is created afterwards, which keeps anything logged for the
    // placeholder out of the count of 1.
    checker->setDictionary(QStringLiteral("placeholder"));
    QSignalSpy logged(checker, &SpellChecker::logMessage);
    if (base.isEmpty()) {
        checker->setDictionary(QString());
    } else {
        checker->setDictionary(base);
    }
    QVERIFY(!checker->isStarted());
    QCOMPARE(checker->errorString(), message);
    QCOMPARE(logged.count(), 1);
    // The failure is reported twice with the same text: once as a log message with 4 as its first
    // argument, and lastingly through errorString().
    QCOMPARE(logged.first().at(0).toInt(), 4);
    QCOMPARE(logged.first().at(1).toString(), message);
    // Not started: every word passes, nothing is suggested.
    QVERIFY(checker->isCorrect(QStringLiteral("qwzxv")));
    QVERIFY(checker->suggest(QStringLiteral("qwzxv")).isEmpty());
}

void tst_SpellChecker::checksAndSuggestsWithDebianDictionary()
{
    TW_REQUIRE_DICTIONARY("en_US");
    SpellChecker *checker = startedChecker(TestSupport::systemDictionary(QStringLiteral("en_US")));
    QVERIFY(checker->isStarted());
    QVERIFY(checker->errorString().isEmpty());
    QVERIFY(checker->isCorrect(QStringLiteral("house")));
    // A plain number has to pass as correct. For "teh", the test asks only that "the" is among the
    // suggestions, not that it comes first, since the order depends on the installed dictionary.
    QVERIFY(checker->isCorrect(QStringLiteral("1999")));
    QVERIFY(!checker->isCorrect(QStringLiteral("teh")));
    QVERIFY(checker->suggest(QStringLiteral("teh")).contains(QStringLiteral("the")));
}

void tst_SpellChecker::sameDictionaryTwiceRestartsNothing()
{
    const QString base = TestSupport::writeDictionary(m_dir.path(), QStringLiteral("small"), "UTF-8",
                                                      {QStringLiteral("alpha")});
    SpellChecker *checker = SpellChecker::instance();
    // Created before the first call, so the expected count of 1 belongs to that call. A restart by
    // the second call would make it 2.
    QSignalSpy changed(checker, &SpellChecker::changed);
    checker->setDictionary(base);
    checker->setDictionary(base);
    QCOMPARE(changed.count(), 1);
    QVERIFY(checker->isStarted());
}

void tst_SpellChecker::addWordOnceAndCaseSensitive()
{
    const QString base = TestSupport::writeDictionary(m_dir.path(), QStringLiteral("words"), "UTF-8",
                                                      {QStringLiteral("alpha")});
    SpellChecker *checker = startedChecker(base);
    // Created after the dictionary is set, so only addWord() is counted: 1 after the first
    // "Colour", still 1 after the repeat, and 2 after "colour", which differs in case and is a
    // word of its own.
    QSignalSpy changed(checker, &SpellChecker::changed);
    QVERIFY(!checker->isCorrect(QStringLiteral("Colour")));
    checker->addWord(QStringLiteral("Colour"));
    checker->addWord(QStringLiteral("Colour"));
    QCOMPARE(changed.count(), 1);
    checker->addWord(QStringLiteral("colour"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(checker->personalWords(), (QStringList{QStringLiteral("Colour"), QStringLiteral("colour")}));
    // Added to the running checker at once, without a restart.
    QVERIFY(checker->isCorrect(QStringLiteral("Colour")));
}

void tst_SpellChecker::wordListsSurviveRestarts()
{
    const QString first = TestSupport::writeDictionary(m_dir.path(), QStringLiteral("first"), "UTF-8",
                                                       {QStringLiteral("alpha")});
    const QString second = TestSupport::writeDictionary(m_dir.path(), QStringLiteral("second"), "UTF-8",
                                                        {QStringLiteral("beta")});
    SpellChecker *checker = startedChecker(first);
    // Each word asked first, so that a verdict kept from before a change would show.
    for (const char *word : {"aorta", "zorgle", "blorp", "beta"})
        QVERIFY2(!checker->isCorrect(QLatin1String(word)), word);
    QVERIFY(checker->isCorrect(QStringLiteral("alpha")));
    // Words reach the checker in three ways here: as subject words, as ignored words and as
    // personal words. The first two are asked again at once, to show that they take effect without
    // a new dictionary.
    checker->setSubjectWords({QStringLiteral("aorta")});
    QVERIFY(checker->isCorrect(QStringLiteral("aorta")));
    checker->ignoreWord(QStringLiteral("zorgle"));
    QVERIFY(checker->isCorrect(QStringLiteral("zorgle")));
    checker->addWord(QStringLiteral("blorp"));
    // The switch must carry all three lists over while the dictionary's own words change: "beta"
    // becomes correct and "alpha" becomes wrong.
    checker->setDictionary(second);
    QVERIFY(checker->isStarted());
    for (const char *word : {"aorta", "zorgle", "blorp", "beta"})
        QVERIFY2(checker->isCorrect(QLatin1String(word)), word);
    QVERIFY(!checker->isCorrect(QStringLiteral("alpha")));
    // Ignored words live in memory only: they are not among the words to save.
    QVERIFY(!checker->personalWords().contains(QStringLiteral("zorgle")));
}

void tst_SpellChecker::wordAddedBeforeStartIsAccepted()
{
    SpellChecker *checker = SpellChecker::instance();
    // No dictionary is set yet, so the word can only be kept in the list, and the later start has
    // to hand it over.
    checker->addWord(QStringLiteral("frobnicate"));
    QVERIFY(!checker->isStarted());
    checker->setDictionary(TestSupport::writeDictionary(m_dir.path(), QStringLiteral("late"), "UTF-8",
                                                        {QStringLiteral("alpha")}));
    QVERIFY(checker->isStarted());
    QVERIFY(checker->isCorrect(QStringLiteral("frobnicate")));
    // The added word counts in exactly this form; an ending is not accepted along with it.
    QVERIFY(!checker->isCorrect(QStringLiteral("frobnicates")));
}

// The accented words tell the encodings apart: "é" is the single byte E9 in ISO8859-1 and cp1252,
// but the two bytes C3 A9 in UTF-8. A word converted with the wrong one would not match its
// dictionary entry.
void tst_SpellChecker::dictionaryEncodings_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("ISO8859-1") << QByteArray("ISO8859-1");
    QTest::newRow("UTF-8") << QByteArray("UTF-8");
    QTest::newRow("microsoft-cp1252") << QByteArray("microsoft-cp1252");
}

void tst_SpellChecker::dictionaryEncodings()
{
    QFETCH(QByteArray, encoding);
    // The encoding's name also serves as the base name, which keeps the files of the rows apart.
    const QString base = TestSupport::writeDictionary(m_dir.path(), QString::fromLatin1(encoding), encoding,
                                                      {QStringLiteral("café"), QStringLiteral("naïve")});
    SpellChecker *checker = startedChecker(base);
    QVERIFY(checker->isStarted());
    QVERIFY(checker->isCorrect(QStringLiteral("café")));
    QVERIFY(checker->isCorrect(QStringLiteral("naïve")));
    // Must be wrong, or else a conversion that drops accents would go unnoticed.
    QVERIFY(!checker->isCorrect(QStringLiteral("cafe")));
    // Suggestions come back through the same encoding.
    QVERIFY(checker->suggest(QStringLiteral("cafe")).contains(QStringLiteral("café")));
    // A word added while the checker runs has to pass through the same conversion as the words
    // that are looked up.
    checker->addWord(QStringLiteral("façade"));
    QVERIFY(checker->isCorrect(QStringLiteral("façade")));
}

void tst_SpellChecker::unknownEncodingLeavesCheckerStopped()
{
    const QString base = TestSupport::writeDictionary(m_dir.path(), QStringLiteral("odd"), "X-NO-SUCH-CODEPAGE",
                                                      {QStringLiteral("alpha")});
    SpellChecker *checker = SpellChecker::instance();
    QSignalSpy logged(checker, &SpellChecker::logMessage);
    // Both files exist here, so the start gets past the missing file errors and fails on the
    // encoding, which the error text must name.
    checker->setDictionary(base);
    QVERIFY(!checker->isStarted());
    QCOMPARE(logged.count(), 1);
    QVERIFY(checker->errorString().contains(QStringLiteral("X-NO-SUCH-CODEPAGE")));
    // A stopped checker lets every word pass, yet still stores added words, so nothing the user
    // adds is lost while no dictionary works.
    QVERIFY(checker->isCorrect(QStringLiteral("anything")));
    checker->addWord(QStringLiteral("kept"));
    QCOMPARE(checker->personalWords(), QStringList{QStringLiteral("kept")});
}

void tst_SpellChecker::highlighterSwitchIsRelayed()
{
    SpellChecker *checker = SpellChecker::instance();
    QSignalSpy on(checker, &SpellChecker::enableSyntaxHighlighter);
    QSignalSpy off(checker, &SpellChecker::disableSyntaxHighlighter);
    QSignalSpy toggled(checker, &SpellChecker::syntaxHighlighterEnabledToggled);
    // Each call has to emit its own plain signal once, and the toggled signal with the new value.
    // Two calls thus give one "off", one "on" and two toggles, false and then true.
    checker->setEnableSyntaxHighlighter(false);
    checker->setEnableSyntaxHighlighter(true);
    QCOMPARE(off.count(), 1);
    QCOMPARE(on.count(), 1);
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QCOMPARE(toggled.at(1).at(0).toBool(), true);
}

TW_TEST_GUILESS_MAIN(tst_SpellChecker)
#include "tst_spellchecker.moc"
