/*
 * Drives the reference, contents, image and table list views over a small document built for each
 * test, and checks rows, sorting, mouse jumps, layers, captions, menus and undo steps. buildList()
 * fills the shared member pointers and clears the undo stack, and embeddedView() or
 * floatingWindow() then shows m_list, so buildList() has to come first. The tests find a row by
 * the idea's id, send real mouse or key events to it, and read the outcome from signals, the
 * document and the undo stack. Results that may arrive through the event loop are polled with the
 * QTRY macros, while plain comparisons demand the result at once.
 */
#include "document/ideas/IdeaListModelBase.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaTOCModel.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/CaptionSet.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TableStyle.h"
#include "editors/lists/IdeaBibView.h"
#include "editors/lists/IdeaCaptionListView.h"
#include "editors/lists/IdeaLOIView.h"
#include "editors/lists/IdeaLOTView.h"
#include "editors/lists/IdeaListViewSubWindowWidget.h"
#include "editors/lists/IdeaTOCView.h"
#include "editors/windows/DocUIFactory.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::TOCStyle;
using Orvan::DocUI::DocUIFactory;
using Orvan::DocUI::IdeaCaptionListView;
using Orvan::DocUI::IdeaListView;
using Orvan::DocUI::IdeaListViewSubWindowWidget;
using Orvan::DocUI::IdeaTOCView;
using Orvan::UIUtil::Vec2D;
using EditorTest::control;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// The column that shows the listed idea's title: after the number and heading in the
// contents, after the index elsewhere.
int titleColumnOf(int kind)
{
    return kind == Kinds::TOC ? 2 : 1;
}

// The kind of idea a list of the kind lists.
int listedKindOf(int kind)
{
    // The default branch serves the contents, for which the tests create plain text ideas.
    switch (kind) {
    case Kinds::Bib:
        return Kinds::BibRef;
    case Kinds::LOI:
        return Kinds::Image;
    case Kinds::LOT:
        return Kinds::Table;
    default:
        return Kinds::Text;
    }
}

// Reads through the model attached to the table, so the texts come in its present row order. The
// sorting test depends on that.
QStringList columnTexts(const QTableView *table, int column)
{
    QStringList texts;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data(Qt::DisplayRole).toString());
    return texts;
}

// Counts rows in listModel(), yet callers use the result on table->model() as well, so both must
// number their rows alike. An idea that is not listed gives -1, which the layer test uses to show
// that a row is absent.
int rowOfIdea(const IdeaListView *view, const IdeaNode *idea)
{
    for (int row = 0; row < view->listModel()->rowCount(); ++row) {
        if (view->listModel()->ideaIdAt(row) == idea->id())
            return row;
    }
    return -1;
}

