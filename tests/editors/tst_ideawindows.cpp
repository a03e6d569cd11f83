/*
 * Closes and reopens floating idea windows to check that each one returns to its place beside its
 * document window, with its size and editor state. A small text window stands in for the real
 * editors: its cursor position is the state, and it notes whether committing came before storing.
 * Each test opens it through open(), which asks DocUIFactory for a record before showing the
 * window; closing makes the record that a later open() finds. Records go with the identity of a
 * document window, so a new document window, or none at all, finds nothing.
 */
#include "document/ideas/IdeaNode.h"
#include "editors/windows/DocUIFactory.h"
#include "editors/windows/DocUISubWindowWidget.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/windows/SDIMainWindow.h"

#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::DocUI::DocUIFactory;
using Orvan::DocUI::DocUISubWindowWidget;
using Orvan::OrvanWidgets::SDIMainWindow;
using Orvan::UIUtil::Vec2D;

namespace {

// A floating window as the text window is: a text edit whose cursor position is the
// editor state; committing counts the calls.
class CursorWindow : public DocUISubWindowWidget
{
public:
    CursorWindow(QWidget *parent, IdeaNode *idea, const QString &title)
        : DocUISubWindowWidget(parent, idea, nullptr, nullptr, title)
        , edit(new QTextEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        // 300 characters leave room for the cursor position 120 used below; QTextCursor refuses a
        // position beyond the end of the text.
        edit->setPlainText(QString(300, QLatin1Char('x')));
    }

    void showUI() override { show(); }
    void closeUI() override { close(); }
    void hideUI() override { hide(); }
    // Keeps the order of two calls: the flag is true only if saveState() has not run yet. A
    // further call after saveState() would turn it false again.
    void setSafe() override { committedBeforeStore = !stored; }
    QVariant saveState() override
    {
        stored = true;
        return edit->textCursor().position();
    }
    void restoreState(const QVariant &state) override
    {
        // Only an int is taken as a position. An invalid QVariant, or a number held as a string,
        // leaves the cursor where it is.
        if (state.type() != QVariant::Int)
            return;
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(state.toInt());
        edit->setTextCursor(cursor);
    }

    int cursorPosition() const { return edit->textCursor().position(); }
    void placeCursor(int position)
    {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    }

    QTextEdit *edit;
    bool stored = false;
    bool committedBeforeStore = false;
};

std::unique_ptr<SDIMainWindow> documentWindow(const QPoint &at)
{
    auto window = std::make_unique<SDIMainWindow>(nullptr, Qt::Window, true, false);
    window->move(at);
    window->resize(500, 400);
    window->show();
    return window;
}

} // namespace

// Floating idea windows and the memory of where they stood.
class tst_IdeaWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reopenedWindowFollowsTheDocumentWindow_data();
    void reopenedWindowFollowsTheDocumentWindow();
    void closingCommitsRecordsAndDeletes();
    void eachDocumentWindowKeepsItsOwnRecord();
    void windowWithoutDocumentWindowIsNotRemembered();

private:
    // Opens the idea's window in the document window, with the record applied when there is one.
    CursorWindow *open(SDIMainWindow *window, const QString &title, bool *restored = nullptr);

    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_idea = nullptr;
};

void tst_IdeaWindows::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
}

// Closed windows are deleted later and were built on m_idea, so the pending deletions run while
// the map still exists.
void tst_IdeaWindows::cleanup()
{
    TestSupport::flushDeletions();
    m_map.reset();
}

// The record is applied before the window is shown. The caller does not own the result: it deletes
// itself after close(), so the pointer must not be used once events have run.
CursorWindow *tst_IdeaWindows::open(SDIMainWindow *window, const QString &title, bool *restored)
{
    auto *subWindow = new CursorWindow(window, m_idea, title);
    const bool found = DocUIFactory::instance()->restoreSubWindowGeometry(subWindow);
    if (restored)
        *restored = found;
    subWindow->showUI();
    return subWindow;
}

void tst_IdeaWindows::reopenedWindowFollowsTheDocumentWindow_data()
{
    QTest::addColumn<QPoint>("shift");
    QTest::newRow("not moved") << QPoint(0, 0);
    QTest::newRow("right and down") << QPoint(70, 40);
    QTest::newRow("left and up") << QPoint(-60, -30);
}

