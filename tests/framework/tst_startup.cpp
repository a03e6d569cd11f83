/*
 * Tests what runs while the program starts: the splash screen, the check for a first run of a
 * version, and the key and secret of the reference service client. Much of what is tested is
 * reached through static calls and lives for the whole process, so cleanup() closes the splash,
 * destroys the singletons and restores the version after each test. User settings are not cleared
 * there; a test that depends on SubVersionRun therefore sets or removes it before asking for
 * CheckIfRunOnce. The splash tests compare text, visibility and single pixels rather than whole
 * pictures.
 */
#include "core/Settings.h"
#include "core/Singleton.h"
#include "framework/app/CheckIfRunOnce.h"
#include "framework/app/ReferenceServiceClient.h"
#include "framework/app/SplashScreen.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

using Orvan::UIUtil::CheckIfRunOnce;
using Orvan::UIUtil::SplashScreen;

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void splashMessageLines_data();
    void splashMessageLines();
    void hiddenSplashRunsNoEvents();
    void firstSplashStaysTheInstance();
    void questionClosesSplashWarningHidesIt();
    void splashPixmapFramesThePicture();
    void splashPixmapOfEmptyPictureIsBlank();

    void firstRunOfAVersion_data();
    void firstRunOfAVersion();
    void runningVersionIsRecordedAtShutdown();

    void referenceClientComesFromTheStore();

private:
    // Filled by initTestCase(), not with the test object; its path() also holds the ini file of
    // the client test.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
};

void tst_Startup::initTestCase()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    QCoreApplication::setOrganizationName(QStringLiteral("TwTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    // The last part is padded on purpose for the tests below: 0017 has to count as 17, and the
    // recorded form is expected to be 3.0.17.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
}

void tst_Startup::cleanup()
{
    SplashScreen::closeInstance();
    // Objects given to deleteLater() wait for an event loop. Delivering their deletion here keeps
    // a closed splash from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Orvan::Util::Singleton::destroyAll();
    // firstRunOfAVersion() changes the version for each row, so it is put back for whichever test
    // follows.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
}

void tst_Startup::splashMessageLines_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("shown");
    // The title keeps its own line. A prefix is joined to the message by a colon and a space,
    // giving "P: x"; with an empty prefix the colon goes too, leaving "x".
    QTest::newRow("with prefix") << QStringLiteral("P") << QStringLiteral("T\nP: x");
    QTest::newRow("without prefix") << QString() << QStringLiteral("T\nx");
}

void tst_Startup::splashMessageLines()
{
    QFETCH(QString, prefix);
    QFETCH(QString, shown);
    QPixmap pixmap(40, 30);
    pixmap.fill(Qt::white);
    SplashScreen splash(pixmap, QStringLiteral("T"), prefix, Qt::blue);
    splash.show();
    splash.showLogMessage(QStringLiteral("x"));
    QCOMPARE(splash.message(), shown);
    // The overload with a number must give the same text: the 3 leaves no trace in the message.
    splash.showLogMessage(3, QStringLiteral("x"));
    QCOMPARE(splash.message(), shown);
}

// The splash stays, hidden, once the program has started: what the managers report later
// neither shows on it nor runs events inside the code that reports it.
void tst_Startup::hiddenSplashRunsNoEvents()
{
    QPixmap pixmap(40, 30);
    pixmap.fill(Qt::white);
    SplashScreen splash(pixmap, QStringLiteral("T"), QString(), Qt::blue);
    splash.show();
    splash.hide();
    bool ran = false;
    // A zero timer fires as soon as events are processed, so it betrays an event loop run inside
    // showLogMessage().
    QTimer::singleShot(0, &splash, [&ran]() { ran = true; });
    splash.showLogMessage(3, QStringLiteral("Reading the personal word list..."));
    QVERIFY(!ran);
    QVERIFY(splash.message().isEmpty());
    // Now the loop does run and the timer fires, which proves that the check above did not pass
    // merely because the timer was dead.
    QTRY_VERIFY(ran);
}

void tst_Startup::firstSplashStaysTheInstance()
{
    QPixmap pixmap(10, 10);
    auto *first = new SplashScreen(pixmap, QStringLiteral("A"), QString(), Qt::black);
    first->show();
    // Built while the first one is alive, the second splash must not take over instance(). It goes
    // at the end of the scope; the first is left to cleanup().
    SplashScreen second(pixmap, QStringLiteral("B"), QString(), Qt::black);
    QCOMPARE(SplashScreen::instance(), first);
}

void tst_Startup::questionClosesSplashWarningHidesIt()
{
    QPixmap pixmap(10, 10);
    // The QPointer turns null when the splash is deleted, which tells a hidden splash from a
    // destroyed one.
    QPointer<SplashScreen> splash = new SplashScreen(pixmap, QStringLiteral("A"), QString(), Qt::black);
    splash->show();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The answerer must exist before the call, because warning() returns only once its box has
        // been answered. The block ends its life before the one for the question is made.
        TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
        QCOMPARE(SplashScreen::warning(nullptr, QStringLiteral("W"), QStringLiteral("w")), QMessageBox::Ok);
    }
    QVERIFY(splash && !splash->isVisible());
    QCOMPARE(SplashScreen::instance(), splash.data());
    // The wait cursor set above must be gone as well once the warning has been shown.
    QVERIFY(!QGuiApplication::overrideCursor());

    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    QCOMPARE(SplashScreen::question(nullptr, QStringLiteral("Q"), QStringLiteral("q")), QMessageBox::No);
    QVERIFY(!SplashScreen::instance());
    // instance() is already null at this point, but the object itself may go only when the event
    // loop runs, hence the waiting check.
    QTRY_VERIFY(!splash);
}

