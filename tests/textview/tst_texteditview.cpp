#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "textview/frame/TextOutline.h"
#include "widgets/controls/LazyWidgetColumn.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaEditor;
using Orvan::TView::TextEditImpl;
using Orvan::UIUtil::Vec2D;
using TextViewTest::TextWindowFixture;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

void link(DocumentObj *doc, IdeaNode *from, IdeaNode *to)
{
    Orvan::Document::addLink(doc->documentNode(), 0, from->id(), to->id(), Orvan::UIUtil::Vec2DList(), from->id());
}

// Where the keyboard is: which idea and which of its parts.
QString focusPlace(TextEditImpl *text)
{
    QWidget *focus = QApplication::focusWidget();
    for (IdeaEditor *editor : text->displayOrder()) {
        if (!editor)
            continue;
        const QString title = editor->titleTextEdit()->toPlainText();
        if (focus == editor->titleTextEdit())
            return title + QStringLiteral(" title");
        if (focus == editor->bodyTextEdit())
            return title + QStringLiteral(" body");
    }
    return QStringLiteral("elsewhere");
}

int cursorBlock(QTextEdit *edit)
{
    return edit->textCursor().blockNumber();
}

// A window whose text view shows "One" with "Two" below it.
struct TwoIdeas
{
    TwoIdeas()
        : window(fixture.openTextWindow())
        , doc(TextWindowFixture::documentOf(window))
        , one(IdeaEditorTest::addIdea(doc, QStringLiteral("One"), Vec2D(0, 0)))
        , two(IdeaEditorTest::addChild(doc, one, QStringLiteral("Two")))
        , text(TextWindowFixture::textOf(window))
    {
    }
    // True once the column holds both.
    bool shown() const
    {
        return QTest::qWaitFor([this]() { return text->displayOrder().size() == 2; });
    }

    TextWindowFixture fixture;
    Orvan::DocWindowMan::DocWindow *window;
    DocumentObj *doc;
    IdeaNode *one;
    IdeaNode *two;
    TextEditImpl *text;
};

// A window whose text view holds a long document: "Idea 0" with the others below it, four
// children to an idea, each with a body of a few lines.
struct LongDocument
{
    explicit LongDocument(int count)
        : window(fixture.openTextWindow())
        , doc(TextWindowFixture::documentOf(window))
        , text(TextWindowFixture::textOf(window))
    {
        for (int i = 0; i < count; ++i) {
            const QString title = QStringLiteral("Idea %1").arg(i);
            ideas.append(i == 0 ? IdeaEditorTest::addIdea(doc, title, Vec2D(0, 0))
                                : IdeaEditorTest::addChild(doc, ideas.at((i - 1) / 4), title));
            ideas.last()->setText(QStringLiteral("<p>Notes on %1.</p>").arg(title).repeated(1 + i % 3));
        }
    }
    bool shown() const
    {
        const int count = ideas.size();
        return QTest::qWaitFor([this, count]() { return text->displayOrder().size() == count; });
    }
    int editorsMade() const { return text->findChildren<IdeaEditor *>().size(); }

    TextWindowFixture fixture;
    Orvan::DocWindowMan::DocWindow *window;
    DocumentObj *doc;
    TextEditImpl *text;
    QList<IdeaNode *> ideas;
};

// The title edits the viewport shows, top to bottom, and whether they stand one below the other.
QStringList titlesInView(TextEditImpl *text, bool *stacked)
{
    QWidget *viewport = text->scrollArea()->viewport();
    QList<IdeaEditor *> shown;
    for (IdeaEditor *editor : text->findChildren<IdeaEditor *>()) {
        const QRect place(editor->mapTo(viewport, QPoint(0, 0)), editor->size());
        if (editor->isVisibleTo(text) && place.intersects(viewport->rect()))
            shown.append(editor);
    }
    std::sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    QStringList titles;
    *stacked = true;
    for (int i = 0; i < shown.size(); ++i) {
        titles.append(shown.at(i)->titleTextEdit()->toPlainText());
        if (i > 0 && shown.at(i - 1)->geometry().bottom() >= shown.at(i)->y())
            *stacked = false;
    }
    return titles;
}

