/*
 * Checks the helpers other tests rely on: per-run home and settings folders, and automatic answers
 * to message boxes. Each case creates its helper first, then uses plain Qt calls and checks that
 * they were redirected or answered.
 */
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "tests/support/DialogAnswerer.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

class tst_TestSupport : public QObject
{
    Q_OBJECT
private slots:
    void testFoldersAreTheRunsOwn();
    void sandboxRedirectsSettings();
    void answererPressesButton();
};

// A test executable starts from empty test-mode folders of its own: nothing an earlier run,
// or a test running alongside, left there reaches it.
void tst_TestSupport::testFoldersAreTheRunsOwn()
{
    TestSupport::SettingsSandbox sandbox;
    const QString home = QDir::homePath();
    // The added slash keeps a sibling folder whose name merely begins with the temporary path from
    // passing.
    QVERIFY2(home.startsWith(QDir::tempPath() + QLatin1Char('/')), qPrintable(home));
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::GenericDataLocation,
                          QStandardPaths::ConfigLocation, QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        QVERIFY2(path.startsWith(home + QLatin1Char('/')), qPrintable(path));
    }
    const QDir testFolders(home + QStringLiteral("/.qttest"));
    // Hidden entries count as leftovers, while "." and ".." must be left out or no folder would be
    // empty.
    QVERIFY(!testFolders.exists() || testFolders.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void tst_TestSupport::sandboxRedirectsSettings()
{
    TestSupport::SettingsSandbox sandbox;
    QVERIFY(sandbox.isValid());
    {
        // The inner block destroys the settings object, which writes pending changes, while the
        // sandbox still exists.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Org"), QStringLiteral("App"));
        settings.setValue(QStringLiteral("key"), 1);
        QVERIFY(settings.fileName().startsWith(sandbox.path()));
    }
    QVERIFY(QStandardPaths::isTestModeEnabled());
}

void tst_TestSupport::answererPressesButton()
{
    // Must exist before question() is called, since that call blocks until a button is pressed.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    const auto result = QMessageBox::question(nullptr, QStringLiteral("Title"), QStringLiteral("Text?"));
    QCOMPARE(result, QMessageBox::No);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastText(), QStringLiteral("Text?"));
}

// Message boxes need a QApplication, which a guiless main would not provide.
TW_TEST_MAIN(tst_TestSupport)
#include "tst_testsupport.moc"
