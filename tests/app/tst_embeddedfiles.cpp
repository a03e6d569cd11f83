#include "app/properties/EmbeddedFileNames.h"
#include "app/properties/EmbeddedListViewItem.h"
#include "core/VariableDefs.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/ShapeNode.h"
#include "framework/app/AppEnv.h"
#include "shapes/factory/ShapesFactory.h"
#include "richtext/TextForms.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/PropertiesFixture.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <functional>
#include <sys/stat.h>
#include <memory>

using Orvan::DocMan::EmbeddedListViewItem;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
using TestSupport::FileDialogAnswerer;
using TestSupport::PropertiesDialogDriver;
namespace EmbeddedKinds = Orvan::Document::IdeaNodeTypes;

namespace {

const char kSaveButton[] = "saveEmbeddedFilePB";
const char kLoadButton[] = "loadEmbeddedFilePB";
const char kReplaceButton[] = "replaceEmbeddedFilePB";
const char kLoadAllButton[] = "loadAllEmbeddedFilesPB";
const char kClipButton[] = "clipEmbeddedImagePB";
const char kAdjustButton[] = "adjustEmbeddedImagePB";

QImage plainPicture(int width, int height, const QColor &colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    // A darker square in the middle, so that clipping the plain background leaves something.
    for (int y = height / 4; y < height * 3 / 4; ++y) {
        for (int x = width / 4; x < width * 3 / 4; ++x)
            picture.setPixel(x, y, qRgb(20, 20, 20));
    }
    return picture;
}

QByteArray pngBytes(const QImage &picture)
{
    return Orvan::UIUtil::imageToByteArray(picture, "PNG");
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of the first five columns of every entry, "|"-joined.
QStringList entryTexts(QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int column = 0; column < EmbeddedListViewItem::ImageColumn; ++column)
            columns.append(list->topLevelItem(i)->text(column));
        rows.append(columns.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class tst_EmbeddedFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bareNamesKeepOnlyTheLastPart_data();
    void bareNamesKeepOnlyTheLastPart();
    void relativePathsStayInsideTheirFolder_data();
    void relativePathsStayInsideTheirFolder();
    void listShowsEachKindOfEntry();
    void emptyListDisablesEveryButton();
    void buttonsFollowTheCurrentEntry_data();
    void buttonsFollowTheCurrentEntry();
    void savedPictureTakesTheFormatItsNameOrFilterAsks_data();
    void savedPictureTakesTheFormatItsNameOrFilterAsks();
    void savingOverAFileAsksFirst_data();
    void savingOverAFileAsksFirst();
    void twoEqualTagsAreLoadedTogether();
    void pictureOutsideTheSavedDocumentsFolderCannotBeLoaded_data();
    void pictureOutsideTheSavedDocumentsFolderCannotBeLoaded();
    void picturesThatCannotBeReadSafelyAreLeftAlone_data();
    void picturesThatCannotBeReadSafelyAreLeftAlone();
    void hyperlinkedFileIsKeptSavedAndReplaced();
    void hyperlinkOutsideTheDocumentsFolderIsNotRead();
    void loadAllStopsOnAbortAndGoesOnOnIgnore_data();
    void loadAllStopsOnAbortAndGoesOnOnIgnore();
    void pictureChangesAreOneUndoStepEach_data();
    void pictureChangesAreOneUndoStepEach();

private:
    Orvan::Document::DocumentObj *doc() const { return m_map->doc(); }
    // The document is "saved" in the folder: its file exists there.
    void saveDocumentInFolder()
    {
        doc()->setFileName(TestSupport::writeTempFile(*m_folder, QStringLiteral("plan.twvd"), QByteArray("plan")));
    }
    QString writePicture(const QString &name, const QImage &picture)
    {
        return TestSupport::writeTempFile(*m_folder, name, pngBytes(picture));
    }
    IdeaNode *textIdea(const QString &title, const QString &body)
    {
        IdeaNode *idea = m_map->idea(title, Vec2D(0, 300 * ++m_placed));
        idea->setText(body);
        return idea;
    }
    IdeaNode *hyperlinkIdea(const QString &title, const QUrl &url)
    {
        IdeaNode *idea = m_map->idea(title, Vec2D(600, 300 * ++m_placed), EmbeddedKinds::Hyperlink);
        idea->setURL(url);
        return idea;
    }
    // An idea wearing a picture shape; the document holds the shape once, in its resources.
    Orvan::Document::ShapeNode *pictureShape(const QImage &picture)
    {
        Orvan::ShapeLib::ShapeImage shape;
        shape.setImage(picture);
        IdeaNode *idea = m_map->idea(QStringLiteral("Icon"), Vec2D(1200, 300 * ++m_placed));
        idea->setShape(&shape, true);
        for (Orvan::Document::Node *node : doc()->resourcesNode()->childrenOfType(Orvan::Document::Node::ShapeNodeType))
            return Orvan::Document::ShapeNode::toShapeNode(node);
        return nullptr;
    }
    QTreeWidget *embeddedList(PropertiesDialogDriver &driver)
    {
        driver.showPage("EmbeddedFilesTab");
        return driver.find<QTreeWidget>("embeddedFilesTW");
    }
    static void select(QTreeWidget *list, int row)
    {
        QTreeWidgetItem *item = list->topLevelItem(row);
        // On the title, which is always in sight.
        const QRect place = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(place.left() + 5, place.center().y()));
    }
    static QStringList enabledButtons(const PropertiesDialogDriver &driver)
    {
        QStringList enabled;
        for (const char *name : {kSaveButton, kLoadButton, kReplaceButton, kLoadAllButton, kClipButton, kAdjustButton}) {
            if (driver.find<QPushButton>(name)->isEnabled())
                enabled.append(QLatin1String(name));
        }
        return enabled;
    }

    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<QTemporaryDir> m_folder;
    int m_placed = 0;
};

void tst_EmbeddedFiles::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_folder = std::make_unique<QTemporaryDir>();
    m_placed = 0;
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    Orvan::OrvanBase::AppEnv::instance()->setLastVisitedDocumentFolder(m_folder->path());
}