// Warnings printed while one lives.
struct WarningLog
{
    WarningLog()
    {
        log() = this;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type == QtWarningMsg && log())
                log()->warnings.append(text);
            if (log() && log()->previous)
                log()->previous(type, context, text);
        });
    }
    ~WarningLog()
    {
        qInstallMessageHandler(previous);
        log() = nullptr;
    }
    static WarningLog *&log()
    {
        static WarningLog *current = nullptr;
        return current;
    }
    QtMessageHandler previous = nullptr;
    QStringList warnings;
};

} // namespace

// The editable text view in a document window: the column of idea editors in outline order,
// following the document, moving the keyboard between ideas and sharing the map's selection.
class tst_TextEditView : public QObject
{
    Q_OBJECT

private slots:
    void columnReadsTheMapInOutlineOrder();
    void columnFollowsIdeasAddedLinkedAndDeleted();
    void arrowKeysMoveBetweenIdeas_data();
    void arrowKeysMoveBetweenIdeas();
    void focusInAnIdeaSelectsItOnTheMap();
    void ideaSelectedOnTheMapTakesTheKeyboardWithItsPlaceholder();
    void activeIdeaShowsTheRibbonPageOfItsKind_data();
    void activeIdeaShowsTheRibbonPageOfItsKind();
    void linkToAnIdeaSelectsIt();
    void longDocumentScrolledThroughShowsEveryIdeaInOrder();
    void ideasFarOutOfViewAreReachedByKeysSelectionAndFind();
    void pageKeysScrollTheViewByAPage();
    void rowOfAnIdeaRemovedUnheardGetsNoEditor();
    void arrowKeysStepOverAnIdeaRemovedUnheard_data();
    void arrowKeysStepOverAnIdeaRemovedUnheard();
    void scrollEndsOnItsIdeaThoughARowOnTheWayIsTallerThanThought();
};

