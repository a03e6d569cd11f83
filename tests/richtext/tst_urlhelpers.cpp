/*
 * Checks URL opening, whitespace encoding, button size lookups, the colour dialog and the sleep
 * helper with Qt Test. Handlers registered per scheme divert QDesktopServices into a recorder, and
 * an installed question callback logs each target it is asked about and replies with a preset
 * answer. A URL test therefore reads three results: the return value of the call, the targets
 * asked about and the URLs handed over. Both logs and the answer are shared by the test functions,
 * so they are reset before each data row. The colour dialog tests drive a real dialog and read its
 * outcome from a receiver object.
 */
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "richtext/UIHelpers.h"
#include "richtext/UrlOpening.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;

// Stands in for the desktop: records every URL handed over instead of launching it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot named open: QDesktopServices finds it through the meta-object by the name
    // given to setUrlHandler.
    void open(const QUrl &url) { opened.append(url); }
};

// Receives the colour dialog's outcome through SLOT() texts.
class ColourReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QColor> chosen;
    int rejections = 0;
public slots:
    void colourChosen(const QColor &colour) { chosen.append(colour); }
    void cancelled() { ++rejections; }
};

// Qt Test runs the private slots in declaration order and feeds each test from the function of the
// same name ending in _data. Such a table is built once, before init() runs for its rows.
class tst_UrlHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void encodeWhitespace_data();
    void encodeWhitespace();
    void buttonSizes_data();
    void buttonSizes();
    void buttonSizeFromName_data();
    void buttonSizeFromName();

    void webAndMailOpenWithoutAsking_data();
    void webAndMailOpenWithoutAsking();
    void localTargetsAskFirst_data();
    void localTargetsAskFirst();
    void declinedTargetIsNotOpened();
    void launchersAreRefused_data();
    void launchersAreRefused();
    void openQUrlEncodesWhitespace();

    void colourDialogReportsChoice();
    void colourDialogReportsRejection();
    void sleepReturnsItsArgument_data();
    void sleepReturnsItsArgument();

private:
    // The default permissions leave out the executable bit, so a plain call yields an ordinary
    // document.
    QString writeFile(const QString &name, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner);

    QTemporaryDir m_dir;
    UrlRecorder m_recorder;
    QList<QUrl> m_asked;
    // Reply given by the question callback; true lets the target open.
    bool m_answer = true;
};

void tst_UrlHelpers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The list covers the schemes used by the tests below. A scheme without a handler here would
    // reach the real desktop. cleanupTestCase() repeats the list and has to match it.
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "open");
    setUrlOpenQuestion([this](const QUrl &target) {
        m_asked.append(target);
        return m_answer;
    });
}

void tst_UrlHelpers::init()
{
    m_recorder.opened.clear();
    m_asked.clear();
    m_answer = true;
}

void tst_UrlHelpers::cleanupTestCase()
{
    // The installed lambda captures this, so it has to be replaced before the test object goes
    // away.
    setUrlOpenQuestion({});
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

QString tst_UrlHelpers::writeFile(const QString &name, QFile::Permissions permissions)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n");
    file.close();
    // Permissions come last, once the content is written and the file closed.
    file.setPermissions(permissions);
    return path;
}

void tst_UrlHelpers::encodeWhitespace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("space then tab") << QStringLiteral("a \tb") << QStringLiteral("a%20%09b");
    // A line feed expands to an encoded CR LF pair, while the next row shows that a lone carriage
    // return passes through unchanged.
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a%0D%0Ab");
    QTest::newRow("carriage return stays") << QStringLiteral("a\rb") << QStringLiteral("a\rb");
    QTest::newRow("nothing to do") << QStringLiteral("http://x/y") << QStringLiteral("http://x/y");
}

void tst_UrlHelpers::encodeWhitespace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(encodeUrlWhitespace(text), expected);
}

