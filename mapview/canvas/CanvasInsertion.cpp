// Outside data made into ideas at a scene point: SVG pictures, images, addresses and text,
// each one named undo step, the new idea selected with its title editor open.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/undo/OperationHandle.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

// An SVG whose fill placeholder colour stands once centres its title; others put it below.
const char kTitleAreaColour[] = "#757575";
// A local picture larger than this is not read into the map.
constexpr qint64 kMaxLocalPictureBytes = 64 * 1024 * 1024;

OrvanUtil::OperationHandle stepOn(const Document::LayeredNode *node, const QString &text)
{
    Document::DocumentObj *doc = node ? node->document() : nullptr;
    if (!doc || !doc->undoStack())
        return OrvanUtil::OperationHandle();
    return doc->undoStack()->operation(text, false);
}

} // namespace

void Canvas::applyIdeaIconOptions(ShapeLib::Shape *shape)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    if (env && shape)
        shape->limitImageSize(env->restrictIdeaIconSize(), env->maxIdeaIconSize(), env->autoTransparencyIdeaIcon());
}

void Canvas::showInsertedIdea()
{
    selectedItemsTitleEditAction();
    updateScene();
}

void Canvas::insertSvgIdea(const QString &svg, const QPointF &scenePoint, const QString &title)
{
    if (isEditBlocked())
        return;
    closeTitleEditors();
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add svg image"));
    IdeaNode *idea = createTextIdea(scenePoint);
    if (!idea)
        return;
    idea->setTitle(title);
    auto *picture = new ShapeLib::ShapePicture;
    picture->setDisplayName(title);
    picture->setLongName(title);
    picture->setSvg(svg, true);
    idea->setShape(picture, true);
    picture->deleteLater();
    idea->setTitleLocation(svg.count(QLatin1String(kTitleAreaColour)) == 1 ? 0 : 1);
    showInsertedIdea();
}

void Canvas::insertImageIdea(const QImage &image, const QPointF &scenePoint, const QString &title)
{
    if (isEditBlocked() || image.isNull())
        return;
    QImage picture = image;
    QString name = title;
    if (name.isEmpty())
        name = picture.text(QStringLiteral("Title"));
    if (name.isEmpty())
        name = tr("image");
    else
        picture.setText(QStringLiteral("Title"), name);
    closeTitleEditors();
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add image"));
    IdeaNode *idea = createTextIdea(scenePoint);
    if (!idea)
        return;
    auto *shape = new ShapeLib::ShapeImage;
    shape->setDisplayName(name);
    shape->setLongName(name);
    shape->setImage(picture);
    applyIdeaIconOptions(shape);
    idea->setShape(shape, false);
    shape->deleteLater();
    idea->setTitle(name);
    showInsertedIdea();
}

void Canvas::insertUrls(const QList<QUrl> &urls, const QPointF &scenePoint, const QStringList &titles)
{
    if (isEditBlocked())
        return;
    for (int i = 0; i < urls.size(); ++i) {
        const QUrl &url = urls.at(i);
        if (!url.isValid())
            continue;
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            const QFileInfo file(path);
            if (file.isFile() && file.isReadable() && file.size() <= kMaxLocalPictureBytes) {
                const QString title = file.completeBaseName();
                const QString suffix = file.completeSuffix().toUpper();
                if (suffix == QLatin1String("SVG")) {
                    QFile svg(path);
                    if (svg.open(QIODevice::ReadOnly)) {
                        insertSvgIdea(QString::fromUtf8(svg.readAll()), scenePoint, title);
                        continue;
                    }
                } else if (suffix == QLatin1String("SVGX")) {
                    insertSvgIdea(QString::fromUtf8(UIUtil::readSvgxFile(path)), scenePoint, title);
                    continue;
                } else {
                    QImageReader reader(path);
                    QImage image = reader.read();
                    if (!image.isNull()) {
                        image.setText(QStringLiteral("Title"), title);
                        insertImageIdea(image, scenePoint, title);
                        continue;
                    }
                }
            }
        }
        // Anything else becomes a link to the address.
        closeTitleEditors();
        const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add hyperlink"));
        IdeaNode *idea = createHyperlinkIdea(scenePoint);
        if (!idea)
            return;
        idea->setIsCentral(layer(), true);
        QString title = titles.value(i);
        if (title.isEmpty())
            title = url.fileName(QUrl::FullyDecoded);
        if (title.isEmpty())
            title = url.host(QUrl::FullyDecoded) + url.path(QUrl::FullyDecoded);
        idea->setTitle(title);
        QUrl target = url;
        if (url.isLocalFile()) {
            QString cleaned = url.path(QUrl::FullyDecoded);
            cleaned.replace(QLatin1Char('|'), QLatin1Char(':'));
            if (cleaned.startsWith(QLatin1String("//")))
                cleaned.remove(0, 2);
            target.setPath(cleaned, QUrl::DecodedMode);
        }
        idea->setURL(target);
        updateScene();
    }
}

void Canvas::insertText(const QString &text, const QPointF &scenePoint)
{
    if (isEditBlocked())
        return;
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (url.isValid() && !url.host().isEmpty()) {
        insertUrls({url}, scenePoint, QStringList());
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QVariant payload = QVariantList{text, scenePoint, lines};
    if (lines.size() < 2) {
        insertOneIdea(payload);
        return;
    }
    UIUtil::MsgBox::showQuestion(
        ownerWidget(), tr("Multiple ideas or single paragraph?"),
        tr("Do you want to paste this text as multiple ideas with one idea per line? Selecting No will paste "
           "this text as a single paragraph."),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(insertMultipleIdeas(QVariant)), payload),
         UIUtil::MsgBoxButton(QMessageBox::No, this, SLOT(insertOneIdea(QVariant)), payload)},
        QMessageBox::Yes);
}

bool Canvas::insertOneIdea(const QVariant &payload)
{
    const QVariantList parts = payload.toList();
    if (parts.size() != 3)
        return false;
    // The idea with its title and text is one step, as an idea typed in is.
    const OrvanUtil::OperationHandle step = stepOn(m_documentNode.data(), tr("add text idea"));
    insertIdea(parts.at(0).toString(), parts.at(1).toPointF());
    return false;
}

bool Canvas::insertMultipleIdeas(const QVariant &payload)
{
    const QVariantList parts = payload.toList();
    if (parts.size() == 3)
        insertIdeas(parts.at(2).toStringList());
    return false;
}

} // namespace MMView
} // namespace Orvan
