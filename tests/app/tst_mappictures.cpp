// Pictures of the map as Save As writes them from the document window, read back by the
// programs their readers use: what they show, how large they are and how they fit together.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/PreviewAhead.h"
#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/views/MapPictureBound.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/native/XMLDocImporter.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/persistence/export/ChromiumPage.h"
#include "tests/print/PdfTools.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/TestRegistry.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using TestSupport::DocWindowFixture;

namespace {

const QColor kSelectionColour(255, 0, 255);

QString shippedMapExample(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../../app/Resources/Examples/en/") + name);
}

MindmapViewImpl *mapViewOf(DocWindow *window)
{
    return qobject_cast<MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
}

Orvan::Document::DocumentObj *documentOfWindow(DocWindow *window)
{
    return Orvan::Document::DocumentObj::toDocumentObj(window->document());
}

// What is drawn on a picture: every pixel that differs from its top left corner, the canvas.
QRect drawnBounds(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                    + qAbs(qBlue(pixel) - qBlue(ground)) + qAbs(qAlpha(pixel) - qAlpha(ground))
                > 24) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0)
            ink |= QRect(first, y, last - first + 1, 1);
    }
    return ink;
}

// The pixels of the picture that the test holds true of.
int countedPixels(const QImage &picture, const std::function<bool(QRgb)> &counts)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        count += int(std::count_if(line, line + image.width(), counts));
    }
    return count;
}

// The pixels close to the selection colour.
int selectionPixels(const QImage &picture)
{
    return countedPixels(picture, [](QRgb pixel) {
        return qAbs(qRed(pixel) - kSelectionColour.red()) + qAbs(qGreen(pixel) - kSelectionColour.green())
                   + qAbs(qBlue(pixel) - kSelectionColour.blue())
               < 60;
    });
}

// The pixels darker than mid grey: lines, frames and text.
int darkPixels(const QImage &picture)
{
    return countedPixels(picture, [](QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 128; });
}

// The mean difference of the two pictures' channels, 0 to 255, over every pixel; the pictures
// are laid over white, as a reader shows them.
double meanDifference(const QImage &first, const QImage &second)
{
    if (first.size() != second.size() || first.isNull())
        return 255;
    const auto overWhite = [](const QImage &picture) {
        QImage ground(picture.size(), QImage::Format_RGB32);
        ground.fill(Qt::white);
        QPainter painter(&ground);
        painter.drawImage(0, 0, picture);
        return ground;
    };
    const QImage a = overWhite(first);
    const QImage b = overWhite(second);
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += qAbs(qRed(left[x]) - qRed(right[x])) + qAbs(qGreen(left[x]) - qGreen(right[x]))
                   + qAbs(qBlue(left[x]) - qBlue(right[x]));
        }
    }
    return double(sum) / (3.0 * a.width() * a.height());
}

// The SVG as Chromium draws it in a window of its own size.
QImage chromiumPicture(const QString &svg, const QSize &size)
{
    const QString shot = svg + QStringLiteral(".png");
    QFile::remove(shot);
    ChromiumPage::run({QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                       QStringLiteral("--hide-scrollbars"), QStringLiteral("--screenshot=") + shot,
                       QUrl::fromLocalFile(svg).toString()});
    return QImage(shot);
}

QSize svgSize(const QString &svg, QString *viewBox)
{
    QFile file(svg);
    QDomDocument drawing;
    if (!file.open(QIODevice::ReadOnly) || !drawing.setContent(&file))
        return QSize();
    const QDomElement root = drawing.documentElement();
    *viewBox = root.attribute(QStringLiteral("viewBox"));
    return QSize(root.attribute(QStringLiteral("width")).toInt(), root.attribute(QStringLiteral("height")).toInt());
}

} // namespace

class tst_MapPictures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void svgHoldsTheWholeMapWithThePngsMargins();
    void picturesShowTheMapAsPrinted_data();
    void picturesShowTheMapAsPrinted();
    void largeMapIsDrawnWholeWithinTheBound_data();
    void largeMapIsDrawnWholeWithinTheBound();
    void nativeFileCarriesThePictureInSmall_data();
    void nativeFileCarriesThePictureInSmall();
    void picturesDrawnSmallLookAsDrawnInFull_data();
    void picturesDrawnSmallLookAsDrawnInFull();
    void previewIsTheMapAsSaved();
    void previewIsDrawnAheadOnlyForAMapDrawnQuickly_data();
    void previewIsDrawnAheadOnlyForAMapDrawnQuickly();

