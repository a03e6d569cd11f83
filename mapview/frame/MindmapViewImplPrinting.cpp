#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"

#include <QBrush>
#include <QPainter>
#include <QPicture>
#include <QPolygon>

namespace Orvan {
namespace MMView {

QList<QPicture> MindmapViewImpl::printPages(const QRect &page, bool, QProgressDialog *)
{
    QList<QPicture> pages;
    Canvas *scene = canvas();
    CanvasView *view = canvasView();
    if (!scene || !view)
        return pages;
    QPicture picture;
    QPainter painter(&picture);
    // Paper shows the ideas, not the screen's canvas colour.
    const QBrush background = scene->backgroundBrush();
    scene->setBackgroundBrush(QBrush(Qt::transparent));
    const QRect source = view->mapFromScene(scene->sceneRect()).boundingRect();
    // Paper shows the map as it is, not the selection and editors of the moment.
    scene->setItemsOutputMode(true);
    view->render(&painter, QRectF(page), source, Qt::KeepAspectRatio);
    scene->setItemsOutputMode(false);
    painter.end();
    scene->setBackgroundBrush(background);
    pages.append(picture);
    return pages;
}

bool MindmapViewImpl::prefersLandscape()
{
    Canvas *scene = canvas();
    if (!scene)
        return false;
    const QRectF area = scene->sceneRect();
    return area.width() > area.height();
}

QObject *MindmapViewImpl::printSettings()
{
    Document::DocumentObj *held = document();
    Document::DocumentSettings *settings = held ? held->existingDocumentSettings() : nullptr;
    return settings ? settings->printSettings().data() : nullptr;
}

QString MindmapViewImpl::orientationNote()
{
    // The map always goes on one page, so the page takes the map's shape.
    return tr("The map is printed on one page, turned to suit the map's shape.");
}

QString MindmapViewImpl::printDocName()
{
    Document::DocumentObj *held = document();
    return held ? held->publishedName() : QString();
}

void MindmapViewImpl::printMessage(int level, const QString &text)
{
    emitLogMessage(level, text);
}

} // namespace MMView
} // namespace Orvan