void tst_TextEditView::columnReadsTheMapInOutlineOrder()
{
    TextWindowFixture fixture;
    auto *window = fixture.openTextWindow();
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    // Unconnected central ideas come last, by title, whatever order they were made in.
    IdeaEditorTest::addIdea(doc, QStringLiteral("b"), Vec2D(0, 600));
    IdeaEditorTest::addIdea(doc, QStringLiteral("a"), Vec2D(0, 700));
    IdeaNode *plan = IdeaEditorTest::addIdea(doc, QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaNode *goals = IdeaEditorTest::addChild(doc, plan, QStringLiteral("Goals"));
    IdeaNode *risks = IdeaEditorTest::addChild(doc, plan, QStringLiteral("Risks"));
    IdeaNode *web = IdeaEditorTest::addChild(doc, plan, QStringLiteral("Site"), Kinds::Hyperlink);
    IdeaNode *below = IdeaEditorTest::addChild(doc, web, QStringLiteral("Below the link"));
    IdeaNode *shared = IdeaEditorTest::addChild(doc, goals, QStringLiteral("Shared"));
    link(doc, risks, shared);
    // Not shown on the first layer: it starts no tree there.
    IdeaNode *hidden = IdeaEditorTest::addIdea(doc, QStringLiteral("Hidden"), Vec2D(0, 900));
    hidden->setVisible(0, false);

    TextEditImpl *text = TextWindowFixture::textOf(window);
    QVERIFY(text);
    const QStringList expected{QStringLiteral("Plan"), QStringLiteral("Goals"), QStringLiteral("Shared"),
                               QStringLiteral("Risks"), QStringLiteral("a"),    QStringLiteral("b")};
    QTRY_COMPARE(TextViewTest::columnTitles(text).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
    // The hyperlink idea has no editor; the idea below it has one, out of sight.
    // Neither the hyperlink idea nor the idea below it has an editor.
    QVERIFY(!text->editorForIdea(web->id()));
    QVERIFY(!text->editorForIdea(below->id()));
}

void tst_TextEditView::columnFollowsIdeasAddedLinkedAndDeleted()
{
    TextWindowFixture fixture;
    auto *window = fixture.openTextWindow();
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    TextEditImpl *text = TextWindowFixture::textOf(window);
    IdeaNode *plan = IdeaEditorTest::addIdea(doc, QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaNode *zeta = IdeaEditorTest::addIdea(doc, QStringLiteral("Zeta"), Vec2D(0, 300));
    IdeaEditorTest::addChild(doc, plan, QStringLiteral("Goals"));
    QTRY_COMPARE(TextViewTest::columnTitles(text),
                 (QStringList{QStringLiteral("Plan"), QStringLiteral("Goals"), QStringLiteral("Zeta")}));

    // Linked below a child, it moves from the singles into the tree.
    link(doc, plan, zeta);
    QTRY_COMPARE(TextViewTest::columnTitles(text),
                 (QStringList{QStringLiteral("Plan"), QStringLiteral("Goals"), QStringLiteral("Zeta")}));
    IdeaEditorTest::addIdea(doc, QStringLiteral("Alpha"), Vec2D(0, 600));
    QTRY_COMPARE(TextViewTest::columnTitles(text), (QStringList{QStringLiteral("Plan"), QStringLiteral("Goals"),
                                                                QStringLiteral("Zeta"), QStringLiteral("Alpha")}));

    QPointer<IdeaEditor> gone = text->editorForIdea(zeta->id());
    QVERIFY(gone);
    IdeaNode::deleteIdea(zeta);
    QTRY_VERIFY(!gone);
    QCOMPARE(TextViewTest::columnTitles(text),
             (QStringList{QStringLiteral("Plan"), QStringLiteral("Goals"), QStringLiteral("Alpha")}));
}

void tst_TextEditView::arrowKeysMoveBetweenIdeas_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("endBlock");
    // The body's cursor stays where it was: after the text the idea was given.
    QTest::newRow("Return in a title") << "One title" << int(Qt::Key_Return) << "One body" << 2;
    QTest::newRow("Down from a title") << "One title" << int(Qt::Key_Down) << "One body" << 0;
    // The title's first line, not its last.
    QTest::newRow("Up from a body") << "One body" << int(Qt::Key_Up) << "One title" << 0;
    QTest::newRow("Down from a body's last line") << "One body end" << int(Qt::Key_Down) << "Two title" << 0;
    // The previous body's last line.
    QTest::newRow("Up from a title") << "Two title" << int(Qt::Key_Up) << "One body" << 2;
    QTest::newRow("Down from the last body") << "Two body end" << int(Qt::Key_Down) << "Two body" << 0;
    QTest::newRow("Up from the first title") << "One title" << int(Qt::Key_Up) << "One title" << 0;
}

void tst_TextEditView::arrowKeysMoveBetweenIdeas()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, end);
    QFETCH(int, endBlock);
    TwoIdeas ideas;
    ideas.one->setText(QStringLiteral("<p>first</p><p>second</p><p>third</p>"));
    ideas.two->setText(QStringLiteral("only"));
    QVERIFY(ideas.shown());
    TextEditImpl *text = ideas.text;

    const QStringList parts = start.split(QLatin1Char(' '));
    IdeaEditor *editor = text->editorForIdea(parts.at(0) == QLatin1String("One") ? ideas.one->id() : ideas.two->id());
    QTextEdit *edit = parts.at(1) == QLatin1String("title") ? editor->titleTextEdit() : editor->bodyTextEdit();
    QVERIFY(edit);
    QVERIFY(TextViewTest::clickInto(edit));
    edit->moveCursor(parts.value(2) == QLatin1String("end") ? QTextCursor::End : QTextCursor::Start);

    QTest::keyClick(edit, Qt::Key(key));
    QTRY_COMPARE(focusPlace(text), end);
    QCOMPARE(cursorBlock(qobject_cast<QTextEdit *>(QApplication::focusWidget())), endBlock);
}

void tst_TextEditView::focusInAnIdeaSelectsItOnTheMap()
{
    TwoIdeas ideas;
    ideas.two->setSelected(true);
    QVERIFY(ideas.shown());

    QVERIFY(TextViewTest::clickInto(ideas.text->editorForIdea(ideas.one->id())->bodyTextEdit()));
    QTRY_VERIFY(ideas.one->isSelected());
    QVERIFY(!ideas.two->isSelected());
}