void tst_UrlHelpers::buttonSizes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("name");
    QTest::newRow("tiny") << 0 << 16 << QStringLiteral("tiny");
    QTest::newRow("small") << 1 << 24 << QStringLiteral("small");
    QTest::newRow("normal") << 2 << 32 << QStringLiteral("normal");
    QTest::newRow("large") << 3 << 48 << QStringLiteral("large");
    QTest::newRow("huge") << 4 << 64 << QStringLiteral("huge");
    // Values outside 0 to 4 fall back to 32 pixels, the same as normal, but get no name.
    QTest::newRow("outside the table") << 7 << 32 << QString();
    QTest::newRow("negative") << -1 << 32 << QString();
}

void tst_UrlHelpers::buttonSizes()
{
    QFETCH(int, value);
    QFETCH(int, pixels);
    QFETCH(QString, name);
    QCOMPARE(buttonSizePixels(value), pixels);
    QCOMPARE(buttonSizeName(value), name);
}

void tst_UrlHelpers::buttonSizeFromName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("normal") << QStringLiteral("normal") << 2;
    QTest::newRow("huge") << QStringLiteral("huge") << 4;
    QTest::newRow("display name is no key") << QStringLiteral("Normal") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_UrlHelpers::buttonSizeFromName()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    // Qualified because the test slot of the same name hides the namespace function inside this
    // class.
    QCOMPARE(Orvan::UIUtil::buttonSizeFromName(key), value);
}

void tst_UrlHelpers::webAndMailOpenWithoutAsking_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("http") << QStringLiteral("http://example.org/page");
    QTest::newRow("https") << QStringLiteral("https://example.org/a?b=c");
    QTest::newRow("mailto") << QStringLiteral("mailto:someone@example.org");
}

void tst_UrlHelpers::webAndMailOpenWithoutAsking()
{
    QFETCH(QString, target);
    int error = 0;
    QVERIFY(openUrl(target, &error));
    QCOMPARE(error, 0);
    QVERIFY(m_asked.isEmpty());
    // Comparing the whole list also catches a URL that is handed over twice.
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl(target)});
}

void tst_UrlHelpers::localTargetsAskFirst_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("expected");
    const QString notes = writeFile(QStringLiteral("my notes.txt"));
    QTest::newRow("existing path") << notes << QUrl::fromLocalFile(notes);
    // The outer QString forces a plain string where QStringBuilder would make the concatenation a
    // proxy type, which would not match the column type.
    QTest::newRow("file: without slashes") << QString(QStringLiteral("file:") + notes) << QUrl::fromLocalFile(notes);
    QTest::newRow("file URL") << QUrl::fromLocalFile(notes).toString() << QUrl::fromLocalFile(notes);
    QTest::newRow("folder") << m_dir.path() << QUrl::fromLocalFile(m_dir.path());
    // Asking is not limited to local files: ftp goes through the question too, unlike http, https
    // and mailto.
    QTest::newRow("other scheme") << QStringLiteral("ftp://example.org/x") << QUrl(QStringLiteral("ftp://example.org/x"));
}

void tst_UrlHelpers::localTargetsAskFirst()
{
    QFETCH(QString, target);
    QFETCH(QUrl, expected);
    QVERIFY(openUrl(target));
    QCOMPARE(m_asked, QList<QUrl>{expected});
    QCOMPARE(m_recorder.opened, QList<QUrl>{expected});
}

void tst_UrlHelpers::declinedTargetIsNotOpened()
{
    m_answer = false;
    int error = 0;
    QVERIFY(!openUrl(writeFile(QStringLiteral("declined.txt")), &error));
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(m_recorder.opened.isEmpty());
    // Declining returns false but leaves error at 0, whereas a refused launcher sets it to -1.
    QCOMPARE(error, 0);
}

