/*
 * Holds the address, contained bytes and preview of a link idea, and opens the link for the user.
 * A public setter stops if the value is unchanged, otherwise pushes an operation and marks the
 * modification date; the matching setter ending in _p assigns the member, and sends its own signal
 * and the node change only while the node is live. Loading copies the linked file into the blob,
 * and opening a contained file goes the other way, launching a temporary copy written from the
 * blob. A relative file link is resolved against the folder of the document's own file, so it
 * needs a document that has a file name.
 */
#include "document/ideas/IdeaNode.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNodeContentOps.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MsgBox.h"
#include "richtext/TextForms.h"
#include "richtext/UrlOpening.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace Orvan {
namespace Document {

namespace {
// Used both for announcing a change and as the result of the emit methods below, so the two ways
// of reporting a hyperlink change carry the same mask.
constexpr int HyperlinkContentMask = 0x5040;

// Whole-file reads and writes of contained files; a failure is thrown with its reason.
QByteArray readContainedBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Util::Exception(QCoreApplication::translate("Orvan::Document::IdeaNode",
                                                          "Failed to open file %1 for reading.\n%2")
                                  .arg(path, file.errorString()));
    }
    return file.readAll();
}

// The exception leaves the reporting to the caller: saveContainedFile logs it and returns false,
// while writeContainedFileForOpening shows it to the user.
void writeContainedBytes(const QString &path, const QByteArray &bytes)
{
    if (!Util::writeFileBytes(path, bytes)) {
        throw Util::Exception(QCoreApplication::translate("Orvan::Document::IdeaNode",
                                                          "Failed to write data to file %1.")
                                  .arg(path));
    }
}
} // namespace

// Unlike setURL, this records no operation and leaves the modification date alone. The equality
// test keeps a repeated value from sending signals.
void IdeaNode::setURL_p(const QUrl &url)
{
    if (url == m_url)
        return;
    // The member must change before the cache is cleared and the signals go out, so that whoever
    // reads the node in response sees the new address.
    m_url = url;
    // The icon follows the URL's scheme.
    clearTypeIconCache();
    // Sent even for a node that is not live; only the typed signal and the node change wait for
    // isLive().
    emitContentsChanged();
    if (isLive()) {
        emit urlChanged(m_url);
        announceNodeChanged(HyperlinkContentMask);
    }
}

void IdeaNode::setFileContained_p(bool contained)
{
    if (contained == m_fileContained)
        return;
    m_fileContained = contained;
    emitContentsChanged();
    if (isLive()) {
        emit fileContainedChanged(m_fileContained);
        announceNodeChanged(HyperlinkContentMask);
    }
}

// The comparison covers the whole content, so storing identical bytes again sends nothing.
void IdeaNode::setFileBlob_p(const QByteArray &blob)
{
    if (blob == m_fileBlob)
        return;
    m_fileBlob = blob;
    emitContentsChanged();
    if (isLive()) {
        emit fileBlobChanged(m_fileBlob);
        announceNodeChanged(HyperlinkContentMask);
    }
}

void IdeaNode::setPreview_p(const QImage &preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    emitContentsChanged();
    if (isLive()) {
        emit previewChanged(m_preview);
        announceNodeChanged(HyperlinkContentMask);
    }
}

// --- undoable setters ---

void IdeaNode::setURL(const QUrl &url)
{
    if (url == m_url)
        return;
    // The handle lives to the end of the function, so the pushed change and the new modification
    // date both fall within this one operation. The member is not assigned here; the new value
    // travels in the pushed operation.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change url"));
    pushOp(new HyperlinkNodeURLOp(this, url), true);
    markDateModified();
}

void IdeaNode::setFileContained(bool contained)
{
    if (contained == m_fileContained)
        return;
    // This changes only the flag. The bytes are brought in separately by loadContainedFile or
    // setFileBlob.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change file contained"));
    pushOp(new HyperlinkNodeFileContainedOp(this, contained), true);
    markDateModified();
}

void IdeaNode::setFileBlob(const QByteArray &blob)
{
    if (blob == m_fileBlob)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change data"));
    pushOp(new HyperlinkNodeBlobOp(this, blob), true);
    markDateModified();
}

void IdeaNode::setPreview(const QImage &preview)
{
    if (preview == m_preview)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change preview"));
    pushOp(new HyperlinkNodePreviewOp(this, preview), true);
    markDateModified();
}

// --- the linked file ---

