#include "app/docman/DocumentManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "framework/managers/Container.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::OrvanApp::MainStartup;
using Orvan::OrvanApp::StartupHandOver;
using TestSupport::DocWindowFixture;

namespace {

QStringList shownTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy) {
        const QString text = call.at(0).toString().trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace

class tst_StartupSequence : public QObject
{
    Q_OBJECT
private slots:
    void stagesShowInOrder();
    void receivedPathsFollowTheCommandLine();
};

void tst_StartupSequence::stagesShowInOrder()
{
    DocWindowFixture fixture;
    // Files of no known type: each is tried and opens nothing.
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("notes.unknown"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    StartupHandOver handOver;
    handOver.documentPaths = QStringList({path});
    handOver.documentExtension = QStringLiteral("twvd");
    handOver.templateExtension = QStringLiteral("twvt");
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    answerer.setRepeat(true);

    MainStartup splash(QPixmap(), handOver);
    QSignalSpy shown(&splash, &QSplashScreen::messageChanged);
    splash.show();
    splash.startup();

    const QStringList expected = {QStringLiteral("Loading icons..."),     QStringLiteral("Checking for updates..."),
                                  QStringLiteral("Setting up printer..."), QStringLiteral("Setting up fonts..."),
                                  QStringLiteral("Loading shapes..."),    QStringLiteral("Loading fonts..."),
                                  QStringLiteral("Starting up..."),       QStringLiteral("Loading '%1'...").arg(path)};
    QStringList stages;
    for (const QString &text : shownTexts(shown)) {
        for (const QString &stage : expected) {
            if (text.endsWith(stage))
                stages.append(stage);
        }
    }
    QCOMPARE(stages, expected);
    QVERIFY(splash.isHidden());
    QCOMPARE(DocumentManagerSingleton::instance()->documentSuffix(), QStringLiteral("twvd"));
    // The program's first window is there once the splash screen has gone, with the shell's
    // managers and the undo commands.
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    Orvan::OrvanBase::Container *container = fixture.registry()->docWindows().first()->container();
    QVERIFY(container->dockWidgetManager());
    QVERIFY(container->popupMenuManager());
    QVERIFY(container->documentManager());
    QVERIFY(container->docWindowManager());
    QVERIFY(container->operationManager());
}

void tst_StartupSequence::receivedPathsFollowTheCommandLine()
{
    DocWindowFixture fixture;
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    answerer.setRepeat(true);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Sent by a second start while this one was starting.
    loader->enqueueFile(QStringLiteral("/docs/received.twvd"), true);
    StartupHandOver handOver;
    handOver.documentPaths = QStringList({QStringLiteral("/docs/first.twvd"), QStringLiteral("/docs/second.twvd"),
                                          QStringLiteral("/docs/first.twvd")});
    MainStartup splash(QPixmap(), handOver);
    QSignalSpy shown(&splash, &QSplashScreen::messageChanged);
    splash.startup();

    QStringList loading;
    for (const QString &text : shownTexts(shown)) {
        if (text.startsWith(QLatin1String("Loading '")))
            loading.append(text);
    }
    QCOMPARE(loading, QStringList({QStringLiteral("Loading '/docs/first.twvd'..."),
                                   QStringLiteral("Loading '/docs/second.twvd'..."),
                                   QStringLiteral("Loading '/docs/first.twvd'..."),
                                   QStringLiteral("Loading '/docs/received.twvd'...")}));
    // The start-up window comes first and the queue drains after it; the repeated path was
    // queued once.
    QStringList queued;
    while (loader->queuedFileCount() > 0)
        queued.append(loader->takeQueuedFile());
    QCOMPARE(queued, QStringList({QStringLiteral("/docs/first.twvd"), QStringLiteral("/docs/second.twvd"),
                                  QStringLiteral("/docs/received.twvd")}));
    QCOMPARE(DocWindowFixture::registry()->docWindowCount(), 1);
}

TW_TEST_MAIN(tst_StartupSequence)
#include "tst_startupsequence.moc"