private:
    DocWindow *openExample();
    // Saves through Save As's own call with the filter chosen; the picture written, read back
    // by its reader (Chromium for the SVG, pdftoppm for the PDF).
    QImage savedPicture(DocWindow *window, const QString &filter, const QString &name);
    // Saves the document as a new native file of that name; the preview it carries, as the
    // open dialog reads it.
    QImage savedPreview(DocWindow *window, const QString &name);

    std::unique_ptr<DocWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_MapPictures::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::Persistence::registerExporters();
    DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_MapPictures::cleanup()
{
    m_fixture.reset();
    m_dir.reset();
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

DocWindow *tst_MapPictures::openExample()
{
    const QString path = m_dir->filePath(QStringLiteral("essay.twvd"));
    if (!QFile::copy(shippedMapExample(QStringLiteral("Essay Example.twvd")), path))
        return nullptr;
    if (!DocumentManagerSingleton::instance()->openDocumentInWindow(nullptr, nullptr, path, false))
        return nullptr;
    const QList<DocWindow *> windows = DocWindowFixture::registry()->docWindows();
    DocWindow *window = windows.isEmpty() ? nullptr : windows.constLast();
    if (!window)
        return nullptr;
    window->resize(1100, 760);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

QImage tst_MapPictures::savedPicture(DocWindow *window, const QString &filter, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    if (!DocumentManagerSingleton::instance()->saveDocumentToFile(window, path, filter))
        return QImage();
    const QString suffix = QFileInfo(name).suffix();
    if (suffix == QLatin1String("svg")) {
        QString viewBox;
        return chromiumPicture(path, svgSize(path, &viewBox));
    }
    if (suffix == QLatin1String("pdf"))
        return PrintTest::PdfTools::pagePicture(path, 1, 72);
    if (suffix == QLatin1String("html"))
        return QImage(QDir(QFileInfo(path).path()).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".png")));
    return QImage(path);
}

QImage tst_MapPictures::savedPreview(DocWindow *window, const QString &name)
{
    const QString file = m_dir->filePath(name + QStringLiteral(".twvd"));
    if (!DocumentManagerSingleton::instance()->saveDocumentToFile(window, file, QString()))
        return QImage();
    return Orvan::Persistence::XMLDocImporter::previewImage(file).convertToFormat(QImage::Format_RGB32);
}

