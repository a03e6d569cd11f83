// A person's work on a table idea in a document window: the idea opened from the map, rows
// and columns changed from the table's context menu, two cells merged, a cell made bold and
// right-aligned in "Format Cells", a range copied and pasted; all of it undone step by step
// and redone, then saved and read back with the same table.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "richtext/AlignmentEnum.h"
#include "shapes/factory/ShapesFactory.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableCellPropertiesDialog.h"
#include "tables/ui/TableView.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using Orvan::DocUI::IdeaTableEditWidget;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using Orvan::TableEditUI::TableCellPropertiesDialog;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// What a person sees of the table: its size and, cell by cell, the text, bold, horizontal
// alignment and spans.
QString journeyLook(Table *table)
{
    QStringList cells{QStringLiteral("%1x%2").arg(table->rowCount()).arg(table->columnCount())};
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const Orvan::TableLib::TableCell *cell = table->cell(row, column);
            if (!cell)
                continue;
            cells.append(QStringLiteral("%1,%2:%3|%4|%5|%6x%7")
                             .arg(row)
                             .arg(column)
                             .arg(table->data(table->index(row, column), Qt::DisplayRole).toString())
                             .arg(cell->font().bold())
                             .arg(int(cell->alignment()) & Orvan::UIUtil::AlignmentEnum::HorizontalMask)
                             .arg(cell->rowSpan())
                             .arg(cell->colSpan()));
        }
    }
    return cells.join(QLatin1Char(' '));
}

QString journeyShown(Table *table, int row, int column)
{
    return table->data(table->index(row, column), Qt::DisplayRole).toString();
}

void journeyClickCell(TableView *view, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(view->model()->index(row, column)).center());
}

void journeyClickSection(QHeaderView *header, int section)
{
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    const QPoint at = header->orientation() == Qt::Vertical ? QPoint(header->width() / 2, middle)
                                                            : QPoint(middle, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void journeyType(TableView *view, int row, int column, const QString &text)
{
    journeyClickCell(view, row, column);
    // The first key opens the cell's editor, which takes the rest.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!view->isEditing());
}

// Chooses the entry of the table's context menu, as it is built for the current selection;
// false when the menu has no such entry or it is disabled.
bool journeyChoose(IdeaTableEditWidget *editor, const QString &text)
{
    QMenu *menu = editor->buildContextMenu(editor->tableView()->viewport()->mapToGlobal(QPoint(5, 5)));
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == text || (text.endsWith(QLatin1Char('*')) && action->text().startsWith(text.chopped(1))))
            chosen = action;
    }
    const bool usable = chosen && chosen->isEnabled();
    if (usable)
        chosen->trigger();
    menu->deleteLater();
    return usable;
}

TableCellPropertiesDialog *journeyFormatCells(IdeaTableEditWidget *editor)
{
    if (!journeyChoose(editor, QStringLiteral("&Format Cells...")))
        return nullptr;
    TableCellPropertiesDialog *dialog = nullptr;
    const bool shown = QTest::qWaitFor([&]() {
        dialog = editor->findChild<TableCellPropertiesDialog *>();
        return dialog && dialog->isVisible();
    });
    return shown ? dialog : nullptr;
}

void journeyPressOk(QWidget *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class TableJourneyFixture : public TestSupport::DocWindowFixture
{
public:
    TableJourneyFixture()
    {
        setShowRibbon(false);
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::MMView::MindmapViewManager::registerKind();
    }
    ~TableJourneyFixture()
    {
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::MapView);
    }
};

} // namespace

class tst_TableIdeaJourney : public QObject
{
    Q_OBJECT
private slots:
    void workOnATableUndoRedoSaveAndReopen();
};