void tst_EmbeddedFiles::cleanup()
{
    TestSupport::takeShownMessages();
    m_map.reset();
    m_folder.reset();
}

void tst_EmbeddedFiles::bareNamesKeepOnlyTheLastPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bare");
    QTest::newRow("plain name") << "pic.png" << "pic.png";
    QTest::newRow("folders") << "images/2024/pic.png" << "pic.png";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("backslashes") << "..\\..\\pic.png" << "pic.png";
    QTest::newRow("two dots") << "images/.." << "";
    QTest::newRow("one dot") << "." << "";
    QTest::newRow("folder only") << "images/" << "";
}

void tst_EmbeddedFiles::bareNamesKeepOnlyTheLastPart()
{
    QFETCH(QString, name);
    QFETCH(QString, bare);
    QCOMPARE(Orvan::DocMan::bareFileName(name), bare);
}

void tst_EmbeddedFiles::relativePathsStayInsideTheirFolder_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("path");
    QTest::newRow("beside") << "pic.png" << "/docs/pic.png";
    QTest::newRow("below") << "images/pic.png" << "/docs/images/pic.png";
    QTest::newRow("backslashes") << "images\\pic.png" << "/docs/images/pic.png";
    QTest::newRow("down and back") << "images/../pic.png" << "/docs/pic.png";
    QTest::newRow("up") << "../pic.png" << "";
    QTest::newRow("down and up past it") << "images/../../pic.png" << "";
    QTest::newRow("a sibling folder of the same prefix") << "../docs2/pic.png" << "";
    QTest::newRow("absolute") << "/docs/pic.png" << "";
    QTest::newRow("the folder itself") << "." << "";
    QTest::newRow("empty") << "" << "";
}

