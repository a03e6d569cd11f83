// The list views in a document window as a person meets them: the contents opened from the
// map in a floating window, and the lists shown under their headings in the text view.

#include "app/docwindow/DocWindow.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaListModelBase.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/TOCStyle.h"
#include "editors/lists/IdeaListView.h"
#include "editors/lists/IdeaListViewSubWindowWidget.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"
#include "framework/undo/OperationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"
#include "textview/manager/TextViewManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using Orvan::DocUI::IdeaListView;
using Orvan::DocUI::IdeaListViewSubWindowWidget;
using Orvan::DocUI::IdeaTOCViewSubWindowWidget;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::MMView::MindmapViewImpl;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// A shown document window with the map alone: a central idea with a table of contents and a
// chapter below it.
class ContentsMapFixture : public TestSupport::DocWindowFixture
{
public:
    ContentsMapFixture()
    {
        setShowRibbon(false);
        // As start-up hands over the word-count feature.
        Orvan::Document::TOCStyle::setShowWordCount(true);
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::OpMan::OperationManager::registerKind();
        Orvan::MMView::MindmapViewManager::registerKind();
        Orvan::TView::TextViewManager::registerKind();
    }
    ~ContentsMapFixture()
    {
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::MapView, ManagerKind::TextView})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }

    // The map alone, or beside the text view.
    bool open(bool mapOnly)
    {
        m_window = openWindow();
        m_window->resize(1000, 700);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            return false;
        if (mapOnly)
            m_window->maximiseMindmapView();
        else
            m_window->splitEvenly();
        m_map = qobject_cast<MindmapViewImpl *>(m_window->mindmapViewFrame());
        DocumentObj *document = DocumentObj::toDocumentObj(m_window->document());
        m_root = addIdea(document, Kinds::Text, QStringLiteral("Book"), Vec2D(0, 0));
        m_contents = addIdea(document, Kinds::TOC, QStringLiteral("Contents"), Vec2D(-350, -150));
        m_chapter = addIdea(document, Kinds::Text, QStringLiteral("Chapter one"), Vec2D(350, 150));
        for (IdeaNode *child : {m_contents, m_chapter})
            Orvan::Document::addLink(document->documentNode(), 0, m_root->id(), child->id(),
                                     Orvan::UIUtil::Vec2DList(), m_root->id());
        return m_map;
    }

    CanvasIdeaNode *item(IdeaNode *idea) const { return m_map->canvas()->canvasIdeaNodeFor(idea); }

    // Two clicks on the idea's lower part, clear of its title.
    void clickTwice(IdeaNode *idea)
    {
        // The window's first fit animates its zoom: aim where the idea finally stands.
        QTRY_VERIFY(!m_map->canvas()->isAnimating());
        CanvasIdeaNode *shown = item(idea);
        QWidget *viewport = m_map->canvasView()->viewport();
        const QPointF lower = shown->pos() + QPointF(0, shown->boundingRect().height() * 0.45);
        const QPoint at = m_map->canvasView()->mapFromScene(lower);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    DocWindow *m_window = nullptr;
    MindmapViewImpl *m_map = nullptr;
    IdeaNode *m_root = nullptr;
    IdeaNode *m_contents = nullptr;
    IdeaNode *m_chapter = nullptr;

    IdeaNode *add(int kind, const QString &title, const Vec2D &at)
    {
        return addIdea(DocumentObj::toDocumentObj(m_window->document()), kind, title, at);
    }
    void linkUnderRoot(IdeaNode *child)
    {
        DocumentObj *document = DocumentObj::toDocumentObj(m_window->document());
        Orvan::Document::addLink(document->documentNode(), 0, m_root->id(), child->id(), Orvan::UIUtil::Vec2DList(),
                                 m_root->id());
    }
    // The floating window a double click on the idea opens.
    IdeaListViewSubWindowWidget *openWindowOf(IdeaNode *idea)
    {
        clickTwice(idea);
        if (!QTest::qWaitFor([&] { return item(idea)->floatingEditor() != nullptr; }))
            return nullptr;
        return dynamic_cast<IdeaListViewSubWindowWidget *>(item(idea)->floatingEditor());
    }
    // The list as the text view shows it under the idea's heading.
    IdeaListView *textViewListOf(IdeaNode *idea)
    {
        for (IdeaListView *shown : m_window->findChildren<IdeaListView *>()) {
            if (shown->editedIdea() == idea && shown->isVisible()
                && !qobject_cast<IdeaListViewSubWindowWidget *>(shown->window()))
                return shown;
        }
        return nullptr;
    }

private:
    static IdeaNode *addIdea(DocumentObj *document, int kind, const QString &title, const Vec2D &at)
    {
        IdeaNode *idea = IdeaNode::addIdea(kind, document->documentNode(), 0, at);
        idea->setTitle(title);
        return idea;
    }
};

