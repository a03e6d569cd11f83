#include "app/batchconvert/BatchConvertDialog.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/opendialog/OpenFileDialog.h"
#include "app/properties/DocumentPropertiesDialog.h"
#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "editors/hyperlink/IdeaTextLinkDialog.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "editors/texteditor/TextImageDialog.h"
#include "editors/windows/DocUISubWindowWidget.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "language/spelling/SpellCheckDialog.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "references/dialogs/RefSelectionDialog.h"
#include "richtext/ResourceContainer.h"
#include "tables/model/Table.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "widgets/ProgramOptions.h"
#include "widgets/links/HyperlinkEditDialog.h"
#include "widgets/links/ImageLinkEditDialog.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/StubViewer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using TestSupport::DocWindowFixture;
using TestSupport::StubViewer;

namespace {

// The path climbs two folders from the test program, so a test in /b/tests/app reads
// /b/app/Resources/en/Manual. It is absolute, so the current folder does not matter.
QString helpFolder()
{
    // As the program finds its manual: the help folder beside the program.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../app/Resources/en/Manual"));
}

// The pages a listing page of the help links to.
QStringList linkedPages(const QString &listing)
{
    QFile file(QDir(helpFolder()).filePath(listing));
    // An unreadable listing counts as one without links, so checkShipped() then reports the page
    // as absent from it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList pages;
    const QString html = QString::fromUtf8(file.readAll());
    // The capture ends at a quote or a #, so a link to options.html#view gives options.html. A
    // link to #top alone gives nothing, as at least one character must come before the #. Names
    // are kept as the listing writes them, repeats included.
    QRegularExpressionMatchIterator links = QRegularExpression(QStringLiteral("href=\"([^\"#]+)")).globalMatch(html);
    while (links.hasNext())
        pages.append(links.next().captured(1));
    return pages;
}

} // namespace

// Every settings page and dialog answers F1 with a help page of its own that the program ships
// and that the help's contents and index both lead to.
class tst_HelpPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each row of each test, so a row builds its
    // own fixture, managers and program folder.
    void init();
    void cleanup();
    // Qt Test calls a slot ending in _data first, then the slot of the same name without the
    // ending once for each row added.
    void settingsPageAnswersF1_data();
    void settingsPageAnswersF1();
    void converterAnswersF1();
    void dialogAnswersF1_data();
    void dialogAnswersF1();
    void tableDialogsAnswerF1_data();
    void tableDialogsAnswerF1();

private:
    // Kept out of the slots, because Qt Test would otherwise try to run it as a test.
    void checkShipped(const QString &page);

    // Both members are filled by init() and emptied by cleanup(), so a test may use them but must
    // not keep them for the next row.
    std::unique_ptr<DocWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_programFolder;
};

// If the check on the stub fails here, Qt Test does not run the row's test function.
void tst_HelpPages::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
    m_programFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(StubViewer::installAs(m_programFolder->filePath(QStringLiteral("helpviewer"))));
    // The default folders are switched off and the temporary folder is named instead, so that F1
    // starts the stub installed there and not the shipped viewer.
    auto *options = Orvan::OrvanWidgets::programOptions();
    options->setUseDefaultProgramFolders(false);
    options->setMainProgramFolder(m_programFolder->path());
}

