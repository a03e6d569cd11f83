#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/settings/FeatureManager.h"
#include "fuzz/MapPasteInput.h"
#include "mapview/canvas/Canvas.h"
#include "persistence/import/ReferenceSniffing.h"
#include "persistence/mime/DroppedContent.h"
#include "shapes/factory/ShapesFactory.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUuid>

namespace {

QByteArray s_fetched;
int s_questions = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The map's questions are widgets, so this one needs the widget application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.*=false"));
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app)
    Orvan::FeatureMan::FeatureManager::create();
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    using Orvan::MMView::Canvas;
    // No network and no modal loop: the input's tail is every page, and the answers alternate.
    Canvas::setUrlFetcher([](const QUrl &, QWidget *) { return s_fetched; });
    Canvas::setModalQuestion([](QWidget *, const QString &, const QString &) {
        return (s_questions++ % 2) ? int(QMessageBox::Yes) : int(QMessageBox::No);
    });
    return 0;
}

// Whatever a drop or paste brings, the map makes ideas of it or refuses it; it never crashes
// or hangs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const FuzzInput::MapPasteInput input(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    s_fetched = input.fetched;
    {
        Orvan::Document::DocumentObj doc(nullptr);
        doc.createDefaultStructure();
        doc.setState(2);
        Orvan::MMView::Canvas canvas(nullptr, doc.documentNode(), nullptr, QUuid::createUuid());
        canvas.setDocumentNode(doc.documentNode());

        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(input.mime);
        drop.setScenePos(QPointF(40, 30));
        drop.setProposedAction(Qt::CopyAction);
        drop.setPossibleActions(Qt::CopyAction);
        QCoreApplication::sendEvent(&canvas, &drop);

        // The forms that only a paste reads.
        if (Orvan::Persistence::canDecodeReferences(input.mime))
            canvas.insertReferenceIdeas(Orvan::Persistence::readReferencesFromMime(input.mime), QPointF(10, 10));
        QList<QStringList> rows;
        if (Orvan::NodeMime::decodeCsv(input.mime, &rows))
            canvas.insertTableIdea(rows, QPointF(20, 20));
        doc.undoStack()->undo();
        doc.undoStack()->redo();
    }
    for (QWidget *widget : QApplication::topLevelWidgets())
        delete qobject_cast<QMessageBox *>(widget);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
