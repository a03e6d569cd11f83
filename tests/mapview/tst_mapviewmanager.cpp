// The map view manager in a real document window, driven through its ribbon buttons, menus
// and selectors against a map view whose answers the test sets.

#include "app/docwindow/DocWindow.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/undo/OperationManager.h"
#include "framework/undo/OperationHandle.h"
#include "framework/views/PopupMenuProvider.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MapStyleIcons.h"
#include "mapview/view/CanvasView.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/mapview/FakeMapView.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::MMView::MindmapViewManager;
using Orvan::MMView::MindmapViewManagerUIWidgets;
using TestSupport::FakeMapView;

namespace {

// A shape drawing a filled square, or nothing at all.
class SquareShape : public Orvan::ShapeLib::Shape
{
public:
    explicit SquareShape(bool draws)
        : m_draws(draws)
    {
    }
    QString typeName() const override { return QStringLiteral("square"); }
    void accept(Orvan::ShapeLib::ShapeActor &) override {}
    Shape *clone() const override { return new SquareShape(m_draws); }
    bool announcesChanges() const override { return true; }
    void setDraws(bool draws)
    {
        m_draws = draws;
        emit changed();
    }
    void paintShape(QPainter *painter, const QSizeF &size, const Orvan::ShapeLib::ShapeDrawData *, double, bool,
                    bool, bool, bool, double) const override
    {
        if (m_draws)
            painter->fillRect(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), Qt::black);
    }

private:
    bool m_draws;
};

// Document windows with the map view manager; each document has one idea, so that the
// window's own map settles at once and leaves the focus to the test's view.
class MapManagerFixture : public TestSupport::RibbonWindowFixture
{
public:
    explicit MapManagerFixture(bool ribbon)
        : RibbonWindowFixture(ribbon)
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::OpMan::OperationManager::registerKind();
        MindmapViewManager::registerKind();
    }
    ~MapManagerFixture()
    {
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::MapView})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }

    static DocWindow *openMapWindow(Orvan::Document::IdeaNode **made = nullptr)
    {
        Orvan::Document::DocumentObj *document =
            Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::addIdea(
            Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0, Orvan::UIUtil::Vec2D(100, 80));
        idea->setTitle(QStringLiteral("Centre"));
        if (made)
            *made = idea;
        DocWindow *window = registry()->createDocWindow(document, document->caption(), nullptr);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("The document window did not become active");
        return window;
    }
    // The window's own map with the keyboard, once its manager follows it; null otherwise.
    static Orvan::MMView::MindmapViewImpl *focusedMap(DocWindow *window)
    {
        auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
        if (!map)
            return nullptr;
        MindmapViewManager *manager = window->container()->mindmapViewManager();
        map->canvasView()->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([&]() { return manager->currentMapView() == map; }) ? map : nullptr;
    }
};

// A window whose map view manager follows a fake view with the focus.
struct MapSession
{
    explicit MapSession(bool ribbon)
        : fixture(ribbon)
        , window(MapManagerFixture::openMapWindow())
        , manager(window->container()->mindmapViewManager())
        , view(new FakeMapView(window->container(), window))
    {
        view->setGeometry(10, 300, 200, 100);
        view->show();
        view->watchFocus(view, view, true);
        view->setFocus(Qt::MouseFocusReason);
    }
    bool followed() const
    {
        return QTest::qWaitFor([this] { return manager->currentMapView() == view; });
    }
    MindmapViewManagerUIWidgets &w() const { return *manager->widgets(); }
    // The view's answers changed: the manager reads them again, as on the view's signal.
    void refresh() const { manager->updateButtons(); }
    QComboBox *combo(Orvan::OrvanWidgets::ComboBox *box) const { return box ? box->comboBox() : nullptr; }
    QMenu *popupMenu(int id) const
    {
        auto *menus = Orvan::OrvanBase::managerInterface<Orvan::OrvanBase::PopupMenuProvider>(
            window->container(), Orvan::OrvanBase::ManagerKind::PopupMenus);
        return menus ? menus->menu(id, window) : nullptr;
    }

    MapManagerFixture fixture;
    DocWindow *window;
    MindmapViewManager *manager;
    FakeMapView *view;
};