void tst_MapPictures::svgHoldsTheWholeMapWithThePngsMargins()
{
    if (ChromiumPage::executable().isEmpty())
        QSKIP("Chromium is missing (script/install-deps installs it).");
    DocWindow *window = openExample();
    QVERIFY(window);
    // An idea further right and lower than the others, with a long title under its shape.
    Orvan::Document::DocumentObj *document = documentOfWindow(window);
    IdeaNode *far = IdeaNode::addTextIdea(document->documentNode(), 0, Orvan::UIUtil::Vec2D(1626, 900));
    far->setTitle(QStringLiteral("An idea far out with a title that runs well past its shape"));
    Orvan::MMView::Canvas *canvas = mapViewOf(window)->canvas();
    QTRY_VERIFY(canvas->canvasIdeaNodeFor(far)
                && canvas->sceneRect().contains(canvas->canvasIdeaNodeFor(far)->sceneBoundingRect()));

    const QString svg = m_dir->filePath(QStringLiteral("essay.svg"));
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-svg-in-chromium.png")));
    QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-png.png")));
    QVERIFY(DocumentManagerSingleton::instance()->saveDocumentToFile(
        window, svg, QStringLiteral("Scalable Vector Graphics File (*.svg)")));
    const QImage png = savedPicture(window, QStringLiteral("PNG Graphics File (*.png)"), QStringLiteral("essay.png"));
    QVERIFY(!png.isNull());

    // The drawing's size is the PNG's, its view box the same area in the same units.
    QString viewBox;
    const QSize size = svgSize(svg, &viewBox);
    QCOMPARE(size, png.size());
    QCOMPARE(viewBox, QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));

    const QImage drawn = chromiumPicture(svg, size);
    QVERIFY(!drawn.isNull());
    QFile::copy(svg + QStringLiteral(".png"),
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-svg-in-chromium.png")));
    QFile::copy(m_dir->filePath(QStringLiteral("essay.png")),
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-png.png")));
    const QRect svgInk = drawnBounds(drawn.copy(QRect(QPoint(), size)));
    const QRect pngInk = drawnBounds(png);
    const QString sizes = QStringLiteral("svg ink %1,%2 %3x%4, png ink %5,%6 %7x%8 in %9x%10")
                              .arg(svgInk.x()).arg(svgInk.y()).arg(svgInk.width()).arg(svgInk.height())
                              .arg(pngInk.x()).arg(pngInk.y()).arg(pngInk.width()).arg(pngInk.height())
                              .arg(size.width()).arg(size.height());
    // Both show the whole map with margins on every side, and the same margins.
    QVERIFY2(QRect(QPoint(), size).adjusted(20, 20, -20, -20).contains(pngInk), qPrintable(sizes));
    for (int edge = 0; edge < 4; ++edge) {
        const int svgMargin = edge == 0 ? svgInk.left() : edge == 1 ? svgInk.top()
                            : edge == 2 ? size.width() - 1 - svgInk.right() : size.height() - 1 - svgInk.bottom();
        const int pngMargin = edge == 0 ? pngInk.left() : edge == 1 ? pngInk.top()
                            : edge == 2 ? size.width() - 1 - pngInk.right() : size.height() - 1 - pngInk.bottom();
        QVERIFY2(qAbs(svgMargin - pngMargin) <= 3, qPrintable(sizes));
    }
}

void tst_MapPictures::picturesShowTheMapAsPrinted_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");

    QTest::newRow("png") << "PNG Graphics File (*.png)" << "map.png";
    QTest::newRow("jpeg") << "JPEG Graphics File (*.jpeg *.jpg)" << "map.jpg";
    QTest::newRow("bmp") << "BMP Graphics File (*.bmp)" << "map.bmp";
    QTest::newRow("svg") << "Scalable Vector Graphics File (*.svg)" << "map.svg";
    QTest::newRow("web site") << "Website Files (*.html *.htm)" << "map.html";
    QTest::newRow("pdf") << "PDF File (*.pdf)" << "map.pdf";
    QTest::newRow("clipboard") << QString() << QString();
}