// The point is in viewport coordinates, as visualRect() gives them, so events built from it go to
// table->viewport() and not to the table itself.
QPoint cellCentre(const QTableView *table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

void doubleClickCell(QTableView *table, int row, int column)
{
    EditorTest::doubleClickItem(table, table->model()->index(row, column));
}

// Aims at the middle of the section, away from the edges where a press would start a resize. A
// section that starts at 100 and is 80 wide is clicked at x = 140. The viewport position already
// takes horizontal scrolling into account.
void clickHeader(QTableView *table, int column)
{
    QHeaderView *header = table->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Gives null for a view that is not a caption list, so a test has to check the result before using
// it.
QComboBox *setListOf(IdeaListView *view)
{
    auto *caption = qobject_cast<IdeaCaptionListView *>(view);
    return caption ? caption->setList() : nullptr;
}

} // namespace

// The views of the list ideas (references, contents, images, tables), embedded in the text
// view and in their floating windows.
class tst_IdeaListViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The name ends in _data, so Qt Test does not run it as a test of its own. Tests that forward
    // to it run once for each kind.
    void kinds_data();
    void rowsFollowTheDocument_data() { kinds_data(); }
    void rowsFollowTheDocument();
    void headerClicksSortTheRows_data() { kinds_data(); }
    void headerClicksSortTheRows();
    void doubleClickNamesAnIdea_data();
    void doubleClickNamesAnIdea();
    void viewsFollowTheTextViewsLayer_data();
    void viewsFollowTheTextViewsLayer();
    void floatingWindowHasTitleAndCloseButton_data() { kinds_data(); }
    void floatingWindowHasTitleAndCloseButton();

    void contentsClickSelectsOnlyTheListedIdea();
    void wordCountMenuTogglesTheLevel_data();
    void wordCountMenuTogglesTheLevel();
    void wordCountMenuOpensOnRightClick();

    void chosenSetIsOneUndoStep_data();
    void chosenSetIsOneUndoStep();
    void newStyleSetsKeepTheIdeasSet_data();
    void newStyleSetsKeepTheIdeasSet();

private:
    // The list idea of the kind under the central idea, listing "Beta" and "Alpha" (and the
    // central idea and the list itself in the contents); a text cites "Beta".
    void buildList(int kind);
    // Needs m_root, and for references m_list too, because the new idea is linked to one of them.
    IdeaNode *addListed(int kind, const QString &title);
    // The layer has no effect for references, whose factory call takes none.
    IdeaListView *embeddedView(int kind, int layer = 0);
    IdeaListViewSubWindowWidget *floatingWindow(int kind);
    TOCStyle *tocStyle() const { return m_map->doc()->documentSettings()->tocStyle(); }

    // Declared before m_host, so that without cleanup() the members would still be destroyed in
    // the right order: widgets first, then the document they show.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<QWidget> m_host;
    // These point at ideas made through m_map and are not deleted here. init() sets m_root anew
    // and buildList() the others, so they must not be used once cleanup() has dropped the
    // document.
    IdeaNode *m_root = nullptr;
    IdeaNode *m_list = nullptr;
    IdeaNode *m_beta = nullptr;
    IdeaNode *m_alpha = nullptr;
    IdeaNode *m_citing = nullptr;
    // Height of the last idea placed, so that ideas added later in a test do not land on earlier
    // ones.
    double m_nextY = 0;
};

void tst_IdeaListViews::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // As for an opened document: style changes become undo steps and reach the views.
    m_map->doc()->documentSettings()->connectStyles();
    m_root = m_map->idea(QStringLiteral("Root"), Vec2D(0, 0));
    m_nextY = 0;
    // Set on the class and not on this document's style, so a new m_map does not renew it. Setting
    // it here gives each test the same starting point.
    TOCStyle::setShowWordCount(true);
}

void tst_IdeaListViews::cleanup()
{
    // The views hold on to ideas, so they go first. The flush comes before the document is dropped
    // so that widgets waiting for deletion do not outlive it.
    m_host.reset();
    TestSupport::flushDeletions();
    m_map.reset();
}

void tst_IdeaListViews::kinds_data()
{
    // The kind travels as an int, hence the casts below and the int in each QFETCH. The tags also
    // become part of a file name in the floating window test: "images" gives
    // list-window-images.png.
    QTest::addColumn<int>("kind");
    QTest::newRow("references") << int(Kinds::Bib);
    QTest::newRow("contents") << int(Kinds::TOC);
    QTest::newRow("images") << int(Kinds::LOI);
    QTest::newRow("tables") << int(Kinds::LOT);
}

IdeaNode *tst_IdeaListViews::addListed(int kind, const QString &title)
{
    // Each idea sits 150 below the one before. After init() the list lands at 150, Beta at 300,
    // Alpha at 450 and Citing at 600, so an idea added by a test starts at 750.
    m_nextY += 150;
    IdeaNode *idea = m_map->idea(title, Vec2D(400, m_nextY), listedKindOf(kind));
    // References belong to their list; the others only to the list's tree.
    m_map->link(kind == Kinds::Bib ? m_list : m_root, idea);
    return idea;
}