void tst_TableIdeaJourney::workOnATableUndoRedoSaveAndReopen()
{
    TableJourneyFixture fixture;
    DocWindow *window = fixture.openWindow();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->maximiseMindmapView();
    auto *map = qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
    DocumentObj *document = DocumentObj::toDocumentObj(window->document());
    IdeaNode *idea = IdeaNode::addIdea(Kinds::Table, document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
    idea->setTitle(QStringLiteral("Fruit"));
    Table *table = idea->table();
    QVERIFY(table);
    table->setSize(QSize(4, 6));
    document->clearUndoStack();

    // Two clicks on the idea in the map open its table window.
    QTRY_VERIFY(!map->canvas()->isAnimating());
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    const QPointF lower = item->pos() + QPointF(0, item->boundingRect().height() * 0.45);
    const QPoint at = map->canvasView()->mapFromScene(lower);
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(item->floatingEditor());
    QWidget *floating = item->floatingEditor();
    QTRY_VERIFY(floating->isVisible());
    auto *editor = floating->findChild<IdeaTableEditWidget *>();
    QVERIFY(editor);
    QCOMPARE(editor->table(), table);
    QApplication::setActiveWindow(floating);
    TableView *view = editor->tableView();
    view->setFocus();

    QStringList looks{journeyLook(table)};
    const auto stepDone = [&]() {
        const QString now = journeyLook(table);
        QVERIFY2(now != looks.last(), "the step changed nothing");
        looks.append(now);
    };

    journeyType(view, 0, 0, QStringLiteral("apples"));
    journeyType(view, 0, 1, QStringLiteral("3"));
    journeyType(view, 1, 0, QStringLiteral("pears"));
    journeyType(view, 1, 1, QStringLiteral("5"));
    QCOMPARE(journeyShown(table, 1, 0), QStringLiteral("pears"));
    stepDone();

    // A row inserted above "pears" from the context menu.
    journeyClickSection(view->verticalHeader(), 1);
    QVERIFY(journeyChoose(editor, QStringLiteral("&Add Row")));
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(journeyShown(table, 2, 0), QStringLiteral("pears"));
    stepDone();

    // The empty last column removed from the context menu.
    journeyClickSection(view->horizontalHeader(), 3);
    QVERIFY(journeyChoose(editor, QStringLiteral("&Remove Column")));
    QCOMPARE(table->columnCount(), 3);
    stepDone();

    // Two cells of the empty last row merged: the first spans two columns.
    journeyClickCell(view, 6, 0);
    TableCellPropertiesDialog *dialog = journeyFormatCells(editor);
    QVERIFY(dialog);
    auto *columns = dialog->findChild<QSpinBox *>(QStringLiteral("colSpanSB"));
    columns->setFocus();
    columns->selectAll();
    QTest::keyClicks(columns, QStringLiteral("2"));
    journeyPressOk(dialog);
    QTRY_COMPARE(table->cell(6, 0) ? table->cell(6, 0)->colSpan() : 0, 2);
    QCOMPARE(view->columnSpan(6, 0), 2);
    stepDone();

    // "apples" made bold and right-aligned.
    journeyClickCell(view, 0, 0);
    dialog = journeyFormatCells(editor);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("chooseFontPB")), Qt::LeftButton);
    auto *fonts = dialog->findChild<QFontDialog *>();
    QVERIFY(fonts);
    fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    // The font as the dialog resolves it on this system.
    const QFont picked = fonts->currentFont();
    QVERIFY2(picked.bold(), qPrintable(picked.toString()));
    fonts->accept();
    auto *horizontal = dialog->findChild<QComboBox *>(QStringLiteral("horizontalAlignmentCB"));
    horizontal->setFocus();
    horizontal->setCurrentIndex(horizontal->findText(QStringLiteral("right")));
    QVERIFY(horizontal->currentIndex() >= 0);
    journeyPressOk(dialog);
    QTRY_VERIFY(table->cell(0, 0)->font().bold());
    QCOMPARE(int(table->cell(0, 0)->alignment()) & Orvan::UIUtil::AlignmentEnum::HorizontalMask,
             int(Orvan::UIUtil::AlignmentEnum::Right));
    stepDone();

    // The first two rows' fruit and numbers copied below, into rows 4 and 5.
    journeyClickCell(view, 0, 0);
    journeyClickCell(view, 2, 1, Qt::ShiftModifier);
    QVERIFY(journeyChoose(editor, QStringLiteral("&Copy")));
    journeyClickCell(view, 3, 0);
    QVERIFY(journeyChoose(editor, QStringLiteral("&Paste")));
    QCOMPARE(journeyShown(table, 3, 0), QStringLiteral("apples"));
    QCOMPARE(journeyShown(table, 5, 0), QStringLiteral("pears"));
    QCOMPARE(journeyShown(table, 5, 1), QStringLiteral("5"));
    QVERIFY(table->cell(3, 0)->font().bold());
    stepDone();

    // Undone step by step from the context menu: every look recorded comes back, in reverse,
    // until the table is as it was when the window opened.
    const QString finished = looks.last();
    QStringList undone{finished};
    for (int guard = 0; guard < 50 && editor->canUndo(); ++guard) {
        QVERIFY(journeyChoose(editor, QStringLiteral("&Undo*")));
        if (journeyLook(table) != undone.last())
            undone.append(journeyLook(table));
    }
    QCOMPARE(undone.last(), looks.first());
    int found = undone.size();
    for (const QString &recorded : qAsConst(looks)) {
        const int index = undone.lastIndexOf(recorded, found - 1);
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("undoing skipped the look %1").arg(recorded)));
        found = index;
    }
    // And redone: the same looks forward, to the finished table.
    for (int guard = 0; guard < 50 && editor->canRedo(); ++guard)
        QVERIFY(journeyChoose(editor, QStringLiteral("&Redo*")));
    QCOMPARE(journeyLook(table), finished);

    // Saved and read back: the same table.
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("fruit.twvd"));
    QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->saveDocumentToFile(
        window, path, QStringLiteral("Think Weave Document (*.twvd)")));
    // Read from a copy: the saved file itself is open in the window, which would only come forward.
    const QString copy = QDir(fixture.path()).filePath(QStringLiteral("fruit-copy.twvd"));
    QVERIFY(QFile::copy(path, copy));
    DocumentObj *reopened = Orvan::DocMan::DocumentManagerSingleton::instance()->loadDocument(copy, QString(), false,
                                                                                              false, false, true);
    QVERIFY(reopened);
    IdeaNode *readBack = nullptr;
    QVector<Orvan::Document::Node *> pending{reopened->documentNode()};
    while (!pending.isEmpty() && !readBack) {
        Orvan::Document::Node *node = pending.takeFirst();
        auto *candidate = dynamic_cast<IdeaNode *>(node);
        if (candidate && candidate->title() == QLatin1String("Fruit"))
            readBack = candidate;
        pending += node->children();
    }
    QVERIFY(readBack);
    QVERIFY(readBack->table());
    QCOMPARE(journeyLook(readBack->table()), finished);
    delete reopened;
}

TW_TEST_MAIN(tst_TableIdeaJourney)
#include "tst_tableideajourney.moc"
