/*
 * Checks the folder search of FileSystemWorker by building small file trees in temporary folders,
 * running find() on them and comparing the collected paths with fixed lists. Each search test
 * configures its own worker, and the results can be read as soon as find() returns. Paths are made
 * relative to the temporary root and sorted, so neither its random name nor the order of traversal
 * affects a result. The remaining tests cover the override cursor stack behind MouseCursorHandle
 * and the remembered clipboard text, which is shared state and is therefore reset around each row.
 */
#include "framework/app/FileSystemWorker.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/ClipboardMemory.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using Orvan::UIUtil::FileSystemWorker;
using Orvan::UIUtil::MouseCursorHandle;

class tst_FileSearch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs its partner once for each row it
    // added.
    void findsMatchingNames_data();
    void findsMatchingNames();
    void clipartSearchSkipsExcludedSuffixes();
    void translatedNamesAreSearched();
    void stopsAfterTheLimit();
    void stopButtonEndsTheSearch();
    void doesNotFollowLinkedFolders();

    void nestedCursorHandlesRestoreInReverse();

    void ownClipboardText_data();
    void ownClipboardText();

private:
    static void touch(const QString &path);
    static QStringList relative(const QString &root, const QStringList &paths);
};

// Creates an empty file together with its parent folders, because QFile::open does not create
// missing folders. QVERIFY returns from this helper alone, so after a failure the calling test
// still runs on.
void tst_FileSearch::touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Expected lists must be written in the order this sort gives. It is case-sensitive, so "Animals"
// comes before "Animals/dog.png" and both come before "house.svg".
QStringList tst_FileSearch::relative(const QString &root, const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result << QDir(root).relativeFilePath(path);
    result.sort();
    return result;
}

void tst_FileSearch::findsMatchingNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // A folder whose name matches is reported and searched as well.
    QTest::newRow("case-insensitive, folder and its contents")
        << QStringLiteral("ANIMAL")
        << QStringList{QStringLiteral("Animals"), QStringLiteral("Animals/animal-cat.png")};
    QTest::newRow("base name only, not the suffix") << QStringLiteral("png") << QStringList();
    // Four entries are expected for three files, because the folder "Animals" counts as a hit of
    // its own.
    QTest::newRow("empty text reports every entry")
        << QString()
        << QStringList{QStringLiteral("Animals"), QStringLiteral("Animals/animal-cat.png"),
                       QStringLiteral("Animals/dog.png"), QStringLiteral("house.svg")};
}

void tst_FileSearch::findsMatchingNames()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Animals/animal-cat.png")));
    touch(dir.filePath(QStringLiteral("Animals/dog.png")));
    touch(dir.filePath(QStringLiteral("house.svg")));

    FileSystemWorker worker;
    // With translation off, the text is compared with the names as they are on disk.
    worker.setTranslateNames(false);
    // The spy has to be attached before find(), since the signals are emitted while that call
    // runs.
    QSignalSpy spy(&worker, &FileSystemWorker::fileFound);
    worker.find(dir.path(), text);

    QCOMPARE(relative(dir.path(), worker.found()), expected);
    // Ties the signal to the list: one fileFound per reported path, so 4 for the empty text and 0
    // for "png".
    QCOMPARE(spy.count(), expected.size());
}

void tst_FileSearch::clipartSearchSkipsExcludedSuffixes()
{
    // The clip-art browser's search: its language, the tool files left out.
    QTemporaryDir dir;
    // "star.QM" is excluded by the lower-case "qm" below, which shows that suffixes are compared
    // without regard to case. Of the five files, two remain.
    for (const char *name : {"star.png", "star.ts", "star.bat", "star.QM", "starfish.svg"})
        touch(dir.filePath(QString::fromLatin1(name)));
    FileSystemWorker worker;
    worker.setLanguageCode(QStringLiteral("de"));
    worker.setExcludedSuffixes({QStringLiteral("ts"), QStringLiteral("bat"), QStringLiteral("qm")});
    worker.find(dir.path(), QStringLiteral("star"));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(relative(dir.path(), worker.found()),
             (QStringList{QStringLiteral("star.png"), QStringLiteral("starfish.svg")}));
}

void tst_FileSearch::translatedNamesAreSearched()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Weather/sun.png")));
    touch(dir.filePath(QStringLiteral("Weather/moon.png")));
    // Each folder carries the translations of its own entries: "folder" and "file" contexts.
    const auto writeTranslation = [](const QString &folder, const char *context, const char *source,
                                     const char *translation) {
        // The "_de" ending has to agree with the language code "de" given to the workers below.
        const QString ts = folder + QStringLiteral("/filenames_de.ts");
        QFile file(ts);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                              "<TS version=\"2.1\" language=\"de\"><context><name>")
                   + context + "</name><message><source>" + source + "</source><translation>"
                   + translation + "</translation></message></context></TS>\n");
        // Closing writes out the buffered text, which lrelease, a separate process, must be able
        // to read in full.
        file.close();
        QProcess lrelease;
        lrelease.start(QStringLiteral("lrelease"), {QStringLiteral("-silent"), ts});
        // waitForFinished() also returns false when the program could not be started, so a missing
        // lrelease ends in the skip below rather than in a failure.
        const bool ok = lrelease.waitForFinished() && lrelease.exitCode() == 0;
        // The source file goes once filenames_de.qm stands beside it, so the .qm is the one helper
        // file left in the folder, and the workers exclude that suffix.
        QFile::remove(ts);
        return ok;
    };
    if (!writeTranslation(dir.path(), "folder", "Weather", "Wetter")
        || !writeTranslation(dir.filePath(QStringLiteral("Weather")), "file", "sun", "Sonne"))
        QSKIP("lrelease is not available to build the translation files");

    // Lower-case "wetter" finds "Wetter", yet the hit is reported under its name on disk. The
    // files inside are not hits, as the translated folder name does not count as part of their own
    // names.
    FileSystemWorker worker;
    worker.setLanguageCode(QStringLiteral("de"));
    worker.setExcludedSuffixes({QStringLiteral("qm")});
    worker.find(dir.path(), QStringLiteral("wetter"));
    QCOMPARE(relative(dir.path(), worker.found()), QStringList{QStringLiteral("Weather")});

    // A new worker starts with an empty result list, so the earlier hit cannot mix with these.
    FileSystemWorker sun;
    sun.setLanguageCode(QStringLiteral("de"));
    sun.setExcludedSuffixes({QStringLiteral("qm")});
    sun.find(dir.path(), QStringLiteral("o"));
    // "Sonne" and the untranslated "moon" match; the translation replaced "sun".
    QCOMPARE(relative(dir.path(), sun.found()),
             (QStringList{QStringLiteral("Weather/moon.png"), QStringLiteral("Weather/sun.png")}));
}

