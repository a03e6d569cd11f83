/*
 * Checks how the text pane shows a document when the editable view is switched off, and how it
 * trades selection, links and scrolling with the ideas of the map. Most tests build a window
 * through one helper, which turns the feature off, opens the pane and fills the document with a
 * chain of ideas, then change an idea or drive the pane and read the viewer's plain text, scroll
 * bar or the selected ideas. The feature switches are shared by the whole process, so each test
 * has to leave them on for the next.
 */
#include "app/docwindow/DocWindow.h"
#include "core/Settings.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/frame/TextEditImpl.h"
#include "textview/frame/TextViewImpl.h"
#include "textview/frame/TextViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;
using Orvan::TView::TextViewImpl;
using Orvan::UIUtil::Vec2D;
using TextViewTest::TextWindowFixture;

namespace {

// The program's feature switches anew, with the editable text view on or off.
void restartFeatures(bool editableText)
{
    QSettings *store = Orvan::Util::Settings::userSettings();
    if (editableText)
        store->remove(QStringLiteral("DisabledFeatures"));
    else
        store->setValue(QStringLiteral("DisabledFeatures"), QStringLiteral("EditTextView"));
    // The setting is stored first and the manager replaced afterwards, so that the new instance
    // starts from the new value.
    delete FeatureManager::instance();
    FeatureManager::create();
}

// A window whose text pane is the read-only page, with a chain of ideas "Idea 1" ... each
// carrying a few lines of body text.
struct ReadOnlyWindow
{
    explicit ReadOnlyWindow(int ideas = 3)
    {
        // The switches have to be off before the window is opened, because the window gets its
        // text frame at that moment.
        restartFeatures(false);
        window = fixture.openTextWindow();
        doc = TextWindowFixture::documentOf(window);
        text = window->findChild<TextViewImpl *>();
        IdeaNode *up = nullptr;
        for (int i = 1; i <= ideas; ++i) {
            const QString title = QStringLiteral("Idea %1").arg(i);
            // Each idea becomes the child of the one before it, so three ideas nest three levels
            // deep; only the first is placed on the map itself.
            IdeaNode *idea = up ? IdeaEditorTest::addChild(doc, up, title)
                                : IdeaEditorTest::addIdea(doc, title, Vec2D(0, 0));
            // Twelve paragraphs per idea make the page tall enough to scroll in the tests that use
            // five or eight ideas.
            idea->setText(QStringLiteral("<p>line</p>").repeated(12));
            list.append(idea);
            up = idea;
        }
    }
    // Runs even when a failed check returns early from a test, so the editable view is back for
    // the next one. The fixture is a member and is destroyed only after this body.
    ~ReadOnlyWindow() { restartFeatures(true); }

    QString page() const { return text->viewer()->toPlainText(); }
    QScrollBar *scrollBar() const { return text->viewer()->verticalScrollBar(); }
    // The result follows the order of the chain, not the order of selecting, so tests can compare
    // it with a fixed list.
    QList<IdeaNode *> selected() const
    {
        QList<IdeaNode *> ideas;
        for (IdeaNode *idea : list) {
            if (idea->isSelected())
                ideas.append(idea);
        }
        return ideas;
    }

    TextWindowFixture fixture;
    DocWindow *window = nullptr;
    DocumentObj *doc = nullptr;
    TextViewImpl *text = nullptr;
    QList<IdeaNode *> list;
};

// Selects the viewer's text from the start of one heading's line to inside another heading.
void selectBetween(TextViewImpl *text, const QString &from, const QString &to)
{
    QTextDocument *page = text->viewer()->document();
    // The search starts at the top of the page and takes the first match, so a title must not be
    // the beginning of an earlier one: "Idea 1" would also match "Idea 10".
    QTextCursor cursor = page->find(from);
    const QTextCursor end = page->find(to);
    cursor.setPosition(cursor.selectionStart());
    cursor.movePosition(QTextCursor::StartOfBlock);
    // The anchor stays at the start of the first heading's line while the position moves to the
    // end of the second title.
    cursor.setPosition(end.selectionEnd(), QTextCursor::KeepAnchor);
    text->viewer()->setTextCursor(cursor);
}

} // namespace