void tst_IdeaListViews::buildList(int kind)
{
    m_nextY += 150;
    // Has to exist before the first addListed(), which links references to m_list.
    m_list = m_map->idea(QStringLiteral("The list"), Vec2D(400, m_nextY), kind);
    m_map->link(m_root, m_list);
    // Beta is made before Alpha so that creation order and alphabetical order differ, and a sort
    // by title has something to change.
    m_beta = addListed(kind, QStringLiteral("Beta"));
    m_alpha = addListed(kind, QStringLiteral("Alpha"));
    m_nextY += 150;
    m_citing = m_map->idea(QStringLiteral("Citing"), Vec2D(400, m_nextY));
    m_map->link(m_root, m_citing);
    // The link's target is "#" followed by Beta's id, which ties the citation to the idea and not
    // to its title. Alpha stays uncited, for the tests that need such a row.
    m_citing->setText(QStringLiteral("<html><body><p><a href=\"#%1\">Beta</a></p></body></html>")
                          .arg(m_beta->id().toString()));
    m_citing->updateReferencedNodeIds();
    // Building the document may leave undo steps behind. Clearing them lets the tests compare the
    // stack with exact counts such as 0 or 1.
    m_map->doc()->clearUndoStack();
}

IdeaListView *tst_IdeaListViews::embeddedView(int kind, int layer)
{
    // Replaces the host of any earlier call, so a view obtained before must not be used after
    // calling this again in the same test.
    m_host = std::make_unique<QWidget>();
    IdeaListView *view = nullptr;
    switch (kind) {
    case Kinds::Bib:
        view = DocUIFactory::createIdeaBibView(m_list, m_host.get());
        break;
    case Kinds::TOC:
        view = DocUIFactory::createIdeaTOCView(m_list, m_host.get(), layer);
        break;
    case Kinds::LOI:
        view = DocUIFactory::createIdeaLOIView(m_list, m_host.get(), layer);
        break;
    default:
        view = DocUIFactory::createIdeaLOTView(m_list, m_host.get(), layer);
        break;
    }
    // The host has no layout, so the view is sized by hand. Both sizes are set before showing,
    // because the cell and header positions used for clicks depend on them.
    view->setGeometry(0, 0, 600, 400);
    m_host->resize(600, 400);
    EditorTest::showFocused(m_host.get());
    return view;
}

// The window comes back not yet shown and is not held by m_host. The caller has to show it, close
// it and wait for it to go.
IdeaListViewSubWindowWidget *tst_IdeaListViews::floatingWindow(int kind)
{
    const QString title = m_list->title();
    switch (kind) {
    case Kinds::Bib:
        return DocUIFactory::createIdeaBibViewSubWindow(nullptr, nullptr, m_list, m_map->doc(), title);
    case Kinds::TOC:
        return DocUIFactory::createIdeaTOCViewSubWindow(nullptr, nullptr, m_list, m_map->doc(), title);
    case Kinds::LOI:
        return DocUIFactory::createIdeaLOIViewSubWindow(nullptr, nullptr, m_list, m_map->doc(), title);
    default:
        return DocUIFactory::createIdeaLOTViewSubWindow(nullptr, nullptr, m_list, m_map->doc(), title);
    }
}