int listRowOf(const IdeaListView *view, const IdeaNode *idea)
{
    const Orvan::Document::IdeaListModelBase *model = view->listModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->ideaIdAt(row) == idea->id())
            return row;
    }
    return -1;
}

} // namespace

class tst_ListViewWindows : public QObject
{
    Q_OBJECT
private slots:
    void contentsOpenFromTheMapAndSelectTheirRows();
    void textViewShowsTheContentsUnderTheirHeading();
    void emptyListsSayWhatTheyListAndHowToFillThem();
};

void tst_ListViewWindows::contentsOpenFromTheMapAndSelectTheirRows()
{
    ContentsMapFixture fixture;
    QVERIFY(fixture.open(true));
    fixture.clickTwice(fixture.m_contents);
    CanvasIdeaNode *contentsItem = fixture.item(fixture.m_contents);
    QTRY_VERIFY(contentsItem->floatingEditor());
    auto *window = dynamic_cast<IdeaTOCViewSubWindowWidget *>(contentsItem->floatingEditor());
    QVERIFY(window);
    QCOMPARE(window->parentWindow(), fixture.m_window);
    QTRY_VERIFY(window->isVisible());
    IdeaListView *view = window->view();
    QTableView *table = view->tableView();
    QTRY_VERIFY(listRowOf(view, fixture.m_chapter) >= 0);
    QVERIFY(fixture.m_contents->isSelected());
    // A picture of the window beside the test, to look at.
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("contents-window.png"));
    QVERIFY(window->grab().save(shot));

    EditorTest::doubleClickItem(table, table->model()->index(listRowOf(view, fixture.m_chapter), 2));
    QTRY_VERIFY(fixture.m_chapter->isSelected());
    QVERIFY(!fixture.m_contents->isSelected());
    QVERIFY(fixture.item(fixture.m_chapter)->isSelected());
    // Nothing else opens: the contents name ideas to select, not to edit.
    QVERIFY(!fixture.item(fixture.m_chapter)->floatingEditor());
    QCOMPARE(contentsItem->floatingEditor(), window);
}

void tst_ListViewWindows::textViewShowsTheContentsUnderTheirHeading()
{
    ContentsMapFixture fixture;
    QVERIFY(fixture.open(false));
    IdeaListView *view = nullptr;
    const auto findView = [&]() {
        for (IdeaListView *shown : fixture.m_window->findChildren<IdeaListView *>()) {
            if (shown->editedIdea() == fixture.m_contents && shown->isVisible())
                view = shown;
        }
        return view != nullptr;
    };
    QTRY_VERIFY(findView());
    QTRY_VERIFY(listRowOf(view, fixture.m_chapter) >= 0);
    // The word counts stand beside the outline, and the text view gives the table the height
    // of all its rows: the text view scrolls, not the table.
    QTableView *table = view->tableView();
    QCOMPARE(table->model()->columnCount(), 6);
    QVERIFY(table->minimumHeight() >= table->horizontalHeader()->height() + 3 * table->rowHeight(0));
    // The table lies inside the list, the list inside the body, the body inside the idea's
    // editor, and the text view gives that editor all the height it asks for.
    const auto wholeTableShown = [table]() {
        QWidget *part = table;
        for (int level = 0; level < 3; ++level, part = part->parentWidget()) {
            if (!part->parentWidget()->rect().contains(part->geometry()))
                return false;
        }
        return part->height() >= part->minimumSizeHint().height();
    };
    QTRY_VERIFY(wholeTableShown());
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("contents-in-text.png"));
    QVERIFY(fixture.m_window->grab().save(shot));

    // The map leaves the contents to the text view.
    fixture.item(fixture.m_contents)->editAction();
    QVERIFY(!fixture.item(fixture.m_contents)->floatingEditor());
}

