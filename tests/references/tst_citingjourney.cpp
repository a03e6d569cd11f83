// Citing as a writer does it, in a real document window whose text pane shows the document's
// page: a reference pasted as an RIS record becomes a reference idea, an idea's text cites it
// twice through the selection dialog, and switching the bibliography style from author-year to
// indexed changes the citations and the reference list on the page. Each is one undo step.

#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LinkNode.h"
#include "document/styles/BibStyle.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "editors/ideawindow/IdeaTextEditMainWidget.h"
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/view/CanvasView.h"
#include "references/commands/ReferenceManager.h"
#include "references/dialogs/RefSelectionDialog.h"
#include "references/settings/BibSettingsDialog.h"
#include "references/settings/BibSettingsSubDialogFactory.h"
#include "ribbon/edit/EditManager.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextPagesFixture.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/frame/TextViewImpl.h"
#include "textview/frame/TextViewer.h"

#include <QClipboard>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::BibStyle;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;
using Orvan::RefMan::RefSelectionDialog;
using TestSupport::TextPagesFixture;
using TextViewTest::TextWindowFixture;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// The program's feature switches anew, with the editable text view on or off.
void restartFeatures(bool editableText)
{
    QSettings *store = Orvan::Util::Settings::userSettings();
    if (editableText)
        store->remove(QStringLiteral("DisabledFeatures"));
    else
        store->setValue(QStringLiteral("DisabledFeatures"), QStringLiteral("EditTextView"));
    delete FeatureManager::instance();
    FeatureManager::create();
}

