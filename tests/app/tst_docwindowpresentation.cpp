#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManager.h"
#include "app/docwindow/DocWindowSplitter.h"
#include "app/docwindow/PlaceholderViewFrame.h"
#include "app/startup/AppShellLogging.h"
#include "document/styles/PresentationStyle.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/StubManager.h"
#include "media/presentation/PresentationManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QStringList>
#include <QTest>

using Orvan::DocWindowMan::DocViewFrame;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::PresentationStyle;
using Orvan::OrvanBase::ManagerFactoryTable;
using Orvan::OrvanBase::ManagerKind;

namespace {

// A view pane that writes every presenter request into a shared log ("mmview:next") and
// gives the answers the test sets.
class PresentingFrame : public Orvan::DocWindowMan::PlaceholderViewFrame
{
public:
    // The name becomes the object name, which record() writes before each request; this is what
    // tells the two views apart in the log.
    PresentingFrame(QWidget *parent, const char *name, QObject *container, QStringList *log)
        : PlaceholderViewFrame(parent, name, {}, container, QString::fromLatin1(name))
        , m_log(log)
    {
    }

    bool hasPresentableContent() override { return record("content"); }
    bool preparePresentation(PresentationStyle *) override { return record("prepare"); }
    bool beginPresentation() override { return record("begin"); }
    bool endPresentation() override { return record("end"); }
    bool firstIdea() override { return record("first"); }
    bool nextIdea() override { return record("next"); }
    bool previousIdea() override { return record("previous"); }
    bool presentationZoomIn() override { return record("zoomin"); }
    bool presentationZoomOut() override { return record("zoomout"); }

    // One answer for all requests. Tests change it between calls to make a view refuse.
    bool answer = true;

private:
    bool record(const char *request)
    {
        // Written before answering, so a request that is refused appears in the log as well.
        m_log->append(objectName() + QLatin1Char(':') + QLatin1String(request));
        return answer;
    }

    // Not owned. It points into the fixture, which must outlive the frames.
    QStringList *m_log;
};

// One creator serves both panes; the name passed in decides which of them a frame stands for.
class PresentingFrameCreator : public Orvan::DocWindowMan::DocViewFrameCreator
{
public:
    explicit PresentingFrameCreator(QStringList *log)
        : m_log(log)
    {
    }
    DocViewFrame *createDocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags, QObject *container,
                                     Orvan::DocLib::Doc *) override
    {
        return new PresentingFrame(parent, name, container, m_log);
    }

private:
    QStringList *m_log;
};

// Registers a pane creator with the window's manager while the window is set up, as the
// real view managers do.
class PaneRegisteringManager : public Orvan::OrvanBase::StubManager
{
public:
    PaneRegisteringManager(ManagerKind kind, QObject *container, QString pane,
                           Orvan::DocWindowMan::DocViewFrameCreator *creator)
        : StubManager(kind, container)
        , m_pane(std::move(pane))
        , m_creator(creator)
    {
    }
    void setup(int pass, QObject *) override
    {
        // Set-up can come in several passes, and the creator is registered in the first alone. A
        // container without a window manager is passed over.
        if (pass == 0 && container() && container()->docWindowManager())
            container()->docWindowManager()->registerDocViewFrameCreator(m_pane, m_creator);
    }

private:
    QString m_pane;
    // Not owned: the fixture holds the one creator that all these managers share.
    Orvan::DocWindowMan::DocViewFrameCreator *m_creator;
};

// Windows whose map and text panes are presenting frames: the view managers' kinds register
// the panes' creator.
class PresentationFixture : public TestSupport::DocWindowFixture
{
public:
    // withText false: no text view manager, so the window's text pane only stands in for one.
    explicit PresentationFixture(bool withText = true)
        : m_creator(&log)
    {
        const QVector<ManagerKind> kinds = withText ? QVector<ManagerKind>{ManagerKind::MapView, ManagerKind::TextView}
                                                    : QVector<ManagerKind>{ManagerKind::MapView};
        // The pane names must be the ones the window uses for its two views, since the creator is
        // registered under them.
        for (ManagerKind kind : kinds) {
            const QString name = kind == ManagerKind::MapView ? QStringLiteral("mmview") : QStringLiteral("tview");
            // The factory keeps a pointer to this fixture in a static table, so the destructor has
            // to take it out again.
            ManagerFactoryTable::registerKind(kind, [this, kind, name](Orvan::OrvanBase::Container *container) {
                return new PaneRegisteringManager(kind, container, name, &m_creator);
            });
        }
    }
    ~PresentationFixture()
    {
        // The windows are closed here and not left to the base class, because log and creator are
        // gone by the time the base destructor runs. Forcing the close means that no client can
        // keep a window open.
        for (DocWindow *window : registry()->docWindows())
            window->forceClose();
        // Deletes the closed windows now, while the log their frames write to still exists.
        TestSupport::flushDeletions();
        // Presentation is in the list because one test registers that kind itself. The text kind
        // is listed even when this fixture did not register it.
        for (ManagerKind kind : {ManagerKind::MapView, ManagerKind::TextView, ManagerKind::Presentation})
            ManagerFactoryTable::unregisterKind(kind);
    }