void tst_EmbeddedFiles::relativePathsStayInsideTheirFolder()
{
    QFETCH(QString, relative);
    QFETCH(QString, path);
    QCOMPARE(Orvan::DocMan::pathInsideFolder(QStringLiteral("/docs"), relative), path);
}

void tst_EmbeddedFiles::listShowsEachKindOfEntry()
{
    const QImage picture = plainPicture(40, 30, Qt::yellow);
    QVERIFY(Orvan::Document::addBlobResource(doc()->documentNode(), QStringLiteral("held"), QStringLiteral("png"),
                                             pngBytes(picture))
                == QLatin1String("held.png"));
    textIdea(QStringLiteral("Notes"), QStringLiteral("<p>Look: <img src=\"held.png\"/></p>"));
    Orvan::Document::ShapeNode *shapeNode = pictureShape(picture);
    QVERIFY(shapeNode);
    IdeaNode *report = hyperlinkIdea(QStringLiteral("Report"), QUrl::fromLocalFile(QStringLiteral("/docs/report.pdf")));
    report->setFileBlob("12345");
    report->setFileContained(true);
    hyperlinkIdea(QStringLiteral("Site"), QUrl(QStringLiteral("https://example.org/")));
    doc()->canvasNode()->setImage(0, picture);

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    const QString pictureSize = QStringLiteral("%1 (40 x 30 x 32)").arg(picture.sizeInBytes());
    auto *shape = static_cast<Orvan::ShapeLib::ShapeImage *>(shapeNode->shape());
    // Hyperlinked files first, then idea icons, text pictures and backgrounds; a web link is
    // no file of the document.
    QCOMPARE(entryTexts(list),
             QStringList({QStringLiteral("Report|Yes|File|5|/docs/report.pdf"),
                          QStringLiteral("%1|Yes|Idea Icon|%2|%3").arg(shape->displayName(), pictureSize, shape->longName()),
                          QStringLiteral("Notes (Image #1)|Yes|Text Image|%1|held.png").arg(pictureSize),
                          QStringLiteral("Image|Yes|Background Image|%1|Ideamap background image").arg(pictureSize)}));
    QVERIFY(list->topLevelItem(0)->icon(EmbeddedListViewItem::ImageColumn).isNull());
    // The picture as an icon that fits 50 x 50.
    QCOMPARE(list->topLevelItem(3)->icon(EmbeddedListViewItem::ImageColumn).availableSizes().value(0), QSize(50, 37));
    // Nothing is current yet: only Load All can act.
    QCOMPARE(enabledButtons(driver), QStringList({kLoadAllButton}));
}

void tst_EmbeddedFiles::emptyListDisablesEveryButton()
{
    hyperlinkIdea(QStringLiteral("Site"), QUrl(QStringLiteral("https://example.org/")));
    textIdea(QStringLiteral("Words only"), QStringLiteral("<p>no pictures</p>"));
    PropertiesDialogDriver driver(doc());
    QCOMPARE(embeddedList(driver)->topLevelItemCount(), 0);
    QCOMPARE(enabledButtons(driver), QStringList());
}

void tst_EmbeddedFiles::buttonsFollowTheCurrentEntry_data()
{
    QTest::addColumn<bool>("embedding");
    QTest::addColumn<QStringList>("perEntry");
    // Entries: a linked file not kept, a kept one, an idea icon, a picture beside the
    // document, a held text picture, a background.
    QTest::newRow("embedding allowed")
        << true
        << QStringList({"load replace", "save replace", "save replace clip adjust", "save load", "save clip",
                        "save replace"});
    QTest::newRow("embedding switched off")
        << false << QStringList({"", "save", "save clip adjust", "save", "save clip", "save"});
}