// An idea selected with its title being typed, and a link selected with its handles, are on
// the screen; a picture of the map shows the map as it stands, as if nothing were selected.
void tst_MapPictures::picturesShowTheMapAsPrinted()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    if (name.endsWith(QLatin1String(".svg")) && ChromiumPage::executable().isEmpty())
        QSKIP("Chromium is missing (script/install-deps installs it).");
    if (name.endsWith(QLatin1String(".pdf")) && !PrintTest::PdfTools::available())
        QSKIP("poppler-utils is missing (script/install-deps installs it).");
    DocWindow *window = openExample();
    QVERIFY(window);
    MindmapViewImpl *map = mapViewOf(window);
    QVERIFY(map);
    Orvan::Document::DocumentObj *document = documentOfWindow(window);
    Orvan::Document::IdeaMapStyle *style = document->documentSettings()->ideaMapStyle();
    style->setSelectedItemColor(kSelectionColour);
    style->setSelectedItemLineWidth(8);
    const auto picture = [&](const QString &file) {
        if (filter.isEmpty()) {
            map->canvas()->copyMapAsImage();
            return QGuiApplication::clipboard()->image();
        }
        return savedPicture(window, filter, file);
    };

    // The map as it stands, nothing selected.
    document->documentNode()->clearSelection();
    QTRY_VERIFY(map->canvas()->selectedItems().isEmpty());
    const QImage plain = picture(QStringLiteral("plain/") + name);
    QVERIFY(!plain.isNull());
    // Kept beside the test, to be looked at.
    plain.save(QDir(QCoreApplication::applicationDirPath())
                   .filePath(QStringLiteral("map-picture-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));

    // A link and an idea selected, another idea's title open for typing.
    QList<IdeaNode *> ideas;
    for (Orvan::MMView::CanvasIdeaNode *item : map->canvas()->canvasIdeaNodes())
        ideas.append(item->idea());
    QVERIFY(ideas.size() > 2);
    Orvan::Document::LinkNode *link = ideas.first()->firstDownLink(0);
    QVERIFY(link);
    link->setSelected(true);
    ideas.last()->setSelected(true);
    map->canvas()->canvasIdeaNodeFor(ideas.first())->showTitleEdit();
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    QTest::qWait(1200);
    // The screen shows the selection in its colour.
    QVERIFY(selectionPixels(map->canvasView()->viewport()->grab().toImage()) > 50);

    const QImage busy = picture(QStringLiteral("busy/") + name);
    QVERIFY(!busy.isNull());
    QCOMPARE(busy.size(), plain.size());
    QCOMPARE(selectionPixels(busy), selectionPixels(plain));
    // A printed page places the map by the view's whole pixels, which the editor's scrolling
    // may shift by one: there the same ink, give or take a pixel, is asked for.
    const bool printed = name.endsWith(QLatin1String(".pdf"));
    const QRect busyInk = drawnBounds(busy);
    const QRect plainInk = drawnBounds(plain);
    QVERIFY2((busyInk.topLeft() - plainInk.topLeft()).manhattanLength() <= (printed ? 2 : 0)
                 && (busyInk.bottomRight() - plainInk.bottomRight()).manhattanLength() <= (printed ? 2 : 0),
             qPrintable(name));
    const int ink = darkPixels(plain);
    QVERIFY2(qAbs(darkPixels(busy) - ink) <= (printed ? ink / 50 : 0), qPrintable(name));
    if (!printed)
        QVERIFY(busy == plain);
    QCOMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
}

void tst_MapPictures::largeMapIsDrawnWholeWithinTheBound_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");

    QTest::newRow("png") << "PNG Graphics File (*.png)" << "large.png";
    QTest::newRow("web site") << "Website Files (*.html *.htm)" << "large.html";
}

// A map wider than the bound comes out as a picture of the bound's width, the whole map in
// it; the web site's clickable areas lie over the ideas of its picture.
void tst_MapPictures::largeMapIsDrawnWholeWithinTheBound()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    DocWindow *window = openExample();
    QVERIFY(window);
    MindmapViewImpl *map = mapViewOf(window);
    Orvan::Document::DocumentObj *document = documentOfWindow(window);
    const int side = Orvan::DocWindowMan::MapPictureMaxSide;
    IdeaNode *farRight = IdeaNode::addTextIdea(document->documentNode(), 0, Orvan::UIUtil::Vec2D(2.5 * side, 0));
    farRight->setTitle(QStringLiteral("Far right"));
    QTRY_VERIFY(map->canvas()->sceneRect().width() > 2.5 * side);
    const QRectF scene = map->canvas()->sceneRect();
    const double scale = double(side) / scene.width();

    const QImage picture = savedPicture(window, filter, name);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width(), side);
    QCOMPARE(picture.height(), int(scene.height() * scale));
    // The description says what the bound is, where the format carries one.
    const QString written = name.endsWith(QLatin1String(".html"))
        ? m_dir->filePath(QStringLiteral("large.png"))
        : m_dir->filePath(name);
    QCOMPARE(QImageReader(written).text(QStringLiteral("Description")), Orvan::DocWindowMan::mapPictureBoundText());
    // The far idea stands in the picture, where the map has it.
    const QPointF at = (map->canvas()->canvasIdeaNodeFor(farRight)->pos() - scene.topLeft()) * scale;
    QVERIFY2(drawnBounds(picture.copy(QRectF(at - QPointF(8, 8), QSizeF(16, 16)).toRect())).isValid(),
             "the far idea is not in the picture");
    if (!name.endsWith(QLatin1String(".html")))
        return;
    QFile page(m_dir->filePath(QStringLiteral("map.html")));
    if (!page.exists())
        page.setFileName(m_dir->filePath(name));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression area(QStringLiteral("coords=\"(\\d+),(\\d+),(\\d+),(\\d+)\" href=\"Far%20right.html\""));
    const QRegularExpressionMatch found = area.match(html);
    QVERIFY2(found.hasMatch(), qPrintable(html));
    const QRect clickable(QPoint(found.captured(1).toInt(), found.captured(2).toInt()),
                          QPoint(found.captured(3).toInt(), found.captured(4).toInt()));
    QVERIFY2(clickable.contains(at.toPoint()), qPrintable(html));
    QVERIFY(QRect(QPoint(), picture.size()).contains(clickable));
}

