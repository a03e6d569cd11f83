/*
 * Follows one img tag of a text idea from its source to a picture and can move that picture into
 * the document. The tag is found by its position in the body, then its src is looked up among the
 * resources first and on disk second. Loading stores the file as a PNG resource and rewrites the
 * tag to name it. The parsed tag and its text as written are kept as a pair, because the text is
 * what a rewrite searches for.
 */
#include "app/properties/EmbeddedTextImageItem.h"

#include "app/properties/EmbeddedFileNames.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/DocumentObj.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/undo/OperationHandle.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"

#include <QBitmap>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

using Orvan::Document::BlobNode;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;

namespace {
// The missing picture: a picture sign with a cross over its corner.
QImage missingPicture()
{
    QImage picture(48, 48, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting; without an icon
    // database the result stays transparent.
    picture.fill(Qt::transparent);
    if (Orvan::IconDB::SVGIconDatabase *icons = Orvan::IconDB::SVGIconDatabase::instance()) {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, icons->pixmap(QStringLiteral("linktoimage"), 48));
        // Drawn at half size over the top left quarter, after the picture sign so that it lies on
        // top.
        painter.drawPixmap(0, 0, icons->pixmap(QStringLiteral("delete"), 24));
    }
    return picture;
}
} // namespace

// The base gets no picture or file name, since both depend on the tag: readTag must run first,
// then findImage settles the embedded state and the icon. The title counts from one, so index 0
// reads "Image #1".
EmbeddedTextImageItem::EmbeddedTextImageItem(QTreeWidget *tree, IdeaNode *idea, int tagIndex, Node *resources)
    : EmbeddedListViewItem(tree, tr("%1 (Image #%2)").arg(idea->title()).arg(tagIndex + 1), false, 0,
                           tr("Text Image"), QString(), QImage())
    , m_idea(idea)
    , m_index(tagIndex)
    , m_resources(resources)
{
    readTag();
    findImage(m_tag.src());
    setFileName(m_tag.src());
}

EmbeddedTextImageItem *EmbeddedTextImageItem::create(QTreeWidget *tree, IdeaNode *idea, int tagIndex,
                                                     Node *resources)
{
    return tree && idea && resources ? new EmbeddedTextImageItem(tree, idea, tagIndex, resources) : nullptr;
}

void EmbeddedTextImageItem::readTag()
{
    if (!m_idea)
        return;
    const QString body = m_idea->text();
    const QList<Orvan::UIUtil::ImgTag> tags = Orvan::UIUtil::findImgTags(body);
    const QStringList texts = Orvan::UIUtil::findImgTagTexts(body);
    // Both lists are indexed by the same position, so it must fit both. If the body now has fewer
    // tags, the entry keeps the tag it had.
    if (m_index < 0 || m_index >= tags.size() || m_index >= texts.size())
        return;
    m_tag = tags.at(m_index);
    m_tagText = texts.at(m_index);
}

BlobNode *EmbeddedTextImageItem::resourceBlob(const QString &src) const
{
    if (!m_resources || src.isEmpty())
        return nullptr;
    // A held picture's src is the title of its resource, not a path.
    return BlobNode::toBlobNode(m_resources->childByTitle(src, Node::BlobNodeType, true));
}

QString EmbeddedTextImageItem::localPath(const QString &src) const
{
    if (src.isEmpty())
        return QString();
    if (QFileInfo(src).isAbsolute())
        return src;
    const Orvan::Document::DocumentObj *document = m_idea ? m_idea->document() : nullptr;
    if (!document || document->fileName().isEmpty())
        return QString();
    return Orvan::DocMan::pathInsideFolder(QFileInfo(document->fileName()).absolutePath(), src);
}

void EmbeddedTextImageItem::showPlaceholder()
{
    // Sets the icon alone, so the sign for a missing picture does not become the entry's image or
    // size.
    setIcon(ImageColumn, QIcon(QPixmap::fromImage(missingPicture())));
}

QImage EmbeddedTextImageItem::findImage(const QString &src)
{
    m_loadable = false;
    // Resources win over a file of the same name. A resource that does not decode as a picture
    // falls through to the file.
    if (BlobNode *blob = resourceBlob(src)) {
        const QImage held = QImage::fromData(blob->blob());
        if (!held.isNull()) {
            setEmbedded(true);
            setImage(held);
            return held;
        }
    }
    setEmbedded(false);
    const QString path = localPath(src);
    if (!path.isEmpty()) {
        // Set as soon as the src leads to a path, even if reading fails below, so the entry can
        // still be loaded and the failure reported.
        m_loadable = true;
        const QImage beside = readPictureFile(path);
        if (!beside.isNull()) {
            setImage(beside);
            return beside;
        }
    }
    showPlaceholder();
    return QImage();
}