void tst_TextEditView::ideaSelectedOnTheMapTakesTheKeyboardWithItsPlaceholder()
{
    TextWindowFixture fixture;
    auto *window = fixture.openTextWindow();
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    IdeaNode *one = IdeaEditorTest::addIdea(doc, QStringLiteral("One"), Vec2D(0, 0));
    IdeaNode *fresh = IdeaEditorTest::addChild(doc, one, QStringLiteral("[Idea Title]"));
    TextEditImpl *text = TextWindowFixture::textOf(window);
    QTRY_COMPARE(text->displayOrder().size(), 2);
    QVERIFY(TextViewTest::clickInto(text->editorForIdea(one->id())->bodyTextEdit()));
    QTRY_VERIFY(text->isActive());

    doc->documentNode()->clearSelection();
    fresh->setSelected(true);
    QTextEdit *title = text->editorForIdea(fresh->id())->titleTextEdit();
    QTRY_COMPARE(QApplication::focusWidget(), title);
    QCOMPARE(title->textCursor().selectedText(), QStringLiteral("[Idea Title]"));
    // Typing replaces the placeholder.
    QTest::keyClicks(title, QStringLiteral("Budget"));
    QCOMPARE(title->toPlainText(), QStringLiteral("Budget"));
}

void tst_TextEditView::activeIdeaShowsTheRibbonPageOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");
    QTest::newRow("text") << int(Kinds::Text) << QStringLiteral("text");
    QTest::newRow("table") << int(Kinds::Table) << QStringLiteral("table");
    QTest::newRow("image") << int(Kinds::Image) << QStringLiteral("image");
}

void tst_TextEditView::activeIdeaShowsTheRibbonPageOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QString, page);
    TextWindowFixture fixture;
    auto *window = fixture.openTextWindow();
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    IdeaNode *idea = IdeaEditorTest::addIdea(doc, QStringLiteral("Figures"), Vec2D(0, 0), kind);
    TextEditImpl *text = TextWindowFixture::textOf(window);
    QTRY_COMPARE(text->displayOrder().size(), 1);
    Orvan::RibbonKit::RibbonPage *shown = TextWindowFixture::ribbonOf(window)->page(page);
    QVERIFY(shown);
    QVERIFY(!shown->isPageVisible());

    // The title too: the page belongs to the whole idea.
    QVERIFY(TextViewTest::clickInto(text->editorForIdea(idea->id())->titleTextEdit()));
    QTRY_VERIFY(shown->isPageVisible());
    QCOMPARE(window->ribbonBar()->currentPage(), shown);

    // The keyboard goes to the map.
    QWidget *map = window->mindmapViewFrame()->scrollArea()->viewport();
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() - 5, map->height() - 5));
    QTRY_VERIFY(!shown->isPageVisible());
}

void tst_TextEditView::linkToAnIdeaSelectsIt()
{
    TwoIdeas ideas;
    ideas.one->setSelected(true);
    QVERIFY(ideas.shown());

    ideas.text->handleAnchorClicked(QStringLiteral("#h") + ideas.two->id().toString());
    QVERIFY(ideas.two->isSelected());
    QVERIFY(!ideas.one->isSelected());
    // Not an idea's name: the selection stays as it was.
    ideas.text->handleAnchorClicked(QStringLiteral("#hnot-an-idea"));
    QVERIFY(ideas.two->isSelected());
}

void tst_TextEditView::longDocumentScrolledThroughShowsEveryIdeaInOrder()
{
    LongDocument longDoc(300);
    QVERIFY(longDoc.shown());
    // Only what is in view and near it has editors.
    QTRY_VERIFY(longDoc.editorsMade() > 0);
    QVERIFY2(longDoc.editorsMade() < 100, qPrintable(QString::number(longDoc.editorsMade())));

    QStringList expected;
    for (const Orvan::TView::TextOutline::Entry &entry : Orvan::TView::TextOutline::outline(longDoc.doc->documentNode()))
        expected.append(entry.title);
    QScrollBar *bar = longDoc.text->scrollArea()->verticalScrollBar();
    const int step = longDoc.text->scrollArea()->viewport()->height() / 2;
    QVERIFY(step > 20);
    // Read from the top, as a person drags the thumb there once the view stands still: it may
    // be on its way to the last idea made.
    QTRY_COMPARE(longDoc.text->scrollAnimation()->animation()->state(), QAbstractAnimation::Stopped);
    bar->setSliderPosition(0);
    QStringList read;
    for (int guard = 0; guard < 5000; ++guard) {
        QCoreApplication::processEvents();
        bool stacked = false;
        const QStringList titles = titlesInView(longDoc.text, &stacked);
        QVERIFY2(stacked, qPrintable(titles.join(QLatin1Char('|'))));
        QVERIFY(!titles.isEmpty());
        // What comes into view continues what was read, without gaps or repeats.
        const int overlap = titles.isEmpty() ? -1 : read.lastIndexOf(titles.first());
        for (int i = overlap < 0 ? 0 : read.size() - overlap; i < titles.size(); ++i)
            read.append(titles.at(i));
        if (bar->value() == bar->maximum())
            break;
        // As a person drags the thumb: a scroll still flying from the ideas' making stops.
        bar->setSliderPosition(bar->value() + step);
    }
    QCOMPARE(read, expected);
    QVERIFY(longDoc.editorsMade() < 100);
}