// The visible button a person clicks for the action.
QToolButton *buttonFor(DocWindow *window, QAction *action)
{
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        if (action && button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

QList<int> itemData(QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toInt();
    return data;
}

QColor centreOf(const QIcon &icon, int side)
{
    const QImage image = icon.pixmap(side, side).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A user's choice in a selector: the entry made current and announced as a person's is.
void choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

class tst_MapViewManager : public QObject
{
    Q_OBJECT
private slots:
    void registryHoldsTheWindowsCommands_data();
    void registryHoldsTheWindowsCommands();
    void ribbonButtonsSwitchTheViewsModes();
    void labelsButtonShowsAPicture();
    void ribbonShowsTheMapGroups();
    void otherHoldersLockLeavesOnlyViewingCommands();
    void colourSelectorsShowTheSelection();
    void mixedLinksShowTheEntryThatAppliesNothing();
    void shapeListsSkipShapesWithoutAPicture();
    void shapeListsFollowAChangedShape();
    void shapeGalleryDrawsAndNamesEveryShapeApart();
    void renumberingShowsTheNumbers();
    void rotateAndTiltNeedsThreeD();
    void contextMenuOffersTheEnabledSelectCommands();
    void refreshDoesNotReachTheView();
    void menuBarWindowPlacesTheCommands();
    void selectorsChangeTheRealMap();
    void selectorsFollowTheDocumentsDefaults();
    void selectorsFollowUndoAndRedo();
    void stepsNameWhatTheySelectorsShow_data();
    void stepsNameWhatTheySelectorsShow();
};

void tst_MapViewManager::registryHoldsTheWindowsCommands_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("ribbon") << true;
    QTest::newRow("menu bar") << false;
}

void tst_MapViewManager::registryHoldsTheWindowsCommands()
{
    QFETCH(bool, ribbon);
    MapSession session(ribbon);
    Orvan::OrvanBase::UIWidgetRegistry *registry = session.window->container()->registry();
    for (const char *key : {"createideasmindmapview", "linkideasmindmapview", "ideatypelabelsmenumindmapview",
                            "selectallideasmindmapview", "linkstylecomboboxmindmapview", "explodeideasmindmapview"})
        QVERIFY2(registry->contains(QLatin1String(key)), key);
    for (const char *key : {"autofillcolorlevelmindmapview", "autofillcolorprioritymindmapview",
                            "mindmapsettingsmindmapview", "ideashapesmindmapview", "subtreelayoutsmindmapview"})
        QCOMPARE(registry->contains(QLatin1String(key)), ribbon);

    // Widths 1 to 9 and the entry for mixed widths; no arrow, then each arrow style in each
    // direction, then the entry for mixed links.
    QCOMPARE(itemData(session.combo(session.w().linkLineWidthComboBox)),
             QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
    QList<int> styles{0};
    for (int arrow = 1; arrow <= 3; ++arrow) {
        for (int direction = 1; direction <= 3; ++direction)
            styles << (arrow | (direction << 16));
    }
    styles << -1;
    QCOMPARE(itemData(session.combo(session.w().linkStyleComboBox)), styles);
    if (ribbon) {
        const int layouts = session.w().layoutGalleryGroup->itemCount();
        QCOMPARE(layouts, 10);
        using Size = Orvan::RibbonKit::RibbonControlSizeDefinition;
        QCOMPARE(session.w().layoutGallery->sizeDefinition(Size::GroupLarge)->maximumItemCount(), layouts);
        QCOMPARE(session.w().layoutGallery->sizeDefinition(Size::GroupMedium)->maximumItemCount(), layouts / 2);
    }
}

// The Map group's buttons show pictures only: the labels menu needs one of its own, or its
// button is an empty box beside the others.
void tst_MapViewManager::labelsButtonShowsAPicture()
{
    MapSession session(true);
    QToolButton *labels = nullptr;
    for (QToolButton *button : session.window->findChildren<QToolButton *>()) {
        if (button->menu() && button->menu() == session.w().ideaTypeLabelsMenu)
            labels = button;
    }
    QVERIFY(labels);
    QToolButton *ideas = buttonFor(session.window, session.w().createIdeas);
    QVERIFY(ideas && !ideas->icon().isNull());
    QVERIFY(!labels->icon().isNull());
    QCOMPARE(labels->toolTip().remove(QLatin1Char('&')), QStringLiteral("Labels"));
}

void tst_MapViewManager::ribbonButtonsSwitchTheViewsModes()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    QToolButton *links = buttonFor(session.window, session.w().linkIdeas);
    QToolButton *ideas = buttonFor(session.window, session.w().createIdeas);
    QVERIFY(links && ideas);

    QTest::mouseClick(links, Qt::LeftButton);
    QCOMPARE(view->mode, 1);
    QVERIFY(session.w().linkIdeas->isChecked());
    // Another mode replaces it, and its command is unchecked.
    QTest::mouseClick(ideas, Qt::LeftButton);
    QCOMPARE(view->mode, 3);
    QVERIFY(session.w().createIdeas->isChecked());
    QVERIFY(!session.w().linkIdeas->isChecked());
    // Unchecking the active mode returns to the normal one.
    QTest::mouseClick(ideas, Qt::LeftButton);
    QCOMPARE(view->mode, 0);
    for (QAction *mode : {static_cast<QAction *>(session.w().linkIdeas), static_cast<QAction *>(session.w().createIdeas),
                          static_cast<QAction *>(session.w().createLinkedIdeas),
                          static_cast<QAction *>(session.w().rotateAndTiltMode),
                          static_cast<QAction *>(session.w().stickyIdeasMode)})
        QVERIFY2(!mode->isChecked(), qPrintable(mode->text()));

    // A read-only view refuses to create links: the command springs back.
    view->readOnly = true;
    QTest::mouseClick(links, Qt::LeftButton);
    QCOMPARE(view->mode, 0);
    QVERIFY(!session.w().linkIdeas->isChecked());
    QVERIFY(view->calls.contains(QStringLiteral("setCreateLinks 1")));

    // The view starts linking through the manager: the command is checked and the mode on.
    view->readOnly = false;
    session.manager->setCreateLinksChecked(true);
    QCOMPARE(view->mode, 1);
}

void tst_MapViewManager::ribbonShowsTheMapGroups()
{
    MapSession session(true);
    QVERIFY(session.followed());
    // The labels menu drops down from a ribbon button of its own.
    QToolButton *labels = nullptr;
    for (QToolButton *button : session.window->ribbonBar()->findChildren<QToolButton *>()) {
        if (button->menu() == session.w().ideaTypeLabelsMenu)
            labels = button;
    }
    QVERIFY(labels);
    QStringList texts;
    for (QAction *action : session.w().ideaTypeLabelsMenu->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({"&Text Ideas", "&Hyperlink Ideas", "&Table of Contents Ideas",
                                 "&Reference List Ideas", "&Reference Ideas", "&Table Ideas", "&List of Tables Ideas",
                                 "&Image Ideas", "&List of Images Ideas", "&Locked Items", "&Word Count",
                                 "Date &Modified", "&Section Number"}));
    // A label toggled there reaches the view.
    session.w().tableIdeas->trigger();
    QVERIFY(session.view->calls.contains(QStringLiteral("setShowIdeaTypeLabels 32 1")));

    // Both galleries sit in the ribbon; pressing a layout sets it on the view.
    auto *layouts = session.w().layoutGallery.data();
    QVERIFY(layouts && layouts->parentWidget());
    Orvan::RibbonKit::RibbonGalleryGroup *group = session.w().layoutGalleryGroup;
    QCOMPARE(group->item(3)->toolTip(), Orvan::Global::Enums::subtreeLayoutMenuText(3));
    emit layouts->gallery()->itemPressed(group->item(3));
    QVERIFY(session.view->calls.contains(QStringLiteral("setSubtreeLayout 3")));
    // Without a selection that takes a layout the gallery offers none.
    QVERIFY(layouts->isEnabled());
    session.view->can = false;
    session.refresh();
    QVERIFY(!layouts->isEnabled());
    QCOMPARE(group->itemCount(), 10);
}

void tst_MapViewManager::otherHoldersLockLeavesOnlyViewingCommands()
{
    MapSession session(false);
    QVERIFY(session.followed());
    MindmapViewManagerUIWidgets &w = session.w();
    session.refresh();
    QVERIFY(w.rotateAndTiltMode->isEnabled());
    auto *doc = qobject_cast<Orvan::DocLib::Doc *>(session.window->doc());
    QVERIFY(doc && doc->lock(QStringLiteral("AnimationManager")));

    const QList<QObject *> disabled = {w.linkIdeas, w.createIdeas, w.createLinkedIdeas, w.rotateAndTiltMode,
                                       w.stickyIdeasMode, w.showSectionNumber, w.textIdeas, w.showLockedItems,
                                       w.showSubtree, w.hideSubtree, w.ideaShapeComboBox,
                                       w.ideaShapeColorComboBox, w.ideaFillStyleComboBox, w.linkLineColorComboBox,
                                       w.linkLineWidthComboBox, w.linkStyleComboBox};
    for (QObject *control : disabled)
        QVERIFY2(!control->property("enabled").toBool(), qPrintable(control->objectName()));
    for (QObject *control : {static_cast<QObject *>(w.showWordCount), static_cast<QObject *>(w.selectAllIdeas),
                             static_cast<QObject *>(w.selectConnectedIdeas)})
        QVERIFY2(control->property("enabled").toBool(), qPrintable(control->objectName()));
    for (int id : {8, 9, 10}) {
        QMenu *menu = session.popupMenu(id);
        QVERIFY(menu && menu->menuAction()->isVisible());
    }

    // A notice in the manager's own name refreshes nothing; another holder's does.
    QVERIFY(doc->unlock(QStringLiteral("AnimationManager")));
    QVERIFY(w.createIdeas->isEnabled());
    session.view->can = false;
    session.manager->docLocked(session.manager->name());
    session.manager->docUnlocked(session.manager->name());
    QVERIFY(w.selectAllIdeas->isEnabled());
    session.manager->docUnlocked(QStringLiteral("AnimationManager"));
    QVERIFY(!w.selectAllIdeas->isEnabled());
}

void tst_MapViewManager::colourSelectorsShowTheSelection()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    QComboBox *fill = session.combo(session.w().ideaShapeColorComboBox);
    QComboBox *styles = session.combo(session.w().ideaFillStyleComboBox);
    const int last = view->fillPalette.size();
    const int side = Orvan::MMView::selectorIconSide();

    // A colour outside the palette takes the custom entry; a palette colour its own.
    view->fillColor = {QColor(0x12, 0x34, 0x56), true};
    session.refresh();
    QCOMPARE(fill->count(), last + 1);
    QCOMPARE(fill->currentIndex(), last);
    QCOMPARE(fill->currentData().value<QColor>(), QColor(0x12, 0x34, 0x56));
    view->fillColor = {QColor(Qt::green), true};
    session.refresh();
    QCOMPARE(fill->currentIndex(), 1);
    QCOMPARE(centreOf(styles->itemIcon(1), side), QColor(Qt::green));

    // Ideas of different colours: white in the box, the fill styles drawn in black.
    view->fillColor = {QColor(Qt::red), false};
    session.refresh();
    QCOMPARE(fill->currentData().value<QColor>(), QColor(Qt::white));
    QCOMPARE(centreOf(styles->itemIcon(1), side), QColor(Qt::black));

    // A choice in the box goes to the view.
    choose(fill, 2);
    QCOMPARE(view->calls.last(), QStringLiteral("setFillColor ") + QColor(Qt::blue).name(QColor::HexArgb));
    // The outline colour of the selected ideas, not of links, becomes transparent.
    session.manager->setLineColorToTransparent();
    QCOMPARE(view->calls.last(), QStringLiteral("setIdeaLineColor #00000000"));
    // An invalid colour is not applied.
    const int before = view->calls.size();
    session.manager->setFillColor(QColor());
    QCOMPARE(view->calls.size(), before);
}

void tst_MapViewManager::mixedLinksShowTheEntryThatAppliesNothing()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    QComboBox *links = session.combo(session.w().linkStyleComboBox);
    QComboBox *widths = session.combo(session.w().linkLineWidthComboBox);

    view->direction = 2;
    view->arrowStyle = 3;
    view->lineWidth = 4;
    session.refresh();
    QCOMPARE(links->currentData().toInt(), 3 | (2 << 16));
    QCOMPARE(widths->currentIndex(), 3);

    // Mixed arrow styles: the last, empty entry, which applies nothing.
    view->direction = -1;
    view->arrowStyle = -1;
    view->lineWidth = -1;
    session.refresh();
    QCOMPARE(links->currentIndex(), links->count() - 1);
    QCOMPARE(widths->currentIndex(), widths->count() - 1);
    const QStringList before = view->calls;
    choose(links, links->count() - 1);
    choose(widths, widths->count() - 1);
    QCOMPARE(view->calls, before);

    // Mixed directions with one arrow style match no entry: the box keeps what it showed.
    choose(links, 2);
    QCOMPARE(view->calls.last(), QStringLiteral("setLinkDirectionAndArrowStyle 2 1"));
    view->arrowStyle = 1;
    session.refresh();
    QCOMPARE(links->currentIndex(), 2);
    choose(widths, 6);
    QCOMPARE(view->calls.last(), QStringLiteral("setItemLineWidth 7"));
}

