// Finding and reading aloud in a document window, as a person does it: "Ctrl+F" on the map,
// typing into the find bar, reading the status bar, closing the bar; "Narration" on the map
// with a fake voice, and with no voice at all.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/views/FindView.h"
#include "language/find/FindManager.h"
#include "language/find/FinderToolBar.h"
#include "language/speech/SpeechManager.h"
#include "language/speech/SpeechManagerSingleton.h"
#include "language/speech/SpeechTextEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "language/speech/SpeechEngine.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/language/fakespeech/FakeSpeechEngine.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::FindLib::FinderToolBar;
using Orvan::FindMan::FindManager;
using Orvan::MMView::MindmapViewImpl;
using Orvan::OrvanBase::ManagerKind;
using Orvan::SpeechMan::SpeechManager;
using TestSupport::MapWindowFixture;

namespace {

// The shell's managers with the map's, find and speech, for the life of a test.
struct Fixture : MapWindowFixture
{
    Fixture()
    {
        FindManager::registerKind();
        SpeechManager::registerKind();
        Orvan::SpeechLib::SpeechTextEdit::registerCreator();
    }
    ~Fixture()
    {
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Find);
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Speech);
    }

    // A window on a map of the titles, shown and active, the map holding the keyboard.
    DocWindow *open(const QStringList &titles)
    {
        DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        Orvan::Document::LayeredNode *node = document->documentNode();
        IdeaNode *centre = nullptr;
        int x = 0;
        for (const QString &title : titles) {
            IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, node, 0,
                                               Orvan::UIUtil::Vec2D(x, (x / 200) % 2 ? 80 : -80));
            idea->setTitle(title);
            if (centre)
                Orvan::Document::createLink(node, 0, centre->id(), idea->id(), Orvan::UIUtil::Vec2DList(), QUuid());
            else
                centre = idea;
            x += 200;
        }
        DocWindow *window = registry()->createDocWindow(document, document->caption(), nullptr);
        window->resize(1100, 700);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        map = mapOf(window);
        map->canvasView()->setFocus(Qt::MouseFocusReason);
        return window;
    }

    // A window on a plan of two sentences, read by the fake voice.
    DocWindow *openToRead()
    {
        Orvan::OrvanBase::AppEnv *options = Orvan::OrvanBase::AppEnv::instance();
        options->setSpeechEngine(QStringLiteral("fake"));
        options->setSpeechEnabled(true);
        return open({QStringLiteral("Plan the trip."), QStringLiteral("Book the train.")});
    }

    MindmapViewImpl *map = nullptr;
};

FindManager *findManagerOf(DocWindow *window)
{
    return qobject_cast<FindManager *>(Orvan::OrvanBase::managerOfKind(window->container(), ManagerKind::Find));
}

SpeechManager *speechManagerOf(DocWindow *window)
{
    return qobject_cast<SpeechManager *>(Orvan::OrvanBase::managerOfKind(window->container(), ManagerKind::Speech));
}

// A searchable view placed in the window beside the map, which keeps count of what the find
// manager asks of it; the map's own clearing shows nothing while no title is being edited.
class CountingFindView : public QLineEdit, public Orvan::FindMan::FindView
{
public:
    CountingFindView(QObject *container, QWidget *parent)
        : QLineEdit(parent), FindView(container)
    {
        watchFocus(this, this, false);
    }

    QString searchText() const override { return QString(); }
    bool canFind() const override { return true; }
    bool canReplace() const override { return false; }
    bool canFindBackward() const override { return true; }
    bool canMarkAll() const override { return true; }
    int find(const QString &text, int) override
    {
        searches.append(text);
        return 1;
    }
    void clearFind() override { ++clears; }

    QStringList searches;
    int clears = 0;
};

int selectedCount(MindmapViewImpl *map)
{
    return map->documentNode()->selectedCount();
}

} // namespace

class tst_FindSpeechWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void findingOnTheMap();
    void closingTheBarClearsAndBringsBackTheCommand();
    void closingTheBarClearsTheFocusedView();
    void readingTheMapAloud();
    void readingWithoutAVoiceSaysWhy();
    void narrationButtonShowsTheReading();
    void readingsStatusMessageFitsTheStatusBar();
};

void tst_FindSpeechWindow::initTestCase()
{
    TestSupport::hideInstalledSpeechEngines();
}