void tst_IdeaListViews::rowsFollowTheDocument()
{
    QFETCH(int, kind);
    buildList(kind);
    IdeaListView *view = embeddedView(kind);
    QTableView *table = view->tableView();
    const int title = titleColumnOf(kind);
    // Showing the list writes nothing into the document.
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);

    QVERIFY(rowOfIdea(view, m_beta) >= 0);
    QVERIFY(rowOfIdea(view, m_alpha) >= 0);
    const int rows = table->model()->rowCount();
    // The contents list further ideas besides Beta and Alpha, so their number is taken from the
    // list idea for layer 0. The other kinds hold just the two, since the root and the citing idea
    // are not of the listed kind.
    QCOMPARE(rows, kind == Kinds::TOC ? m_list->tocIdeaIds(0).size() : 2);
    QCOMPARE(table->model()->index(rowOfIdea(view, m_alpha), title).data().toString(), QStringLiteral("Alpha"));
    // Embedded under its heading: no title line, no close button, and the table as high as
    // its rows, since the text view scrolls.
    QVERIFY(!control<QLineEdit>(view, "titleLE")->isVisible());
    QVERIFY(!control<QLabel>(view, "titleTL")->isVisible());
    // Looked up without requiring it, because the references form has no such button.
    if (auto *close = view->findChild<QPushButton *>(QStringLiteral("closePB")))
        QVERIFY(!close->isVisible());
    // Takes row 0's height for all rows. With a header of 25 and two rows of 30 the table must ask
    // for at least 85.
    QVERIFY(table->minimumHeight() >= table->horizontalHeader()->height() + table->rowHeight(0) * rows);

    // A new listed idea, a new title and the list idea's own title reach the view.
    IdeaNode *gamma = addListed(kind, QStringLiteral("Gamma"));
    QTRY_COMPARE(table->model()->rowCount(), rows + 1);
    QVERIFY(rowOfIdea(view, gamma) >= 0);
    m_alpha->setTitle(QStringLiteral("Alpha renamed"));
    QTRY_COMPARE(table->model()->index(rowOfIdea(view, m_alpha), title).data().toString(),
                 QStringLiteral("Alpha renamed"));
    // Compared without waiting, so the title has to reach the line edit and the window title
    // within setTitle() itself, unlike the row changes above, which may come later.
    m_list->setTitle(QStringLiteral("Figures"));
    QCOMPARE(control<QLineEdit>(view, "titleLE")->text(), QStringLiteral("Figures"));
    QCOMPARE(view->windowTitle(), QStringLiteral("Figures"));
}

void tst_IdeaListViews::headerClicksSortTheRows()
{
    QFETCH(int, kind);
    buildList(kind);
    // The listed ideas are now made in the order Beta, Alpha, Gamma, which is neither ascending
    // nor descending, so neither click can pass on an unchanged order.
    addListed(kind, QStringLiteral("Gamma"));
    IdeaListView *view = embeddedView(kind);
    QTableView *table = view->tableView();
    const int title = titleColumnOf(kind);
    // The indicator starts on column 0, so the first click on the title column begins a new
    // ascending sort and the second one turns it round.
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 0);

    clickHeader(table, title);
    // The expected order is the column's own texts sorted without regard to case, so the further
    // rows of the contents need not be spelled out.
    QStringList sorted = columnTexts(table, title);
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    QCOMPARE(columnTexts(table, title), sorted);
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    clickHeader(table, title);
    // Reversing equals a descending sort because no two titles here are equal when case is
    // ignored. Equal titles could keep their order and break the comparison.
    std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(columnTexts(table, title), sorted);
}

void tst_IdeaListViews::doubleClickNamesAnIdea_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cited");
    QTest::addColumn<int>("column");
    // What is named: 0 nothing, 1 the citing idea, 2 the listed idea.
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("doubleClicked");
    const QList<QPair<const char *, int>> lists = {{"references", Kinds::Bib}, {"images", Kinds::LOI},
                                                   {"tables", Kinds::LOT}};
    // Each list gives three rows: a cited index, an uncited index and a title. The title row uses
    // the uncited idea, so opening it cannot depend on a citation.
    for (const auto &list : lists) {
        QTest::addRow("%s: index of a cited row goes to the citing idea", list.first)
            << list.second << true << 0 << 1 << 0;
        QTest::addRow("%s: index of an uncited row goes nowhere", list.first) << list.second << false << 0 << 0 << 0;
        QTest::addRow("%s: title opens the listed idea", list.first) << list.second << false << 1 << 0 << 2;
    }
    // In the contents both columns name the listed idea through anchorClicked. Beta is cited in
    // the number row, which shows that a citation does not redirect the jump there.
    QTest::newRow("contents: number selects the listed idea") << int(Kinds::TOC) << true << 0 << 2 << 0;
    QTest::newRow("contents: title selects the listed idea") << int(Kinds::TOC) << false << 2 << 2 << 0;
}