void tst_MapViewManager::shapeListsSkipShapesWithoutAPicture()
{
    MapSession session(true);
    QVERIFY(session.followed());
    SquareShape first(true);
    SquareShape blank(false);
    SquareShape third(true);
    first.setName(QStringLiteral("first"));
    third.setName(QStringLiteral("third"));
    session.view->shapes = {&first, &blank, &third};
    session.refresh();

    // A shape of the shapes folder is named by its own name.
    Orvan::RibbonKit::RibbonGalleryGroup *group = session.w().shapeGalleryGroup;
    QCOMPARE(group->itemCount(), 2);
    QCOMPARE(group->item(0)->toolTip(), QStringLiteral("first"));
    QCOMPARE(group->item(1)->toolTip(), QStringLiteral("third"));
    // The box ends with the entry taking the shape away.
    QComboBox *box = session.combo(session.w().ideaShapeComboBox);
    QCOMPARE(box->count(), 3);
    QCOMPARE(QUuid(box->itemData(2, Qt::UserRole).toString()), QUuid());

    emit session.w().shapeGallery->gallery()->itemPressed(group->item(1));
    QCOMPARE(session.view->calls.last(), QStringLiteral("setShape ") + third.id().toString());
    choose(box, 0);
    QCOMPARE(session.view->calls.last(), QStringLiteral("setShape ") + first.id().toString());
    session.view->selectedShape = &third;
    session.refresh();
    QCOMPARE(box->currentIndex(), 1);

    // Without a map view the lists are empty.
    session.view->clearFocus();
    session.manager->onObjectFocusDeactivated(session.view);
    QCOMPARE(box->count(), 0);
    QCOMPARE(group->itemCount(), 0);
    session.view->shapes.clear();
}