void tst_FindSpeechWindow::findingOnTheMap()
{
    Fixture fixture;
    DocWindow *window = fixture.open({QStringLiteral("abc centre"), QStringLiteral("xabcx"), QStringLiteral("ABC"),
                                      QStringLiteral("other")});
    QVERIFY(window);
    FindManager *manager = findManagerOf(window);
    QVERIFY(manager);
    FinderToolBar *bar = manager->finder();
    QVERIFY(bar && bar->isHidden());
    QTRY_COMPARE(manager->currentView(), static_cast<QObject *>(fixture.map));
    QVERIFY(manager->showFinderAction()->isEnabled());

    // The keys show the bar and put the cursor where the text goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(bar->isVisible());
    QTRY_VERIFY(bar->findCombo()->hasFocus());
    QVERIFY(!manager->showFinderAction()->isVisible());

    // Find All over the map: three titles hold "abc" in some case.
    QTest::keyClicks(bar->findCombo(), QStringLiteral("abc"));
    bar->findAllAction()->trigger();
    QCOMPARE(selectedCount(fixture.map), 3);
    QTRY_COMPARE(window->statusBar()->currentMessage(), QStringLiteral("Found 3 matches for 'abc'"));

    // Return searches again the way the button does now: one match at a time.
    bar->findNextAction()->trigger();
    QTRY_COMPARE(window->statusBar()->currentMessage(), QStringLiteral("Found 1 matches for 'abc'"));

    bar->findCombo()->lineEdit()->selectAll();
    QTest::keyClicks(bar->findCombo(), QStringLiteral("nowhere"));
    QTest::keyClick(bar->findCombo(), Qt::Key_Return);
    QTRY_COMPARE(window->statusBar()->currentMessage(), QStringLiteral("No match for 'nowhere' found"));
    // The status bar lets the message go after a while.
    QTRY_VERIFY_WITH_TIMEOUT(window->statusBar()->currentMessage().isEmpty(), 5000);
}

void tst_FindSpeechWindow::closingTheBarClearsAndBringsBackTheCommand()
{
    Fixture fixture;
    DocWindow *window = fixture.open({QStringLiteral("abc"), QStringLiteral("more abc")});
    QVERIFY(window);
    FindManager *manager = findManagerOf(window);
    FinderToolBar *bar = manager->finder();
    QTRY_COMPARE(manager->currentView(), static_cast<QObject *>(fixture.map));
    manager->showFinderAction()->trigger();
    QTRY_VERIFY(bar->isVisible());
    QTest::keyClicks(bar->findCombo(), QStringLiteral("abc"));
    QTest::keyClick(bar->findCombo(), Qt::Key_Return);
    QTRY_VERIFY(!window->statusBar()->currentMessage().isEmpty());

    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(bar->isHidden());
    QVERIFY(manager->showFinderAction()->isVisible());
    // The keys reach the command again.
    fixture.map->canvasView()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(bar->isVisible());

    // A search with nothing focused to search changes nothing and says nothing.
    window->statusBar()->clearMessage();
    manager->onObjectFocusDeactivated(fixture.map);
    QVERIFY(!manager->currentView());
    manager->handleFindClicked(QStringLiteral("abc"), 12);
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
}

void tst_FindSpeechWindow::closingTheBarClearsTheFocusedView()
{
    Fixture fixture;
    DocWindow *window = fixture.open({QStringLiteral("abc")});
    QVERIFY(window);
    FindManager *manager = findManagerOf(window);
    FinderToolBar *bar = manager->finder();
    auto *view = new CountingFindView(window->container(), window);
    window->statusBar()->addPermanentWidget(view);
    view->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(manager->currentView(), static_cast<QObject *>(view));

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(bar->isVisible());
    QTest::keyClicks(bar->findCombo(), QStringLiteral("abc"));
    QTest::keyClick(bar->findCombo(), Qt::Key_Return);
    QCOMPARE(view->searches, QStringList{QStringLiteral("abc")});
    QCOMPARE(view->clears, 0);

    // The marks of the search go with the bar, once.
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(bar->isHidden());
    QCOMPARE(view->clears, 1);
    QCOMPARE(manager->currentView(), static_cast<QObject *>(view));
}

void tst_FindSpeechWindow::readingTheMapAloud()
{
    Fixture fixture;
    Orvan::OrvanBase::AppEnv *options = Orvan::OrvanBase::AppEnv::instance();
    DocWindow *window = fixture.openToRead();
    QVERIFY(window);
    SpeechManager *manager = speechManagerOf(window);
    QVERIFY(manager && manager->speakAction());
    QTRY_COMPARE(manager->currentView(), static_cast<QObject *>(fixture.map));
    QVERIFY(manager->speakAction()->isEnabled());

    manager->speakAction()->trigger();
    TestSupport::FakeSpeechEngine *voice = TestSupport::FakeSpeechEngine::last();
    QVERIFY(voice);
    QTRY_COMPARE(voice->said.size(), 1);
    QVERIFY(manager->speakAction()->isChecked());
    voice->finishUtterance();
    QTRY_COMPARE(voice->said.size(), 2);
    QCOMPARE(QSet<QString>(voice->said.begin(), voice->said.end()),
             (QSet<QString>{QStringLiteral("Plan the trip."), QStringLiteral("Book the train.")}));
    voice->finishUtterance();
    // The end of the map lets the command go by itself.
    QTRY_VERIFY(!manager->speakAction()->isChecked());

    // Unchecking during a reading stops the voice at once and empties the queue.
    manager->speakAction()->trigger();
    QTRY_COMPARE(voice->said.size(), 3);
    manager->speakAction()->trigger();
    QCOMPARE(voice->state(), QTextToSpeech::Ready);
    QTRY_VERIFY(!manager->controller());

    // Switching speech off in the options disables the command everywhere, with a tool tip
    // that says where to switch it on.
    options->setSpeechEnabled(false);
    QVERIFY(!manager->speakAction()->isEnabled());
    QVERIFY(manager->speakAction()->toolTip().startsWith(QLatin1String("Text-to-speech disabled.")));
}