void tst_MapPictures::nativeFileCarriesThePictureInSmall_data()
{
    QTest::addColumn<bool>("large");
    QTest::newRow("map within the bound") << false;
    QTest::newRow("map wider than the bound") << true;
}

// The preview a saved file carries, as the program's open dialog reads it, shows the map as the
// PNG export shows it, shrunk to the preview's size.
void tst_MapPictures::nativeFileCarriesThePictureInSmall()
{
    QFETCH(bool, large);
    DocWindow *window = openExample();
    QVERIFY(window);
    MindmapViewImpl *map = mapViewOf(window);
    if (large) {
        const int side = Orvan::DocWindowMan::MapPictureMaxSide;
        IdeaNode *far = IdeaNode::addTextIdea(documentOfWindow(window)->documentNode(), 0,
                                              Orvan::UIUtil::Vec2D(2.5 * side, 0));
        far->setTitle(QStringLiteral("Far right"));
        QTRY_VERIFY(map->canvas()->sceneRect().width() > 2.5 * side);
    }
    const QImage png = savedPicture(window, QStringLiteral("PNG Graphics File (*.png)"), QStringLiteral("map.png"));
    QVERIFY(!png.isNull());
    const QString file = m_dir->filePath(QStringLiteral("saved.twvd"));
    QVERIFY(DocumentManagerSingleton::instance()->saveDocumentToFile(window, file, QString()));
    const QImage preview = Orvan::Persistence::XMLDocImporter::previewImage(file);
    QVERIFY(!preview.isNull());
    preview.save(QDir(QCoreApplication::applicationDirPath())
                     .filePath(QStringLiteral("map-preview-%1.png").arg(QLatin1String(large ? "large" : "example"))));

    const QImage shrunk = png.scaled(QSize(400, 300), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(preview.size(), shrunk.size());
    // The same map in the same places: drawn small or shrunk, its pixels differ only at the
    // edges of lines and letters.
    const double difference = meanDifference(preview, shrunk);
    QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
    const QRect previewInk = drawnBounds(preview);
    const QRect shrunkInk = drawnBounds(shrunk);
    QVERIFY2((previewInk.topLeft() - shrunkInk.topLeft()).manhattanLength() <= 4
                 && (previewInk.bottomRight() - shrunkInk.bottomRight()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 %3x%4 and %5,%6 %7x%8")
                            .arg(previewInk.x()).arg(previewInk.y()).arg(previewInk.width()).arg(previewInk.height())
                            .arg(shrunkInk.x()).arg(shrunkInk.y()).arg(shrunkInk.width()).arg(shrunkInk.height())));
}

void tst_MapPictures::picturesDrawnSmallLookAsDrawnInFull_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");

    QTest::newRow("png") << "PNG Graphics File (*.png)" << "map.png";
    QTest::newRow("jpeg") << "JPEG Graphics File (*.jpeg *.jpg)" << "map.jpg";
    QTest::newRow("bmp") << "BMP Graphics File (*.bmp)" << "map.bmp";
    QTest::newRow("web site") << "Website Files (*.html *.htm)" << "map.html";
    QTest::newRow("native file's preview") << QString() << QString();
}