void tst_UrlHelpers::launchersAreRefused_data()
{
    QTest::addColumn<QString>("target");
    const QString program = writeFile(QStringLiteral("tool.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Same content and permissions as the text file that may be opened after asking, so only the
    // name sets this one apart.
    const QString launcher = writeFile(QStringLiteral("app.desktop"));
    QTest::newRow("executable") << program;
    QTest::newRow("executable as file URL") << QUrl::fromLocalFile(program).toString();
    QTest::newRow("desktop launcher") << launcher;
}

void tst_UrlHelpers::launchersAreRefused()
{
    QFETCH(QString, target);
    int error = 0;
    QVERIFY(!openUrl(target, &error));
    QCOMPARE(error, -1);
    // Refusal comes before the question, so the user gets no chance to approve a launcher.
    QVERIFY(m_asked.isEmpty());
    QVERIFY(m_recorder.opened.isEmpty());
}

void tst_UrlHelpers::openQUrlEncodesWhitespace()
{
    const QUrl url(QStringLiteral("https://example.org/a b"));
    QVERIFY(openQUrl(url));
    QCOMPARE(m_recorder.opened.size(), 1);
    // The decoded path shows that the space is encoded only once. Encoding twice would turn %20
    // into %2520, and path() would then return "/a%20b".
    QCOMPARE(m_recorder.opened.first().path(), QStringLiteral("/a b"));
    QCOMPARE(m_recorder.opened.first().toString(QUrl::FullyEncoded), QStringLiteral("https://example.org/a%20b"));
}

void tst_UrlHelpers::colourDialogReportsChoice()
{
    ColourReceiver receiver;
    // The call returns while the dialog is still open, and the outcome arrives later through the
    // slots. The SLOT() text uses the normalised signature, so QColor matches the const reference
    // parameter.
    openColorDialog(nullptr, QStringLiteral("Pick"), Qt::red, &receiver,
                    SLOT(colourChosen(QColor)), SLOT(cancelled()));
    QPointer<QColorDialog> dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
    // When the dialog is not the active modal widget, it is looked up among the top-level widgets
    // instead.
    if (!dialog) {
        const auto dialogs = QApplication::topLevelWidgets();
        for (QWidget *widget : dialogs) {
            if (auto *candidate = qobject_cast<QColorDialog *>(widget))
                dialog = candidate;
        }
    }
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Pick"));
    QCOMPARE(dialog->currentColor(), QColor(Qt::red));
    dialog->setCurrentColor(Qt::blue);
    dialog->accept();
    QCOMPARE(receiver.chosen, QList<QColor>{QColor(Qt::blue)});
    QCOMPARE(receiver.rejections, 0);
    // Deletion may need the event loop, so this polls until the QPointer clears. Waiting also
    // keeps a leftover dialog out of the widget scan in the rejection test.
    QTRY_VERIFY(dialog.isNull());
}

void tst_UrlHelpers::colourDialogReportsRejection()
{
    ColourReceiver receiver;
    // The accept slot may be null; rejection is still reported.
    openColorDialog(nullptr, QString(), Qt::red, &receiver, nullptr, SLOT(cancelled()));
    QPointer<QColorDialog> dialog;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *candidate = qobject_cast<QColorDialog *>(widget))
            dialog = candidate;
    }
    QVERIFY(dialog);
    dialog->reject();
    QCOMPARE(receiver.rejections, 1);
    QVERIFY(receiver.chosen.isEmpty());
    QTRY_VERIFY(dialog.isNull());
}

void tst_UrlHelpers::sleepReturnsItsArgument_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    QTest::newRow("short") << 5;
}

void tst_UrlHelpers::sleepReturnsItsArgument()
{
    QFETCH(int, ms);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(sleepMilliseconds(ms), ms);
    // A negative argument comes back unchanged but requires no waiting: for -5 the lower bound is
    // qMax(-5, 0) = 0.
    QVERIFY(timer.elapsed() >= qMax(ms, 0));
}

TW_TEST_MAIN(tst_UrlHelpers)
#include "tst_urlhelpers.moc"