void tst_EmbeddedFiles::buttonsFollowTheCurrentEntry()
{
    QFETCH(bool, embedding);
    QFETCH(QStringList, perEntry);
    Orvan::OrvanBase::AppEnv::instance()->setVariable(
        Orvan::Util::VariableDefs::ProgramOptions::enableembeddocuments, embedding);
    saveDocumentInFolder();
    const QImage picture = plainPicture(20, 20, Qt::cyan);
    writePicture(QStringLiteral("beside.png"), picture);
    Orvan::Document::addBlobResource(doc()->documentNode(), QStringLiteral("held"), QStringLiteral("png"),
                                     pngBytes(picture));
    hyperlinkIdea(QStringLiteral("Linked"), QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("a.txt"))));
    IdeaNode *kept = hyperlinkIdea(QStringLiteral("Kept"), QUrl::fromLocalFile(QStringLiteral("b.txt")));
    kept->setFileContained(true);
    pictureShape(picture);
    textIdea(QStringLiteral("Text"), QStringLiteral("<img src=\"beside.png\"/><img src=\"held.png\"/>"));
    doc()->canvasNode()->setImage(0, picture);

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    QCOMPARE(list->topLevelItemCount(), perEntry.size());
    QCOMPARE(driver.find<QPushButton>(kLoadAllButton)->isEnabled(), embedding);
    const QStringList names{"save", "load", "replace", "clip", "adjust"};
    const char *buttons[] = {kSaveButton, kLoadButton, kReplaceButton, kClipButton, kAdjustButton};
    for (int row = 0; row < perEntry.size(); ++row) {
        select(list, row);
        QStringList enabled;
        for (int i = 0; i < names.size(); ++i) {
            if (driver.find<QPushButton>(buttons[i])->isEnabled())
                enabled.append(names.at(i));
        }
        QCOMPARE(enabled.join(QLatin1Char(' ')), perEntry.at(row));
    }
}

void tst_EmbeddedFiles::savedPictureTakesTheFormatItsNameOrFilterAsks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("no suffix, PNG chosen") << "picture" << "PNG Graphics File (*.png)" << "picture.png"
                                           << QByteArray("png");
    QTest::newRow("gif, BMP chosen") << "x.gif" << "BMP Graphics File (*.bmp)" << "x.gif.bmp" << QByteArray("bmp");
    QTest::newRow("jpg kept whatever the filter") << "x.jpg" << "PNG Graphics File (*.png)" << "x.jpg"
                                                  << QByteArray("jpeg");
    QTest::newRow("upper-case suffix") << "x.BMP" << "JPEG Graphics File (*.jpeg *.jpg)" << "x.BMP"
                                       << QByteArray("bmp");
}

void tst_EmbeddedFiles::savedPictureTakesTheFormatItsNameOrFilterAsks()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    const QImage picture = plainPicture(24, 16, Qt::green);
    doc()->canvasNode()->setImage(0, picture);
    PropertiesDialogDriver driver(doc());
    select(embeddedList(driver), 0);

    FileDialogAnswerer answerer({m_folder->filePath(typed)});
    answerer.setNameFilters({filter});
    driver.click(kSaveButton);
    QCOMPARE(answerer.fileDialogs(), 1);
    QCOMPARE(answerer.lastFolder(), QDir(m_folder->path()).absolutePath());

    QCOMPARE(QImageReader::imageFormat(m_folder->filePath(written)), format);
    QCOMPARE(QImage(m_folder->filePath(written)).size(), picture.size());
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList(written));
}

void tst_EmbeddedFiles::savingOverAFileAsksFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("existing file, Yes") << "old.png" << false << int(QMessageBox::Yes) << true;
    QTest::newRow("existing file, No") << "old.png" << false << int(QMessageBox::No) << false;
    QTest::newRow("read-only file, Cancel") << "old.png" << true << int(QMessageBox::Cancel) << false;
    QTest::newRow("the added suffix meets a file, No") << "old" << false << int(QMessageBox::No) << false;
}

