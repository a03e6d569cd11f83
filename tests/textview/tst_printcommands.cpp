/*
 * Drives the print commands of a document window through clicks, keys and triggered actions, and
 * checks what comes out. A test opens a window from its own fixture, adds ideas, puts the focus in
 * the map, the text or a table, and waits for the print manager to report a current print view
 * before it prints, previews or exports, because that view decides the output. Dialogs, preview
 * and page layout are reached through the shared PrintManagerSingleton. Results are read from
 * dialogs, settings and the undo stack, or from a finished PDF that PdfTools turns back into text
 * and pictures.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/table/IdeaTableEditMainWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/print/PageSetupDialog.h"
#include "persistence/print/PrintManager.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "persistence/print/PrintPreviewDialog.h"
#include "tests/print/PdfTools.h"
#include "tests/support/TestRegistry.h"
#include "tables/model/Table.h"
#include "tables/ui/TableView.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QFile>
#include <QMenu>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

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
    // Qt Test runs init before and cleanup after each test function, also after a failed one, so
    // no test sees the windows or the print registration of another.
    void init();
    void cleanup();
    void commandsFollowTheFocusedPane();
    void previewShowsTheFocusedText();
    void pdfExportWritesTheFocusedView();
    void printedTextReadsRight();
    void tableWindowPrintsItsTable();
    void pageSetupChangesOnlyWhatThePersonChanges();

private:
    // Command names carry the suffix "printman": "pagesetup" is looked up as "pagesetupprintman".
    // The cast gives null for anything that is not a QAction, so callers verify the result before
    // using it.
    static QAction *commandOf(DocWindow *window, const char *name)
    {
        return qobject_cast<QAction *>(TextWindowFixture::command(window, QLatin1String(name) + QLatin1String("printman")));
    }
    // Gives the map the focus by a real click near the top left corner of its viewport. The print
    // view may change only once events have run, so callers wait for it with a QTRY check.
    static void clickMap(DocWindow *window)
    {
        auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
        QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    }

    // Made anew in init and dropped in cleanup, so it lives for exactly one test function.
    std::unique_ptr<TextWindowFixture> m_fixture;
};

// The print manager kind is registered before any window is opened, as the tests reach the manager
// through the container of their window.
void tst_PrintCommands::init()
{
    m_fixture = std::make_unique<TextWindowFixture>();
    PrintManager::registerKind();
}

// Undoes init in reverse: the print kind is taken out of the factory table first, then the fixture
// goes.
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
    // The text view makes the editor while events run, so it is waited for; the click below
    // dereferences it without a further check.
    QTRY_VERIFY(text->editorForIdea(plan->id()));
    QAction *allTitles = commandOf(window, "printwithalltitles");
    QAction *print = commandOf(window, "print");
    // All four commands must exist before any is used: a wrong name fails here instead of crashing
    // on a null action below.
    QVERIFY(allTitles && print && commandOf(window, "pagesetup") && commandOf(window, "printpreview"));

    QVERIFY(TextViewTest::clickInto(text->editorForIdea(plan->id())->bodyTextEdit()));
    QTRY_COMPARE(window->container()->printManager()->currentPrintView(), text);
    // "Print with all titles" belongs to the text view: shown while the text has the focus, hidden
    // once the map has it. Plain printing stays enabled for both.
    QVERIFY(allTitles->isVisible());
    QVERIFY(print->isEnabled());

    clickMap(window);
    QTRY_VERIFY(!allTitles->isVisible());
    QVERIFY(print->isEnabled());

    // The map's context menu offers printing after a separator.
    auto *map = dynamic_cast<Orvan::MMView::MindmapViewImpl *>(window->container()->printManager()->currentPrintView());
    // The cast doubles as a check that the current print view really is the map and not the text.
    QVERIFY(map);
    QMenu context;
    map->fillNewIdeaMenu(&context, true);
    const QList<QAction *> entries = context.actions();
    // The text of an action keeps its mnemonic mark, so the entry is compared with "&Print" and
    // not with "Print".
    const auto printEntry = std::find_if(entries.begin(), entries.end(),
                                         [](QAction *entry) { return entry->text() == QStringLiteral("&Print"); });
    // The first position is ruled out as well as the end, because the next check reads the entry
    // just before this one.
    QVERIFY(printEntry != entries.end() && printEntry != entries.begin());
    QVERIFY((*(printEntry - 1))->isSeparator());

    // Ctrl+P opens the print dialog over the window for the focused pane's pages.
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QPrintDialog *dialog = nullptr;
    // The search is part of the retried condition: each try looks for the dialog again, until one
    // exists and is visible.
    QTRY_VERIFY((dialog = window->findChild<QPrintDialog *>()) && dialog->isVisible());
    QCOMPARE(dialog->maxPage(), 1);
    // Rejected, so nothing reaches a printer and no open dialog is left for cleanup.
    dialog->reject();
}

void tst_PrintCommands::previewShowsTheFocusedText()
{
    DocWindow *docWindow = TextWindowFixture::openTextWindow();
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(docWindow);
    Orvan::Document::IdeaNode *plan = IdeaEditorTest::addIdea(doc, QStringLiteral("Plan"), Orvan::UIUtil::Vec2D(0, 0));
    QString body;
    // 150 paragraphs are far more than one sheet holds, so the preview must break the text into
    // several pages.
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
    Orvan::PrintMan::PrintPreviewDialog *window = PrintManagerSingleton::instance()->previewWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    auto *pages = window->findChild<QPrintPreviewWidget *>();
    // The preview fills in its pages while events run, so the count is polled and not read once.
    QTRY_VERIFY(pages->pageCount() > 1);
    // The preview shows what printing lays out.
    QVERIFY(!PrintManagerSingleton::instance()->renderPdf(nullptr, text, false).isEmpty());
    QCOMPARE(pages->pageCount(), PrintManagerSingleton::instance()->pages().size());

    // Gives the preview time to paint before it is grabbed. The picture is kept beside the test
    // program for a person to look at; the test itself checks only that it could be saved.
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
    // The folder and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.pdf"));
    // The PDF export type has no exporter of its own: the print service writes the pages.
    QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->writeDocument(document, 0, 23, path, true, QPicture(),
                                                                              QPixmap(), QString()));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with these five bytes. They prove the format only; what the pages hold
    // is checked by the tests that read the text back.
    QVERIFY(pdf.read(5).startsWith("%PDF-"));
}

// A 30-idea text saved as PDF, then read back as a person would: the pages in order with
// their numbers, every idea once, the text within the margins.
void tst_PrintCommands::printedTextReadsRight()
{
    using PrintTest::PdfTools;
    if (!PdfTools::available())
        QSKIP("poppler-utils is not installed (script/install-deps installs it).");
    DocWindow *window = TextWindowFixture::openTextWindow();
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(window);
    // The placeholders are filled in page by page: the second of five pages ends with "2 of 5".
    // The loop over the pages below relies on this to check their order.
    doc->documentSettings()->textViewStyle()->setFooterCentre(QStringLiteral("%pageno% of %nopages%"));
    QList<Orvan::Document::IdeaNode *> ideas;
    for (int i = 1; i <= 30; ++i) {
        // Numbers are padded to two digits, so that a search for "Topic 01" cannot match "Topic
        // 10". The ideas stand in a grid six wide: number 7 goes to (260, 180), number 30 to (0,
        // 900).
        Orvan::Document::IdeaNode *idea = IdeaEditorTest::addIdea(doc, QStringLiteral("Topic %1").arg(i, 2, 10, QLatin1Char('0')),
                                       Orvan::UIUtil::Vec2D((i % 6) * 260, (i / 6) * 180));
        ideas.append(idea);
        idea->setText(QStringLiteral("<p>Notes about topic %1, long enough to fill a few lines of the printed "
                                     "page so that thirty of them need several sheets of paper.</p>"
                                     "<p>A second paragraph.</p>")
                          .arg(i));
    }
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(window);
    // Editors are made for the ideas in view: click into the first one there is.
    const auto shownEditor = [&]() -> Orvan::TView::IdeaEditor * {
        // Goes through the ideas in the order they were made and returns the first that has an
        // editor at this moment, or null when none has. The result may be outdated after events
        // have run, so it is asked for afresh at each use.
        for (Orvan::Document::IdeaNode *idea : ideas) {
            if (Orvan::TView::IdeaEditor *editor = text->editorForIdea(idea->id()))
                return editor;
        }
        return nullptr;
    };
    // An editor made for a moment (not in view) may go again before the click: then another.
    QTRY_VERIFY(shownEditor() && TextViewTest::clickInto(shownEditor()->titleTextEdit()));
    // Must hold before saving: saveAsPdf is given the window and a path but no view, so the
    // focused pane is what it writes.
    QTRY_COMPARE(window->container()->printManager()->currentPrintView(), text);

    QTemporaryDir folder;
    const QString textPdf = folder.filePath(QStringLiteral("text.pdf"));
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    QVERIFY(service->saveAsPdf(window, textPdf));
    const QStringList pages = PdfTools::pageTexts(textPdf);
    // With a single page, the checks of page order and numbering below would prove next to
    // nothing.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    QString all;
    // The index counts from 0 and the footer from 1: of three pages, the one at index 0 must end
    // with "1 of 3". White space left at the end by the text extraction is trimmed first.
    for (int i = 0; i < pages.size(); ++i) {
        const QString footer = QStringLiteral("%1 of %2").arg(i + 1).arg(pages.size());
        QVERIFY2(pages.at(i).trimmed().endsWith(footer), qPrintable(pages.at(i).right(80)));
        all += pages.at(i);
    }
    // Counted over all pages joined, so an idea lost or printed twice at a page break shows up.
    // The count minds case: "topic 1" in the notes does not add to the titles.
    for (int i = 1; i <= 30; ++i)
        QCOMPARE(all.count(QStringLiteral("Topic %1").arg(i, 2, 10, QLatin1Char('0'))), 1);

    auto *settings = qobject_cast<Orvan::UIUtil::PrintSettings *>(text->printSettings());
    // Worked out at 96 dots per inch, the resolution the page pictures below are made at, so both
    // are in the same pixels and can be compared directly.
    const Orvan::PrintMan::PrintPageLayout layout = PrintManagerSingleton::pageLayout(settings, 96);
    // The first and the last page stand for the rest; they differ, since there are at least two.
    for (int page : {1, int(pages.size())}) {
        const QImage picture = PdfTools::pagePicture(textPdf, page, 96, QStringLiteral("printed-text-page-%1").arg(page));
        QCOMPARE(picture.size(), layout.paper);
        const QRect ink = PdfTools::inkBounds(picture);
        const QRect printable = QRect(QPoint(int(layout.margins.left()), int(layout.margins.top())), layout.page.size());
        // One pixel of slack on each side allows for margins cut to whole pixels and for soft
        // edges of the drawn text. On failure the message gives the place and size of the ink.
        QVERIFY2(printable.adjusted(-1, -1, 1, 1).contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    }
}

// The floating window of a table idea prints its table through the window's print service,
// in landscape.
void tst_PrintCommands::tableWindowPrintsItsTable()
{
    using PrintTest::PdfTools;
    DocWindow *window = TextWindowFixture::openTextWindow();
    Orvan::Document::DocumentObj *document = TextWindowFixture::documentOf(window);
    Orvan::Document::IdeaNode *prices = IdeaEditorTest::addIdea(document, QStringLiteral("Prices"),
                                                                Orvan::UIUtil::Vec2D(0, 0),
                                                                Orvan::Document::IdeaNodeTypes::Table);
    Orvan::TableLib::Table *table = prices->table();
    QVERIFY(table);
    // The two filled cells share neither row nor column, so finding both words in the PDF shows
    // that more than the first row or column was printed.
    table->setData(table->index(0, 0), QStringLiteral("Apples"));
    table->setData(table->index(1, 1), QStringLiteral("Pears"));
    Orvan::Document::DocumentPrintSettings *settings = document->documentSettings()->printSettings();
    // Portrait is set on purpose: a landscape page further down can then come only from the table
    // window, not from the document.
    settings->setPageOrientation(Orvan::UIUtil::PrinterEnums::Portrait);

    auto *floating = new Orvan::DocUI::IdeaTableEditSubWindowWidget(window, prices, window->container(), document,
                                                                    prices->title());
    floating->resize(600, 400);
    floating->showUI();
    QVERIFY(QTest::qWaitForWindowExposed(floating));
    Orvan::DocUI::IdeaTableEditMainWidget *tableWindow = floating->tableWindow();
    QCOMPARE(tableWindow->printDocName(), document->caption());
    // Clicking into the table makes its window the print view of the document window.
    Orvan::TableEditUI::TableView *cells = tableWindow->ideaEditor()->tableView();
    // A click gives the keyboard focus only inside the active window, so the floating window is
    // made active first.
    QApplication::setActiveWindow(floating);
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {},
                      cells->visualRect(cells->model()->index(0, 0)).center());
    QTRY_COMPARE(window->container()->printManager()->currentPrintView(), tableWindow);

    tableWindow->print();
    QPrintDialog *dialog = nullptr;
    // The dialog is looked for below the document window, not the floating one, because the table
    // prints through the window's service.
    QTRY_VERIFY((dialog = window->findChild<QPrintDialog *>()) && dialog->isVisible());
    QCOMPARE(dialog->maxPage(), 1);
    // The job turns to landscape while the document's own setting stays portrait: printing a table
    // must not change the document.
    QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(settings->pageOrientation(), Orvan::UIUtil::PrinterEnums::Portrait);
    dialog->reject();
    // The checks above need no outside tool, so the test is skipped only from here on.
    if (!PdfTools::available())
        QSKIP("poppler-utils is not installed (script/install-deps installs it).");
    // The job the dialog was opened for, printed as OK would print it, on a PDF printer.
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("prices.pdf")));
    // The settings passed in still say portrait; the table window passed with them is what turns
    // the page, as the shape of the sheet at the end confirms.
    PrintManagerSingleton::applySettingsTo(&printer, settings, tableWindow);
    PrintManagerSingleton::instance()->printDialogFinished(&printer);
    const QStringList pages = PdfTools::pageTexts(printer.outputFileName());
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.first().contains(QStringLiteral("Apples")) && pages.first().contains(QStringLiteral("Pears")),
             qPrintable(pages.first()));
    const QImage sheet = PdfTools::pagePicture(printer.outputFileName(), 1, 96, QStringLiteral("printed-table"));
    QVERIFY(sheet.width() > sheet.height());
}

// Looking at the page setup of either pane, or moving between them, is no edit; a change
// made in the dialog is one step, named in words, and the map shows why it turns its page.
void tst_PrintCommands::pageSetupChangesOnlyWhatThePersonChanges()
{
    DocWindow *window = TextWindowFixture::openTextWindow();
    Orvan::Document::DocumentObj *document = TextWindowFixture::documentOf(window);
    Orvan::Document::IdeaNode *plan = IdeaEditorTest::addIdea(document, QStringLiteral("Plan"),
                                                             Orvan::UIUtil::Vec2D(0, 0));
    // Placed 2400 units to the right of "Plan", which makes the map much wider than high, so that
    // it prefers a landscape page.
    IdeaEditorTest::addIdea(document, QStringLiteral("Wide"), Orvan::UIUtil::Vec2D(2400, 0));
    Orvan::Document::DocumentPrintSettings *settings = document->documentSettings()->printSettings();
    // A value with more decimals than the dialog shows: if OK wrote the boxes back unchanged, the
    // rounded margin would differ from this one.
    settings->setMarginLeft(1.234);
    // Adding the ideas and setting the margin are edits too. Both the undo stack and the dirty
    // flag are reset, so that whatever they show later comes from the dialog.
    document->clearUndoStack();
    document->setIsDirty(false);
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(window);
    QTRY_VERIFY(text->editorForIdea(plan->id()));
    QAction *pageSetup = commandOf(window, "pagesetup");
    // Finds a button by its object name. The result is null for an unknown name and is used
    // unchecked, so the names must match those in the dialog.
    auto buttonOf = [](QWidget *dialog, const char *name) {
        return dialog->findChild<QAbstractButton *>(QLatin1String(name));
    };

    clickMap(window);
    QTRY_COMPARE(window->container()->printManager()->currentPrintView(), window->mindmapViewFrame());
    QTRY_VERIFY(qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame())->prefersLandscape());
    pageSetup->trigger();
    // Fetched once and used for every later opening: the same dialog, with the same note label, is
    // hidden and shown again.
    QWidget *dialog = PrintManagerSingleton::instance()->pageSetupDialog();
    QTRY_VERIFY(dialog && dialog->isVisible());
    // The wide map goes on a landscape page whatever the document holds, and says so.
    QVERIFY(!buttonOf(dialog, "portraitButton")->isEnabled());
    QVERIFY(buttonOf(dialog, "landscapeButton")->isChecked());
    auto *note = dialog->findChild<QLabel *>(QStringLiteral("orientationNoteLabel"));
    QVERIFY(note && note->isVisible() && note->text().contains(QStringLiteral("map")));
    QVERIFY(dialog->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("page-setup-map.png"))));
    // OK is pressed while the landscape button is checked only because the map forces it. That
    // must not reach the document, which still says portrait below.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(settings->pageOrientation(), Orvan::UIUtil::PrinterEnums::Portrait);

    QVERIFY(TextViewTest::clickInto(text->editorForIdea(plan->id())->bodyTextEdit()));
    QTRY_COMPARE(window->container()->printManager()->currentPrintView(), text);
    pageSetup->trigger();
    QTRY_VERIFY(dialog->isVisible());
    // The dialog adapts to the pane each time it opens: for the text both orientations can be
    // chosen again, and the document's portrait is the one checked.
    QVERIFY(buttonOf(dialog, "portraitButton")->isEnabled() && buttonOf(dialog, "portraitButton")->isChecked());
    QVERIFY(!note->isVisible());
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Nothing was changed: the margin the boxes round is kept as it was.
    QVERIFY(!document->isDirty());
    // Covers both times OK was pressed so far, for the map and for the text.
    QCOMPARE(document->undoStack()->count(), 0);
    QCOMPARE(settings->marginLeft(), 1.234);

    pageSetup->trigger();
    QTRY_VERIFY(dialog->isVisible());
    QTest::mouseClick(buttonOf(dialog, "landscapeButton"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(document->isDirty());
    // The count was 0 before, so the whole change made in the dialog is a single undo step.
    QCOMPARE(document->undoStack()->count(), 1);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Page Setup"));
    QCOMPARE(settings->pageOrientation(), Orvan::UIUtil::PrinterEnums::Landscape);
    QVERIFY(PrintManagerSingleton::pageLayout(settings, 96, text).landscape);
    // The text keeps the orientation chosen for it.
    pageSetup->trigger();
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(buttonOf(dialog, "landscapeButton")->isChecked());
    // Cancel this time, so the landscape stored by the step before must be left as it is.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(settings->pageOrientation(), Orvan::UIUtil::PrinterEnums::Landscape);
    // The map keeps its own page; going back to it records nothing.
    clickMap(window);
    QTRY_VERIFY(window->container()->printManager()->currentPrintView() != text);
    // Still the one step from the dialog. A single undo therefore brings portrait back, which also
    // shows that the step holds the orientation.
    QCOMPARE(document->undoStack()->count(), 1);
    document->undoStack()->undo();
    QCOMPARE(settings->pageOrientation(), Orvan::UIUtil::PrinterEnums::Portrait);
}

TW_TEST_MAIN(tst_PrintCommands)
#include "tst_printcommands.moc"