    // An unchecked cast, right only for frames built by this fixture's creator. With withText
    // false the text pane is another type, so text() must not be used then.
    static PresentingFrame *map(DocWindow *window) { return static_cast<PresentingFrame *>(window->mindmapViewFrame()); }
    static PresentingFrame *text(DocWindow *window) { return static_cast<PresentingFrame *>(window->textViewFrame()); }

    // Declared before the creator, which is given its address: members are built in this order and
    // destroyed in reverse.
    QStringList log;

private:
    PresentingFrameCreator m_creator;
};

using Request = bool (DocWindow::*)();

} // namespace

// Lets a Request be stored in a test data column. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Request)

class tst_DocWindowPresentation : public QObject
{
    Q_OBJECT
private slots:
    void requestsPassToTheViewsInTurn_data();
    void requestsPassToTheViewsInTurn();
    void preparingTakesTheStyle_data();
    void preparingTakesTheStyle();
    void eitherViewHasContent();
    void presentationGivesTheWindowBack();
    void presentationWithoutFullScreen();
    void mapRefusingStillPresents();
    void windowWithoutTextViewPresentsItsMap();
    void stopPresenterAsksTheManager();
};

void tst_DocWindowPresentation::requestsPassToTheViewsInTurn_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mapAnswer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("result");

    const QList<QPair<Request, QString>> inTurn{{&DocWindow::firstIdea, QStringLiteral("first")},
                                                {&DocWindow::nextIdea, QStringLiteral("next")},
                                                {&DocWindow::previousIdea, QStringLiteral("previous")}};
    for (const auto &entry : inTurn) {
        const QString name = entry.second;
        // When the map agrees, the text view is asked next, and the result is still the map's.
        QTest::addRow("%s, map agrees", qPrintable(name))
            << entry.first << name << true << QStringList{"mmview:" + name, "tview:" + name} << true;
        // A refusal by the map ends the request, so the text view does not appear in the log.
        QTest::addRow("%s, map refuses", qPrintable(name))
            << entry.first << name << false << QStringList{"mmview:" + name} << false;
    }
    // Zooming goes to the map alone, even when it agrees. The method is converted to Request
    // because the row stores the type it is given, which must match the column.
    QTest::newRow("zoom in") << Request(&DocWindow::presentationZoomIn) << "zoomin" << true
                             << QStringList{"mmview:zoomin"} << true;
    QTest::newRow("zoom out") << Request(&DocWindow::presentationZoomOut) << "zoomout" << false
                              << QStringList{"mmview:zoomout"} << false;
}

void tst_DocWindowPresentation::requestsPassToTheViewsInTurn()
{
    QFETCH(Request, request);
    QFETCH(bool, mapAnswer);
    QFETCH(QStringList, asked);
    QFETCH(bool, result);

    PresentationFixture fixture;
    DocWindow *window = fixture.openWindow();
    PresentationFixture::map(window)->answer = mapAnswer;
    // The text view's answer never decides these requests.
    PresentationFixture::text(window)->answer = false;
    QCOMPARE((window->*request)(), result);
    QCOMPARE(fixture.log, asked);
}