void tst_Startup::splashPixmapFramesThePicture()
{
    QPicture picture;
    {
        // The inner block ends the painter, which completes the recording before the picture is
        // read.
        QPainter painter(&picture);
        painter.fillRect(QRect(10, 10, 100, 50), Qt::red);
    }
    const QPixmap pixmap = SplashScreen::pictureSplashPixmap(picture, Qt::blue);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(pixmap.size(), QSize(screen.width() / 2, screen.height() / 2));
    const QImage image = pixmap.toImage();
    QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
    // Scaled to 80 % of the narrower fit and centred: the margins beside it stay white.
    const double scale = qMin(0.8 * image.width() / 100, 0.8 * image.height() / 50);
    // With a 1920 x 1080 screen the pixmap is 960 x 540. The scale is the smaller of 7.68 and
    // 8.64, so the picture is 768 wide and starts at x = 96; the pixels checked are 93 and 99. The
    // distance of 3 leaves room for rounding at the edge.
    const int left = int((image.width() - 100 * scale) / 2);
    QCOMPARE(image.pixelColor(left - 3, image.height() / 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(left + 3, image.height() / 2), QColor(Qt::red));
}

void tst_Startup::splashPixmapOfEmptyPictureIsBlank()
{
    const QImage image = SplashScreen::pictureSplashPixmap(QPicture(), Qt::blue).toImage();
    // The corner is white too: without a picture not even the blue frame is drawn.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
}

void tst_Startup::firstRunOfAVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("newVersion");
    QTest::addColumn<bool>("newMajor");
    QTest::newRow("never ran") << QString() << QStringLiteral("3.0.0017") << true << true;
    QTest::newRow("same version") << QStringLiteral("3.0.17") << QStringLiteral("3.0.0017") << false << false;
    QTest::newRow("older major") << QStringLiteral("2.9.9") << QStringLiteral("3.0.0") << true << true;
    QTest::newRow("older patch") << QStringLiteral("3.0.0") << QStringLiteral("3.0.17") << true << false;
    // Versions are compared by order, not just for being different: a stored 3.1.0 makes 3.0.17
    // neither a new version nor a new major one.
    QTest::newRow("newer stored") << QStringLiteral("3.1.0") << QStringLiteral("3.0.17") << false << false;
}

void tst_Startup::firstRunOfAVersion()
{
    QFETCH(QString, stored);
    QFETCH(QString, running);
    QFETCH(bool, newVersion);
    QFETCH(bool, newMajor);
    QSettings *user = Orvan::Util::Settings::userSettings();
    QVERIFY(user);
    // The absent key stands for a program that never ran. Each row sets the key anew because the
    // teardown after the row before may have recorded a version.
    if (stored.isEmpty())
        user->remove(QStringLiteral("SubVersionRun"));
    else
        user->setValue(QStringLiteral("SubVersionRun"), stored);
    QCoreApplication::setApplicationVersion(running);

    // The stored and the running version must both be in place before this call, since the answers
    // are fixed for the rest of the run.
    CheckIfRunOnce *check = CheckIfRunOnce::instance();
    QCOMPARE(check->isNewVersion(), newVersion);
    QCOMPARE(check->isNewMajorVersion(), newMajor);
}

void tst_Startup::runningVersionIsRecordedAtShutdown()
{
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("SubVersionRun"), QStringLiteral("2.0.0"));
    QVERIFY(CheckIfRunOnce::instance()->isNewVersion());
    // The answers hold for the whole run; the version is written only at teardown.
    QCOMPARE(Orvan::Util::Settings::userSettings()->value(QStringLiteral("SubVersionRun")).toString(),
             QStringLiteral("2.0.0"));
    Orvan::Util::Singleton::destroyAll();

    QCOMPARE(Orvan::Util::Settings::userSettings()->value(QStringLiteral("SubVersionRun")).toString(),
             QStringLiteral("3.0.17"));
    // After destroyAll() this is a new object, which reads the 3.0.17 just recorded and finds
    // nothing new.
    QVERIFY(!CheckIfRunOnce::instance()->isNewVersion());
}

void tst_Startup::referenceClientComesFromTheStore()
{
    using Orvan::OrvanBase::ReferenceServiceClient;
    QSettings store(m_sandbox->path() + QStringLiteral("/client.ini"), QSettings::IniFormat);
    ReferenceServiceClient::loadFrom(&store);
    // Nothing is built in.
    QVERIFY(ReferenceServiceClient::clientKey().isEmpty());
    QVERIFY(!ReferenceServiceClient::isConfigured());

    store.setValue(QLatin1String(ReferenceServiceClient::KeySetting), QStringLiteral("0123456789abcdef0123"));
    ReferenceServiceClient::loadFrom(&store);
    // A key without a secret is not enough.
    QVERIFY(!ReferenceServiceClient::isConfigured());
    store.setValue(QLatin1String(ReferenceServiceClient::SecretSetting), QStringLiteral(" fedcba9876543210fedc\n"));
    ReferenceServiceClient::loadFrom(&store);
    QVERIFY(ReferenceServiceClient::isConfigured());
    QCOMPARE(ReferenceServiceClient::clientKey(), QStringLiteral("0123456789abcdef0123"));
    // The blank and the line break around the stored secret are stripped on loading.
    QCOMPARE(ReferenceServiceClient::clientSecret(), QStringLiteral("fedcba9876543210fedc"));

    // Loading from no store clears both values instead of keeping the earlier ones, so nothing
    // stays behind for later code.
    ReferenceServiceClient::loadFrom(nullptr);
    QVERIFY(ReferenceServiceClient::clientKey().isEmpty());
    QVERIFY(ReferenceServiceClient::clientSecret().isEmpty());
}

TW_TEST_MAIN(tst_Startup)
#include "tst_startup.moc"