// The lists' pictures are kept from one filling to the next: a shape that changes its look
// shows the new one, in the lists and in the picture asked for.
void tst_MapViewManager::shapeListsFollowAChangedShape()
{
    MapSession session(true);
    QVERIFY(session.followed());
    SquareShape shape(false);
    shape.setName(QStringLiteral("changing"));
    session.view->shapes = {&shape};
    session.refresh();
    Orvan::RibbonKit::RibbonGalleryGroup *group = session.w().shapeGalleryGroup;
    QCOMPARE(group->itemCount(), 0);
    const int side = Orvan::MMView::selectorIconSide();
    QVERIFY(Orvan::MMView::shapeListIcon(&shape, side).isNull());

    shape.setDraws(true);
    session.refresh();
    QCOMPARE(group->itemCount(), 1);
    QVERIFY(!Orvan::MMView::shapeListIcon(&shape, side).isNull());

    shape.setDraws(false);
    session.refresh();
    QCOMPARE(group->itemCount(), 0);
    QVERIFY(Orvan::MMView::shapeListIcon(&shape, side).isNull());
    session.view->shapes.clear();
}

// The shapes a new map's ideas wear, one idea of each kind: each gallery entry a picture of
// its own, told apart at a glance, and named as a person calls it.
void tst_MapViewManager::shapeGalleryDrawsAndNamesEveryShapeApart()
{
    MapManagerFixture fixture(true);
    Orvan::Document::IdeaNode *first = nullptr;
    DocWindow *window = MapManagerFixture::openMapWindow(&first);
    namespace Kinds = Orvan::Document::IdeaNodeTypes;
    double x = 300;
    for (int kind : Kinds::allTypes()) {
        if (kind == Kinds::Text)
            continue;
        Orvan::Document::IdeaNode::addIdea(kind, first->documentNode(), 0, Orvan::UIUtil::Vec2D(x, 80));
        x += 200;
    }
    QVERIFY(MapManagerFixture::focusedMap(window));
    MindmapViewManager *manager = window->container()->mindmapViewManager();
    manager->updateButtons();

    Orvan::RibbonKit::RibbonGalleryGroup *group = manager->widgets()->shapeGalleryGroup;
    QVERIFY(group->itemCount() >= 9);
    QStringList names;
    QList<QImage> pictures;
    for (int i = 0; i < group->itemCount(); ++i) {
        names << group->item(i)->toolTip();
        pictures << group->item(i)->icon().pixmap(group->size()).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Every kind's own picture is there under the kind's name.
    for (int kind : {Kinds::TOC, Kinds::Bib, Kinds::BibRef, Kinds::Table, Kinds::LOT, Kinds::LOI,
                     Kinds::Hyperlink})
        QVERIFY2(names.contains(Kinds::displayName(kind)), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(names.contains(QStringLiteral("Image")), qPrintable(names.join(QLatin1Char(','))));
    for (const QString &name : qAsConst(names)) {
        QVERIFY2(!name.isEmpty() && !name.startsWith(QLatin1String("Style")), qPrintable(name));
        QVERIFY2(name.at(0).isUpper(), qPrintable(name));
    }
    // The pictures of the kinds, alike but for a corner of their own, differ in a good share
    // of the entry once each carries its kind's mark.
    QList<int> kindEntries;
    for (int kind : {Kinds::TOC, Kinds::Bib, Kinds::BibRef, Kinds::Table, Kinds::LOT, Kinds::LOI, Kinds::Hyperlink})
        kindEntries << names.indexOf(Kinds::displayName(kind));
    for (int a : qAsConst(kindEntries)) {
        for (int b : qAsConst(kindEntries)) {
            if (b <= a)
                continue;
            const QImage &one = pictures.at(a);
            const QImage &two = pictures.at(b);
            QCOMPARE(one.size(), two.size());
            int differing = 0;
            for (int y = 0; y < one.height(); ++y) {
                for (int px = 0; px < one.width(); ++px) {
                    const QRgb p = one.pixel(px, y);
                    const QRgb q = two.pixel(px, y);
                    const int distance = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                                         + qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
                    differing += distance > 96 ? 1 : 0;
                }
            }
            QVERIFY2(differing * 20 >= one.width() * one.height(),
                     qPrintable(names.at(a) + QStringLiteral(" and ") + names.at(b)));
        }
    }
}

void tst_MapViewManager::renumberingShowsTheNumbers()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    session.refresh();
    QVERIFY(!session.w().showSectionNumber->isChecked());
    session.manager->renumberIdeasClockwise();
    QCOMPARE(view->calls, QStringList({"setRenumberClockwise", "setShowNumberLabels 1"}));

    view->calls.clear();
    session.refresh();
    session.manager->renumberIdeasCounterClockwise();
    QCOMPARE(view->calls, QStringList({"setRenumberCounterClockwise"}));
}

void tst_MapViewManager::rotateAndTiltNeedsThreeD()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    QAction *rotate = session.w().rotateAndTiltMode;
    view->threeD = false;
    session.refresh();
    QVERIFY(!rotate->isEnabled());
    view->threeD = true;
    session.refresh();
    QVERIFY(rotate->isEnabled());
    rotate->trigger();
    QCOMPARE(view->mode, 5);

    // Leaving 3-D turns the mode off first.
    view->threeD = false;
    session.manager->handleThreeDEnabledChanged(false);
    QCOMPARE(view->mode, 0);
    QVERIFY(!rotate->isChecked());
    QVERIFY(!rotate->isEnabled());
}

