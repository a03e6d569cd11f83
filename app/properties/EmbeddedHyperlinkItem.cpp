/*
 * Lists a hyperlink idea's linked file and moves it between disk and document. The idea holds the
 * link, the kept bytes and the flag saying which applies; the entry mirrors these in its columns
 * and is updated after a change succeeds. Loading and replacing each run inside an operation
 * handle so that their changes undo together. The idea is held through a guarded pointer and
 * tested again after every file dialog, since it may be deleted while the dialog is open.
 */
#include "app/properties/EmbeddedHyperlinkItem.h"

#include "app/properties/EmbeddedFileNames.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/undo/OperationHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using Orvan::Document::IdeaNode;

namespace {
QString allFilesFilter()
{
    // Linux names need no dot: "*.*" would hide every file without a suffix.
    return EmbeddedHyperlinkItem::tr("All Files (*)");
}
} // namespace

EmbeddedHyperlinkItem::EmbeddedHyperlinkItem(QTreeWidget *tree, IdeaNode *idea)
    : EmbeddedListViewItem(tree, idea->title(), idea->fileContained(), idea->fileBlob().size(), tr("File"),
                           idea->hyperlinkLocalFile(false), QImage())
    , m_idea(idea)
{
}

// The base constructor adds the entry to the tree, so the caller need not insert it. The null test
// has to come first because the constructor reads the idea straight away.
EmbeddedHyperlinkItem *EmbeddedHyperlinkItem::create(QTreeWidget *tree, IdeaNode *idea)
{
    return tree && idea ? new EmbeddedHyperlinkItem(tree, idea) : nullptr;
}

QString EmbeddedHyperlinkItem::linkedFilePath() const
{
    if (!m_idea)
        return QString();
    const QString stored = m_idea->hyperlinkLocalFile(false);
    if (stored.isEmpty())
        return QString();
    QString path = stored;
    if (!QFileInfo(stored).isAbsolute()) {
        const Orvan::Document::DocumentObj *document = m_idea->document();
        if (!document || document->fileName().isEmpty())
            return QString();
        // With the document in /home/u, "pics/a.txt" becomes /home/u/pics/a.txt, while "../a.txt"
        // gives an empty path, which then fails the plain file test below.
        path = Orvan::DocMan::pathInsideFolder(QFileInfo(document->fileName()).absolutePath(), stored);
    }
    // Only a plain file: reading a pipe a document names would wait for ever.
    return QFileInfo(path).isFile() ? path : QString();
}

bool EmbeddedHyperlinkItem::canSave() const
{
    return m_idea && m_idea->fileContained();
}

void EmbeddedHyperlinkItem::save(QWidget *parent)
{
    if (!canSave())
        return;
    const QString path = askSaveFileName(parent, m_idea->hyperlinkLocalFile(false), allFilesFilter(), nullptr);
    if (path.isEmpty() || !m_idea)
        return;
    if (!m_idea->saveContainedFile(path))
        warnLater(parent, tr("Failed to save file"), tr("Failed to save file '%1'.").arg(path));
}

bool EmbeddedHyperlinkItem::canLoad() const
{
    return m_idea && !m_idea->fileContained();
}

// Nothing to load counts as success, so a Load All goes on to the next entry.
bool EmbeddedHyperlinkItem::load(QWidget *parent, bool all)
{
    Q_UNUSED(all)
    if (!canLoad())
        return true;
    // A relative link of an unsaved document, or one that climbs out of the document's
    // folder, names no file this document may read.
    bool loaded = false;
    // The path only decides whether reading is allowed; loadContainedFile takes no path and works
    // from the idea itself.
    if (!linkedFilePath().isEmpty()) {
        const Orvan::OrvanUtil::OperationHandle step = m_idea->beginOperation(tr("load file"));
        loaded = m_idea->loadContainedFile();
        // Marked as kept only once the bytes are in, so a failed load leaves the idea a plain
        // link.
        if (loaded)
            m_idea->setFileContained(true);
    }
    if (!loaded) {
        warnLater(parent, tr("Failed to load file"), tr("Failed to load file '%1'.").arg(fileName()));
        return false;
    }
    setEmbedded(true);
    setSize(m_idea->fileBlob().size());
    return true;
}

bool EmbeddedHyperlinkItem::canReplace() const
{
    return !m_idea.isNull();
}

void EmbeddedHyperlinkItem::replace(QWidget *parent)
{
    if (!m_idea)
        return;
    const QString chosen = Orvan::UIUtil::FileDialog::getOpenFileName(
        Orvan::OrvanBase::AppEnv::instance()->restrictFileDialog(), parent, tr("Replace File"),
        QDir::toNativeSeparators(startFolder()), allFilesFilter());
    if (chosen.isEmpty() || !m_idea)
        return;
    const bool contained = m_idea->fileContained();
    // A kept file that cannot be read would leave the link naming one file and holding
    // another: nothing changes then.
    if (contained && !QFile(chosen).open(QIODevice::ReadOnly)) {
        warnLater(parent, tr("Failed to read file"), tr("Failed to read file '%1'.").arg(chosen));
        return;
    }
    const Orvan::OrvanUtil::OperationHandle step = m_idea->beginOperation(tr("replace file"));
    const QUrl previous = m_idea->url();
    QUrl url = previous;
    // Decoded mode takes a percent sign literally: a file really called "a%20b.txt" is not turned
    // into "a b.txt".
    url.setPath(chosen, QUrl::DecodedMode);
    // The link must change before loadContainedFile below, which is given no path of its own.
    m_idea->setURL(url);
    // A file that is only linked keeps its full path in the link, and no bytes are read.
    if (!contained) {
        setFileName(chosen);
        return;
    }
    if (!m_idea->loadContainedFile()) {
        // The old link goes back inside the same step; the entry's name and size have not been
        // touched yet.
        m_idea->setURL(previous);
        warnLater(parent, tr("Failed to read file"), tr("Failed to read file '%1'.").arg(chosen));
        return;
    }
    // The document keeps the file itself: the link needs only its name.
    const QString name = Orvan::DocMan::bareFileName(chosen);
    url.setPath(name, QUrl::DecodedMode);
    m_idea->setURL(url);
    setFileName(name);
    setSize(m_idea->fileBlob().size());
}
