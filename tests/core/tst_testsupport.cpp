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
    void sandboxRedirectsSettings();
    void answererPressesButton();
};

void tst_TestSupport::sandboxRedirectsSettings()
{
    TestSupport::SettingsSandbox sandbox;
    QVERIFY(sandbox.isValid());
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Org"), QStringLiteral("App"));
        settings.setValue(QStringLiteral("key"), 1);
        QVERIFY(settings.fileName().startsWith(sandbox.path()));
    }
    QVERIFY(QStandardPaths::isTestModeEnabled());
}

void tst_TestSupport::answererPressesButton()
{
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    const auto result = QMessageBox::question(nullptr, QStringLiteral("Title"), QStringLiteral("Text?"));
    QCOMPARE(result, QMessageBox::No);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastText(), QStringLiteral("Text?"));
}

TW_TEST_MAIN(tst_TestSupport)
#include "tst_testsupport.moc"