void tst_MapViewManager::contextMenuOffersTheEnabledSelectCommands()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    session.refresh();
    QMenu menu;
    menu.addAction(QStringLiteral("Existing"));
    session.manager->addMapMenuEntries(view, &menu, false);
    QCOMPARE(menu.actions().size(), 4);
    QVERIFY(menu.actions().at(1)->isSeparator());
    QCOMPARE(menu.actions().at(2)->menu(), session.w().ideaTypeLabelsMenu.data());
    QCOMPARE(menu.actions().at(3)->menu()->actions().size(), 9);

    // With no select command enabled there is no "Select" sub-menu.
    view->can = false;
    session.refresh();
    QMenu bare;
    session.manager->addMapMenuEntries(view, &bare, false);
    QCOMPARE(bare.actions().size(), 1);
    QMenu readOnly;
    session.manager->addMapMenuEntries(view, &readOnly, true);
    QVERIFY(readOnly.actions().isEmpty());
}

void tst_MapViewManager::refreshDoesNotReachTheView()
{
    MapSession session(true);
    QVERIFY(session.followed());
    FakeMapView *view = session.view;
    view->labelKinds = Orvan::Document::IdeaNodeTypes::Text | Orvan::Document::IdeaNodeTypes::Image;
    view->numberLabels = true;
    view->mode = 7;
    view->calls.clear();
    session.refresh();
    QVERIFY(session.w().textIdeas->isChecked());
    QVERIFY(session.w().imageIdeas->isChecked());
    QVERIFY(!session.w().tableIdeas->isChecked());
    QVERIFY(session.w().showSectionNumber->isChecked());
    QVERIFY(session.w().stickyIdeasMode->isChecked());
    QCOMPARE(view->calls, QStringList());
}