void tst_IdeaListViews::doubleClickNamesAnIdea()
{
    QFETCH(int, kind);
    QFETCH(bool, cited);
    QFETCH(int, column);
    QFETCH(int, clicked);
    QFETCH(int, doubleClicked);
    buildList(kind);
    IdeaListView *view = embeddedView(kind);
    QSignalSpy clicks(view, &IdeaListView::anchorClicked);
    QSignalSpy doubleClicks(view, &IdeaListView::anchorDoubleClicked);
    // buildList() makes the citing text link to Beta alone, so Beta stands for a cited row and
    // Alpha for an uncited one.
    IdeaNode *listed = cited ? m_beta : m_alpha;

    doubleClickCell(view->tableView(), rowOfIdea(view, listed), column);
    // Called just for 1 and 2, as the checks below skip 0. Anything but 1 means the listed idea.
    const auto named = [&](int which) { return which == 1 ? m_citing->id() : listed->id(); };
    // Waits on the sum of both signals, because either may arrive through the event loop. The two
    // lines after it tell which one came, so a jump sent through the wrong signal still fails.
    QTRY_COMPARE(clicks.count() + doubleClicks.count(), clicked || doubleClicked ? 1 : 0);
    QCOMPARE(clicks.count(), clicked ? 1 : 0);
    QCOMPARE(doubleClicks.count(), doubleClicked ? 1 : 0);
    if (clicked)
        QCOMPARE(clicks.first().first().toUuid(), named(clicked));
    if (doubleClicked)
        QCOMPARE(doubleClicks.first().first().toUuid(), named(doubleClicked));
}

void tst_IdeaListViews::viewsFollowTheTextViewsLayer_data()
{
    kinds_data();
}

void tst_IdeaListViews::viewsFollowTheTextViewsLayer()
{
    QFETCH(int, kind);
    buildList(kind);
    // Layers are numbered from 0, so three are needed before a view can be opened on layer 2.
    while (m_map->docNode()->noOfLayers() < 3)
        m_map->docNode()->insertLayer(-1, 0);
    IdeaListView *view = embeddedView(kind, 2);
    // References always show those of layer 0.
    const bool references = kind == Kinds::Bib;
    QCOMPARE(view->listModel()->layer(), references ? 0 : 2);
    // The tree was built on layer 0. On layer 2 Alpha is missing and rowOfIdea() gives -1, except
    // for references, which stay on layer 0.
    QCOMPARE(rowOfIdea(view, m_alpha) >= 0, references);

    // Watches from after the view's creation, so its first filling is not counted. Setting the
    // layer it was opened with must not read the list again.
    QSignalSpy resets(view->listModel(), &QAbstractItemModel::modelReset);
    view->setLayer(2);
    QCOMPARE(resets.count(), 0);
    // Back on the layer that holds the tree, the list is read again.
    view->setLayer(0);
    QCOMPARE(view->listModel()->layer(), 0);
    // Exactly one reset for the kinds that move from layer 2 to 0, and none for references, which
    // were on layer 0 all along.
    QCOMPARE(resets.count(), references ? 0 : 1);
    QVERIFY(rowOfIdea(view, m_alpha) >= 0);
}

