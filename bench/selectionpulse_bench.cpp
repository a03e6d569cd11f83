// The processor time the map's window takes while it sits still with ideas
// selected: a map of 2,000 ideas (or the count given as the first argument)
// fitted into the view, with none of them selected (the baseline), a few
// selected at full size, and all of them selected. Each row lets the event loop
// run for a few seconds of wall time, as the running program would while a
// person looks at the map, and prints the processor milliseconds used per
// second. TW_BENCH_ONLY=whole (or few) runs only those rows.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"

#include <QApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <memory>

using namespace Orvan::Document;
using Orvan::MMView::Canvas;
using Orvan::MMView::CanvasView;

namespace {

constexpr int DefaultIdeaCount = 2000;
constexpr int FewIdeas = 5;
constexpr int Branching = 4;
const QSize ViewSize(1200, 800);

int wallSeconds() {
  const int seconds = qEnvironmentVariableIntValue("TW_BENCH_SECONDS");
  return seconds > 0 ? seconds : 3;
}

// The event loop as the running program has it: waiting for what comes,
// undisturbed.
void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void select(Node *map, const QVector<IdeaNode *> &ideas, int count) {
  QList<QUuid> chosen;
  for (int i = 0; i < count && i < ideas.size(); ++i)
    chosen.append(ideas.at(i)->id());
  map->selectNodes(chosen, true);
  // The selection settles (and what it changes is painted) before the window is
  // timed.
  runFor(1000);
}

// Processor milliseconds per second of wall time while the event loop runs
// undisturbed.
double idleCost() {
  BenchClock clock;
  runFor(wallSeconds() * 1000);
  return clock.processorNs() / 1e6 / (clock.wallNs() / 1e9);
}

void report(QTextStream &out, const QString &what, double cost,
            double baseline) {
  out << "  " << what << ": " << QString::number(cost, 'f', 1)
      << " ms of processor a second";
  if (baseline >= 0)
    out << ", beside " << QString::number(baseline, 'f', 1)
        << " ms with none selected";
  out << "\n";
  out.flush();
}

} // namespace

int main(int argc, char **argv) {
  const BenchEnvironment environment(argc, argv);
  QTextStream out(stdout);
  const int ideaCount =
      BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

  auto document = std::make_unique<DocumentObj>(nullptr);
  document->createDefaultStructure();
  document->setState(Node::StateLive);
  const QVector<IdeaNode *> ideas =
      buildBenchGridTree(document->documentNode(), ideaCount, Branching);
  document->clearUndoStack();

  Canvas canvas(nullptr, document->documentNode(), nullptr,
                QUuid::createUuid());
  canvas.setZoomAnimationDuration(0);
  canvas.setDocumentNode(document->documentNode());
  CanvasView view(&canvas);
  view.resize(ViewSize);
  view.show();
  QApplication::processEvents();

  out << "map of " << ideaCount << " ideas, viewport " << ViewSize.width()
      << " x " << ViewSize.height() << ", " << wallSeconds() << " s a row\n";
  if (BenchEnvironment::runsPart("whole")) {
    view.fitToWindow();
    select(document->documentNode(), ideas, 0);
    const double none = idleCost();
    report(out, QStringLiteral("whole map in view, none selected (baseline)"),
           none, -1);
    select(document->documentNode(), ideas, ideaCount);
    report(out, QStringLiteral("whole map in view, all selected"), idleCost(),
           none);
    select(document->documentNode(), ideas, 0);
  }

  if (BenchEnvironment::runsPart("few")) {
    canvas.setZoom(1.0);
    view.centerOn(benchGridPoint(0));
    select(document->documentNode(), ideas, 0);
    const double noneNear = idleCost();
    report(out, QStringLiteral("full size, none selected (baseline)"), noneNear,
           -1);
    select(document->documentNode(), ideas, FewIdeas);
    report(out, QStringLiteral("full size, %1 selected").arg(FewIdeas),
           idleCost(), noneNear);
    select(document->documentNode(), ideas, 0);
  }
  return 0;
}