// An idea far below can go while the column does not hear of it (the document node's
// signals held through a step): scrolled to, its row makes no editor for an idea that is
// no more, and the row goes.
void tst_TextEditView::rowOfAnIdeaRemovedUnheardGetsNoEditor()
{
    LongDocument longDoc(120);
    QVERIFY(longDoc.shown());
    using Orvan::TView::TextOutline;
    const QVector<TextOutline::Entry> outline = TextOutline::outline(longDoc.doc->documentNode());
    const QUuid goneId = outline.last().id;
    QVERIFY(!longDoc.text->editorForIdea(goneId));
    {
        const QSignalBlocker quiet(longDoc.doc->documentNode());
        IdeaNode::deleteIdea(IdeaNode::castFromNode(longDoc.doc->documentNode()->childById(goneId)));
    }
    WarningLog log;
    QScrollBar *bar = longDoc.text->scrollArea()->verticalScrollBar();
    for (int guard = 0; guard < 200 && bar->value() < bar->maximum(); ++guard) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(longDoc.text->displayOrder().size(), outline.size() - 1);
    QVERIFY(!longDoc.text->editorForIdea(goneId));
    QVERIFY2(log.warnings.filter(QStringLiteral("failed to find node")).isEmpty(),
             qPrintable(log.warnings.join(QLatin1Char('\n'))));
    // The idea before it closes the column.
    QTRY_COMPARE(TextViewTest::columnTitles(longDoc.text).last(), outline.at(outline.size() - 2).title);
}

void tst_TextEditView::arrowKeysStepOverAnIdeaRemovedUnheard_data()
{
    QTest::addColumn<bool>("down");
    QTest::newRow("Down from the body before it") << true;
    QTest::newRow("Up from the title after it") << false;
}

// An idea a step took away while the view heard nothing still has its row and its editor in
// view; the arrow key leaving its neighbour goes on to the idea beyond it, and nothing asks
// for an editor of the idea that is gone.
void tst_TextEditView::arrowKeysStepOverAnIdeaRemovedUnheard()
{
    QFETCH(bool, down);
    LongDocument longDoc(8);
    QVERIFY(longDoc.shown());
    using Orvan::TView::TextOutline;
    const QVector<TextOutline::Entry> outline = TextOutline::outline(longDoc.doc->documentNode());
    const QUuid before = outline.at(1).id;
    const QUuid gone = outline.at(2).id;
    const QUuid after = outline.at(3).id;
    QVERIFY(longDoc.text->editorForIdea(gone));
    IdeaEditor *start = longDoc.text->editorForIdea(down ? before : after);
    QTextEdit *edit = down ? start->bodyTextEdit() : start->titleTextEdit();
    QVERIFY(TextViewTest::clickInto(edit));
    edit->moveCursor(down ? QTextCursor::End : QTextCursor::Start);
    {
        const QSignalBlocker quiet(longDoc.doc->documentNode());
        IdeaNode::deleteIdea(IdeaNode::castFromNode(longDoc.doc->documentNode()->childById(gone)));
    }

    WarningLog log;
    QTest::keyClick(edit, down ? Qt::Key_Down : Qt::Key_Up);
    const QString beyond = IdeaNode::castFromNode(longDoc.doc->documentNode()->childById(down ? after : before))->title();
    QCOMPARE(focusPlace(longDoc.text), beyond + (down ? QStringLiteral(" title") : QStringLiteral(" body")));
    QVERIFY(!longDoc.text->editorForIdea(gone));
    QCOMPARE(longDoc.text->displayOrder().size(), outline.size() - 1);
    QVERIFY2(log.warnings.filter(QStringLiteral("failed to find")).isEmpty(),
             qPrintable(log.warnings.join(QLatin1Char('\n'))));
}