void tst_MapViewManager::menuBarWindowPlacesTheCommands()
{
    MapSession session(false);
    QVERIFY(session.followed());
    MindmapViewManagerUIWidgets &w = session.w();
    QStringList barTexts;
    for (QWidget *widget : w.createIdeas->associatedWidgets()) {
        if (auto *bar = qobject_cast<QToolBar *>(widget)) {
            for (QAction *action : bar->actions())
                barTexts << action->text();
        }
    }
    QCOMPARE(barTexts, QStringList({"C&reate Ideas", "Auto-&Link", "Create Links", "&Show Style Toolbars",
                                    "&Show View Toolbars", "Rotate/Tilt", "Sticky Ideas"}));
    QMenu *viewMenu = session.popupMenu(2);
    QVERIFY(viewMenu);
    const QList<QAction *> entries = viewMenu->actions();
    const int touch = entries.indexOf(w.showTouchPoints);
    QVERIFY(touch > 0);
    QVERIFY(entries.at(touch - 1)->isSeparator());
    QCOMPARE(entries.value(touch + 1), w.showUpdateRate.data());

    // The Idea, Link and Map menus are filled by the view each time they open.
    for (int id : {8, 9, 10})
        emit session.popupMenu(id)->aboutToShow();
    QCOMPARE(session.view->calls, QStringList({"fillSelectionMenu 1 0 0", "fillSelectionMenu 0 1 0",
                                               "fillNewIdeaMenu 0"}));
    QCOMPARE(session.popupMenu(10)->actions().last(), w.explodeIdeas.data());

    // The tool-bar toggles work without a map view.
    session.manager->onObjectFocusDeactivated(session.view);
    session.manager->setShowMapStyleToolBars(true);
    session.manager->updateMapStyleAction();
    QVERIFY(w.showStyleToolBars->isChecked());
    session.manager->setShowMapStyleToolBars(false);
    session.manager->updateMapStyleAction();
    QVERIFY(!w.showStyleToolBars->isChecked());
}