void tst_FileSearch::stopsAfterTheLimit()
{
    QTemporaryDir dir;
    // Creates 20 files more than the limit, so the search must stop because of the limit and not
    // because it ran out of entries.
    for (int i = 0; i < FileSystemWorker::MaxHits + 20; ++i)
        touch(dir.filePath(QStringLiteral("hit%1.png").arg(i)));
    FileSystemWorker worker;
    worker.setTranslateNames(false);
    worker.find(dir.path(), QStringLiteral("hit"));
    // The search ends on the first hit beyond the limit, and that hit stays in the list. The extra
    // entry shows that more matches existed than MaxHits.
    QCOMPARE(worker.found().size(), FileSystemWorker::MaxHits + 1);
    QVERIFY(worker.isStopped());
}

void tst_FileSearch::stopButtonEndsTheSearch()
{
    QTemporaryDir dir;
    for (int i = 0; i < 50; ++i)
        touch(dir.filePath(QStringLiteral("f%1.txt").arg(i)));
    FileSystemWorker worker;
    worker.setTranslateNames(false);
    QPushButton stop;
    connect(&stop, &QPushButton::clicked, &worker, &FileSystemWorker::stop);
    // The click arrives while the search processes events after an entry.
    bool armed = false;
    // A zero timer fires once events are processed, so the click lands between two entries instead
    // of inside this handler. The flag keeps later hits from starting more timers.
    connect(&worker, &FileSystemWorker::fileFound, &stop, [&stop, &armed] {
        if (!armed)
            QTimer::singleShot(0, &stop, &QPushButton::click);
        armed = true;
    });
    // Empty text matches every file, so an uninterrupted search would report all 50.
    worker.find(dir.path(), QString());
    QVERIFY(worker.isStopped());
    // The exact count depends on when events are processed, so the test asks just for fewer than
    // 50.
    QVERIFY(worker.found().size() < 50);
}

void tst_FileSearch::doesNotFollowLinkedFolders()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("sub/leaf.txt")));
    // A link back up the tree would otherwise never end.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/loop"))));
    FileSystemWorker worker;
    worker.setTranslateNames(false);
    worker.find(dir.path(), QStringLiteral("leaf"));
    // A followed link would add paths such as "sub/loop/sub/leaf.txt" to the single expected hit.
    QCOMPARE(relative(dir.path(), worker.found()), QStringList{QStringLiteral("sub/leaf.txt")});
}

void tst_FileSearch::nestedCursorHandlesRestoreInReverse()
{
    // overrideCursor() returns null while no override is set. The test needs that starting point
    // to show at the end that both handles removed what they had set.
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        MouseCursorHandle outer(Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            MouseCursorHandle inner(Qt::BusyCursor);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        // Leaving the inner scope brings back the outer handle's cursor, not the default one.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_FileSearch::ownClipboardText_data()
{
    // An empty "remembered" or "onClipboard" value means that the step is left out, not that an
    // empty string is stored.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("onClipboard");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("own");
    QTest::newRow("remembered text") << QStringLiteral("phrase") << QString() << QStringLiteral("phrase") << true;
    QTest::newRow("other text, clipboard not ours")
        << QStringLiteral("phrase") << QString() << QStringLiteral("other") << false;
    // The offscreen clipboard never belongs to us, as one filled by another program.
    QTest::newRow("empty memory, equal text on a foreign clipboard")
        << QString() << QStringLiteral("copied") << QStringLiteral("copied") << false;
}

void tst_FileSearch::ownClipboardText()
{
    QFETCH(QString, remembered);
    QFETCH(QString, onClipboard);
    QFETCH(QString, asked);
    QFETCH(bool, own);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard and the remembered text both outlive a row, so each is emptied before the row
    // sets up its own state.
    clipboard->clear();
    if (!onClipboard.isEmpty())
        clipboard->setText(onClipboard);
    Orvan::UIUtil::forgetClipboardText();
    if (!remembered.isEmpty())
        Orvan::UIUtil::rememberClipboardText(remembered);
    QCOMPARE(Orvan::UIUtil::isOwnClipboardText(asked), own);
    // Leaves nothing remembered for whatever runs next.
    Orvan::UIUtil::forgetClipboardText();
}

// The moc output is included here, after the class, because a class with Q_OBJECT is declared in
// this source file and not in a header.
TW_TEST_MAIN(tst_FileSearch)
#include "tst_filesearch.moc"
