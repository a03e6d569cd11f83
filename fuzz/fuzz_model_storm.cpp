#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "framework/docs/DocContainer.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/support/model/ModelStorm.h"

#include <QApplication>
#include <QClipboard>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The map's commands live in widgets, so this one needs the widget application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.*=false"));
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app)
    Orvan::FeatureMan::FeatureManager::create();
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    // No modal loop: a question is answered No.
    Orvan::MMView::Canvas::setModalQuestion([](QWidget *, const QString &, const QString &) {
        return int(QMessageBox::No);
    });
    return 0;
}

// Whatever a person does to a map, in whatever order, with undo and redo anywhere: the model
// keeps its promises after every step and undoing everything gives back the empty map.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    QApplication::clipboard()->clear();
    {
        Orvan::Document::DocumentObj doc(nullptr);
        doc.createDefaultStructure();
        doc.setState(2);
        doc.clearUndoStack();
        doc.addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
        doc.documentSettings()->connectStyles();
        auto frame = std::make_unique<Orvan::MMView::MindmapViewImpl>(nullptr, "mmview", Qt::WindowFlags(),
                                                                     nullptr, &doc);
        doc.clearUndoStack();

        TestSupport::StormBytes choices(QByteArray(reinterpret_cast<const char *>(data), int(size)));
        TestSupport::ModelStorm storm(frame.get(), [&choices](quint32 bound) { return choices.choose(bound); });
        const QString failure =
            storm.session(100000, [&choices] { return !choices.exhausted(); }, 0, TestSupport::ModelStorm::AllChecks);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            std::abort();
        }
        frame.reset();
        doc.releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    }
    for (QWidget *widget : QApplication::topLevelWidgets())
        delete qobject_cast<QMessageBox *>(widget);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
