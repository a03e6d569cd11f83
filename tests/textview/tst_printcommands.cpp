#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/print/PrintManager.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QFile>
#include <QPicture>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using Orvan::DocWindowMan::DocWindow;
using Orvan::PrintMan::PrintManager;
using Orvan::PrintMan::PrintManagerSingleton;
using TextViewTest::TextWindowFixture;

// The print commands of a document window, used as a person uses them: the focused pane
// decides what they print.
class tst_PrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsFollowTheFocusedPane();
    void previewShowsTheFocusedText();
    void pdfExportWritesTheFocusedView();

private:
    static QAction *commandOf(DocWindow *window, const char *name)
    {
        return qobject_cast<QAction *>(TextWindowFixture::command(window, QLatin1String(name) + QLatin1String("printman")));
    }
    static void clickMap(DocWindow *window)
    {
        auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
        QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    }

    std::unique_ptr<TextWindowFixture> m_fixture;
};

void tst_PrintCommands::init()
{
    m_fixture = std::make_unique<TextWindowFixture>();
    PrintManager::registerKind();
}

void tst_PrintCommands::cleanup()
{
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Print);
    m_fixture.reset();
}

void tst_PrintCommands::commandsFollowTheFocusedPane()
{
    DocWindow *window = TextWindowFixture::openTextWindow();
    Orvan::Document::IdeaNode *plan = IdeaEditorTest::addIdea(TextWindowFixture::documentOf(window),
                                                             QStringLiteral("Plan"), Orvan::UIUtil::Vec2D(0, 0));
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(window);
    QTRY_VERIFY(text->editorForIdea(plan->id()));
    QAction *allTitles = commandOf(window, "printwithalltitles");
    QAction *print = commandOf(window, "print");
    QVERIFY(allTitles && print && commandOf(window, "pagesetup") && commandOf(window, "printpreview"));

    QVERIFY(TextViewTest::clickInto(text->editorForIdea(plan->id())->bodyTextEdit()));
    QTRY_COMPARE(window->container()->printManager()->currentPrintView(), text);
    QVERIFY(allTitles->isVisible());
    QVERIFY(print->isEnabled());

    clickMap(window);
    QTRY_VERIFY(!allTitles->isVisible());
    QVERIFY(print->isEnabled());

    // Ctrl+P opens the print dialog over the window for the focused pane's pages.
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QPrintDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = window->findChild<QPrintDialog *>()) && dialog->isVisible());
    QCOMPARE(dialog->maxPage(), 1);
    dialog->reject();
}

void tst_PrintCommands::previewShowsTheFocusedText()
{
    DocWindow *docWindow = TextWindowFixture::openTextWindow();
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(docWindow);
    Orvan::Document::IdeaNode *plan = IdeaEditorTest::addIdea(doc, QStringLiteral("Plan"), Orvan::UIUtil::Vec2D(0, 0));
    QString body;
    for (int i = 0; i < 150; ++i)
        body += QStringLiteral("<p>Paragraph %1.</p>").arg(i);
    plan->setText(body);
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(docWindow);
    QTRY_VERIFY(text->editorForIdea(plan->id()));
    QVERIFY(TextViewTest::clickInto(text->editorForIdea(plan->id())->titleTextEdit()));
    QTRY_COMPARE(docWindow->container()->printManager()->currentPrintView(), text);

    QAction *preview = commandOf(docWindow, "printpreview");
    QVERIFY(preview);
    preview->trigger();
    QPrintPreviewDialog *window = PrintManagerSingleton::instance()->previewWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    auto *pages = window->findChild<QPrintPreviewWidget *>();
    QTRY_VERIFY(pages->pageCount() > 1);
    QCOMPARE(pages->pageCount(), PrintManagerSingleton::instance()->pages().size());

    QTest::qWait(300);
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("print-preview.png"));
    QVERIFY(window->grab().save(shot));
    window->close();
}

void tst_PrintCommands::pdfExportWritesTheFocusedView()
{
    DocWindow *window = TextWindowFixture::openTextWindow();
    Orvan::Document::DocumentObj *document = TextWindowFixture::documentOf(window);
    IdeaEditorTest::addIdea(document, QStringLiteral("Plan"), Orvan::UIUtil::Vec2D(0, 0));
    clickMap(window);
    QTRY_VERIFY(window->container()->printManager()->currentPrintView());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.pdf"));
    // The PDF export type has no exporter of its own: the print service writes the pages.
    QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->writeDocument(document, 0, 23, path, true, QPicture(),
                                                                              QPixmap(), QString()));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5).startsWith("%PDF-"));
}

TW_TEST_MAIN(tst_PrintCommands)
#include "tst_printcommands.moc"