void tst_DocWindowPresentation::preparingTakesTheStyle_data()
{
    QTest::addColumn<bool>("mapAnswer");
    QTest::addColumn<bool>("textAnswer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("result");

    // Unlike stepping through ideas, preparing needs a yes from both views. The map is asked
    // first, and its refusal spares the text view the question.
    QTest::newRow("both agree") << true << true << QStringList{"mmview:prepare", "tview:prepare"} << true;
    QTest::newRow("text refuses") << true << false << QStringList{"mmview:prepare", "tview:prepare"} << false;
    QTest::newRow("map refuses") << false << true << QStringList{"mmview:prepare"} << false;
}

void tst_DocWindowPresentation::preparingTakesTheStyle()
{
    QFETCH(bool, mapAnswer);
    QFETCH(bool, textAnswer);
    QFETCH(QStringList, asked);
    QFETCH(bool, result);

    PresentationFixture fixture;
    DocWindow *window = fixture.openWindow();
    QVERIFY(window->presentationAvailable());
    // Without a style the window refuses by itself. The empty log proves that neither this call
    // nor presentationAvailable() troubled the views.
    QVERIFY(!window->preparePresentation(nullptr));
    QVERIFY(fixture.log.isEmpty());

    PresentationFixture::map(window)->answer = mapAnswer;
    PresentationFixture::text(window)->answer = textAnswer;
    PresentationStyle style;
    QCOMPARE(window->preparePresentation(&style), result);
    QCOMPARE(fixture.log, asked);
}

void tst_DocWindowPresentation::eitherViewHasContent()
{
    PresentationFixture fixture;
    DocWindow *window = fixture.openWindow();
    PresentationFixture::map(window)->answer = false;
    QVERIFY(window->hasPresentableContent());
    // The map's no leads on to the text view, whose yes is enough. Only when both refuse, as
    // below, is there nothing to present.
    QCOMPARE(fixture.log, (QStringList{"mmview:content", "tview:content"}));
    PresentationFixture::text(window)->answer = false;
    QVERIFY(!window->hasPresentableContent());
}

void tst_DocWindowPresentation::presentationGivesTheWindowBack()
{
    PresentationFixture fixture;
    DocWindow *window = fixture.openWindow();
    window->resize(810, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Text on the left with a quarter of the width differs from a new window's layout, so a window
    // merely reset to its defaults would fail at the end.
    window->setSplitterLayout(DocWindow::TextMap);
    window->setViewShares(0.25, 0.75);
    double text = 0;
    double map = 0;
    // The shares are read back instead of taken as 0.25 and 0.75, because the splitter works in
    // whole pixels.
    window->viewShares(&text, &map);

    PresentationStyle style;
    // Asks for the map alone, a layout other than the current one, so that there is something to
    // restore.
    style.setPresentationSplitterLayout(Orvan::Global::Enums::SplitterLayoutMap);
    QVERIFY(window->preparePresentation(&style));
    // Removes the entries that preparing left, so the next comparison sees the start alone.
    fixture.log.clear();
    QVERIFY(window->beginPresentation());
    QCOMPARE(fixture.log, (QStringList{"mmview:begin", "tview:begin"}));
    QVERIFY(window->isPresenting());
    QVERIFY(window->fullScreen());
    QCOMPARE(window->splitterLayout(), int(DocWindow::MapOnly));
    // A second start changes nothing.
    fixture.log.clear();
    QVERIFY(window->beginPresentation());
    QVERIFY(fixture.log.isEmpty());

    QVERIFY(window->endPresentation());
    QCOMPARE(fixture.log, (QStringList{"mmview:end", "tview:end"}));
    QVERIFY(!window->isPresenting());
    QVERIFY(!window->fullScreen());
    // The window was neither maximised nor full screen before, and must come back in that plain
    // state.
    QVERIFY(!window->isMaximized());
    QCOMPARE(window->splitterLayout(), int(DocWindow::TextMap));
    QCOMPARE(window->splitter()->indexOf(window->textViewFrame()), 0);
    double textAfter = 0;
    double mapAfter = 0;
    window->viewShares(&textAfter, &mapAfter);
    // Leaves room for rounding to pixels: with about 800 pixels to share, 0.01 is 8 of them.
    QVERIFY2(qAbs(textAfter - text) < 0.01 && qAbs(mapAfter - map) < 0.01,
             qPrintable(QStringLiteral("%1/%2 after, %3/%4 before").arg(textAfter).arg(mapAfter).arg(text).arg(map)));

    // Stopping again answers true and asks nobody.
    fixture.log.clear();
    QVERIFY(window->endPresentation());
    QVERIFY(fixture.log.isEmpty());
}

void tst_DocWindowPresentation::presentationWithoutFullScreen()
{
    PresentationFixture fixture;
    DocWindow *window = fixture.openWindow();
    PresentationStyle style;
    // Full screen has to be switched off explicitly; the test above leaves the style alone and
    // gets it.
    style.setPresentationUseFullScreen(false);
    style.setPresentationSplitterLayout(Orvan::Global::Enums::SplitterLayoutMapOverText);
    QVERIFY(window->preparePresentation(&style));
    QVERIFY(window->beginPresentation());
    QVERIFY(!window->fullScreen());
    QCOMPARE(window->splitter()->orientation(), Qt::Vertical);
    QVERIFY(window->endPresentation());
    // The layout is restored even when the window never went full screen.
    QCOMPARE(window->splitter()->orientation(), Qt::Horizontal);
}

void tst_DocWindowPresentation::mapRefusingStillPresents()
{
    PresentationFixture fixture;
    DocWindow *window = fixture.openWindow();
    PresentationStyle style;
    style.setPresentationUseFullScreen(false);
    window->preparePresentation(&style);
    fixture.log.clear();
    PresentationFixture::map(window)->answer = false;
    // The answer is the map's, but the window presents all the same. A caller that gets false here
    // must still call endPresentation() to leave that state.
    QVERIFY(!window->beginPresentation());
    QCOMPARE(fixture.log, (QStringList{"mmview:begin"}));
    QVERIFY(window->isPresenting());
    fixture.log.clear();
    // Ending works the same way: the map's refusal is passed on and the text view is not asked,
    // yet the presentation is over.
    QVERIFY(!window->endPresentation());
    QCOMPARE(fixture.log, (QStringList{"mmview:end"}));
    QVERIFY(!window->isPresenting());
}

void tst_DocWindowPresentation::stopPresenterAsksTheManager()
{
    // The test runner switches debug lines off; these are the ones looked for.
    const_cast<QLoggingCategory &>(lcAppShell()).setEnabled(QtDebugMsg, true);
    PresentationFixture fixture;
    DocWindow *plain = fixture.openWindow();
    // ignoreMessage() works as a check here: Qt Test fails the test if an announced message does
    // not come. Both lines must be announced before the call that prints them.
    QTest::ignoreMessage(QtDebugMsg, "DocWindow::stopPresenter()");
    QTest::ignoreMessage(QtDebugMsg, "DocWindow::stopPresenter(); presentation manager is NOT VALID");
    plain->stopPresenter();

    // Managers are made when a window opens, so the first window stays without one and only the
    // window opened next gets it.
    Orvan::PresentationMan::PresentationManager::registerKind();
    DocWindow *window = fixture.openWindow();
    QVERIFY(window->container()->presentationManager());
    QTest::ignoreMessage(QtDebugMsg, "DocWindow::stopPresenter()");
    QTest::ignoreMessage(QtDebugMsg, "DocWindow::stopPresenter(); presentation manager is VALID");
    window->stopPresenter();

    // No presentation runs, so the context menu offers no way to stop one.
    QMenu menu;
    window->addContextMenuEntries(&menu);
    QVERIFY(!TestSupport::DocWindowFixture::menuTexts(&menu).contains(QStringLiteral("&Stop Presenter")));
    // value(0) gives an empty string for an empty menu, so the comparison fails cleanly instead of
    // reading past the end.
    QCOMPARE(TestSupport::DocWindowFixture::menuTexts(&menu).value(0), QStringLiteral("-"));
}

// A window whose text pane is only a stand-in prepares, begins and steps through a
// presentation on the map's answers.
void tst_DocWindowPresentation::windowWithoutTextViewPresentsItsMap()
{
    PresentationFixture fixture(false);
    DocWindow *window = fixture.openWindow();
    QVERIFY(PresentationFixture::map(window));
    // The pane exists even without a text view manager, but it is no presenting frame, so it is
    // not cast to one.
    QVERIFY(window->textViewFrame());
    PresentationStyle style;
    QVERIFY(window->preparePresentation(&style));
    QVERIFY(window->beginPresentation());
    QVERIFY(window->nextIdea());
    QVERIFY(window->endPresentation());
    // The log is not cleared in between, so this single list covers all four calls and shows that
    // the map alone was recorded.
    QCOMPARE(fixture.log, (QStringList{"mmview:prepare", "mmview:begin", "mmview:next", "mmview:end"}));
}

TW_TEST_MAIN(tst_DocWindowPresentation)
#include "tst_docwindowpresentation.moc"