// The first record of the RIS file bibutils wrote (tests/app/fixtures/make-fixtures.py).
QString firstRisRecord()
{
    QFile file(qEnvironmentVariable("TW_APP_FIXTURES") + QStringLiteral("/scopus.ris"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    const int end = text.indexOf(QStringLiteral("ER  - "));
    return end < 0 ? QString() : text.left(end + 6).remove(QChar(0xfeff)) + QLatin1Char('\n');
}

QPoint centreOf(Orvan::MMView::MindmapViewImpl *map, const IdeaNode *idea)
{
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    return item ? map->canvasView()->mapFromScene(item->sceneBoundingRect().center()) : QPoint();
}

} // namespace

class tst_CitingJourney : public QObject
{
    Q_OBJECT
private slots:
    void pastedReferenceCitedTwiceFollowsTheStyle();
    void ideaBodyInTheTextViewCitesThroughTheWindowCommand_data();
    void ideaBodyInTheTextViewCitesThroughTheWindowCommand();
};

void tst_CitingJourney::pastedReferenceCitedTwiceFollowsTheStyle()
{
    TextWindowFixture fixture;
    restartFeatures(false);
    Orvan::RefMan::ReferenceManager::registerKind();
    Orvan::EditMan::EditManager::registerKind();
    Orvan::SettingsUI::SettingsUIManager::registerKind();
    Orvan::BibSettingsUI::BibSettingsSubDialogFactory::registerKind();
    DocWindow *window = TextWindowFixture::openTextWindow();
    QVERIFY(window);
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    auto *page = window->findChild<Orvan::TView::TextViewImpl *>();
    QVERIFY(page);

    // An essay with its reference list, cited author-year.
    IdeaNode *essay = IdeaEditorTest::addIdea(doc, QStringLiteral("Essay"), Orvan::UIUtil::Vec2D(0, 0));
    essay->setText(QStringLiteral("<p>Maps help readers.</p>"));
    IdeaNode *list = IdeaEditorTest::addIdea(doc, QStringLiteral("References"), Orvan::UIUtil::Vec2D(0, 300), Kinds::Bib);
    Orvan::Document::addLink(doc->documentNode(), 0, essay->id(), list->id(), Orvan::UIUtil::Vec2DList(), essay->id());
    BibStyle *style = doc->documentSettings()->bibStyle();
    style->setRefStyle(2);
    style->setSortOrder(2);
    // The list keeps its number macro, as the Bibliography page leaves it: an author-year list
    // shows no numbers all the same.
    style->setInTextIdStyleString(QString());
    doc->undoStack()->clear();

    // The map alone, where a double click opens an idea's own editor window.
    window->maximiseMindmapView();
    Orvan::MMView::MindmapViewImpl *map = TestSupport::MapWindowFixture::mapOf(window);
    QTRY_VERIFY(!map->canvas()->isAnimating());
    QWidget *viewport = map->canvasView()->viewport();

    // Paste the RIS record onto the map: one reference idea, one step.
    const QString ris = firstRisRecord();
    QVERIFY(!ris.isEmpty());
    QApplication::clipboard()->setText(ris);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 20, viewport->height() - 20));
    auto *paste = qobject_cast<QAction *>(TextWindowFixture::command(window, QStringLiteral("pasteedit")));
    QVERIFY(paste);
    QTRY_VERIFY(paste->isEnabled());
    // The click may have opened a new idea's title: its step, still open, is taken back when
    // the paste ends the editor, so only the steps done count.
    const int beforePaste = doc->undoStack()->index();
    paste->trigger();
    IdeaNode *reference = nullptr;
    for (Orvan::Document::Node *node : essay->siblings()) {
        IdeaNode *idea = IdeaNode::castFromNode(node);
        if (idea && idea->ideaType() == Kinds::BibRef)
            reference = idea;
    }
    QVERIFY(reference);
    const QString tag = reference->title();
    QCOMPARE(tag, QStringLiteral("Okaf90"));
    QCOMPARE(doc->undoStack()->index(), beforePaste + 1);
    QCOMPARE(doc->undoStack()->count(), beforePaste + 1);

    // Linked with the mouse below the reference list, as a person files it there.
    QTRY_VERIFY(!map->canvas()->isAnimating());
    QAbstractButton *linkIdeas = TestSupport::MapWindowFixture::ribbonButton(window, "linkideas");
    QVERIFY(linkIdeas);
    QTest::mouseClick(linkIdeas, Qt::LeftButton);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(map, list));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(map, reference));
    QTest::keyClick(viewport, Qt::Key_Escape);
    QTRY_COMPARE(reference->centralIdea(0), essay);

    // Open the essay's editor window and cite the reference twice through the dialog.
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(essay);
    QVERIFY(item);
    const QPoint at = map->canvasView()->mapFromScene(item->pos() + QPointF(0, item->boundingRect().height() * 0.45));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTRY_VERIFY(item->floatingEditor() && item->floatingEditor()->isVisible());
    auto *editorWindow = dynamic_cast<Orvan::DocUI::IdeaTextEditSubWindowWidget *>(item->floatingEditor());
    QVERIFY(editorWindow);
    Orvan::DocUI::IdeaTextEditMainWidget *textWindow = editorWindow->textWindow();
    QTextEdit *text = textWindow->ideaEditor();
    QVERIFY(TextViewTest::clickInto(text));
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);

    QToolButton *addRef = nullptr;
    for (QToolButton *button : textWindow->findChildren<QToolButton *>()) {
        if (button->defaultAction() == textWindow->addReferenceAction())
            addRef = button;
    }
    QVERIFY(addRef);
    for (int citation = 0; citation < 2; ++citation) {
        QTest::keyClicks(text, citation == 0 ? QStringLiteral(" Shown by ") : QStringLiteral(" and again by "));
        const int before = doc->undoStack()->count();
        QTest::mouseClick(addRef, Qt::LeftButton);
        RefSelectionDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<RefSelectionDialog *>(QApplication::activeModalWidget())));
        QTabBar *tabs = dialog->tabWidget()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTreeWidget *tree = dialog->bibRefsTree();
        QTreeWidgetItem *entry = nullptr;
        // Filed below the reference list, it stands below that list's entry.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(0) == tag && (*it)->parent())
                entry = *it;
        }
        QVERIFY(entry);
        QCOMPARE(entry->text(2), QStringLiteral("1990"));
        const QPoint spot = tree->visualItemRect(entry).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, spot);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, spot);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(essay->text().count(reference->id().toString(QUuid::WithoutBraces), Qt::CaseInsensitive),
                     citation + 1);
        // The citation is one step of its own.
        QCOMPARE(doc->undoStack()->count(), before + 1);
    }
    editorWindow->close();

    // The page beside the map: author-year citations and list.
    window->splitEvenly();
    QTRY_VERIFY(page->viewer()->toPlainText().contains(QStringLiteral("Maps help readers.")));
    const QString authorYear = page->viewer()->toPlainText();
    const QString authorYearText = authorYear.simplified();
    QVERIFY2(authorYearText.contains(QStringLiteral("Shown by Okafor and Tanaka (1990) and again by Okafor and Tanaka (1990)")),
             qPrintable(authorYear));
    QVERIFY2(authorYearText.contains(QStringLiteral("References Okafor, C., Tanaka, P. (1990).")), qPrintable(authorYear));

    // Switch to indexed on the Bibliography page: one step, and the page follows.
    const int stepsBefore = doc->undoStack()->count();
    Orvan::SettingsUI::SettingsDialog *settings = TextPagesFixture::openSettings(window, 17);
    auto *bibPage = qobject_cast<Orvan::BibSettingsUI::BibSettingsDialog *>(TextPagesFixture::shownPage(settings));
    QVERIFY(bibPage);
    QComboBox *refStyle = bibPage->form().refStyleCB;
    TextPagesFixture::chooseItem(refStyle, refStyle->findData(1));
    TextPagesFixture::press(settings, QDialogButtonBox::Ok);
    QCOMPARE(style->refStyle(), 1);
    QCOMPARE(doc->undoStack()->count(), stepsBefore + 1);
    QCOMPARE(doc->undoStack()->undoText(), QStringLiteral("Bibliography Style"));
    QTRY_COMPARE(page->viewer()->toPlainText().count(QStringLiteral("[1]")), 3);
    const QString indexed = page->viewer()->toPlainText().simplified();
    QVERIFY2(indexed.contains(QStringLiteral("Shown by [1] and again by [1]")), qPrintable(indexed));
    QVERIFY2(indexed.contains(QStringLiteral("References [1] Okafor, C., Tanaka, P. (1990).")), qPrintable(indexed));

    // Undone, the page cites author-year again.
    doc->undoStack()->undo();
    QCOMPARE(style->refStyle(), 2);
    QTRY_COMPARE(page->viewer()->toPlainText(), authorYear);
    restartFeatures(true);
}