void tst_HelpPages::cleanup()
{
    // The fixture goes first, while the manager kinds are still registered and the program folder
    // still exists. The kinds are unregistered last, because init() registers the managers again
    // for the next row.
    m_fixture.reset();
    m_programFolder.reset();
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

// A failed check returns from this function only: the row is marked as failed, but the calling
// test goes on with its next statement.
void tst_HelpPages::checkShipped(const QString &page)
{
    QVERIFY2(QFileInfo::exists(QDir(helpFolder()).filePath(page)), qPrintable(page + QStringLiteral(" is not shipped")));
    // The name must equal a whole link, letter case included: textedit_options.html would not
    // match a link to TextEdit_options.html.
    QVERIFY2(linkedPages(QStringLiteral("contents.html")).contains(page), qPrintable(page + QStringLiteral(" is not in the contents")));
    QVERIFY2(linkedPages(QStringLiteral("index.html")).contains(page), qPrintable(page + QStringLiteral(" is not in the index")));
}

void tst_HelpPages::settingsPageAnswersF1_data()
{
    // The command is the name under which the window's registry holds the action that opens the
    // dialog. An entry under pages has the form the test builds itself: the page button's text, a
    // colon, a space and the file name.
    QTest::addColumn<QString>("command");
    // Each page of the dialog, in the order it lists them, with the help page F1 opens.
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("options") << "optionssettingsui"
                             << QStringList{"General Program: general_options.html",
                                            "Ideamap View: ideamap_document_settings.html",
                                            "Spellchecker: spell_options.html",
                                            "Text-to-Speech: speech_options.html",
                                            "Painter: paint_idea_options.html",
                                            "Clipart Viewer: clipart_options.html",
                                            "Text Editor: TextEdit_options.html",
                                            "Table Editor: TableEdit_options.html",
                                            "Phrase Bank: phrasebank_options.html"};
    // The map's document settings have a page of their own, apart from the map's options.
    QTest::newRow("document settings") << "launchsettingssettingsui"
                                       << QStringList{"Ideamap View: ideamap_settings.html",
                                                      "Text View: document_settings.html",
                                                      "Presenter: options.html",
                                                      "Table of Contents: toc_settings.html",
                                                      "Bibliography: bibliography_settings.html",
                                                      "Image Refs: imagestyle_settings.html",
                                                      "Table Refs: tablestyle_settings.html"};
}

// Walks through the pages of one settings dialog, pressing F1 on each, and compares the whole list
// of answers at the end.
void tst_HelpPages::settingsPageAnswersF1()
{
    QFETCH(QString, command);
    QFETCH(QStringList, pages);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    // The cast gives null for an unknown name as well as for an object that is not an action, and
    // the check then prints the command.
    auto *action = qobject_cast<QAction *>(window->container()->registry()->objectByName(command));
    QVERIFY2(action, qPrintable(command));
    action->trigger();
    // The dialog is looked for straight after trigger(), without waiting, so the command has to
    // return with the dialog already on screen instead of running it in an event loop of its own.
    auto *dialog = window->findChild<QDialog *>(QStringLiteral("settingsdialog"));
    QVERIFY(dialog && dialog->isVisible());
    // Keys reach a dialog's shortcuts while it is the active window, as a person's do.
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QStringList answered;
    for (QToolButton *pageButton : dialog->findChildren<QToolButton *>()) {
        // Visible tool buttons that can be checked are taken as the page buttons, and other tool
        // buttons are passed over. A new checkable tool button in the dialog would therefore count
        // as a page.
        if (!pageButton->isCheckable() || !pageButton->isVisible())
            continue;
        // The click comes before the key, because F1 has to answer for the page now shown and not
        // for the one before it.
        QTest::mouseClick(pageButton, Qt::LeftButton);
        QTest::keyClick(pageButton, Qt::Key_F1);
        // One press must bring exactly one page. On the third button answered holds 2 entries, so
        // the stub has to reach 3 within ten seconds; only then is the last page surely the answer
        // to this press.
        QTRY_COMPARE_WITH_TIMEOUT(stub.pages().size(), answered.size() + 1, 10000);
        const QString page = stub.pages().constLast();
        answered << pageButton->text() + QStringLiteral(": ") + page;
        checkShipped(page);
    }
    // Comparing whole lists catches a missing page, an extra one and a changed order, besides a
    // wrong help file.
    QCOMPARE(answered, pages);
    dialog->reject();
}

// No page name is expected here: the test asks for exactly one page, whichever it is, and for that
// page to be shipped and listed.
void tst_HelpPages::converterAnswersF1()
{
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    qobject_cast<QAction *>(window->container()->registry()->objectByName(QStringLiteral("batchconvertdocman")))
        ->trigger();
    auto *converter = window->findChild<Orvan::DocMan::BatchConvertDialog *>(QStringLiteral("batchconvertdialog"));
    QVERIFY(converter && converter->isVisible());
    converter->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), converter);
    QTest::keyClick(converter, Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(stub.pages().size(), 1, 10000);
    checkShipped(stub.pages().constFirst());
    converter->close();
}