void tst_FindSpeechWindow::readingWithoutAVoiceSaysWhy()
{
    Fixture fixture;
    Orvan::OrvanBase::AppEnv *options = Orvan::OrvanBase::AppEnv::instance();
    options->setSpeechEngine(QStringLiteral("brokenfake"));
    options->setSpeechEnabled(true);
    DocWindow *window = fixture.open({QStringLiteral("Silent.")});
    QVERIFY(window);
    SpeechManager *manager = speechManagerOf(window);
    QTRY_COMPARE(manager->currentView(), static_cast<QObject *>(fixture.map));
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    manager->speakAction()->trigger();
    QTRY_COMPARE(answerer.answered(), 1);
    QVERIFY2(answerer.lastText().contains(QLatin1String("does not work")), qPrintable(answerer.lastText()));
    QVERIFY(!manager->speakAction()->isChecked());
}

// The Narration button of the Tools page shows whether it reads.
void tst_FindSpeechWindow::narrationButtonShowsTheReading()
{
    Fixture fixture;
    DocWindow *window = fixture.openToRead();
    QVERIFY(window);
    SpeechManager *manager = speechManagerOf(window);
    QTRY_COMPARE(manager->currentView(), static_cast<QObject *>(fixture.map));
    // The Tools page's button, as a person finds it.
    QToolButton *button = nullptr;
    for (QToolButton *candidate : window->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() != manager->speakAction())
            continue;
        Orvan::RibbonKit::RibbonPage *page = nullptr;
        for (QWidget *up = candidate; up && !page; up = up->parentWidget())
            page = qobject_cast<Orvan::RibbonKit::RibbonPage *>(up);
        QAbstractButton *tab = page ? MapWindowFixture::tabOf(page) : nullptr;
        if (tab && tab->isVisible()) {
            QTest::mouseClick(tab, Qt::LeftButton);
            button = candidate;
        }
    }
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    const QString idleTip = button->toolTip();

    // While it reads, the button is pressed in and says how the reading ends.
    QTest::mouseClick(button, Qt::LeftButton);
    TestSupport::FakeSpeechEngine *voice = TestSupport::FakeSpeechEngine::last();
    QVERIFY(voice);
    QTRY_COMPARE(voice->said.size(), 1);
    QVERIFY(button->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Reading aloud. Click to stop."));
    voice->finishUtterance();
    QTRY_COMPARE(voice->said.size(), 2);
    QVERIFY(button->isChecked());
    voice->finishUtterance();
    QTRY_VERIFY(!button->isChecked());
    QCOMPARE(button->toolTip(), idleTip);

    // A reading the person stops ends the same way.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(voice->said.size(), 3);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!manager->controller());
    QVERIFY(!button->isChecked());
    QCOMPARE(button->toolTip(), idleTip);
}

// What the reading says in the status bar fits there, in a window of the smallest size: the
// status bar's own buttons leave the message the room up to the view switches.
void tst_FindSpeechWindow::readingsStatusMessageFitsTheStatusBar()
{
    // The program's window with every manager: the status bar holds all its buttons.
    {
        TestSupport::DocWindowFixture fixture;
        Orvan::OrvanApp::MainStartup::registerManagers();
        DocWindow *window = TestSupport::DocWindowFixture::openWindow();
        window->resize(1024, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *switches = window->statusBar()->findChild<Orvan::RibbonKit::RibbonStatusBarSwitchGroup *>();
        QVERIFY(switches);
        QTRY_VERIFY(switches->isVisible() && switches->x() > 0);
        const QString message = Orvan::SpeechLib::SpeechEngine::soundProblemOf(QStringLiteral("flite"));
        if (message.isEmpty())
            QSKIP("This machine has a sound device: the reading says nothing about sound.");
        const int width = window->statusBar()->fontMetrics().horizontalAdvance(message);
        QVERIFY2(width + 16 <= switches->x(),
                 qPrintable(QStringLiteral("%1 px of message, %2 px of room").arg(width).arg(switches->x())));
    }
    for (ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

TW_TEST_MAIN(tst_FindSpeechWindow)
#include "tst_findspeechwindow.moc"