// Rows never made stand at an estimated height: a scroll to an idea a little way down learns
// on the way that a row above it is much taller, and still ends with the idea in view.
void tst_TextEditView::scrollEndsOnItsIdeaThoughARowOnTheWayIsTallerThanThought()
{
    LongDocument longDoc(300);
    QVERIFY(longDoc.shown());
    const QAbstractAnimation *flight = longDoc.text->scrollAnimation()->animation();
    QTRY_COMPARE(flight->state(), QAbstractAnimation::Stopped);
    longDoc.doc->documentNode()->clearSelection();
    const auto *column =
        qobject_cast<const Orvan::UIUtil::LazyWidgetColumn *>(qobject_cast<QScrollArea *>(longDoc.text->scrollArea())->widget());
    QVERIFY(column);

    // An idea two views below the view, near enough for a smooth scroll, with a row above it
    // that was never made: its estimate is far from its height.
    // The first row at or after 'from' that, like the row above it, was never made.
    const auto unmadeFrom = [column](int from) {
        int row = qMax(1, from);
        while (row + 1 < column->rowCount() && (column->widgetAt(row - 1) || column->widgetAt(row)))
            ++row;
        return row;
    };
    int row = unmadeFrom(1) + 1;
    QScrollBar *bar = longDoc.text->scrollArea()->verticalScrollBar();
    bar->setSliderPosition(qMax(0, column->rowTop(row) - 2 * longDoc.text->scrollArea()->viewport()->height()));
    QCoreApplication::processEvents();
    // A view still settling (a slow machine runs its late layouts here) makes more rows: the
    // idea is looked for again beyond them, still near enough for a smooth scroll.
    row = unmadeFrom(row);
    const int viewHeight = longDoc.text->scrollArea()->viewport()->height();
    QVERIFY(!column->widgetAt(row - 1) && !column->widgetAt(row));
    QVERIFY2(column->rowTop(row) + column->rowHeight(row) < bar->value() + 3 * viewHeight,
             qPrintable(QStringLiteral("row at %1, view at %2, %3 high").arg(column->rowTop(row)).arg(bar->value()).arg(viewHeight)));
    auto ideaAt = [&](int at) {
        return IdeaNode::castFromNode(longDoc.doc->documentNode()->childById(column->keyAt(at)));
    };
    ideaAt(row - 1)->setText(QStringLiteral("<p>A long note.</p>").repeated(60));
    IdeaNode *target = ideaAt(row);

    QCOMPARE(longDoc.text->find(QStringLiteral("Notes on ") + target->title(), 0x4), 1);
    QCOMPARE(flight->state(), QAbstractAnimation::Running);
    QTRY_COMPARE_WITH_TIMEOUT(flight->state(), QAbstractAnimation::Stopped, 10000);
    QCoreApplication::processEvents();
    IdeaEditor *editor = longDoc.text->editorForIdea(target->id());
    QVERIFY(editor);
    QWidget *viewport = longDoc.text->scrollArea()->viewport();
    const QRect place(editor->bodyTextEdit()->mapTo(viewport, QPoint(0, 0)), editor->bodyTextEdit()->size());
    QVERIFY2(viewport->rect().intersects(place),
             qPrintable(QStringLiteral("body at %1, view %2 high").arg(place.y()).arg(viewHeight)));
}