// The window's own map: a colour chosen in the ribbon colours the selected idea as one undo
// step, and the selector follows the selection.
void tst_MapViewManager::selectorsChangeTheRealMap()
{
    MapManagerFixture fixture(true);
    Orvan::Document::IdeaNode *idea = nullptr;
    DocWindow *window = MapManagerFixture::openMapWindow(&idea);
    Orvan::MMView::MindmapViewImpl *map = MapManagerFixture::focusedMap(window);
    QVERIFY(map);
    MindmapViewManager *manager = window->container()->mindmapViewManager();
    auto *document = qobject_cast<Orvan::Document::DocumentObj *>(window->doc());
    QVERIFY(document);
    idea->setSelected(true);

    QComboBox *fill = manager->widgets()->ideaShapeColorComboBox->comboBox();
    QTRY_VERIFY(fill->isEnabled());
    const int undoSteps = document->undoStack()->count();
    const int blue = fill->findData(QColor(Qt::blue)) >= 0 ? fill->findData(QColor(Qt::blue)) : 0;
    const QColor chosen = fill->itemData(blue).value<QColor>();
    choose(fill, blue);
    QCOMPARE(idea->fillColor(), chosen);
    QCOMPARE(document->undoStack()->count(), undoSteps + 1);
    QCOMPARE(fill->currentData().value<QColor>(), chosen);

    // An outline colour outside the palette shows in the custom entry of the line colours.
    manager->setIdeaLineColor(QColor(0x12, 0x34, 0x56));
    QComboBox *line = manager->widgets()->linkLineColorComboBox->comboBox();
    QCOMPARE(line->currentIndex(), line->count() - 1);
    QCOMPARE(document->undoStack()->count(), undoSteps + 2);
}

