// A start with a file to open, for each kind of file people start the program with: a fresh
// process sets up as the program's start does, queues the file as the command line queues it
// and opens the start-up's documents as the program opens them, until the file's map is painted
// in its window. Each start runs in a process of its own, so that what the first file of a kind
// costs once (readers, styles, the window's parts) counts as it does at a real start. The
// baseline, in the same run, is the same start with a native file of the same ideas (the
// imported document saved in the program's own format). The fixtures are files that other
// programs wrote; the folder comes as the first argument, else the project's test fixtures.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "document/model/DocumentObj.h"
#include "framework/icons/IconDatabases.h"
#include "mapview/view/CanvasView.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPicture>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <cstdlib>
#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;

namespace {

constexpr int Rounds = 5;
constexpr int Width = 20;

// Notes the first paint of a map that shows a document read from a file (not the empty
// document a start may make).
class FileMapPainted : public QObject
{
public:
    bool painted = false;
    int emptyWindows = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        auto *view = widget ? qobject_cast<Orvan::MMView::CanvasView *>(widget->parentWidget()) : nullptr;
        auto *window = view ? qobject_cast<DocWindow *>(view->window()) : nullptr;
        if (!window || !window->document())
            return false;
        if (window->document()->fileName().isEmpty())
            ++emptyWindows;
        else
            painted = true;
        return false;
    }
};

// One start with the file in this process: the wall and processor ms from the process's
// start until the file's map is painted, on one line; "no map" when it never showed. Any
// question asked on the way is answered by closing it, and said.
int startOnce(const QString &path, const BenchClock &sinceStart)
{
    QTextStream out(stdout);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    FileMapPainted watcher;
    qApp->installEventFilter(&watcher);
    loader->enqueueFile(path, true);
    loader->loadStartupOrMakeEmptyDoc();
    int questions = 0;
    while (!watcher.painted && sinceStart.wallNs() < qint64(30) * 1000000000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ++questions;
            modal->close();
        }
    }
    if (!watcher.painted) {
        out << "no map\n";
        return 1;
    }
    out << double(sinceStart.wallNs()) / 1e6 << ' ' << double(sinceStart.processorNs()) / 1e6 << ' '
        << watcher.emptyWindows << ' ' << questions << '\n';
    out.flush();
    // The process ends here: what closing costs is no part of a start.
    std::_Exit(0);
}

// The file read as the program reads it, saved as a native document beside it.
QString nativeCopy(const QString &path, const QString &folder)
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    std::unique_ptr<Orvan::Document::DocumentObj> document(loader->openDocument(nullptr, path, false));
    if (!document)
        return QString();
    const QString target = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral("-native.twvd"));
    if (!loader->writeDocument(document.get(), 0, DocumentManagerSingleton::NativeDocument, target, true, QPicture(),
                               QPixmap(), QString()))
        return QString();
    return target;
}

struct Start
{
    double wallMs = -1;
    double processorMs = -1;
    bool emptyWindow = false;
    int questions = 0;
};

// The quickest of the rounds, each a fresh process of this program.
Start quickestStart(const QString &path)
{
    Start best;
    for (int round = 0; round < Rounds; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-with"), path});
        if (!child.waitForFinished(60000))
            continue;
        const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (fields.size() != 4)
            continue;
        const double processor = fields.at(1).toDouble();
        if (best.processorMs < 0 || processor < best.processorMs) {
            best.processorMs = processor;
            best.wallMs = fields.at(0).toDouble();
        }
        best.emptyWindow = best.emptyWindow || fields.at(2).toInt() > 0;
        best.questions = qMax(best.questions, fields.at(3).toInt());
    }
    return best;
}

QString figure(const Start &start)
{
    if (start.processorMs < 0)
        return QStringLiteral("no map");
    return QString::number(start.processorMs, 'f', 0) + QStringLiteral(" ms (wall ") + QString::number(start.wallMs, 'f', 0)
        + QStringLiteral(")");
}

} // namespace

int main(int argc, char **argv)
{
    const BenchClock sinceStart;
    const BenchEnvironment environment(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--start-with")
        return startOnce(QString::fromLocal8Bit(argv[2]), sinceStart);

    QTextStream out(stdout);
    const QString fixtures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TW_APP_FIXTURES);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    QTemporaryDir work;

    out << "start with a file until its map is painted: processor ms of the quickest of " << Rounds
        << " fresh processes (wall ms beside)\n";
    out << QStringLiteral("file").leftJustified(Width) << QStringLiteral("as given").leftJustified(26)
        << QStringLiteral("native baseline").leftJustified(26) << "ratio\n";
    const QStringList kinds{QStringLiteral("library.enw"), QStringLiteral("Sources.xml"), QStringLiteral("scopus.ris"),
                            QStringLiteral("plan-outline.csv")};
    for (const QString &name : kinds) {
        const QString copy = QDir(work.path()).filePath(name);
        if (!QFile::copy(QDir(fixtures).filePath(name), copy)) {
            out << name << ": not found in " << fixtures << '\n';
            continue;
        }
        const QString native = nativeCopy(copy, work.path());
        const Start given = quickestStart(copy);
        const Start baseline = native.isEmpty() ? Start() : quickestStart(native);
        const QString ratio = given.processorMs > 0 && baseline.processorMs > 0
            ? QString::number(given.processorMs / baseline.processorMs, 'f', 2) + QLatin1Char('x')
            : QStringLiteral("-");
        out << name.leftJustified(Width) << figure(given).leftJustified(26) << figure(baseline).leftJustified(26) << ratio
            << '\n';
        if (given.emptyWindow || baseline.emptyWindow)
            out << "  an empty document's map was painted before the file's\n";
        if (given.questions > 0 || baseline.questions > 0)
            out << "  a question was asked on the way\n";
        out.flush();
    }
    return 0;
}