// The read-only text view: the document's page in one viewer beside the map.
class tst_TextViewReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void managerChoosesTheFrameByFeature_data();
    void managerChoosesTheFrameByFeature();
    void pageFollowsContentChangesOnly_data();
    void pageFollowsContentChangesOnly();
    void identicalPageIsNotSetAgain();
    void hiddenPaneCatchesUpWhenShown();
    void textSelectionSelectsTheIdeasItSpans();
    void mapSelectionScrollsToTheIdea();
    void presentationShowsTheSelectedIdeaAlone();
    void ideaLinksSelectTheirIdea_data();
    void ideaLinksSelectTheirIdea();
    void pagesNumberTheIdeas();
};

void tst_TextViewReadOnly::managerChoosesTheFrameByFeature_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("frame");
    QTest::newRow("full feature set") << true << QStringLiteral("Orvan::TView::TextEditImpl");
    QTest::newRow("without editable text") << false << QStringLiteral("Orvan::TView::TextViewImpl");
}

void tst_TextViewReadOnly::managerChoosesTheFrameByFeature()
{
    QFETCH(bool, editable);
    QFETCH(QString, frame);
    TextWindowFixture fixture;
    restartFeatures(editable);
    DocWindow *window = fixture.openTextWindow();
    Orvan::DocWindowMan::DocViewFrame *view = window->textViewFrame();
    QVERIFY(view);
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), frame);
    // The window knows its text pane by the name it gave it.
    QCOMPARE(view->objectName(), QStringLiteral("tview"));
    restartFeatures(true);
}

void tst_TextViewReadOnly::pageFollowsContentChangesOnly_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("rendered");
    QTest::newRow("selection") << 0x200 << false;
    QTest::newRow("structure alone") << 0x800 << false;
    QTest::newRow("title") << 0x002 << true;
    // 0x2840 contains the 0x800 of the row above, which alone leaves the page as it is; the other
    // bits must still cause a new page.
    QTest::newRow("mixed with content") << 0x2840 << true;
}

void tst_TextViewReadOnly::pageFollowsContentChangesOnly()
{
    QFETCH(int, mask);
    QFETCH(bool, rendered);
    ReadOnlyWindow w(1);
    QTRY_VERIFY(w.page().contains(QStringLiteral("Idea 1")));

    // The rename reaches the page only through the change announced below.
    w.text->disconnectDocument();
    w.list.first()->setTitle(QStringLiteral("Budget"));
    emit w.doc->documentChanged(mask);
    QCOMPARE(w.page().contains(QStringLiteral("Budget")), false);
    // Listening starts again here, but the new title must not appear through this call alone, or
    // the rows expecting false would fail. The last check does not wait, so a content change has
    // to reach the page during the emit.
    w.text->reload();
    emit w.doc->documentChanged(mask);
    QCOMPARE(w.page().contains(QStringLiteral("Budget")), rendered);
}

void tst_TextViewReadOnly::identicalPageIsNotSetAgain()
{
    ReadOnlyWindow w(8);
    QTRY_VERIFY(w.scrollBar()->maximum() > 0);
    // From the middle, a jump to either end of the page would show up in the final comparison.
    w.scrollBar()->setValue(w.scrollBar()->maximum() / 2);
    const int value = w.scrollBar()->value();
    const int revision = w.text->viewer()->document()->revision();
    w.text->refresh();
    QCOMPARE(w.text->viewer()->document()->revision(), revision);
    QCOMPARE(w.scrollBar()->value(), value);
}

void tst_TextViewReadOnly::hiddenPaneCatchesUpWhenShown()
{
    ReadOnlyWindow w(1);
    w.window->maximiseMindmapView();
    // The rename has to wait until the pane is really out of sight; while visible it would follow
    // the change.
    QTRY_VERIFY(w.text->visibleRegion().isEmpty());
    w.list.first()->setTitle(QStringLiteral("Renamed unseen"));
    QVERIFY(!w.page().contains(QStringLiteral("Renamed unseen")));

    w.window->splitEvenly();
    // Nothing announces a change after the rename, so showing the pane must be enough to bring the
    // page up to date.
    QTRY_VERIFY(w.page().contains(QStringLiteral("Renamed unseen")));
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textview-readonly.png"));
    QVERIFY(w.window->grab().save(shot));
}