// A map as wide as one of 10,000 ideas, which its pictures show at a fiftieth of its size and
// its preview far smaller, where titles are a fraction of a pixel high: each picture as a
// person sees it is the picture of the map drawn in every detail.
void tst_MapPictures::picturesDrawnSmallLookAsDrawnInFull()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    DocWindow *window = openExample();
    QVERIFY(window);
    MindmapViewImpl *map = mapViewOf(window);
    const int side = Orvan::DocWindowMan::MapPictureMaxSide;
    IdeaNode *far = IdeaNode::addTextIdea(documentOfWindow(window)->documentNode(), 0,
                                          Orvan::UIUtil::Vec2D(50 * side, 0));
    far->setTitle(QStringLiteral("Far right"));
    QTRY_VERIFY(map->canvas()->sceneRect().width() > 50 * side);
    const auto picture = [&](const QString &folder) {
        return name.isEmpty() ? savedPreview(window, folder)
                              : savedPicture(window, filter, folder + QLatin1Char('/') + name);
    };
    const QImage drawn = picture(QStringLiteral("drawn"));
    map->canvas()->setSketchingFarOut(false);
    const QImage full = picture(QStringLiteral("full"));
    map->canvas()->setSketchingFarOut(true);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.size(), full.size());
    // Not a picture drawn the same way twice.
    QVERIFY(drawn.convertToFormat(QImage::Format_RGB32) != full.convertToFormat(QImage::Format_RGB32));
    const TestSupport::PictureDifference difference =
        TestSupport::pictureDifference(drawn, full, TestSupport::VisibleColourStep);
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
}

// The preview a file carries is the map as it stands at each save: a save right after a
// change carries the change, and one without a change the same picture again.
void tst_MapPictures::previewIsTheMapAsSaved()
{
    DocWindow *window = openExample();
    QVERIFY(window);
    Orvan::MMView::Canvas *canvas = mapViewOf(window)->canvas();
    const auto drawnNow = [canvas] {
        return canvas->outputImage(Orvan::Persistence::XMLStreamDocExporter::previewSize())
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = drawnNow();
    QCOMPARE(savedPreview(window, QStringLiteral("first")), before);
    QCOMPARE(savedPreview(window, QStringLiteral("again")), before);

    const QList<Orvan::MMView::CanvasIdeaNode *> items = canvas->canvasIdeaNodes();
    QVERIFY(!items.isEmpty());
    items.first()->idea()->setTitle(QStringLiteral("A title of another length altogether"));
    QTRY_VERIFY(drawnNow() != before);
    QCOMPARE(savedPreview(window, QStringLiteral("changed")), drawnNow());
}

void tst_MapPictures::previewIsDrawnAheadOnlyForAMapDrawnQuickly_data()
{
    QTest::addColumn<int>("overLimit");
    QTest::addColumn<int>("drawn");
    QTest::newRow("map at the limit") << 0 << 1;
    QTest::newRow("map over the limit") << 1 << 0;
}

// Drawing a very large map's preview would stop the window for seconds once the map rests: it
// is left to the save, whose file still carries the map as it stands.
void tst_MapPictures::previewIsDrawnAheadOnlyForAMapDrawnQuickly()
{
    QFETCH(int, overLimit);
    QFETCH(int, drawn);
    struct LimitKept
    {
        const int limit = Orvan::DocWindowMan::PreviewAhead::largestMapDrawnAhead();
        ~LimitKept() { Orvan::DocWindowMan::PreviewAhead::setLargestMapDrawnAhead(limit); }
    } kept;
    DocWindow *window = openExample();
    QVERIFY(window);
    auto *ahead = window->findChild<Orvan::DocWindowMan::PreviewAhead *>();
    QVERIFY(ahead);
    QTRY_VERIFY_WITH_TIMEOUT(!ahead->waitsForRest(), 20000);
    const int drawnBefore = ahead->picturesDrawn();
    QCOMPARE(drawnBefore, 1);

    Orvan::Document::LayeredNode *map = documentOfWindow(window)->documentNode();
    Orvan::DocWindowMan::PreviewAhead::setLargestMapDrawnAhead(map->childList().size() - overLimit);
    Orvan::MMView::Canvas *canvas = mapViewOf(window)->canvas();
    canvas->canvasIdeaNodes().first()->idea()->setTitle(QStringLiteral("A title of another length altogether"));
    QTRY_VERIFY(ahead->waitsForRest());
    QTRY_VERIFY_WITH_TIMEOUT(!ahead->waitsForRest(), 20000);
    QCOMPARE(ahead->picturesDrawn() - drawnBefore, drawn);
    const QImage now =
        canvas->outputImage(Orvan::Persistence::XMLStreamDocExporter::previewSize()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(savedPreview(window, QStringLiteral("saved")), now);
}

TW_TEST_MAIN(tst_MapPictures)
#include "tst_mappictures.moc"