// The text view beside the map: with the cursor in an idea's body there, the window's own Add
// Ref command (Edit menu and tool bar) cites into that body, as it does in the idea's window.
void tst_CitingJourney::ideaBodyInTheTextViewCitesThroughTheWindowCommand_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("ownWindowFirst");
    QTest::newRow("ribbon") << true << false << false;
    QTest::newRow("menus and tool bars") << false << false << false;
    // The window opens on a document that has its ideas already, as from a file.
    QTest::newRow("document with its ideas") << false << true << false;
    // The idea's own window opened from the map and closed again first.
    QTest::newRow("after the idea's own window") << false << true << true;
}

void tst_CitingJourney::ideaBodyInTheTextViewCitesThroughTheWindowCommand()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, opened);
    QFETCH(bool, ownWindowFirst);
    TextWindowFixture fixture;
    TestSupport::DocWindowFixture::setShowRibbon(ribbon);
    restartFeatures(true);
    // Every manager the program makes: they all follow the focus.
    Orvan::OrvanApp::MainStartup::registerManagers();
    DocumentObj *doc = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    DocWindow *window = nullptr;
    const auto openWindow = [&window, doc]() {
        window = TextWindowFixture::registry()->createDocWindow(doc, doc->caption(), nullptr);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (QScreen *screen = window->screen())
            window->setGeometry(screen->availableGeometry());
        window->setViewShares(0.5, 0.5);
    };
    if (!opened)
        openWindow();
    IdeaNode *essay = IdeaEditorTest::addIdea(doc, QStringLiteral("Essay"), Orvan::UIUtil::Vec2D(0, 0));
    essay->setText(QStringLiteral("<p>Maps help readers.</p>"));
    // A reference filed below the essay's reference list.
    IdeaNode *list = IdeaEditorTest::addIdea(doc, QStringLiteral("References"), Orvan::UIUtil::Vec2D(0, 300), Kinds::Bib);
    IdeaNode *reference = IdeaEditorTest::addIdea(doc, QStringLiteral("Okaf90"), Orvan::UIUtil::Vec2D(0, 600),
                                                  Kinds::BibRef);
    Orvan::Document::addLink(doc->documentNode(), 0, essay->id(), list->id(), Orvan::UIUtil::Vec2DList(), essay->id());
    Orvan::Document::addLink(doc->documentNode(), 0, list->id(), reference->id(), Orvan::UIUtil::Vec2DList(),
                             essay->id());
    doc->undoStack()->clear();
    if (opened)
        openWindow();
    QVERIFY(window);
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(window);
    QVERIFY(text);

    auto *add = qobject_cast<QAction *>(TextWindowFixture::command(window, QStringLiteral("addreferencerefman")));
    QVERIFY(add);
    QTRY_VERIFY(text->editorForIdea(essay->id()) && text->editorForIdea(essay->id())->bodyTextEdit());
    QTextEdit *body = text->editorForIdea(essay->id())->bodyTextEdit();
    QVERIFY(qobject_cast<Orvan::DocUI::IdeaTextEditWidget *>(body));
    // The map first, which takes no references: the command is off.
    Orvan::MMView::MindmapViewImpl *map = TestSupport::MapWindowFixture::mapOf(window);
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!add->isEnabled());
    if (ownWindowFirst) {
        // The map alone, where a double click opens an idea's own window.
        window->maximiseMindmapView();
        QTRY_VERIFY(!map->canvas()->isAnimating());
        Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(essay);
        QVERIFY(item);
        QWidget *viewport = map->canvasView()->viewport();
        const QPoint at =
            map->canvasView()->mapFromScene(item->pos() + QPointF(0, item->boundingRect().height() * 0.45));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTRY_VERIFY(item->floatingEditor() && item->floatingEditor()->isVisible());
        auto *own = dynamic_cast<Orvan::DocUI::IdeaTextEditSubWindowWidget *>(item->floatingEditor());
        QVERIFY(own);
        QVERIFY(TextViewTest::clickInto(own->textWindow()->ideaEditor()));
        QTRY_VERIFY(add->isEnabled());
        own->close();
        QTRY_VERIFY(!item->floatingEditor() || !item->floatingEditor()->isVisible());
        window->setViewShares(0.5, 0.5);
    }

    QVERIFY(TextViewTest::clickInto(body));
    QTest::keyClick(body, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(body, QStringLiteral(" Shown by "));
    QTRY_VERIFY(add->isEnabled());
    QCOMPARE(window->container()->referenceManager()->currentView(), static_cast<QObject *>(body));

    const int before = doc->undoStack()->count();
    add->trigger();
    RefSelectionDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = qobject_cast<RefSelectionDialog *>(QApplication::activeModalWidget())));
    QTabBar *tabs = dialog->tabWidget()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTreeWidget *tree = dialog->bibRefsTree();
    QTreeWidgetItem *entry = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == reference->title())
            entry = *it;
    }
    QStringList seen;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        seen.append((*it)->text(0) + QLatin1Char('|') + (*it)->text(1));
    QVERIFY2(entry, qPrintable(seen.join(QLatin1Char(';'))));
    const QPoint spot = tree->visualItemRect(entry).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, spot);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, spot);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(essay->text().count(reference->id().toString(QUuid::WithoutBraces), Qt::CaseInsensitive), 1);
    QVERIFY(essay->text().contains(QStringLiteral("Shown by")));
    QCOMPARE(doc->undoStack()->count(), before + 1);
    TestSupport::DocWindowFixture::setShowRibbon(true);
}

TW_TEST_MAIN(tst_CitingJourney)
#include "tst_citingjourney.moc"
