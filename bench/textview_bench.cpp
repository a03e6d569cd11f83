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
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/icons/IconDatabases.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextEdit>
#include <QTextStream>
#include <QTest>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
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

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());

    // The view that holds the document releases it when it goes, as a window's views do.
    auto *document = new DocumentObj(nullptr);
    document->createDefaultStructure();
    const QVector<IdeaNode *> ideas = buildBenchMap(document->documentNode(), ideaCount, Branching,
                                                    QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"));
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return 1;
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
    QList<QTextEdit *> edits = text.findChildren<QTextEdit *>();
    for (QTextEdit *edit : qAsConst(edits))
        QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::update, &text,
                         [&laidOut]() { ++laidOut; });
    Orvan::TView::IdeaEditor *middle = text.editorForIdea(ideas.at(ideaCount / 2)->id());
    QTextEdit *body = middle ? middle->bodyTextEdit() : nullptr;
    if (!body) {
        out << "the middle idea has no body\n";
        return 1;
    }
    // The idea's first keystroke opens its editing step; the ones measured run inside it.
    QTest::keyClick(body, Qt::Key_A);
    QCoreApplication::processEvents();
    laidOut = 0;
    const double viewKey =
        typeInto(body, out, QStringLiteral("%1 keys in one idea's body").arg(Keystrokes));
    out << "  layout updates per key: " << QString::number(double(laidOut) / Keystrokes, 'f', 1) << " (of "
        << edits.size() << " texts in the column)\n";

    out << "open: text view " << QString::number(viewOpen, 'f', 1) << " ms, bare "
        << QString::number(bareOpen, 'f', 1) << " ms (" << QString::number(viewOpen / qMax(0.001, bareOpen), 'f', 1)
        << "x)\n";
    out << "keystroke: text view " << QString::number(viewKey, 'f', 2) << " ms, bare "
        << QString::number(bareKey, 'f', 2) << " ms (" << QString::number(viewKey / qMax(0.001, bareKey), 'f', 1)
        << "x)\n";
    out.flush();
    return 0;
}