void tst_EmbeddedFiles::savingOverAFileAsksFirst()
{
    QFETCH(QString, typed);
    QFETCH(bool, readOnly);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString old = TestSupport::writeTempFile(*m_folder, QStringLiteral("old.png"), QByteArray("old"));
    if (readOnly) {
        QFile::setPermissions(old, QFileDevice::ReadOwner);
        if (QFileInfo(old).isWritable())
            QSKIP("this user may write read-only files");
    }
    doc()->canvasNode()->setImage(0, plainPicture(8, 8, Qt::blue));
    PropertiesDialogDriver driver(doc());
    select(embeddedList(driver), 0);

    FileDialogAnswerer answerer({m_folder->filePath(typed)}, QMessageBox::StandardButton(answer));
    answerer.setNameFilters({QStringLiteral("PNG Graphics File (*.png)")});
    driver.click(kSaveButton);
    QCOMPARE(answerer.boxTitles(), QStringList(QStringLiteral("File already exists")));
    QCOMPARE(fileBytes(old) != QByteArray("old"), replaced);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList(QStringLiteral("old.png")));
}

void tst_EmbeddedFiles::twoEqualTagsAreLoadedTogether()
{
    saveDocumentInFolder();
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("images")));
    const QImage picture = plainPicture(30, 20, Qt::magenta);
    writePicture(QStringLiteral("images/pic.png"), picture);
    const QString body = QStringLiteral("<p><img src=\"images/pic.png\"/> and again <img src=\"images/pic.png\"/></p>");
    IdeaNode *notes = textIdea(QStringLiteral("Notes"), body);
    auto *stack = doc()->undoStack();
    const int steps = stack->count();

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    QCOMPARE(entryTexts(list).mid(0, 2),
             QStringList({QStringLiteral("Notes (Image #1)|No|Text Image|%1 (30 x 20 x 32)|images/pic.png")
                              .arg(picture.sizeInBytes()),
                          QStringLiteral("Notes (Image #2)|No|Text Image|%1 (30 x 20 x 32)|images/pic.png")
                              .arg(picture.sizeInBytes())}));
    select(list, 0);
    driver.click(kLoadButton);

    // The picture is held once, and both tags name it.
    QCOMPARE(list->topLevelItem(0)->text(EmbeddedListViewItem::EmbeddedColumn), QStringLiteral("Yes"));
    QCOMPARE(list->topLevelItem(0)->text(EmbeddedListViewItem::FileNameColumn), QStringLiteral("pic.png"));
    Orvan::Document::BlobNode *held = Orvan::Document::findResourceBlob(notes, QStringLiteral("pic.png"));
    QVERIFY(held);
    QCOMPARE(QImage::fromData(held->blob()).convertToFormat(QImage::Format_RGB32), picture);
    QCOMPARE(notes->text().count(QStringLiteral("src=\"pic.png\"")), 2);
    QVERIFY(!notes->text().contains(QStringLiteral("images/")));
    QCOMPARE(stack->count(), steps + 1);

    // The second entry finds the picture held already.
    select(list, 1);
    driver.click(kLoadButton);
    QCOMPARE(list->topLevelItem(1)->text(EmbeddedListViewItem::EmbeddedColumn), QStringLiteral("Yes"));
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(TestSupport::takeShownMessages(), QStringList());

    // One step takes both back.
    stack->undo();
    QCOMPARE(notes->text().count(QStringLiteral("images/pic.png")), 2);
    QVERIFY(!Orvan::Document::findResourceBlob(notes, QStringLiteral("pic.png")));
}

void tst_EmbeddedFiles::pictureOutsideTheSavedDocumentsFolderCannotBeLoaded_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("src");
    QTest::newRow("relative, document never saved") << false << "pic.png";
    QTest::newRow("relative, climbing out of the folder") << true << "../pic.png";
}