void EmbeddedTextImageItem::replaceTag(const Orvan::UIUtil::ImgTag &tag)
{
    // Searching for an empty text would insert the new tag between all the characters of the body.
    if (!m_idea || m_tagText.isEmpty())
        return;
    const QString newText = tag.toString();
    QString body = m_idea->text();
    body.replace(m_tagText, newText, Qt::CaseSensitive);
    m_idea->setText(body);
    // Tag and text move on together, otherwise the next rewrite would look for text the body no
    // longer has.
    m_tag = tag;
    m_tagText = newText;
}

bool EmbeddedTextImageItem::canSave() const
{
    return true;
}

void EmbeddedTextImageItem::save(QWidget *parent)
{
    // Looks the picture up again, so the saved one reflects the present resource or file; this
    // also refreshes the row.
    const QImage picture = findImage(m_tag.src());
    if (!picture.isNull())
        saveImageAs(parent, picture, m_tag.src());
}

bool EmbeddedTextImageItem::canLoad() const
{
    return m_loadable && !isEmbedded();
}

bool EmbeddedTextImageItem::load(QWidget *parent, bool all)
{
    if (!m_idea || !m_loadable)
        return false;
    // Another entry with the same tag may have rewritten the body since, leaving this entry's copy
    // of the tag out of date.
    readTag();
    const QString src = m_tag.src();
    // Another entry of the same tag may have loaded the picture already.
    if (!findImage(src).isNull() && isEmbedded())
        return true;
    const QString path = localPath(src);
    const QImage picture = path.isEmpty() ? QImage() : readPictureFile(path);
    if (picture.isNull()) {
        // Names the resolved path, or the src itself when it led to no path.
        const QString text = tr("Failed to load image %1").arg(path.isEmpty() ? src : path);
        if (!all) {
            warnLater(parent, tr("Failed to load image"), text);
            return true;
        }
        // Only Abort stops a Load All; closing the box gives 0 and counts as Ignore.
        return ask(QMessageBox::Warning, parent, tr("Failed to load image"), text,
                   QMessageBox::Abort | QMessageBox::Ignore, QMessageBox::Ignore)
            != QMessageBox::Abort;
    }
    const QByteArray bytes = Orvan::UIUtil::imageToByteArray(picture, "PNG");
    if (bytes.isEmpty())
        return false;
    // Only the last suffix is dropped: "pics/photo.final.jpg" gives "photo.final". A name such as
    // ".png" leaves nothing and becomes "image".
    QString baseName = QFileInfo(Orvan::DocMan::bareFileName(src)).completeBaseName();
    if (baseName.isEmpty())
        baseName = QStringLiteral("image");
    // The resource and the tag that names it are one step.
    const Orvan::OrvanUtil::OperationHandle step = m_idea->beginOperation(tr("load image"));
    const QString name = Orvan::Document::addBlobResource(m_idea, baseName, QStringLiteral("png"), bytes);
    if (name.isEmpty())
        return false;
    Orvan::UIUtil::ImgTag tag = m_tag;
    // The tag must carry the name that addBlobResource returned, since resourceBlob finds the
    // picture by that title.
    tag.setSrc(name);
    replaceTag(tag);
    setImage(picture);
    setEmbedded(true);
    setFileName(name);
    m_loadable = false;
    return true;
}

bool EmbeddedTextImageItem::canClip() const
{
    return isEmbedded();
}

void EmbeddedTextImageItem::clip()
{
    const QString src = m_tag.src();
    BlobNode *blob = resourceBlob(src);
    const QImage held = blob ? QImage::fromData(blob->blob()) : QImage();
    // A non-null picture also means that blob is set, which the write below relies on.
    if (held.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(held);
    // Qt guesses the background from a corner colour and clears it inwards from the edges, so
    // areas of that colour enclosed by the picture stay opaque.
    pixmap.setMask(pixmap.createHeuristicMask(true));
    const QImage clipped = pixmap.toImage();
    // Changes the resource in place under its name, so every tag that names it gets the clipped
    // picture.
    blob->setBlobFromImage(clipped, src);
    setImage(clipped);
}
