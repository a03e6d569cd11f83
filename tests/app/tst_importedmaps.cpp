// Files of other programs opened in the document window as a person opens them: what the map
// shows of each importer's output.

#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/ForeignFiles.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using TestSupport::MapWindowFixture;

namespace {

QWidget *mapViewport(MindmapViewImpl *map)
{
    return map->canvasView()->viewport();
}

// Every idea item where its idea stands: moved ideas glide to their places.
bool importedIdeasInPlace(MindmapViewImpl *map)
{
    Orvan::MMView::Canvas *canvas = map->canvas();
    for (Orvan::MMView::CanvasIdeaNode *item : canvas->canvasIdeaNodes()) {
        const Orvan::UIUtil::Vec2D at = item->idea()->position(canvas->layer());
        if (QLineF(item->pos(), canvas->project(QPointF(at.x, at.y))).length() > 0.5)
            return false;
    }
    return true;
}

} // namespace

class tst_ImportedMaps : public QObject
{
    Q_OBJECT
private slots:
    void openedFileShowsEveryIdeaApart_data();
    void openedFileShowsEveryIdeaApart();
    void textDocumentIsRefusedWithAReason();
};

void tst_ImportedMaps::openedFileShowsEveryIdeaApart_data()
{
    // A file written by its own program (under fixtures/), or a small one of the kind.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("CSV outline from LibreOffice") << "plan-outline.csv" << QString() << true;
    QTest::newRow("RIS from bibutils") << "scopus.ris" << QString() << true;
    QTest::newRow("Word sources from bibutils") << "Sources.xml" << QString() << true;
    QTest::newRow("EndNote tagged from bibutils") << "library.enw" << QString() << true;
    QTest::newRow("EndNote XML") << "library.xml" << "endnote xml" << true;
    QTest::newRow("PubMed XML") << "pubmed.xml" << "pubmed" << true;
    QTest::newRow("HTML") << "trip.html" << "html" << true;
    QTest::newRow("bookmarks") << "bookmarks.html" << "bookmarks" << true;
    QTest::newRow("tab outline") << "outline.txt" << "outline" << true;
    QTest::newRow("picture") << "holiday.png" << "png" << true;
    QTest::newRow("drawing") << "drawing.svg" << "svg" << true;
    // Its small file has neither palette nor symbol pictures: its ideas are white on white.
    QTest::newRow("Inspiration") << "map.isf" << "inspiration" << false;
    QTest::newRow("MindManager") << "map.mmap" << "mindmanager" << true;
    QTest::newRow("MindGenius") << "map.mgmx" << "mindgenius" << true;
    QTest::newRow("MindView") << "map.mvdx" << "mindview" << true;
}

void tst_ImportedMaps::openedFileShowsEveryIdeaApart()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, coloured);
    MapWindowFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (kind.isEmpty()) {
        const QString fixtures = qEnvironmentVariable("TW_APP_FIXTURES");
        QVERIFY2(!fixtures.isEmpty(), "TW_APP_FIXTURES names the folder of the written files");
        QVERIFY(QFile::copy(QDir(fixtures).filePath(name), path));
    } else {
        QVERIFY(TestSupport::writeForeignFile(kind, path));
    }
    DocWindow *window = fixture.openActiveWindow();
    {
        // Yes: the outline, which no probe knows by its content, is read as one when asked.
        TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Yes);
        TestSupport::FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_COMPARE(answerer.fileDialogs(), 1);
        QTRY_VERIFY(MapWindowFixture::documentOf(window)->fileName().endsWith(QLatin1String(".twvd")));
    }
    window->resize(1100, 760);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QVERIFY(map);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    const int layer = map->canvas()->layer();

    // No idea in view covers another (those of a closed branch show nowhere).
    QVector<IdeaNode *> ideas;
    for (Orvan::Document::Node *child : document->documentNode()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        const Orvan::MMView::CanvasIdeaNode *item = idea ? map->canvas()->canvasIdeaNodeFor(idea) : nullptr;
        if (item && item->isVisible())
            ideas.append(idea);
    }
    QVERIFY(!ideas.isEmpty());
    for (int i = 0; i < ideas.size(); ++i) {
        for (int j = i + 1; j < ideas.size(); ++j) {
            const QRectF common = ideas.at(i)->rect(layer).intersected(ideas.at(j)->rect(layer));
            QVERIFY2(common.width() < 1 || common.height() < 1,
                     qPrintable(QStringLiteral("'%1' covers '%2'").arg(ideas.at(i)->title(), ideas.at(j)->title())));
        }
    }

    // The view shows them all, each drawn where it stands.
    QWidget *viewport = mapViewport(map);
    const auto shown = [map, viewport] {
        for (Orvan::MMView::CanvasIdeaNode *item : map->canvas()->canvasIdeaNodes()) {
            if (item->isVisible()
                && !viewport->rect().contains(map->canvasView()->mapFromScene(item->sceneBoundingRect()).boundingRect()))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(importedIdeasInPlace(map) && shown());
    if (!coloured)
        return;
    const QImage picture = viewport->grab().toImage();
    const QRgb background = picture.pixel(1, 1);
    for (IdeaNode *idea : qAsConst(ideas)) {
        // Drawn: most of its box in its colours, whatever title is written over it.
        const QRectF box = map->canvasView()->mapFromScene(idea->rect(layer)).boundingRect();
        const QRect pixels = QTransform::fromScale(viewport->devicePixelRatioF(), viewport->devicePixelRatioF())
                                 .mapRect(box).toAlignedRect() & picture.rect();
        int coloured = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                coloured += picture.pixel(x, y) != background ? 1 : 0;
        }
        QVERIFY2(coloured * 3 >= pixels.width() * pixels.height(),
                 qPrintable(QStringLiteral("'%1' is not drawn").arg(idea->title())));
    }
}

// A text document of a word processor holds no map: opening one says so and leaves the window
// and its map as they were, instead of opening an empty map.
void tst_ImportedMaps::textDocumentIsRefusedWithAReason()
{
    MapWindowFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan-headings.odt"));
    const QString fixtures = qEnvironmentVariable("TW_APP_FIXTURES");
    QVERIFY2(!fixtures.isEmpty(), "TW_APP_FIXTURES names the folder of the written files");
    QVERIFY(QFile::copy(QDir(fixtures).filePath(QStringLiteral("plan-headings.odt")), path));
    DocWindow *window = fixture.openActiveWindow();
    DocumentObj *before = MapWindowFixture::documentOf(window);
    const int windows = MapWindowFixture::registry()->docWindowCount();
    {
        TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Ok);
        TestSupport::FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_COMPARE(answerer.boxTitles(), QStringList({QStringLiteral("Cannot Open File")}));
        QCOMPARE(answerer.fileDialogs(), 1);
    }
    QCOMPARE(MapWindowFixture::registry()->docWindowCount(), windows);
    QCOMPARE(MapWindowFixture::documentOf(window), before);
    QVERIFY(!before->isDirty());
}

TW_TEST_MAIN(tst_ImportedMaps)
#include "tst_importedmaps.moc"
