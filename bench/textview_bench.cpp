// The text view of a document of 10,000 ideas (or the count given as the first argument):
// the column of idea editors made and shown until it has painted once, and the cost of one
// keystroke in one idea's body with how many texts of the column that keystroke laid out
// anew. The baseline, in the same run, is a bare QTextEdit holding the same text (the
// document's page): shown until painted, and one keystroke in the middle of it.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/BenchReport.h"
#include "bench/FirstPaint.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/icons/IconDatabases.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QList>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextEdit>
#include <QTextStream>
#include <QTest>

#include <functional>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int SmallIdeaCount = 100;
constexpr int Branching = 4;
constexpr int Keystrokes = 50;
constexpr int Width = 56;

void showUntilPainted(QWidget *widget)
{
    FirstPaint firstPaint(widget);
    qApp->installEventFilter(&firstPaint);
    widget->resize(900, 800);
    widget->show();
    while (!firstPaint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    qApp->removeEventFilter(&firstPaint);
}

// Types into the edit and lets the event loop settle after each key; answers the processor
// time per key.
double typeInto(QTextEdit *edit, QTextStream &out, const QString &step)
{
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    QCoreApplication::processEvents();
    BenchClock timer;
    for (int i = 0; i < Keystrokes; ++i) {
        QTest::keyClick(edit, Qt::Key_A);
        QCoreApplication::processEvents();
    }
    reportStep(out, step, timer, Width);
    return double(timer.processorNs()) / 1e6 / Keystrokes;
}

struct Figures
{
    double viewOpen = 0;
    double bareOpen = 0;
    double viewKey = 0;
    double bareKey = 0;
};

// The cost of making one idea editor, shown and laid out in a shown column, beside a bare
// QTextEdit of the idea's text made the same way. The column makes an editor for every idea
// that comes near its view, so this is what scrolling through a long document pays per idea.
void measureEditorMaking(DocumentObj *document, const QVector<IdeaNode *> &ideas, QTextStream &out)
{
    constexpr int Made = 20;
    QWidget host;
    host.resize(900, 800);
    host.show();
    QCoreApplication::processEvents();
    const QVector<IdeaNode *> first = ideas.mid(0, Made);
    const auto makeAll = [&](const std::function<QWidget *(IdeaNode *)> &make,
                             const QVector<IdeaNode *> &which) {
        QList<QWidget *> made;
        BenchClock timer;
        for (IdeaNode *idea : which) {
            QWidget *widget = make(idea);
            widget->resize(880, widget->sizeHint().height());
            widget->show();
            widget->ensurePolished();
            made.append(widget);
        }
        QCoreApplication::processEvents();
        const double perWidget = double(timer.processorNs()) / 1e6 / qMax(1, made.size());
        qDeleteAll(made);
        QCoreApplication::processEvents();
        return perWidget;
    };
    const auto makeEditor = [&](IdeaNode *idea) -> QWidget * {
        return new Orvan::TView::IdeaEditor(&host, nullptr, document, document->documentNode(), idea->id(), 0);
    };
    // Warm both once: the first of each kind loads what every later one shares.
    makeAll(makeEditor, first);
    const double bare = makeAll(
        [&](IdeaNode *idea) -> QWidget * {
            auto *edit = new QTextEdit(&host);
            edit->setHtml(idea->text());
            return edit;
        },
        first);
    const double editor = makeAll(makeEditor, first);
    // The same figure apart by kind: the first ideas hold one table among text ideas.
    QVector<IdeaNode *> texts;
    QVector<IdeaNode *> tables;
    for (IdeaNode *idea : first)
        (idea->ideaType() == Orvan::Document::IdeaNodeTypes::Table ? tables : texts).append(idea);
    // Before: the editors painted their frames and colours through a style sheet on every
    // part, which makes Qt polish each widget through its style-sheet style. Re-enacted on the
    // same editors with the sheets they set, so the figure is measured, not remembered.
    const auto makeEditorWithSheets = [&](IdeaNode *idea) -> QWidget * {
        QWidget *editor = makeEditor(idea);
        const QList<QFrame *> frames = editor->findChildren<QFrame *>();
        for (QFrame *frame : frames) {
            if (qobject_cast<QTextEdit *>(frame))
                frame->setStyleSheet(QStringLiteral("QTextEdit { background-color: #ffffff; selection-background-color: "
                                                    "#3399ff; selection-color: #ffffff;} QTextEdit { color: #000000; }"));
            else if (frame->inherits("Orvan::TView::IdeaEditorWidget"))
                frame->setStyleSheet(QStringLiteral("QFrame { border-width: 1px; padding: 0px; background-color: "
                                                    "#ffffff}"));
        }
        return editor;
    };
    const double before = makeAll(makeEditorWithSheets, first);
    const double textEditor = makeAll(makeEditor, texts);
    const double tableEditor = tables.isEmpty() ? 0 : makeAll(makeEditor, tables);
    const auto line = [&](const QString &step, double ms, const char *note) {
        out << step.leftJustified(Width, QLatin1Char(' ')) << QString::number(ms, 'f', 2) << " ms (processor" << note
            << ")\n";
    };
    line(QStringLiteral("baseline: one bare QTextEdit made and shown"), bare, "");
    line(QStringLiteral("before: with a style sheet on every part"), before, "");
    line(QStringLiteral("one idea editor made and shown"), editor, ", target at most 1 ms");
    line(QStringLiteral("  of which a text idea's"), textEditor, "");
    line(QStringLiteral("  of which a table idea's"), tableEditor, "");
    out.flush();
}

// Opens a document of that many ideas into the text view and types into one idea's body,
// beside the bare edit of the same text; false when something could not be measured.
bool measure(int ideaCount, QTextStream &out, Figures *figures)
{
    // The view that holds the document releases it when it goes, as a window's views do.
    auto *document = new DocumentObj(nullptr);
    document->createDefaultStructure();
    const QVector<IdeaNode *> ideas = buildBenchMap(document->documentNode(), ideaCount, Branching,
                                                    QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"));
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return false;
    }
    document->refreshStructure(true);
    // The same text as the column shows: each idea's title as a paragraph, then its body.
    QString page;
    for (const IdeaNode *idea : ideas)
        page += QStringLiteral("<p><b>%1</b></p>").arg(idea->title()) + idea->text();
    out << "document of " << ideaCount << " ideas, page of " << page.size() << " characters\n";

    // Baseline: a bare text edit of the same page.
    BenchClock timer;
    QTextEdit bare;
    bare.setHtml(page);
    showUntilPainted(&bare);
    const double bareOpen = double(timer.processorNs()) / 1e6;
    reportStep(out, QStringLiteral("baseline: bare QTextEdit shown"), timer, Width);
    const double bareKey =
        typeInto(&bare, out, QStringLiteral("baseline: %1 keys in the bare QTextEdit").arg(Keystrokes));

    // The text view: one editor per idea in outline order, shown until painted.
    timer.restart();
    Orvan::TView::TextEditImpl text(nullptr, nullptr, {}, nullptr, document);
    showUntilPainted(&text);
    const double viewOpen = double(timer.processorNs()) / 1e6;
    reportStep(out, QStringLiteral("text view made and shown until painted"), timer, Width);
    out << "  ideas in the column: " << text.displayOrder().size() << "\n";

    // Counts the texts of the column whose layout a keystroke touches.
    int laidOut = 0;
    QList<QTextEdit *> edits;
    // An idea in the middle (a text idea: every hundredth from the fiftieth is a picture) is
    // selected on the map, which brings it into the text view's sight.
    IdeaNode *target = ideas.at(ideaCount / 2 + 1);
    document->documentNode()->clearSelection();
    target->setSelected(true);
    QElapsedTimer waited;
    waited.start();
    auto *animation = text.scrollAnimation()->animation();
    while (waited.elapsed() < 10000
           && (!text.editorForIdea(target->id()) || animation->state() == QAbstractAnimation::Running))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QPointer<Orvan::TView::IdeaEditor> middle = text.editorForIdea(target->id());
    QTextEdit *body = middle ? middle->bodyTextEdit() : nullptr;
    if (!body) {
        out << "the middle idea has no body\n";
        return false;
    }
    edits = text.findChildren<QTextEdit *>();
    for (QTextEdit *edit : qAsConst(edits))
        QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::update, &text,
                         [&laidOut]() { ++laidOut; });
    // The idea's first keystroke opens its editing step; the ones measured run inside it.
    QTest::keyClick(body, Qt::Key_A);
    QCoreApplication::processEvents();
    laidOut = 0;
    const double viewKey =
        typeInto(body, out, QStringLiteral("%1 keys in one idea's body").arg(Keystrokes));
    out << "  layout updates per key: " << QString::number(double(laidOut) / Keystrokes, 'f', 1) << " (of "
        << edits.size() << " texts made in the column)\n";
    *figures = {viewOpen, bareOpen, viewKey, bareKey};
    if (ideaCount == SmallIdeaCount)
        measureEditorMaking(document, ideas, out);
    return true;
}

QString ratio(double a, double b)
{
    return QString::number(a / qMax(0.001, b), 'f', 1) + QLatin1Char('x');
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());

    // The small document first: a keystroke in the large one must cost about as much.
    Figures small;
    Figures large;
    if (!measure(SmallIdeaCount, out, &small) || !measure(ideaCount, out, &large))
        return 1;
    for (const auto &size : {qMakePair(SmallIdeaCount, small), qMakePair(ideaCount, large)}) {
        const Figures &f = size.second;
        out << size.first << " ideas: open " << QString::number(f.viewOpen, 'f', 1) << " ms, bare "
            << QString::number(f.bareOpen, 'f', 1) << " ms (" << ratio(f.viewOpen, f.bareOpen) << "); keystroke "
            << QString::number(f.viewKey, 'f', 2) << " ms, bare " << QString::number(f.bareKey, 'f', 2) << " ms ("
            << ratio(f.viewKey, f.bareKey) << ")\n";
    }
    out << "keystroke at " << ideaCount << " ideas against " << SmallIdeaCount << ": "
        << ratio(large.viewKey, small.viewKey) << "\n";
    out.flush();
    return 0;
}