QString IdeaNode::hyperlinkLocalFile(bool resolveRelative) const
{
    // Stays empty for a link whose scheme is not file, as such a link names no local path.
    QString path;
    if (m_url.scheme() == QLatin1String("file"))
        path = m_url.toLocalFile();
    // Links saved on Windows may separate folders by backslashes.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With a document stored as /home/docs/plan.x, the link pics/a.png becomes
    // /home/docs/pics/a.png. Without a document file name there is no folder to start from, and
    // the path is returned still relative.
    if (resolveRelative && QFileInfo(path).isRelative()) {
        const DocumentObj *doc = document();
        if (doc && !doc->fileName().isEmpty())
            path = QFileInfo(doc->fileName()).path() + QLatin1Char('/') + path;
    }
    return path;
}

// Reads the file the link points to and stores its bytes through the undoable setter. Bytes equal
// to the stored ones still count as success, though setFileBlob then pushes nothing. On failure
// the old blob stays and the reason goes to the log.
bool IdeaNode::loadContainedFile()
{
    try {
        const QByteArray bytes = readContainedBytes(hyperlinkLocalFile(true));
        setFileBlob(bytes);
        return true;
    } catch (const Util::Exception &error) {
        qCWarning(lcDocument, "%s", error.message().toLocal8Bit().constData());
        return false;
    }
}

// Writes the stored blob to the path given by the caller; the link's own address plays no part.
bool IdeaNode::saveContainedFile(const QString &path) const
{
    try {
        writeContainedBytes(path, m_fileBlob);
        return true;
    } catch (const Util::Exception &error) {
        qCWarning(lcDocument, "%s", error.message().toLocal8Bit().constData());
        return false;
    }
}

// An invalid address leads to askAction instead of a launch. A contained file is opened from a
// temporary copy, an external one only after its path is completed and found to exist, and other
// schemes go straight to openUrl.
void IdeaNode::followHyperlink(int layer, const QUuid &containerId)
{
    if (!m_url.isValid()) {
        askAction(layer, containerId, true);
        return;
    }
    // Work is done on a copy, so the completed path or temporary file never replaces the stored
    // address.
    QUrl target = m_url;
    if (target.scheme() == QLatin1String("file")) {
        if (m_fileContained) {
            const QString written = writeContainedFileForOpening();
            // The user has already been told why the file could not be written, so no second
            // message follows.
            if (written.isEmpty())
                return;
            target = QUrl::fromLocalFile(written);
        } else {
            QString path = target.path(QUrl::FullyDecoded);
            const DocumentObj *doc = document();
            if (QFileInfo(path).isRelative() && doc && !doc->fileName().isEmpty()) {
                path = QFileInfo(doc->fileName()).absolutePath() + QLatin1Char('/') + path;
                // The path was read fully decoded and must be set back in decoded mode; otherwise
                // a percent sign in a file name would be taken as the start of an escape.
                target.setPath(path, QUrl::DecodedMode);
            }
            if (target.path(QUrl::FullyDecoded).isEmpty()) {
                UIUtil::MsgBox::showWarning(nullptr, tr("Hyperlink idea file name problem"),
                                            tr("Filename required."));
                return;
            }
            if (!QFileInfo::exists(target.toLocalFile())) {
                UIUtil::MsgBox::showWarning(nullptr, tr("Hyperlink idea file not found"),
                                            tr("Failed to find file %1").arg(target.toLocalFile()));
                return;
            }
        }
    }
    // Anything but a web page or a mail address is shown to the user before it opens.
    int error = 0;
    // A false result with the error still 0 ends quietly; a message is shown only when openUrl
    // reports an error code.
    if (UIUtil::openUrl(target.toString(), &error) || error == 0)
        return;
    if (error == UIUtil::NoProgramError) {
        const QString file = QDir::toNativeSeparators(target.toLocalFile());
        UIUtil::MsgBox::showWarning(nullptr, tr("Hyperlink problem"),
                                    tr("No program could open '%1': the desktop has no program set for files "
                                       "of this type.")
                                        .arg(file));
        return;
    }
    UIUtil::MsgBox::showWarning(nullptr, tr("Hyperlink problem"),
                                tr("Failed to launch hyperlink '%1'").arg(target.toString()));
}