// The selectors follow the defaults of text ideas and links in the window's document, and
// only those, without calling the view.
void tst_MapViewManager::selectorsFollowTheDocumentsDefaults()
{
    MapSession session(true);
    QVERIFY(session.followed());
    session.refresh();
    auto *document = qobject_cast<Orvan::Document::DocumentObj *>(session.window->doc());
    QVERIFY(document);
    Orvan::Document::IdeaMapStyle *style = document->documentSettings()->ideaMapStyle();
    QComboBox *fill = session.combo(session.w().ideaShapeColorComboBox);
    QComboBox *widths = session.combo(session.w().linkLineWidthComboBox);

    style->setDefaultIdeaFillColor(Orvan::Document::IdeaNodeTypes::Text, QColor(Qt::green));
    QCOMPARE(fill->currentData().value<QColor>(), QColor(Qt::green));
    style->setDefaultIdeaFillColor(Orvan::Document::IdeaNodeTypes::Image, QColor(Qt::blue));
    QCOMPARE(fill->currentData().value<QColor>(), QColor(Qt::green));
    style->setDefaultLinkLineWidth(6);
    QCOMPARE(widths->currentData().toInt(), 6);
    QVERIFY(session.view->calls.isEmpty());
}

// Undo and redo change the selected idea's look but not the selection: the selector shows
// what the idea holds after each step, as the map does.
void tst_MapViewManager::selectorsFollowUndoAndRedo()
{
    MapManagerFixture fixture(true);
    Orvan::Document::IdeaNode *idea = nullptr;
    DocWindow *window = MapManagerFixture::openMapWindow(&idea);
    Orvan::MMView::MindmapViewImpl *map = MapManagerFixture::focusedMap(window);
    QVERIFY(map);
    MindmapViewManager *manager = window->container()->mindmapViewManager();
    idea->setSelected(true);

    QComboBox *fill = manager->widgets()->ideaShapeColorComboBox->comboBox();
    QTRY_VERIFY(fill->isEnabled());
    const QColor before = fill->currentData().value<QColor>();
    int other = 0;
    while (other < fill->count() && fill->itemData(other).value<QColor>() == before)
        ++other;
    QVERIFY(other < fill->count());
    const QColor chosen = fill->itemData(other).value<QColor>();
    choose(fill, other);
    QCOMPARE(idea->fillColor(), chosen);

    QWidget *viewport = map->canvasView()->viewport();
    QTest::keyClick(viewport, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(idea->fillColor() != chosen);
    QCOMPARE(fill->currentData().value<QColor>(), before);
    QTest::keyClick(viewport, Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(idea->fillColor(), chosen);
    QCOMPARE(fill->currentData().value<QColor>(), chosen);
}

void tst_MapViewManager::stepsNameWhatTheySelectorsShow_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("aspects");

    QTest::newRow("title") << "title" << 0;
    QTest::newRow("fill colour") << "fill"
                                 << int(MindmapViewManager::FillColorAspect | MindmapViewManager::FillStyleAspect);
    QTest::newRow("line width") << "width" << int(MindmapViewManager::LineWidthAspect);
    QTest::newRow("shape") << "shape" << int(MindmapViewManager::ShapeAspect);
    QTest::newRow("title and width in one step") << "title+width" << int(MindmapViewManager::LineWidthAspect);
    QTest::newRow("a new idea") << "idea" << int(MindmapViewManager::AllAspects);
}

// An undone or redone step has the selectors read again only what its operations changed:
// a title's undo reads nothing, a new idea's undo everything.
void tst_MapViewManager::stepsNameWhatTheySelectorsShow()
{
    QFETCH(QString, step);
    QFETCH(int, aspects);
    MapManagerFixture fixture(false);
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    std::unique_ptr<Orvan::Document::DocumentObj> owner(document);
    Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::addIdea(
        Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
    QVERIFY(idea);
    document->clearUndoStack();
    {
        const Orvan::OrvanUtil::OperationHandle operation = idea->beginOperation(QStringLiteral("step"));
        if (step.contains(QLatin1String("title")))
            idea->setTitle(QStringLiteral("Renamed"));
        if (step.contains(QLatin1String("width")))
            idea->setLineWidth(idea->lineWidth() + 3);
        if (step == QLatin1String("fill"))
            idea->setFillColor(QColor(1, 2, 3));
        if (step == QLatin1String("shape"))
            idea->setShapeName(QStringLiteral("box"));
        if (step == QLatin1String("idea"))
            Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                               Orvan::UIUtil::Vec2D(200, 0));
    }
    Orvan::OrvanUtil::OperationStack *stack = document->undoStack();
    QCOMPARE(stack->index(), 1);
    QCOMPARE(MindmapViewManager::aspectsOfStep(stack->command(0)), aspects);
}

TW_TEST_MAIN(tst_MapViewManager)
#include "tst_mapviewmanager.moc"