void tst_TextViewReadOnly::textSelectionSelectsTheIdeasItSpans()
{
    ReadOnlyWindow w(5);
    QTRY_VERIFY(w.scrollBar()->maximum() > 0);
    // Idea 5 lies outside the text selected next, so the exact comparison also proves that the
    // earlier selection is dropped.
    w.list.at(4)->setSelected(true);

    // The selection ends within the heading of Idea 4 and covers none of its body, yet that idea
    // counts as spanned.
    selectBetween(w.text, QStringLiteral("Idea 2"), QStringLiteral("Idea 4"));
    QCOMPARE(w.selected(), (QList<IdeaNode *>{w.list.at(1), w.list.at(2), w.list.at(3)}));
    // Selected from the text, the ideas do not pull the viewer to the first of them: the
    // end of the selection stays in sight.
    QVERIFY(w.text->viewer()->viewport()->rect().contains(w.text->viewer()->cursorRect().center()));

    // The next idea chosen on the map is followed again.
    w.doc->documentNode()->clearSelection();
    w.list.at(0)->setSelected(true);
    // Scrolled up to the first idea's heading, which starts below the page's margin.
    const int margin = qRound(w.text->viewer()->document()->documentMargin());
    QTRY_VERIFY(w.scrollBar()->value() <= margin);
}

void tst_TextViewReadOnly::mapSelectionScrollsToTheIdea()
{
    ReadOnlyWindow w(8);
    QTRY_VERIFY(w.scrollBar()->maximum() > 0);
    // Starting from the top makes sure that the later scroll value comes from the selection.
    QCOMPARE(w.scrollBar()->value(), 0);
    w.list.last()->setSelected(true);
    QTRY_VERIFY(w.scrollBar()->value() > 0);
}

void tst_TextViewReadOnly::presentationShowsTheSelectedIdeaAlone()
{
    ReadOnlyWindow w(3);
    QVERIFY(w.text->beginPresentation());
    w.list.at(1)->setSelected(true);
    // Idea 1 is the parent of Idea 2 and Idea 3 its child, so neither may be drawn along with it.
    QVERIFY(w.page().contains(QStringLiteral("Idea 2")));
    QVERIFY(!w.page().contains(QStringLiteral("Idea 1")));
    QVERIFY(!w.page().contains(QStringLiteral("Idea 3")));

    // The whole text returns with the next change of the document.
    QVERIFY(w.text->endPresentation());
    w.list.at(0)->setTitle(QStringLiteral("Back"));
    // Idea 3 is looked for because the presentation had left it out and its title is unchanged.
    QTRY_VERIFY(w.page().contains(QStringLiteral("Idea 3")));
}

void tst_TextViewReadOnly::ideaLinksSelectTheirIdea_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("selected");
    QTest::newRow("heading anchor") << QStringLiteral("#h%1") << 1;
    QTest::newRow("idea identity") << QStringLiteral("#%1") << 1;
    // A well-formed identity that belongs to no idea clears the selection, while a target that is
    // no identity leaves it alone.
    QTest::newRow("no idea behind it") << QStringLiteral("#{0f0e0d0c-0b0a-0908-0706-050403020100}") << -1;
    QTest::newRow("not an identity") << QStringLiteral("#chapter") << 0;
}

void tst_TextViewReadOnly::ideaLinksSelectTheirIdea()
{
    QFETCH(QString, target);
    QFETCH(int, selected);
    ReadOnlyWindow w(2);
    // With the first idea selected beforehand, the three outcomes differ: the second idea, the
    // first idea or none.
    w.list.at(0)->setSelected(true);
    const QString uuid = w.list.at(1)->id().toString();
    w.text->handleAnchorClicked(target.contains(QLatin1String("%1")) ? target.arg(uuid) : target);
    // -1: nothing selected any more; 0: the selection as it was; 1: the linked idea.
    const QList<IdeaNode *> expected = selected == 1 ? QList<IdeaNode *>{w.list.at(1)}
        : selected == 0                            ? QList<IdeaNode *>{w.list.at(0)}
                                                   : QList<IdeaNode *>{};
    QCOMPARE(w.selected(), expected);
}

void tst_TextViewReadOnly::pagesNumberTheIdeas()
{
    ReadOnlyWindow w(6);
    // A page a few body lines high puts the later ideas on later pages.
    w.text->paginate(QRect(0, 0, 400, 160));
    QCOMPARE(w.list.first()->pageNo(), 1);
    int previous = 1;
    for (IdeaNode *idea : qAsConst(w.list)) {
        // Neighbouring ideas may share a page, so equal numbers pass; only a step back fails.
        QVERIFY2(idea->pageNo() >= previous, qPrintable(idea->title()));
        previous = idea->pageNo();
    }
    // Without this check, numbering that put every idea on page 1 would pass the loop.
    QVERIFY(w.list.last()->pageNo() >= 3);
}

TW_TEST_MAIN(tst_TextViewReadOnly)

#include "tst_textviewreadonly.moc"