namespace {

// The dialog of a class shown on top of everything else, or null.
template <class Dialog>
Dialog *shownDialog()
{
    // Hidden dialogs of the class are passed over. With none visible the result is null, which
    // lets a caller repeat the call until the dialog appears.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<Dialog *>(window);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

void tst_HelpPages::dialogAnswersF1_data()
{
    // The dialog column picks the branch in the test and differs from the row name in places: the
    // row "picture in the text" carries "picture". A value that no branch knows ends up at the
    // open dialog.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("page");
    QTest::newRow("spell check") << "spell check" << "spell_checking.html";
    QTest::newRow("reference selection") << "reference selection" << "citing_references.html";
    QTest::newRow("document properties") << "document properties" << "document_properties.html";
    QTest::newRow("hyperlink") << "hyperlink" << "hyperlinks.html";
    QTest::newRow("picture in the text") << "picture" << "text_pictures.html";
    QTest::newRow("open dialog") << "open" << "open_dialog.html";
}

// The dialogs without pages of their own answer F1 too, from the window they belong to; the
// window's commands open those that have one, the others are made as their views make them.
void tst_HelpPages::dialogAnswersF1()
{
    QFETCH(QString, dialog);
    QFETCH(QString, page);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    // Triggers a window command by its registry name. The two dialogs opened this way are then
    // waited for with shownDialog().
    auto command = [window](const char *name) {
        auto *action = qobject_cast<QAction *>(window->container()->registry()->objectByName(QLatin1String(name)));
        QVERIFY2(action, name);
        action->trigger();
    };
    // Declared before the picture dialog that is given its address. Locals are destroyed in
    // reverse order, so the container outlives the dialog.
    Orvan::UIUtil::ResourceContainer pictures;
    std::unique_ptr<Orvan::DocUI::IdeaTextLinkDialog> link;
    std::unique_ptr<Orvan::TextEditUI::TextImageDialog> picture;
    // A guarded pointer turns null when the dialog is deleted, so the later checks can tell a
    // deleted dialog from an open one.
    QPointer<QWidget> shown;
    if (dialog == QLatin1String("spell check")) {
        shown = new Orvan::SpellCheckerLib::SpellCheckDialog(window);
        shown->show();
    } else if (dialog == QLatin1String("reference selection")) {
        shown = new Orvan::RefMan::RefSelectionDialog(nullptr, window, nullptr, 0, true, true, true);
        // Closing at the end of the test also deletes this dialog, as nothing else here holds it.
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->show();
    } else if (dialog == QLatin1String("document properties")) {
        command("filepropertiesdocman");
        // The assignment sits inside the condition, so each poll searches again until a visible
        // dialog is found.
        QTRY_VERIFY((shown = shownDialog<Orvan::DocMan::DocumentPropertiesDialog>()));
    } else if (dialog == QLatin1String("hyperlink")) {
        link = std::make_unique<Orvan::DocUI::IdeaTextLinkDialog>(window, true);
        // The object held by the unique_ptr is not the widget itself; dialog() gives the widget to
        // show and to send keys to.
        shown = link->dialog();
        shown->show();
    } else if (dialog == QLatin1String("picture")) {
        picture = std::make_unique<Orvan::TextEditUI::TextImageDialog>(false, true, false, &pictures, window, true);
        shown = picture->dialog();
        shown->show();
    } else {
        command("fileopendocman");
        QTRY_VERIFY((shown = shownDialog<Orvan::DocMan::OpenFileDialog>()));
    }
    QVERIFY(shown && shown->isVisible());
    shown->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), shown->window());
    QWidget *focused = QApplication::focusWidget();
    // The key goes to the widget with the focus if it lies inside the dialog, as real typing
    // would. Otherwise it goes to the dialog itself, so that focus elsewhere cannot take the key
    // away.
    QTest::keyClick(focused && shown->isAncestorOf(focused) ? focused : shown.data(), Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(stub.pages().size(), 1, 10000);
    QCOMPARE(stub.pages().constFirst(), page);
    checkShipped(page);
    // Help leaves the dialog open where the person was.
    QVERIFY(shown && shown->isVisible());
    // The link and picture dialogs belong to their unique_ptr and go when the function ends; the
    // others are closed here.
    if (!link && !picture)
        shown->close();
}

void tst_HelpPages::tableDialogsAnswerF1_data()
{
    QTest::addColumn<bool>("ownWindow");
    // What the command means depends on ownWindow: for true it is the text of a tool bar action,
    // with its & sign, for false the action's name in the registry.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("page");
    // In the table idea's own window, from its tool bar.
    QTest::newRow("window, cell properties") << true << "&Format Cells..." << "table_cell_properties.html";
    QTest::newRow("window, table properties") << true << "&Properties..." << "table_properties.html";
    // In the text view, shown alone, from the document window's table commands.
    QTest::newRow("text view, cell properties") << false << "tablecellpropertiestableman"
                                                << "table_cell_properties.html";
    QTest::newRow("text view, table properties") << false << "tablepropertiestableman" << "table_properties.html";
}

// The dialogs of a table idea, wherever its table is edited.
void tst_HelpPages::tableDialogsAnswerF1()
{
    QFETCH(bool, ownWindow);
    QFETCH(QString, command);
    QFETCH(QString, page);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    window->resize(1000, 700);
    window->show();
    // The window is on screen before the views are arranged and the table is added, since the
    // clicks below need widgets that are laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (ownWindow)
        window->maximiseMindmapView();
    else
        window->maximiseTextView();
    auto *document = Orvan::Document::DocumentObj::toDocumentObj(window->document());
    Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::addIdea(
        Orvan::Document::IdeaNodeTypes::Table, document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
    // Three rows and three columns make the cell at row 1, column 1 the middle one, which is
    // clicked below.
    idea->table()->setSize(QSize(3, 3));

    QWidget *holder = nullptr;
    Orvan::TableEditUI::TableView *view = nullptr;
    if (ownWindow) {
        auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
        Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
        // The floating editor is asked for only after editAction(), which opens the idea for
        // editing.
        item->editAction();
        holder = item->floatingEditor();
        QVERIFY(holder && QTest::qWaitForWindowExposed(holder));
        QApplication::setActiveWindow(holder);
    } else {
        auto *text = window->findChild<Orvan::TView::TextEditImpl *>();
        QVERIFY(text);
        // The text view may make its editors some time after the idea is added. The wait tests
        // each step of the chain before going through it, so a part not yet made is polled for and
        // not dereferenced.
        QTRY_VERIFY(text->editorForIdea(idea->id()) && text->editorForIdea(idea->id())->bodyEditor()
                    && text->editorForIdea(idea->id())->bodyEditor()->tableEditor());
        holder = text->editorForIdea(idea->id())->bodyEditor()->tableEditor();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // findChild() looks only below the holder, so the holder itself is tried as the table editor
    // when nothing is found.
    auto *editor = holder->findChild<Orvan::TableEditUI::TableEdit *>();
    if (!editor)
        editor = qobject_cast<Orvan::TableEditUI::TableEdit *>(holder);
    QVERIFY(editor);
    view = editor->tableView();
    view->setFocus(Qt::MouseFocusReason);
    // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not to
    // the view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(1, 1)).center());
    // The click must have set a cell cursor before a table command is used.
    QTRY_VERIFY(!editor->currentCursor().isEmpty());

    if (ownWindow) {
        QToolButton *button = nullptr;
        for (QToolBar *bar : holder->findChildren<QToolBar *>()) {
            for (QAction *action : bar->actions()) {
                // The first cast target is the button the tool bar shows for the action; it stays
                // null if no text matches, and the check below then fails.
                if (action->text() == command)
                    button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            }
        }
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        auto *action = qobject_cast<QAction *>(window->container()->registry()->objectByName(command));
        QVERIFY2(action, qPrintable(command));
        // The registry's action is waited for, since it may become enabled only some time after
        // the cell is selected.
        QTRY_VERIFY(action->isEnabled());
        action->trigger();
    }
    QDialog *dialog = nullptr;
    // The dialog is searched for below the table editor, and again on each poll, because it may
    // not exist at the first look.
    QTRY_VERIFY((dialog = editor->findChild<QDialog *>()) && dialog->isVisible());
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(stub.pages().size(), 1, 10000);
    // The same page is expected from both places, for example table_properties.html from the tool
    // bar and from the window's command.
    QCOMPARE(stub.pages().constFirst(), page);
    checkShipped(page);
    dialog->reject();
}

TW_TEST_MAIN(tst_HelpPages)
#include "tst_helppages.moc"
