/*
 * Keeps the queue of files waiting to be opened and turns paths, URLs and messages from other
 * program starts into documents shown in windows. A message that starts with "open" fills the
 * mutex-guarded queue and arms a one-shot timer; each tick opens one path and arms the next, until
 * the queue is empty or an open throws. Queued and direct opens both go through openDocument,
 * which resolves the path, detects the type and then imports the file or reads it natively.
 * Questions about open documents and untitled numbers are passed on to the document registry.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "persistence/native/ImporterFactory.h"

#include "app/docman/ActiveDocWidgetProvider.h"
#include "app/docman/AutoSaveCopyList.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/CommandLine.h"
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/RootNode.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/docs/DocRegistrySingleton.h"
#include "framework/net/UrlDownload.h"
#include "platform/singleapp/SingleInstanceApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace Orvan {
namespace DocMan {

namespace {

// Queued paths are opened one per tick, so that each window is up before the next read.
constexpr int kLoadIntervalMs = 100;

} // namespace

DocumentManagerSingleton *DocumentManagerSingleton::s_instance = nullptr;

// The first call creates the object and with it the signal connections, so the application object
// and the document registry have to be usable by then.
DocumentManagerSingleton *DocumentManagerSingleton::instance()
{
    if (!s_instance)
        s_instance = new DocumentManagerSingleton;
    return s_instance;
}

// Unlike instance(), this never creates the manager: it returns null before the first instance()
// call and again after the destructor has run.
DocumentManagerSingleton *DocumentManagerSingleton::existingInstance()
{
    return s_instance;
}

DocumentManagerSingleton::DocumentManagerSingleton()
{
    setObjectName(QStringLiteral("DocumentManagerSingleton"));
    // With any other kind of application object the cast gives null and no messages are received.
    // The test runs only once, here, so an application object created later would stay
    // unconnected.
    if (auto *app = qobject_cast<Platform::SingleInstanceApplication *>(QCoreApplication::instance()))
        connect(app, &Platform::SingleInstanceApplication::messageReceived, this,
                &DocumentManagerSingleton::handleFilesMessage);
    // The application environment removes a closed document's copy; the copy leaves the list
    // of those offered after a crash as well.
    connect(DocLib::DocRegistrySingleton::instance(), &DocLib::DocRegistrySingleton::docUnregistered, this,
            [](const QString &copy) { AutoSaveCopyList::forget(copy); });
}

DocumentManagerSingleton::~DocumentManagerSingleton()
{
    // Clearing the pointer lets a later instance() build a new manager instead of handing out a
    // destroyed one.
    if (s_instance == this)
        s_instance = nullptr;
}

void DocumentManagerSingleton::shutdown() {}

QString DocumentManagerSingleton::documentFilePattern() const
{
    return QStringLiteral("*.%1").arg(m_documentSuffix);
}

QString DocumentManagerSingleton::templateFilePattern() const
{
    return QStringLiteral("*.%1").arg(m_templateSuffix);
}

// The tilde goes after the normal suffix: "abc" becomes "abc~". The pattern "*.abc" therefore
// doesn't match autosave copies, and "*.abc~" matches nothing else.
QString DocumentManagerSingleton::autoSaveSuffix() const
{
    return m_documentSuffix + QLatin1Char('~');
}

QString DocumentManagerSingleton::autoSaveFilePattern() const
{
    return QStringLiteral("*.%1").arg(autoSaveSuffix());
}

// Null when no provider is set, so callers have to be ready for having no active widget.
QWidget *DocumentManagerSingleton::activeDocWidget() const
{
    return m_provider ? m_provider->activeDocWidget() : nullptr;
}

void DocumentManagerSingleton::connectLogReceiver(QObject *window)
{
    // The string-based form finds the slot at run time, so the window's class needs no shared base
    // but must declare a slot onLogMessage(int, QString); a mismatch shows up only as a run-time
    // warning. UniqueConnection keeps a window that is connected twice from getting each message
    // twice.
    if (window)
        connect(this, SIGNAL(logMessage(int, QString)), window, SLOT(onLogMessage(int, QString)),
                Qt::UniqueConnection);
}

void DocumentManagerSingleton::emitLogMessage(int level, const QString &text)
{
    emit logMessage(level, text);
}

// Takes the text first and the level second, the reverse of the signal it emits.
void DocumentManagerSingleton::onLogMessage(const QString &text, int level)
{
    emit logMessage(level, text);
}

// The registry holds the counter, the document slots and the lookups by name and id; the manager
// keeps no copy that could get out of step.
int DocumentManagerSingleton::untitledCounter() const
{
    return DocLib::DocRegistrySingleton::instance()->untitledCounter();
}

int DocumentManagerSingleton::nextUntitledNumber()
{
    return DocLib::DocRegistrySingleton::instance()->takeUntitledNumber();
}

int DocumentManagerSingleton::documentCount() const
{
    return DocLib::DocRegistrySingleton::instance()->slotCount();
}

DocLib::Doc *DocumentManagerSingleton::documentAt(int index) const
{
    return DocLib::DocRegistrySingleton::instance()->docAt(index);
}

bool DocumentManagerSingleton::isDocumentOpen(const QString &path) const
{
    return DocLib::DocRegistrySingleton::instance()->containsFileName(path);
}

bool DocumentManagerSingleton::isDocumentOpenById(const QUuid &id) const
{
    return DocLib::DocRegistrySingleton::instance()->containsId(id);
}

void DocumentManagerSingleton::addRecentFile(const QString &path)
{
    OrvanBase::AppEnv::instance()->addRecentFile(path);
}

void DocumentManagerSingleton::enqueueFile(const QString &path, bool append)
{
    QMutexLocker lock(&m_queueMutex);
    // The comparison is on the exact string. A path already queued keeps its place, even when the
    // caller asks for the front.
    if (m_loadQueue.contains(path))
        return;
    if (append)
        m_loadQueue.append(path);
    else
        m_loadQueue.prepend(path);
}

int DocumentManagerSingleton::queuedFileCount() const
{
    QMutexLocker lock(&m_queueMutex);
    return m_loadQueue.size();
}

bool DocumentManagerSingleton::isQueued(const QString &path) const
{
    // Both sides are made absolute and cleaned before comparing, so "/a/b/../c" is found when
    // asked for as "/a/c". The wanted path is worked out before locking to keep the lock short.
    const QString wanted = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QMutexLocker lock(&m_queueMutex);
    for (const QString &queued : m_loadQueue) {
        if (QDir::cleanPath(QFileInfo(queued).absoluteFilePath()) == wanted)
            return true;
    }
    return false;
}

QString DocumentManagerSingleton::takeQueuedFile()
{
    QMutexLocker lock(&m_queueMutex);
    // A null string means that the queue is empty. loadNextFile tests isNull() for this, so a
    // queued path that is empty but not null is merely skipped and the drain goes on.
    return m_loadQueue.isEmpty() ? QString() : m_loadQueue.takeFirst();
}

void DocumentManagerSingleton::armLoadTimer()
{
    // Fires once per call, so loadNextFile has to arm it again to keep the drain running. With
    // this as context, a pending tick is dropped when the manager is destroyed.
    QTimer::singleShot(kLoadIntervalMs, this, &DocumentManagerSingleton::loadNextFile);
}

void DocumentManagerSingleton::handleFilesMessage(const QString &message)
{
    // The word and the one character after it are cut off, five in all, and "open " is put back in
    // front, so the decoder sees a space there whatever separator was sent.
    if (message.startsWith(QLatin1String("open"))) {
        // The sender percent-encodes "?" and "%" inside a path; the decoder undoes that.
        const QStringList paths = OrvanApp::handOverPaths(QStringLiteral("open ") + message.mid(5));
        for (const QString &path : paths)
            enqueueFile(path, true);
        armLoadTimer();
        return;
    }
    QWidget *window = activeDocWidget();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    if (window->isHidden())
        window->show();
    // Only the minimized bit is cleared, so a maximized or full-screen state survives.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

void DocumentManagerSingleton::loadNextFile()
{
    // Nothing is taken from the queue while this count is above zero; the tick just tries again
    // after another interval.
    if (m_importDepth > 0) {
        armLoadTimer();
        return;
    }
    const QString path = takeQueuedFile();
    if (path.isNull()) {
        showBlankWindowIfNoneOpened();
        return;
    }
    // Fetched before opening, since the new window may become the active one. QPointer turns null
    // if the widget is destroyed while the file is being read.
    QPointer<QWidget> previous = activeDocWidget();
    try {
        if (Document::DocumentObj *document = openDocument(previous, path, false)) {
            DocWindowMan::DocWindowManagerSingleton::instance()->createDocWindow(document, document->fileName(),
                                                                                  nullptr);
            m_blankWindowIfNoneOpens = false;
            // An empty document shown when a later start hands over its files gives way to
            // the first of them as long as nothing is written in it: its first idea, made by the map while the file was
            // read, is no work of the user's, and a question about saving it would only
            // confuse.
            auto *blankWindow = qobject_cast<DocWindowMan::DocWindow *>(previous.data());
            // A title being typed counts as written; the map's first idea left with an empty
            // title goes away as its editor closes, here rather than in the closing, where
            // taking it back would mark the document changed again and ask about saving.
            if (blankWindow)
                blankWindow->commitEdits();
            DocLib::Doc *shown = blankWindow ? blankWindow->document() : nullptr;
            if (shown && holdsNothingWritten(shown)) {
                // Marked clean first, so that closing finds no changes to ask about.
                shown->setClean();
                blankWindow->close();
            }
        }
        armLoadTimer();
    } catch (const Util::Exception &error) {
        // The paths still queued wait for the next message to start the drain again.
        UIUtil::SplashScreen::fatalError(activeDocWidget(), error);
        // A start whose file can't be read still ends with a window on screen.
        showBlankWindowIfNoneOpened();
    }
}

void DocumentManagerSingleton::showBlankWindowIfNoneOpened()
{
    if (!m_blankWindowIfNoneOpens)
        return;
    // Cleared before the window is made, so the fallback is tried at most once, even if making it
    // throws.
    m_blankWindowIfNoneOpens = false;
    if (DocWindowMan::DocWindowManagerSingleton::instance()->docWindowCount() > 0)
        return;
    try {
        newDocWindowFromEmptyDoc();
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(nullptr, error);
    }
}

bool DocumentManagerSingleton::holdsNothingWritten(const DocLib::Doc *doc)
{
    const auto *document = dynamic_cast<const Document::DocumentObj *>(doc);
    if (!document || !document->fileName().isEmpty() || !document->isEmpty())
        return false;
    if (!doc->isDirty())
        return true;
    // Changed: only the map's own first idea, still without title or text, may be in it.
    const Document::RootNode *root = document->rootNode();
    const QVector<Document::Node *> ideas = root ? root->descendantsOfType(Document::Node::IdeaNodeType)
                                                 : QVector<Document::Node *>();
    // No ideas, or a single one with neither title nor text, still counts as unwritten; a second
    // idea is taken as the user's work even when blank.
    if (ideas.size() > 1)
        return false;
    for (Document::Node *node : ideas) {
        const auto *idea = Document::IdeaNode::castFromNode(node);
        if (!idea || !idea->title().isEmpty() || !idea->text().isEmpty())
            return false;
    }
    return true;
}

// Returns null without throwing for an empty path, a path that can't be resolved or an undetected
// type (0); exceptions pass through to the caller. Any type but the native one becomes a new
// document by import, and its changed mark is left alone here.
Document::DocumentObj *DocumentManagerSingleton::openDocument(QWidget *parent, const QString &path, bool example)
{
    if (path.isEmpty())
        return nullptr;
    const QString file = resolveLocalPath(path, parent);
    if (file.isEmpty())
        return nullptr;
    const int type = detectFileType(parent, file);
    if (type == 0)
        return nullptr;
    if (type != Persistence::NativeImporterType)
        return importAsNewDocument(file, type);
    Document::DocumentObj *document = openNativeFile(parent, file, example);
    // A restored autosave copy keeps its unsaved mark, or closing would drop it unasked.
    if (document && document->autoSaveFileName().isEmpty())
        document->setClean();
    return document;
}

QString DocumentManagerSingleton::freeNumberedFileName(const QString &folder, const QString &fileName)
{
    const QString first = folder + QDir::separator() + fileName;
    if (!QFileInfo(first).isReadable())
        return first;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Only the last suffix is split off, and the extra 1 is its dot: "report.pdf" has 10
    // characters, 10 - 3 - 1 = 6 keeps "report", and the first candidate is "report(1).pdf".
    // "a.tar.gz" gives "a.tar(1).gz".
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    for (int number = 1;; ++number) {
        const QString candidate = suffix.isEmpty()
            ? QStringLiteral("%1(%2)").arg(base).arg(number)
            : QStringLiteral("%1(%2).%3").arg(base).arg(number).arg(suffix);
        const QString path = folder + QDir::separator() + candidate;
        if (!QFileInfo(path).isReadable())
            return path;
    }
}

QString DocumentManagerSingleton::resolveLocalPath(const QString &path, QWidget *parent)
{
    // Four letters are enough to cover https as well as http. Ordinary paths are returned
    // unchanged.
    const QString scheme = path.left(4).toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("file"))
        return path;
    const QUrl url = QUrl::fromUserInput(path);
    if (url.isLocalFile())
        return url.toLocalFile();
    const QString fileName = url.fileName(QUrl::FullyDecoded);
    // A URL that ends in a slash names no file; the empty result makes openDocument return null
    // with no message.
    if (fileName.isEmpty())
        return QString();
    const QString target = freeNumberedFileName(OrvanBase::AppEnv::instance()->userDocumentsFolder(), fileName);
    QString errorText;
    try {
        if (!UIUtil::downloadUrlToFile(url, target, parent, &errorText)) {
            UIUtil::MsgBox::showWarning(parent, tr("Download failed"),
                                        tr("Failed to download '%1' to local file. %2").arg(path, errorText));
            return QString();
        }
    } catch (const Util::Exception &error) {
        throw Util::Exception(error, tr("Failed to download '%1' to local file '%2'.").arg(path, target));
    }
    return target;
}

// When the window is reused, title and reference are not used. The test is stricter than
// holdsNothingWritten: a changed document is never replaced here, even if it holds just a blank
// idea.
void DocumentManagerSingleton::placeDocument(Document::DocumentObj *document, DocWindowMan::DocWindow *window,
                                             const QString &title, DocWindowMan::DocWindow *reference)
{
    // Only an untouched document gives way: untitled pictures or notes are work too.
    DocLib::Doc *shown = window ? window->document() : nullptr;
    if (shown && shown->isEmpty() && !shown->isDirty()) {
        window->setDoc(document);
        return;
    }
    DocWindowMan::DocWindowManagerSingleton::instance()->createDocWindow(document, title, reference);
}

// False covers both a quiet null from openDocument and an exception, which has already been shown
// to the user here. The title passed on is the path as given, so for a download it is the URL and
// not the local file.
bool DocumentManagerSingleton::openDocumentInWindow(QWidget *parent, DocWindowMan::DocWindow *window,
                                                    const QString &path, bool example)
{
    try {
        Document::DocumentObj *document = openDocument(parent, path, example);
        if (!document)
            return false;
        placeDocument(document, window, path, nullptr);
        return true;
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(parent, error);
        return false;
    }
}

} // namespace DocMan
} // namespace Orvan