void tst_TextEditView::ideasFarOutOfViewAreReachedByKeysSelectionAndFind()
{
    LongDocument longDoc(300);
    QVERIFY(longDoc.shown());
    IdeaNode *last = longDoc.ideas.last();
    QVERIFY(!longDoc.text->editorForIdea(last->id()));

    // Found far below: its editor is made, shown and holds the match.
    QCOMPARE(longDoc.text->find(QStringLiteral("Notes on Idea 298"), 0x4), 1);
    IdeaNode *found = longDoc.ideas.at(298);
    QVERIFY(found->isSelected());
    IdeaEditor *editor = longDoc.text->editorForIdea(found->id());
    QVERIFY(editor);
    QWidget *viewport = longDoc.text->scrollArea()->viewport();
    auto inView = [viewport](QWidget *widget) {
        return QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()).intersects(viewport->rect());
    };
    QTRY_VERIFY(inView(editor->bodyTextEdit()));

    // Down from its body's end reaches the next idea, made for the keyboard.
    QVERIFY(TextViewTest::clickInto(editor->bodyTextEdit()));
    editor->bodyTextEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->bodyTextEdit(), Qt::Key_Down);
    QTRY_COMPARE(focusPlace(longDoc.text), QStringLiteral("Idea 299 title"));
    QTRY_VERIFY(inView(longDoc.text->editorForIdea(last->id())->titleTextEdit()));

    // Selected on the map while the text view works, an idea at the top takes the keyboard.
    IdeaNode *first = longDoc.ideas.at(1);
    longDoc.doc->documentNode()->clearSelection();
    first->setSelected(true);
    QTRY_COMPARE(focusPlace(longDoc.text), QStringLiteral("Idea 1 title"));
    QTRY_VERIFY(inView(longDoc.text->editorForIdea(first->id())->titleTextEdit()));
}

void tst_TextEditView::pageKeysScrollTheViewByAPage()
{
    LongDocument longDoc(60);
    QVERIFY(longDoc.shown());
    QScrollBar *bar = longDoc.text->scrollArea()->verticalScrollBar();
    QWidget *viewport = longDoc.text->scrollArea()->viewport();
    IdeaEditor *first = longDoc.text->editorForIdea(longDoc.ideas.first()->id());
    QVERIFY(first);
    QVERIFY(TextViewTest::clickInto(first->bodyTextEdit()));
    QTRY_COMPARE(bar->value(), 0);
    const int page = bar->pageStep();
    QVERIFY(bar->maximum() > 3 * page);
    const auto caretY = [viewport]() {
        auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
        return edit ? edit->viewport()->mapTo(viewport, edit->cursorRect().center()).y() : -1;
    };
    const int startY = caretY();
    QVERIFY(startY >= 0);

    // Each key moves the view a page; the text cursor keeps its height in it, in the text that
    // scrolled there, so typing on neither jumps back nor lands out of sight.
    // Measured on an idea that shows before and after the step (the column corrects its
    // estimates of the rows above as it makes them, which moves the scroll bar, not the text).
    const auto editorAt = [viewport](int y) {
        for (QWidget *hit = viewport->childAt(viewport->width() / 2, y); hit; hit = hit->parentWidget()) {
            if (auto *editor = qobject_cast<IdeaEditor *>(hit))
                return QPointer<IdeaEditor>(editor);
        }
        return QPointer<IdeaEditor>();
    };
    for (const int key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
        const bool down = key == Qt::Key_PageDown;
        const QPointer<IdeaEditor> seen = editorAt(down ? viewport->height() - 2 : 1);
        QVERIFY(seen);
        const int before = seen->mapTo(viewport, QPoint()).y();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(seen);
        QCOMPARE(seen->mapTo(viewport, QPoint()).y(), before + (down ? -page : page));
        QVERIFY2(std::abs(caretY() - startY) < 40, qPrintable(QString::number(caretY())));
    }
    const QString place = focusPlace(longDoc.text);
    QVERIFY2(place != QStringLiteral("Idea 0 body") && place != QStringLiteral("elsewhere"), qPrintable(place));
    QTRY_VERIFY(longDoc.text->scrollAnimation()->animation()->state() != QAbstractAnimation::Running);
    const int shown = bar->value();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QCOMPARE(bar->value(), shown);
    QVERIFY(caretY() >= 0 && caretY() < viewport->height());

    // At the top a page up takes the cursor to the first text in view.
    for (int pages = 0; bar->value() > 0 && pages < 5; ++pages)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(focusPlace(longDoc.text), QStringLiteral("Idea 0 title"));
}

TW_TEST_MAIN(tst_TextEditView)
#include "tst_texteditview.moc"
