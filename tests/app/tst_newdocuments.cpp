/*
 * Creates untitled documents through the shared document manager, alone or in windows, and checks
 * their captions, starting structure, undo and failure handling. Each test first builds a
 * DocWindowFixture, whose registry then tells how many windows are open. Documents made without a
 * window are held by the test in a unique_ptr.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/Node.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "framework/managers/Container.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <QTest>

#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::Document::DocumentObj;
using TestSupport::DocWindowFixture;

class tst_NewDocuments : public QObject
{
    Q_OBJECT
private slots:
    void untitledDocumentsAreNumberedInTurn();
    void emptyDocumentHasTheDefaultStructure();
    void emptyDocumentWindow();
    void emptyPathOpensNothing();
    void styleChangeOfANewDocumentIsUndoable();
    void brokenBlankTemplateOpensNoWindow();
};

void tst_NewDocuments::untitledDocumentsAreNumberedInTurn()
{
    DocWindowFixture fixture;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // The manager outlives a single test, so the counter is read rather than assumed to start at
    // 1. If it gives 4, the captions must be Document4 and Document5 and the counter must end at
    // 6.
    const int next = loader->untitledCounter();
    std::unique_ptr<DocumentObj> first(loader->newDocument(nullptr));
    std::unique_ptr<DocumentObj> second(loader->newEmptyDocument());
    QCOMPARE(first->caption(), QStringLiteral("Document%1").arg(next));
    QCOMPARE(second->caption(), QStringLiteral("Document%1").arg(next + 1));
    QCOMPARE(loader->untitledCounter(), next + 2);
}

void tst_NewDocuments::emptyDocumentHasTheDefaultStructure()
{
    DocWindowFixture fixture;
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    QVERIFY(document->documentNode());
    QVERIFY(document->resourcesNode());
    QVERIFY(document->documentNode()->findByTitle(QStringLiteral("canvas"), Orvan::Document::Node::CanvasNodeType,
                                                  false));
    QVERIFY(document->fileName().isEmpty());
    // Building the default nodes must not count as an edit, or an untouched new document would be
    // dirty from the start.
    QVERIFY(document->isEmpty());
    QVERIFY(!document->isDirty());
}

void tst_NewDocuments::emptyDocumentWindow()
{
    DocWindowFixture fixture;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->newDocWindowFromEmptyDoc();
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    QVERIFY(loader->newEmptyDocWindow(nullptr));
    QCOMPARE(fixture.registry()->docWindowCount(), 2);
    // New windows are appended to the registry, so the last one is the window just opened and the
    // first is still the active one.
    Orvan::DocWindowMan::DocWindow *window = fixture.registry()->docWindows().constLast();
    QVERIFY(window->isVisible());
    QCOMPARE(window->document()->container(), static_cast<QObject *>(window->container()));
    QCOMPARE(loader->activeDocWidget(), fixture.registry()->docWindows().constFirst());
}

void tst_NewDocuments::emptyPathOpensNothing()
{
    DocWindowFixture fixture;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QCOMPARE(loader->openDocument(nullptr, QString(), false), nullptr);
    QVERIFY(!loader->openDocumentInWindow(nullptr, nullptr, QString(), false));
    QCOMPARE(fixture.registry()->docWindowCount(), 0);
}

TW_TEST_MAIN(tst_NewDocuments)
void tst_NewDocuments::styleChangeOfANewDocumentIsUndoable()
{
    DocWindowFixture fixture;
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    Orvan::Document::TOCStyle *toc = document->documentSettings()->tocStyle();
    // Adding to the value read makes the new width differ from the default whatever that is, so
    // there is a real change to undo.
    const int before = toc->titleColumnWidthInTOC();
    toc->setTitleColumnWidthInTOC(before + 5);
    QVERIFY(document->undoStack()->canUndo());
    document->undoStack()->undo();
    QCOMPARE(toc->titleColumnWidthInTOC(), before);
}

void tst_NewDocuments::brokenBlankTemplateOpensNoWindow()
{
    DocWindowFixture fixture;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    const QString blank = loader->userBlankTemplatePath();
    // QFile::open creates the file but not its folder, so the path has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(blank).path()));
    QFile file(blank);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text breaks off inside a tag, so the template exists and can be read but cannot be
    // parsed.
    file.write("<Orvan version=\"1.19\"><cut off");
    file.close();

    QVERIFY(!loader->newEmptyDocWindow(nullptr));
    QCOMPARE(fixture.registry()->docWindowCount(), 0);
    // The call above has already returned, so the message must be shown without blocking; a box
    // run with exec() would hold the test there.
    QMessageBox *box = DocWindowFixture::visibleMessageBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Fatal Error"));
    QVERIFY2(box->text().startsWith(QLatin1String("Failed to load blank template.")), qPrintable(box->text()));
    box->close();
}

#include "tst_newdocuments.moc"
