/*
 * Checks the templates, examples and start-up document which the build puts in its Resources
 * folder, by opening them through the program's own document manager, open dialog and map view.
 * The files are found on disk when the tests run, so a newly added template or example gets its
 * own row without a change here. Each test makes its own fixture and then points the global
 * settings at the build's program folder; the loader and the dialog work from there. The last test
 * swaps the help viewer for a stub and checks which page it is asked for.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/opendialog/OpenFileDialog.h"
#include "app/opendialog/OpenFileDialogItem.h"
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "persistence/native/XMLDocImporter.h"
#include "app/help/HelpManager.h"
#include "framework/docs/DocContainer.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/document/MapOverlaps.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/StubViewer.h"
#include "tests/support/TestRegistry.h"
#include "widgets/ProgramOptions.h"

#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using TestSupport::DocWindowFixture;
using TestSupport::StubViewer;

namespace {

// The program folder of this build, where the build puts what the program ships.
QString shippedProgramFolder()
{
    // Goes from the test program's folder two levels up and into "app": /b/tests/app gives
    // /b/tests/app/../../app, which is /b/app. Moving the test program to another depth breaks
    // this.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../app"));
}

QString shipped(const QString &relative)
{
    return QDir(shippedProgramFolder()).filePath(QStringLiteral("Resources/") + relative);
}

// Searches subfolders too, and sorts because QDirIterator promises no order. A missing folder
// gives an empty list and no error, so the caller has to check the count.
QStringList shippedFiles(const QString &folder, const QString &pattern)
{
    QStringList files;
    QDirIterator it(shipped(folder), {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// Looks at the direct children of the document node only and skips those that are not live or not
// ideas. The type check is what makes the static_cast valid. The pointers still belong to the
// document and must not be used after it is gone.
QList<IdeaNode *> shippedIdeasOf(DocumentObj *document)
{
    QList<IdeaNode *> ideas;
    for (Orvan::Document::Node *child : document->documentNode()->children()) {
        if (child->isLive() && child->isOfType(Orvan::Document::Node::IdeaNodeType))
            ideas.append(static_cast<IdeaNode *>(child));
    }
    return ideas;
}

// The program as installed: its folders are those of this build.
void useShippedProgramFolder()
{
    Orvan::Util::Settings::globalSettings()->setValue(QLatin1String(Orvan::Util::Settings::ProgramInstallFolderKey),
                                                      shippedProgramFolder());
    // Suffixes are given without the dot.
    DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
}

} // namespace

// QtTest runs the private slots as tests and calls a slot ending in _data first, to fill the rows
// of the test it is named after. There is no init() here, so a test's fixture lives and ends
// within the test function.
class tst_ShippedContent : public QObject
{
    Q_OBJECT
private slots:
    void everyShippedDocumentOpensWithItsMap_data();
    void everyShippedDocumentOpensWithItsMap();
    void everyShippedMapIsArrangedCleanly_data();
    void everyShippedMapIsArrangedCleanly();
    void newDocumentComesFromTheShippedBlankTemplate();
    void gettingStartedDocumentIsFound();
    void openDialogShowsEachTemplateWithPreviewAndName();
    void gettingStartedQuestionOpensTheManualPage();
};

void tst_ShippedContent::everyShippedDocumentOpensWithItsMap_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = shippedFiles(QStringLiteral("Templates/en"), QStringLiteral("*.twvt"))
        + shippedFiles(QStringLiteral("Examples/en"), QStringLiteral("*.twvd"));
    // Without this check, an empty Resources folder would give a table with no rows instead of a
    // clear failure. The blank template is still counted here and dropped below.
    QVERIFY2(files.size() >= 8, "the build ships the blank template, templates and examples");
    for (const QString &file : files) {
        // The blank template holds no ideas and would fail the check for at least five; it has a
        // test of its own. Rows are named after the file without its suffix, so "Report.twvt"
        // becomes "Report".
        if (!file.endsWith(QLatin1String("/General/Blank.twvt")))
            QTest::newRow(qPrintable(QFileInfo(file).completeBaseName())) << file;
    }
}

void tst_ShippedContent::everyShippedDocumentOpensWithItsMap()
{
    QFETCH(QString, path);
    // Declared before the document, so it is destroyed after it.
    DocWindowFixture fixture;
    useShippedProgramFolder();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    std::unique_ptr<DocumentObj> document;
    // A loader error is caught here so that the row fails with the loader's own message.
    try {
        // Templates and documents take different ways in: a template becomes a new document, while
        // an example is loaded as the file it is.
        document.reset(path.endsWith(QLatin1String(".twvt"))
                           ? loader->newDocumentFromTemplateFile(path)
                           : loader->loadDocument(path, QString(), false, false, false, false));
    } catch (const Orvan::Util::Exception &error) {
        QFAIL(qPrintable(error.message()));
    }
    QVERIFY(document);
    const QList<IdeaNode *> ideas = shippedIdeasOf(document.get());
    QVERIFY2(ideas.size() >= 5, "a map worth starting from");
    // Central ideas are counted to the end, so that a map without one and a map with two both
    // fail.
    int central = 0;
    for (IdeaNode *idea : ideas) {
        QVERIFY2(!idea->title().trimmed().isEmpty(), "every idea has a title");
        central += idea->isCentral(0) ? 1 : 0;
    }
    QCOMPARE(central, 1);
    // Opening alone must not mark the document as changed, or closing it untouched would ask about
    // saving.
    QVERIFY(!document->isDirty());
    // The open dialog shows the map it stores, not a question mark.
    const QImage preview = Orvan::Persistence::XMLDocImporter::previewImage(path);
    QVERIFY(!preview.isNull());
}

// Uses the same rows, so both tests cover the same files.
void tst_ShippedContent::everyShippedMapIsArrangedCleanly_data()
{
    everyShippedDocumentOpensWithItsMap_data();
}

void tst_ShippedContent::everyShippedMapIsArrangedCleanly()
{
    QFETCH(QString, path);
    DocWindowFixture fixture;
    useShippedProgramFolder();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    std::unique_ptr<DocumentObj> document(path.endsWith(QLatin1String(".twvt"))
                                              ? loader->newDocumentFromTemplateFile(path)
                                              : loader->loadDocument(path, QString(), false, false, false, false));
    QVERIFY(document);
    Orvan::Document::LayeredNode *map = document->documentNode();
    // As shipped: no idea lies on another.
    QStringList overlapping = MapOverlaps::overlaps(map, 0);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
    // "Arrange Map" in a window on it changes nothing: it was made by that very arrangement.
    const QVector<Orvan::UIUtil::Vec2D> shipped = MapOverlaps::positions(map, 0);
    // The reference is held for as long as the view shows the document. The inner block destroys
    // the view first, and only then is the reference released.
    document->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    {
        Orvan::MMView::MindmapViewImpl view(nullptr, "shipped", {}, nullptr, document.get());
        view.resize(1024, 768);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.arrangeMap();
    }
    document->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    const QStringList moved = MapOverlaps::moved(map, shipped, MapOverlaps::positions(map, 0));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
    // The first check saw the stored positions; this one sees what the arrangement left.
    overlapping = MapOverlaps::overlaps(map, 0);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
}

void tst_ShippedContent::newDocumentComesFromTheShippedBlankTemplate()
{
    DocWindowFixture fixture;
    useShippedProgramFolder();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Checked on its own, so that a missing template shows up as such and not as an odd document
    // further down.
    QVERIFY(QFileInfo(loader->programBlankTemplatePath()).isReadable());
    std::unique_ptr<DocumentObj> document(loader->newEmptyDocument());
    QVERIFY(document);
    QVERIFY(document->documentNode());
    QVERIFY(shippedIdeasOf(document.get()).isEmpty());
    QVERIFY(document->fileName().isEmpty());
    QCOMPARE(document->version().toString(), QStringLiteral("0.0.0"));
    QVERIFY(document->caption().startsWith(QLatin1String("Document")));
    QVERIFY(!document->isDirty());
}

// Only the file name is compared; the folder it is found in is left open.
void tst_ShippedContent::gettingStartedDocumentIsFound()
{
    DocWindowFixture fixture;
    useShippedProgramFolder();
    const QString path = DocumentManagerSingleton::instance()->startupFilePath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Getting Started.twvd"));
}

void tst_ShippedContent::openDialogShowsEachTemplateWithPreviewAndName()
{
    DocWindowFixture fixture;
    useShippedProgramFolder();
    // The fixture's folder is passed beside the shipped folders, so nothing from the machine's own
    // folders gets into the lists.
    Orvan::DocMan::OpenFileDialog dialog(nullptr, true, Qt::WindowFlags(), {}, fixture.path(),
                                         shipped(QStringLiteral("Examples/en")), fixture.path(),
                                         shipped(QStringLiteral("Templates/en")), QString());
    dialog.resize(800, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showTemplatesPage();
    // The lists are found by object name, which has to match the dialog's. The rows may arrive
    // after the page is shown, hence the waiting comparison.
    auto *program = dialog.findChild<QListWidget *>(QStringLiteral("programTemplatesLW"));
    // The blank template is the user list's "Blank Document", not a template of its own.
    QTRY_COMPARE(program->count(), 4);
    QStringList names;
    for (int i = 0; i < program->count(); ++i) {
        QListWidgetItem *item = program->item(i);
        names.append(QFileInfo(item->data(Orvan::DocMan::OpenFileDialogItem::PathRole).toString()).fileName());
        // The tool tip is where a failed preview shows, so this text has to match the dialog's
        // wording.
        QVERIFY2(!item->toolTip().contains(QLatin1String("Failed to find preview image")), qPrintable(names.last()));
    }
    // Sorted, as the order of the rows is not what is checked here.
    names.sort();
    QCOMPARE(names, QStringList({"Brainstorm.twvt", "Essay Outline.twvt", "Project Plan.twvt", "Report.twvt"}));
    // Each row shows its preview and its name whole, in the user list too.
    for (QListWidget *list : {program, dialog.findChild<QListWidget *>(QStringLiteral("templatesLW"))}) {
        // contains() holds only if the whole row lies inside the visible area, so a row cut off at
        // the right or bottom edge fails.
        const QRect first = list->visualItemRect(list->item(0));
        QVERIFY2(list->viewport()->rect().contains(first), qPrintable(list->objectName()));
    }
}

void tst_ShippedContent::gettingStartedQuestionOpensTheManualPage()
{
    DocWindowFixture fixture;
    useShippedProgramFolder();
    // The help viewer started from the program folder is a stand-in that notes its pages.
    QTemporaryDir programFolder;
    // The stub takes the place of "helpviewer" in a temporary folder, which then becomes the main
    // program folder; the help manager thus starts the stub.
    QVERIFY(StubViewer::installAs(QDir(programFolder.path()).filePath(QStringLiteral("helpviewer"))));
    auto *options = Orvan::OrvanWidgets::programOptions();
    options->setUseDefaultProgramFolders(false);
    options->setMainProgramFolder(programFolder.path());
    StubViewer stub;
    // Has to come before the window opens, so that the window's container can provide a help
    // manager.
    Orvan::HelpMan::HelpManager::registerKind();
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    Orvan::HelpMan::HelpManager *help = window->container()->helpManager();
    QVERIFY(help);
    help->loadGettingStartedPage();
    // The viewer is a program of its own and reports its page some time later, so the comparison
    // is repeated until it holds or times out.
    QTRY_COMPARE(stub.pages(), QStringList{QStringLiteral("getting_started.html")});
    // Takes back registerKind() from above, as the factory table outlives this test.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Help);
}

TW_TEST_MAIN(tst_ShippedContent)
#include "tst_shippedcontent.moc"