void tst_EmbeddedFiles::pictureOutsideTheSavedDocumentsFolderCannotBeLoaded()
{
    QFETCH(bool, saved);
    QFETCH(QString, src);
    // The document lives one folder down; a picture waits both beside it and above it.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("docs")));
    writePicture(QStringLiteral("pic.png"), plainPicture(10, 10, Qt::red));
    writePicture(QStringLiteral("docs/pic.png"), plainPicture(10, 10, Qt::red));
    if (saved)
        doc()->setFileName(TestSupport::writeTempFile(*m_folder, QStringLiteral("docs/plan.twvd"), QByteArray("plan")));
    textIdea(QStringLiteral("Notes"), QStringLiteral("<img src=\"%1\"/>").arg(src));

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    // Not read at all: no size, the missing-picture sign, and nothing to load.
    QCOMPARE(entryTexts(list), QStringList(QStringLiteral("Notes (Image #1)|No|Text Image|0|%1").arg(src)));
    QVERIFY(!list->topLevelItem(0)->icon(EmbeddedListViewItem::ImageColumn).isNull());
    select(list, 0);
    QVERIFY(!driver.find<QPushButton>(kLoadButton)->isEnabled());
    QVERIFY(driver.find<QPushButton>(kSaveButton)->isEnabled());
    // Save has no picture to write: no dialog comes up.
    FileDialogAnswerer answerer({m_folder->filePath(QStringLiteral("copy.png"))});
    driver.click(kSaveButton);
    QCOMPARE(answerer.fileDialogs(), 0);
}

void tst_EmbeddedFiles::picturesThatCannotBeReadSafelyAreLeftAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a pipe") << "pipe.png" << QByteArray();
    // A PNG header that declares 100,000 x 100,000 pixels.
    QTest::newRow("a picture too large to hold")
        << "huge.png" << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a00806000000a8520bc8");
    QTest::newRow("words, not a picture") << "words.png" << QByteArray("no picture here");
}

void tst_EmbeddedFiles::picturesThatCannotBeReadSafelyAreLeftAlone()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_folder->filePath(name);
    if (content.isEmpty()) {
        // Opening a pipe for reading waits until someone writes to it.
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            QSKIP("no pipe can be made here");
    } else {
        QVERIFY(!TestSupport::writeTempFile(*m_folder, name, content).isEmpty());
    }
    textIdea(QStringLiteral("Notes"), QStringLiteral("<img src=\"%1\"/>").arg(path));

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    QCOMPARE(entryTexts(list), QStringList(QStringLiteral("Notes (Image #1)|No|Text Image|0|%1").arg(path)));
    select(list, 0);
    driver.click(kLoadButton);
    QCOMPARE(TestSupport::takeShownMessages(),
             QStringList(QStringLiteral("Failed to load image: Failed to load image %1").arg(path)));
    QCOMPARE(list->topLevelItem(0)->text(EmbeddedListViewItem::EmbeddedColumn), QStringLiteral("No"));
}