void tst_IdeaListViews::floatingWindowHasTitleAndCloseButton()
{
    QFETCH(int, kind);
    buildList(kind);
    // The window deletes itself after closing. The QPointer then turns null, which the last line
    // of the test waits for.
    QPointer<IdeaListViewSubWindowWidget> window = floatingWindow(kind);
    // Nothing remembered: the text editor's first size, or what the window needs.
    QCOMPARE(window->size(), QSize(600, 600).expandedTo(window->sizeHint()));
    QSignalSpy clicks(window.data(), &Orvan::DocUI::DocUISubWindowWidget::anchorClicked);
    QSignalSpy doubleClicks(window.data(), &Orvan::DocUI::DocUISubWindowWidget::anchorDoubleClicked);
    window->showUI();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    IdeaListView *view = window->view();
    QCOMPARE(window->focusProxy(), view);
    // A picture of the window beside the test, to look at.
    const QString shot = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("list-window-%1.png").arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY(window->grab().save(shot));

    // The view's jumps leave through the window.
    doubleClickCell(view->tableView(), rowOfIdea(view, m_beta), 0);
    // The index column of the cited Beta gives anchorClicked for every kind: references, images
    // and tables name the citing idea, the contents name Beta itself.
    QTRY_COMPARE(clicks.count(), 1);
    doubleClickCell(view->tableView(), rowOfIdea(view, m_beta), titleColumnOf(kind));
    // The sum is compared because the signal differs by kind. The contents give a second
    // anchorClicked (2 + 0), the others one anchorDoubleClicked (1 + 1).
    QTRY_COMPARE(clicks.count() + doubleClicks.count(), 2);

    auto *title = control<QLineEdit>(window, "titleLE");
    QVERIFY(title->isVisible());
    QCOMPARE(title->text(), QStringLiteral("The list"));
    EditorTest::showFocused(title);
    // Selecting everything makes the typed text replace "The list" instead of being added to it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Renamed"));
    auto *close = window->findChild<QPushButton *>(QStringLiteral("closePB"));
    if (kind == Kinds::Bib) {
        // The reference list's form has no close button: the window frame closes it.
        QVERIFY(!close);
        window->close();
    } else {
        QVERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
    }
    // The typed title reaches the idea as the window closes, in one step.
    QCOMPARE(m_list->title(), QStringLiteral("Renamed"));
    // The stack was empty after buildList(), so a count of 1 also shows that opening the window,
    // jumping and typing left no steps of their own.
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
    QTRY_VERIFY(!window);
}