// The offset between the two windows is what has to survive. With the document window at (200,
// 150) and the idea window at (260, 190), a shift of (70, 40) must bring the idea window back at
// (330, 230).
void tst_IdeaWindows::reopenedWindowFollowsTheDocumentWindow()
{
    QFETCH(QPoint, shift);
    const std::unique_ptr<SDIMainWindow> window = documentWindow(QPoint(200, 150));
    // Starts as true, so the check after open() proves that the first opening really reported no
    // record.
    bool restored = true;
    CursorWindow *first = open(window.get(), QStringLiteral("Plan"), &restored);
    QVERIFY(!restored);
    first->move(QPoint(260, 190));
    first->resize(320, 240);
    first->placeCursor(120);
    QVERIFY(first->close());

    window->move(window->pos() + shift);
    // The idea was renamed meanwhile: the window takes its new name, not the one it closed with.
    m_idea->setTitle(QStringLiteral("Renamed plan"));
    CursorWindow *second = open(window.get(), m_idea->title(), &restored);
    QVERIFY(restored);
    QCOMPARE(second->pos(), QPoint(260, 190) + shift);
    QCOMPARE(second->size(), QSize(320, 240));
    QCOMPARE(second->windowTitle(), QStringLiteral("Renamed plan"));
    QCOMPARE(second->cursorPosition(), 120);
    second->close();
}

void tst_IdeaWindows::closingCommitsRecordsAndDeletes()
{
    const std::unique_ptr<SDIMainWindow> window = documentWindow(QPoint(100, 100));
    // A QPointer turns null when the window is deleted. The flags are read before the flush,
    // because afterwards there is no object left to ask.
    QPointer<CursorWindow> subWindow = open(window.get(), QStringLiteral("Plan"));
    QCOMPARE(subWindow->windowId(), window->id());
    QVERIFY(subWindow->close());
    QVERIFY(subWindow->stored);
    QVERIFY(subWindow->committedBeforeStore);
    TestSupport::flushDeletions();
    QVERIFY(!subWindow);
}

// Both document windows show the same idea under the same title, so only their identity tells the
// records apart. Closing the one on the right at (700, 80) must not replace the (40, 50) kept for
// the left.
void tst_IdeaWindows::eachDocumentWindowKeepsItsOwnRecord()
{
    const std::unique_ptr<SDIMainWindow> left = documentWindow(QPoint(0, 0));
    const std::unique_ptr<SDIMainWindow> right = documentWindow(QPoint(600, 0));
    CursorWindow *inLeft = open(left.get(), QStringLiteral("Plan"));
    inLeft->move(40, 50);
    inLeft->close();
    CursorWindow *inRight = open(right.get(), QStringLiteral("Plan"));
    inRight->move(700, 80);
    inRight->close();

    bool restored = false;
    CursorWindow *again = open(left.get(), QStringLiteral("Plan"), &restored);
    QVERIFY(restored);
    QCOMPARE(again->pos(), QPoint(40, 50));
    again->close();

    // The same document in a new window: a new identity, and no record applies.
    const std::unique_ptr<SDIMainWindow> reopened = documentWindow(QPoint(0, 0));
    CursorWindow *fresh = open(reopened.get(), QStringLiteral("Plan"), &restored);
    QVERIFY(!restored);
    QCOMPARE(fresh->windowTitle(), QStringLiteral("Plan"));
    fresh->close();
}

// A null window id means there is nothing to keep a record under: closing the first window must
// leave nothing for the second to find.
void tst_IdeaWindows::windowWithoutDocumentWindowIsNotRemembered()
{
    auto *loose = new CursorWindow(nullptr, m_idea, QStringLiteral("Plan"));
    QVERIFY(loose->windowId().isNull());
    QVERIFY(!DocUIFactory::instance()->restoreSubWindowGeometry(loose));
    loose->show();
    loose->move(30, 30);
    loose->close();
    auto *again = new CursorWindow(nullptr, m_idea, QStringLiteral("Plan"));
    QVERIFY(!DocUIFactory::instance()->restoreSubWindowGeometry(again));
    // Both calls accept null: restoring answers false, and storing only has to return.
    QVERIFY(!DocUIFactory::instance()->restoreSubWindowGeometry(nullptr));
    DocUIFactory::instance()->storeSubWindowGeometry(nullptr);
    // This window was never shown or closed, so it is deleted by hand.
    delete again;
}

TW_TEST_MAIN(tst_IdeaWindows)
#include "tst_ideawindows.moc"