void tst_EmbeddedFiles::hyperlinkedFileIsKeptSavedAndReplaced()
{
    const QString report = TestSupport::writeTempFile(*m_folder, QStringLiteral("report.txt"), QByteArray("hello"));
    const QString other = TestSupport::writeTempFile(*m_folder, QStringLiteral("other.txt"), QByteArray("other bytes"));
    IdeaNode *link = hyperlinkIdea(QStringLiteral("Report"), QUrl::fromLocalFile(report));
    auto *stack = doc()->undoStack();

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    QCOMPARE(entryTexts(list), QStringList(QStringLiteral("Report|No|File|0|%1").arg(report)));
    select(list, 0);
    QVERIFY(!driver.find<QPushButton>(kSaveButton)->isEnabled());

    int steps = stack->count();
    driver.click(kLoadButton);
    QCOMPARE(entryTexts(list), QStringList(QStringLiteral("Report|Yes|File|5|%1").arg(report)));
    QVERIFY(link->fileContained());
    QCOMPARE(link->fileBlob(), QByteArray("hello"));
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(driver.find<QPushButton>(kSaveButton)->isEnabled());
    QVERIFY(!driver.find<QPushButton>(kLoadButton)->isEnabled());

    {
        FileDialogAnswerer answerer({m_folder->filePath(QStringLiteral("copy.txt"))});
        driver.click(kSaveButton);
        QCOMPARE(answerer.fileDialogs(), 1);
        // The link's folders play no part: the dialog starts in the last folder visited.
        QCOMPARE(answerer.lastFolder(), QDir(m_folder->path()).absolutePath());
    }
    QCOMPARE(fileBytes(m_folder->filePath(QStringLiteral("copy.txt"))), QByteArray("hello"));

    // A kept file replaced by another: the link keeps only the new file's name.
    steps = stack->count();
    {
        FileDialogAnswerer answerer({other});
        driver.click(kReplaceButton);
        QCOMPARE(answerer.fileDialogs(), 1);
    }
    QCOMPARE(link->url().toLocalFile(), QStringLiteral("other.txt"));
    QCOMPARE(link->fileBlob(), QByteArray("other bytes"));
    QCOMPARE(entryTexts(list), QStringList(QStringLiteral("Report|Yes|File|11|other.txt")));
    QCOMPARE(stack->count(), steps + 1);
    stack->undo();
    QCOMPARE(link->url(), QUrl::fromLocalFile(report));
    QCOMPARE(link->fileBlob(), QByteArray("hello"));

    // A file that cannot be read changes nothing.
    const QString locked = TestSupport::writeTempFile(*m_folder, QStringLiteral("locked.txt"), QByteArray("locked"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("this user may read any file");
    {
        FileDialogAnswerer answerer({locked});
        driver.click(kReplaceButton);
    }
    QCOMPARE(link->url(), QUrl::fromLocalFile(report));
    QCOMPARE(link->fileBlob(), QByteArray("hello"));
    QCOMPARE(TestSupport::takeShownMessages(),
             QStringList(QStringLiteral("Failed to read file: Failed to read file '%1'.").arg(locked)));
}

void tst_EmbeddedFiles::hyperlinkOutsideTheDocumentsFolderIsNotRead()
{
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("docs")));
    TestSupport::writeTempFile(*m_folder, QStringLiteral("secret.txt"), QByteArray("secret"));
    doc()->setFileName(TestSupport::writeTempFile(*m_folder, QStringLiteral("docs/plan.twvd"), QByteArray("plan")));
    QUrl url(QStringLiteral("file:"));
    url.setPath(QStringLiteral("../secret.txt"));
    IdeaNode *link = hyperlinkIdea(QStringLiteral("Secret"), url);

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    select(list, 0);
    driver.click(kLoadButton);
    QVERIFY(!link->fileContained());
    QVERIFY(link->fileBlob().isEmpty());
    QCOMPARE(TestSupport::takeShownMessages(),
             QStringList(QStringLiteral("Failed to load file: Failed to load file '../secret.txt'.")));
}

void tst_EmbeddedFiles::loadAllStopsOnAbortAndGoesOnOnIgnore_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("embedded");
    QTest::newRow("abort stops") << "<img src=\"missing.png\"/><img src=\"pic.png\"/>" << int(QMessageBox::Abort) << 1
                                 << "No No";
    QTest::newRow("ignore goes on") << "<img src=\"missing.png\"/><img src=\"pic.png\"/>" << int(QMessageBox::Ignore)
                                    << 1 << "No Yes";
    QTest::newRow("nothing to load") << "<img src=\"held.png\"/><img src=\"held.png\"/>" << int(QMessageBox::Abort)
                                     << 0 << "Yes Yes";
}

void tst_EmbeddedFiles::loadAllStopsOnAbortAndGoesOnOnIgnore()
{
    QFETCH(QString, body);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(QString, embedded);
    saveDocumentInFolder();
    writePicture(QStringLiteral("pic.png"), plainPicture(10, 10, Qt::red));
    Orvan::Document::addBlobResource(doc()->documentNode(), QStringLiteral("held"), QStringLiteral("png"),
                                     pngBytes(plainPicture(10, 10, Qt::blue)));
    textIdea(QStringLiteral("Notes"), body);
    auto *stack = doc()->undoStack();
    const int steps = stack->count();

    PropertiesDialogDriver driver(doc());
    QTreeWidget *list = embeddedList(driver);
    QSignalSpy current(list, &QTreeWidget::currentItemChanged);
    FileDialogAnswerer answerer({}, QMessageBox::StandardButton(answer));
    driver.click(kLoadAllButton);

    QCOMPARE(answerer.boxTitles().size(), questions);
    if (questions > 0)
        QCOMPARE(answerer.boxTitles().first(), QStringLiteral("Failed to load image"));
    QCOMPARE(list->topLevelItem(0)->text(EmbeddedListViewItem::EmbeddedColumn) + QLatin1Char(' ')
                 + list->topLevelItem(1)->text(EmbeddedListViewItem::EmbeddedColumn),
             embedded);
    QCOMPARE(stack->count(), steps + (embedded == QLatin1String("No Yes") ? 1 : 0));
    // Each entry is made current in turn, up to the one that stopped the run.
    QCOMPARE(current.count(), answer == QMessageBox::Abort && questions > 0 ? 1 : 2);
}