// A list that its rule leaves empty says, in its window and in the text view, what it lists
// and how to fill it; once filled, the note goes.
void tst_ListViewWindows::emptyListsSayWhatTheyListAndHowToFillThem()
{
    ContentsMapFixture fixture;
    QVERIFY(fixture.open(true));
    // Made on the empty paper: linked under nothing, they list nothing.
    IdeaNode *contents = fixture.add(Kinds::TOC, QStringLiteral("Table of Contents"), Vec2D(-700, 500));
    IdeaNode *images = fixture.add(Kinds::LOI, QStringLiteral("List of Figures"), Vec2D(700, 500));
    images->setImageSet(0);
    IdeaNode *flower = fixture.add(Kinds::Image, QStringLiteral("Flower"), Vec2D(700, -500));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    flower->setImage(picture);
    flower->setCaption(QStringLiteral("Sunny flower"));
    QVERIFY2(flower->imageBodyHtml(0, false, QString()).contains(QLatin1String("Figure 1: Sunny flower")),
             qPrintable(flower->imageBodyHtml(0, false, QString())));

    struct Case
    {
        IdeaNode *list;
        QString says;
        QString shot;
    };
    for (const Case &one : {Case{contents, QStringLiteral("linked under"), QStringLiteral("empty-contents")},
                            Case{images, QStringLiteral("\"figure\""), QStringLiteral("empty-images")}}) {
        IdeaListViewSubWindowWidget *window = fixture.openWindowOf(one.list);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QLabel *note = window->view()->emptyNoteLabel();
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->text().contains(one.says), qPrintable(note->text()));
        auto *close = window->findChild<QPushButton *>(QStringLiteral("closePB"));
        QVERIFY(close && close->isVisible());
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QVERIFY(window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(one.shot + QStringLiteral(".png"))));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
    }
    // The text view says the same under each list's heading.
    fixture.m_window->splitEvenly();
    for (const Case &one : {Case{contents, QStringLiteral("linked under"), QStringLiteral("empty-contents")},
                            Case{images, QStringLiteral("\"figure\""), QStringLiteral("empty-images")}}) {
        IdeaListView *inText = nullptr;
        QTRY_VERIFY((inText = fixture.textViewListOf(one.list)));
        QTRY_VERIFY(inText->emptyNoteLabel()->isVisible());
        QVERIFY2(inText->emptyNoteLabel()->text().contains(one.says), qPrintable(inText->emptyNoteLabel()->text()));
        QWidget *editor = inText->parentWidget()->parentWidget();
        // Every line of the note is shown: the text view gives the list the height it needs.
        QLabel *note = inText->emptyNoteLabel();
        QTRY_VERIFY(note->height() >= note->heightForWidth(note->width())
                    && editor->rect().contains(QRect(note->mapTo(editor, QPoint(0, 0)), note->size())));
        QVERIFY(editor->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(one.shot + QStringLiteral("-in-text.png"))));
    }
    QVERIFY(fixture.m_window->grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("empty-lists-in-text.png"))));

    // Linked under the book, each lists what it finds there and the note goes.
    fixture.linkUnderRoot(contents);
    fixture.linkUnderRoot(images);
    fixture.linkUnderRoot(flower);
    for (IdeaNode *list : {contents, images}) {
        IdeaListView *inText = nullptr;
        QTRY_VERIFY((inText = fixture.textViewListOf(list)));
        QTRY_VERIFY(inText->listModel()->rowCount() > 0);
        QTRY_VERIFY(!inText->emptyNoteLabel()->isVisible());
    }
}

TW_TEST_MAIN(tst_ListViewWindows)
#include "tst_listviewwindows.moc"