void tst_IdeaListViews::contentsClickSelectsOnlyTheListedIdea()
{
    buildList(Kinds::TOC);
    // Two ideas are selected beforehand, so a click that merely added Alpha to the selection would
    // fail the checks below.
    m_root->setSelected(true);
    m_beta->setSelected(true);
    IdeaListView *view = embeddedView(Kinds::TOC);
    QSignalSpy doubleClicks(view, &IdeaListView::anchorDoubleClicked);

    const QPoint at = cellCentre(view->tableView(), rowOfIdea(view, m_alpha), 2);
    QTest::mouseClick(view->tableView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(m_alpha->isSelected());
    QVERIFY(!m_root->isSelected());
    QVERIFY(!m_beta->isSelected());
    // A double click names the idea to select, never one to open.
    QSignalSpy clicks(view, &IdeaListView::anchorClicked);
    doubleClickCell(view->tableView(), rowOfIdea(view, m_alpha), 2);
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(doubleClicks.count(), 0);
}

void tst_IdeaListViews::wordCountMenuTogglesTheLevel_data()
{
    // The menu works on level 1 here. Hiding sets the deepest shown level to one less, so 3 or 1
    // becomes 0; showing sets it to the level itself, so 0 becomes 1.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("newMaxLevel");
    // A row without an entry expects no menu. The test returns early for it, so its last value is
    // not compared.
    QTest::newRow("title: no menu") << 2 << 3 << QString() << 3;
    QTest::newRow("% words shown at the level: hide it and deeper") << 4 << 3
                                                                    << QStringLiteral("Hide word count at this level.")
                                                                    << 0;
    QTest::newRow("% words hidden: show down to the level") << 4 << 0
                                                            << QStringLiteral("Show word count at this level.") << 1;
    QTest::newRow("section words at the deepest shown level") << 3 << 1
                                                              << QStringLiteral("Hide word count at this level.")
                                                              << 0;
    QTest::newRow("idea words") << 5 << 0 << QStringLiteral("Show word count at this level.") << 1;
}

void tst_IdeaListViews::wordCountMenuTogglesTheLevel()
{
    QFETCH(int, column);
    QFETCH(int, maxLevel);
    QFETCH(QString, entry);
    QFETCH(int, newMaxLevel);
    buildList(Kinds::TOC);
    tocStyle()->setShowWordCountMaxLevel(maxLevel);
    auto *view = static_cast<IdeaTOCView *>(embeddedView(Kinds::TOC));
    // Alpha is at level 2 of the tree, while the menu below reports level 1 for it. The numbers in
    // the data rows follow the menu's counting.
    QCOMPARE(m_alpha->level(0), 2);
    // Style changes are undo steps once the styles are connected, so the one made by setting the
    // level above is cleared before counting.
    m_map->doc()->clearUndoStack();

    const QPoint at = cellCentre(view->tableView(), rowOfIdea(view, m_alpha), column);
    // The menu is returned and not opened, so the test owns it and can trigger its entry directly.
    // The position is in viewport coordinates.
    std::unique_ptr<QMenu> menu(view->createWordCountMenu(at));
    QCOMPARE(bool(menu), !entry.isEmpty());
    if (!menu)
        return;
    QCOMPARE(menu->title(), QStringLiteral("Options"));
    QCOMPARE(EditorTest::menuTexts(menu.get()), QStringList{entry});
    QCOMPARE(view->menuLevel(), 1);
    menu->actions().first()->trigger();
    QCOMPARE(tocStyle()->showWordCountMaxLevel(), newMaxLevel);
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
}

void tst_IdeaListViews::wordCountMenuOpensOnRightClick()
{
    buildList(Kinds::TOC);
    tocStyle()->setShowWordCountMaxLevel(3);
    IdeaListView *view = embeddedView(Kinds::TOC);
    QTableView *table = view->tableView();
    const QPoint at = cellCentre(table, rowOfIdea(view, m_alpha), 4);
    QStringList offered;
    // Installed before the event is sent, because the open menu holds up sendEvent() until it is
    // answered.
    EditorTest::answerNextModal([&offered](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        // The texts are stored here and compared after the menu has closed. A popup that is not a
        // menu leaves the list empty, which fails that comparison.
        offered = menu ? EditorTest::menuTexts(menu) : QStringList();
        if (QAction *hide = menu ? EditorTest::menuAction(menu, QStringLiteral("Hide word count at this level.")) : nullptr)
            menu->setActiveAction(hide);
        // Return triggers the active entry, so the entry has to be made active first.
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
    // Sent straight to the viewport and handled before the call returns, so the style can be
    // checked right after it.
    QApplication::sendEvent(table->viewport(), &event);
    QCOMPARE(offered, QStringList{QStringLiteral("Hide word count at this level.")});
    QCOMPARE(tocStyle()->showWordCountMaxLevel(), 0);
    // The model follows the style: the idea's share is no longer shown.
    QTRY_VERIFY(!table->model()->index(rowOfIdea(view, m_alpha), 4).data().isValid());
}

void tst_IdeaListViews::chosenSetIsOneUndoStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("images") << int(Kinds::LOI);
    QTest::newRow("tables") << int(Kinds::LOT);
}

void tst_IdeaListViews::chosenSetIsOneUndoStep()
{
    QFETCH(int, kind);
    const bool images = kind == Kinds::LOI;
    buildList(kind);
    // Put into set 1 while the list shows set 0. Choosing set 1 must therefore leave this one row,
    // and undoing it must bring back Beta and Alpha.
    IdeaNode *other = addListed(kind, QStringLiteral("In set 1"));
    if (images)
        other->setImageSet(1);
    else
        other->setTableSet(1);
    m_map->doc()->clearUndoStack();
    IdeaListView *view = embeddedView(kind);
    QComboBox *sets = setListOf(view);
    QVERIFY(sets);
    Orvan::Document::DocumentSettings *settings = m_map->doc()->documentSettings();
    const QStringList names = images ? settings->imageStyle()->imageSetNames() : settings->tableStyle()->tableSetNames();
    // Entry 1 is read and chosen below, so the style needs at least two sets.
    QVERIFY(names.size() >= 2);
    QCOMPARE(sets->count(), names.size());
    QCOMPARE(sets->itemText(1), names.at(1));
    QCOMPARE(sets->currentData().toInt(), 0);
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);

    // Chosen as a person does: the list opens and the second entry is picked.
    sets->setFocus();
    // Down moves the choice from entry 0 to entry 1, and the list idea must take set 1 within the
    // key press.
    QTest::keyClick(sets, Qt::Key_Down);
    QCOMPARE(images ? m_list->imageSet() : m_list->tableSet(), 1);
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
    QTRY_COMPARE(view->listModel()->rowCount(), 1);
    QCOMPARE(view->listModel()->ideaIdAt(0), other->id());

    m_map->doc()->undoStack()->undo();
    QCOMPARE(sets->currentData().toInt(), 0);
    QTRY_COMPARE(view->listModel()->rowCount(), 2);
    // count() includes undone steps, so it stays at 1 after the undo.
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
    // A set the style does not have leaves no entry chosen.
    if (images)
        m_list->setImageSet(names.size() + 3);
    else
        m_list->setTableSet(names.size() + 3);
    QCOMPARE(sets->currentIndex(), -1);
}

void tst_IdeaListViews::newStyleSetsKeepTheIdeasSet_data()
{
    chosenSetIsOneUndoStep_data();
}

void tst_IdeaListViews::newStyleSetsKeepTheIdeasSet()
{
    QFETCH(int, kind);
    const bool images = kind == Kinds::LOI;
    buildList(kind);
    // A set other than 0 is given to the idea, so that a refilled combo box falling back to its
    // first entry would be noticed.
    if (images)
        m_list->setImageSet(1);
    else
        m_list->setTableSet(1);
    IdeaListView *view = embeddedView(kind);
    QComboBox *sets = setListOf(view);
    Orvan::Document::DocumentSettings *settings = m_map->doc()->documentSettings();
    // Also the index of the new entry: with two sets the added one appears at index 2 and the
    // count becomes 3.
    const int before = sets->count();
    m_map->doc()->clearUndoStack();

    // A new set in the document's style: offered at once, and the idea keeps its own set.
    if (images) {
        // Starts from set 0 and changes the name, so the new set has usable values throughout and
        // can be told apart by its text.
        Orvan::Document::ImageSet added = settings->imageStyle()->imageSet(0);
        added.setName(QStringLiteral("Diagrams"));
        settings->imageStyle()->addImageSet(added);
    } else {
        Orvan::Document::TableSet added = settings->tableStyle()->tableSet(0);
        added.setName(QStringLiteral("Diagrams"));
        settings->tableStyle()->addTableSet(added);
    }
    QTRY_COMPARE(sets->count(), before + 1);
    QCOMPARE(sets->itemText(before), QStringLiteral("Diagrams"));
    QCOMPARE(images ? m_list->imageSet() : m_list->tableSet(), 1);
    QCOMPARE(sets->currentData().toInt(), 1);
    // Only the style's own step: the refilled list wrote no set into the idea.
    QCOMPARE(m_map->doc()->undoStack()->count(), 1);
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
TW_TEST_MAIN(tst_IdeaListViews)
#include "tst_idealistviews.moc"