void tst_EmbeddedFiles::pictureChangesAreOneUndoStepEach_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QSize>("sizeAfter");
    QTest::newRow("idea icon shrunk") << "icon" << kAdjustButton << QSize(100, 50);
    QTest::newRow("idea icon clipped") << "icon" << kClipButton << QSize(240, 120);
    QTest::newRow("idea icon replaced") << "icon" << kReplaceButton << QSize(12, 34);
    QTest::newRow("background replaced") << "background" << kReplaceButton << QSize(12, 34);
    QTest::newRow("text picture clipped") << "text" << kClipButton << QSize(240, 120);
}

void tst_EmbeddedFiles::pictureChangesAreOneUndoStepEach()
{
    QFETCH(QString, entry);
    QFETCH(QString, button);
    QFETCH(QSize, sizeAfter);
    const QImage before = plainPicture(240, 120, Qt::white);
    const QString replacement = writePicture(QStringLiteral("new.png"), plainPicture(12, 34, Qt::black));
    std::function<QImage()> current;
    IdeaNode *wearer = nullptr;
    if (entry == QLatin1String("icon")) {
        Orvan::Document::ShapeNode *node = pictureShape(before);
        wearer = IdeaNode::castFromNode(doc()->documentNode()->childrenOfType(Orvan::Document::Node::IdeaNodeType).value(0));
        current = [node] { return static_cast<Orvan::ShapeLib::ShapeImage *>(node->shape())->image(); };
    } else if (entry == QLatin1String("background")) {
        doc()->canvasNode()->setImage(0, before);
        current = [this] { return doc()->canvasNode()->image(0); };
    } else {
        Orvan::Document::addBlobResource(doc()->documentNode(), QStringLiteral("held"), QStringLiteral("png"),
                                         pngBytes(before));
        IdeaNode *notes = textIdea(QStringLiteral("Notes"), QStringLiteral("<img src=\"held.png\"/>"));
        current = [notes] {
            Orvan::Document::BlobNode *held = Orvan::Document::findResourceBlob(notes, QStringLiteral("held.png"));
            return held ? QImage::fromData(held->blob()) : QImage();
        };
    }
    auto *stack = doc()->undoStack();
    const int steps = stack->count();
    const QImage original = current();

    PropertiesDialogDriver driver(doc());
    select(embeddedList(driver), 0);
    {
        FileDialogAnswerer answerer({replacement});
        driver.click(button.toLatin1().constData());
    }
    const QImage changed = current();
    QVERIFY(changed != original);
    QCOMPARE(changed.size(), sizeAfter);
    if (button == QLatin1String(kClipButton))
        QVERIFY(changed.hasAlphaChannel());
    QCOMPARE(stack->count(), steps + 1);
    // The idea that wears the icon wears the changed picture.
    if (wearer)
        QCOMPARE(wearer->shape()->thumbnail(), changed);

    stack->undo();
    QCOMPARE(current().convertToFormat(QImage::Format_RGB32), original.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(current().size(), original.size());
    stack->redo();
    QCOMPARE(current(), changed);
}

TW_TEST_MAIN(tst_EmbeddedFiles)
#include "tst_embeddedfiles.moc"