// Returns the path of the written copy, or an empty string after telling the user what went wrong.
QString IdeaNode::writeContainedFileForOpening() const
{
    // Only the bare file name of the link is used, inside a fresh private folder: a path
    // from a document never decides where a file is written.
    const QString name = QFileInfo(hyperlinkLocalFile(false)).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        UIUtil::MsgBox::showWarning(nullptr, tr("Hyperlink idea file name problem"),
                                    tr("Filename required."));
        return QString();
    }
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::existingInstance();
    QString base = env ? env->tempFilesFolder() : QString();
    if (base.isEmpty())
        base = QDir::tempPath();
    QDir().mkpath(base);
    // QTemporaryDir replaces the X characters with a unique suffix, so two opened files of the
    // same name do not overwrite each other. If a later step fails, the pointer goes out of scope
    // and the folder is removed with it.
    auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/thinkweave-XXXXXX"));
    const QString path = folder->isValid() ? folder->filePath(name) : QString();
    try {
        if (path.isEmpty())
            throw Util::Exception(tr("Failed to open file %1 for writing.\n%2")
                                      .arg(base, folder->errorString()));
        writeContainedBytes(path, m_fileBlob);
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(nullptr, error);
        return QString();
    }
    // Only the owner may read or write the copy, and no execute permission is set.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The folders live until the program ends, so that the opened file stays readable.
    static std::vector<std::unique_ptr<QTemporaryDir>> s_openedFolders;
    s_openedFolders.push_back(std::move(folder));
    return path;
}

// Address and title are both escaped because they are placed inside markup, where a quote or an
// ampersand would otherwise break the element.
QString IdeaNode::hyperlinkBodyHtml(int layer, bool withAnchor) const
{
    Q_UNUSED(layer)
    Q_UNUSED(withAnchor)
    if (m_ideaType != IdeaNodeTypes::Hyperlink)
        return QString();
    return QStringLiteral("<p><a href=\"%1\">%2</a></p>")
        .arg(UIUtil::escapeXmlText(m_url.toString()), UIUtil::escapeXmlText(title()));
}

bool IdeaNode::isHyperlinkBodyEmpty(int layer) const
{
    Q_UNUSED(layer)
    return false;
}

IdeaNode *IdeaNode::addHyperlinkIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    // The operation is begun on the parent, since the new idea does not exist yet.
    const OrvanUtil::OperationHandle operation = parent->beginOperation(tr("add hyperlink idea"));
    return addIdea(IdeaNodeTypes::Hyperlink, parent, layer, position);
}

// Collects operations that carry the node's present values. They are only appended here, not
// pushed.
void IdeaNode::appendHyperlinkCreationOps(QVector<NodeOp *> &ops)
{
    ops.append(new HyperlinkNodeURLOp(this, m_url));
    ops.append(new HyperlinkNodeFileContainedOp(this, m_fileContained));
    ops.append(new HyperlinkNodeBlobOp(this, m_fileBlob));
    ops.append(new HyperlinkNodePreviewOp(this, m_preview));
}

// Repeats the signal with the current value and changes nothing. The mask is returned even when
// nobody listens.
int IdeaNode::emitUrlChanged()
{
    if (isListenedTo())
        emit urlChanged(m_url);
    return HyperlinkContentMask;
}

int IdeaNode::emitFileContainedChanged()
{
    if (isListenedTo())
        emit fileContainedChanged(m_fileContained);
    return HyperlinkContentMask;
}

int IdeaNode::emitFileBlobChanged()
{
    if (isListenedTo())
        emit fileBlobChanged(m_fileBlob);
    return HyperlinkContentMask;
}

int IdeaNode::emitPreviewChanged()
{
    if (isListenedTo())
        emit previewChanged(m_preview);
    return HyperlinkContentMask;
}

// Assigns the address directly, without an operation or a signal. The result keeps the file
// scheme, so hyperlinkLocalFile can complete it again later.
void IdeaNode::makeRelativeTo(const QString &folder)
{
    DrawableNode::makeRelativeTo(folder);
    if (m_url.scheme() != QLatin1String("file") || folder.isEmpty())
        return;
    // Only a path that lies under the folder is shortened, and only by the folder itself.
    const QString path = m_url.toLocalFile();
    QString prefix = QDir::fromNativeSeparators(folder);
    // The closing slash makes the match end at a folder boundary: /home/docs must not match
    // /home/docs2/a.png. For /home/docs/pics/a.png the prefix has 11 characters, and pics/a.png
    // remains.
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    if (path.startsWith(prefix))
        m_url = QUrl::fromLocalFile(path.mid(prefix.size()));
}

} // namespace Document
} // namespace Orvan
