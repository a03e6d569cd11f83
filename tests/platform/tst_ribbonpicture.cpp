/*
 * Builds a sample ribbon window and saves pictures of it in several states as PNG files, once per
 * palette. PictureWindow makes the whole window in its constructor; picture() then drives it
 * through pop-ups, resizing, page choice and minimising, grabbing as it goes. Style, palette and
 * icon theme are application-wide, so they are set before the window is built. The states follow
 * one another in the same window, so moving a step changes what later pictures show. The checks
 * cover exposure, the first picture's size and the saving of files, not how anything looks.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontComboBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include "platform/ribbon/OfficePopupMenu.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonMainWindow.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "platform/ribbon/RibbonSliderPane.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "platform/ribbon/RibbonSystemMenu.h"
#include "platform/ribbon/RibbonToolBarControl.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::RibbonKit;

namespace {

// A name the current theme lacks gives a null icon, and no check here notices it: the button is
// then drawn without its picture. The theme must be chosen before the window is built, as
// picture() does.
QIcon pictureIcon(const char *name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

// Shapes like those a map offers, drawn in dark grey on transparent ground.
QPixmap pictureShape(int kind, const QSize &size)
{
    QPixmap pixmap(size);
    // A new pixmap starts with undefined contents, so it has to be cleared before the painter
    // draws on part of it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    // The inset keeps the outline off the edges. For the 72 by 56 items used here the rectangle
    // runs from (8, 10) to (64, 46), so it is 56 wide and 36 high.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 10, -8, -10);
    QPainterPath path;
    // Kinds wrap around after eight shapes: of the twelve items the gallery asks for, numbers 8 to
    // 11 repeat shapes 0 to 3. Kind 7 is the one that reaches the default branch.
    switch (kind % 8) {
    case 0: path.addRect(r); break;
    case 1: path.addRoundedRect(r, 8, 8); break;
    case 2: path.addEllipse(r); break;
    case 3:
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.center().x(), r.bottom());
        path.lineTo(r.left(), r.center().y());
        path.closeSubpath();
        break;
    // A hexagon whose flat top and bottom leave out a quarter of the width at either end. With a
    // 56 wide rectangle the top edge runs from x 22 to x 50 and the side points lie at x 8 and x
    // 64.
    case 4:
        path.moveTo(r.left() + r.width() / 4, r.top());
        path.lineTo(r.right() - r.width() / 4, r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.right() - r.width() / 4, r.bottom());
        path.lineTo(r.left() + r.width() / 4, r.bottom());
        path.lineTo(r.left(), r.center().y());
        path.closeSubpath();
        break;
    // A corner radius of half the height, 18 for a 36 high rectangle, turns both short ends into
    // half circles.
    case 5: path.addRoundedRect(r, r.height() / 2, r.height() / 2); break;
    // A parallelogram leaning right by 10 pixels: at the usual size the top runs from x 18 to x 64
    // and the bottom from x 8 to x 54.
    case 6:
        path.moveTo(r.left() + 10, r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right() - 10, r.bottom());
        path.lineTo(r.left(), r.bottom());
        path.closeSubpath();
        break;
    // Three overlapping ellipses that together make a cloud. The second one starts 4 pixels above
    // the rectangle, which the 10 pixel inset at the top leaves room for.
    default:
        path.addEllipse(r.adjusted(0, 0, -r.width() / 2, 0));
        path.addEllipse(r.adjusted(r.width() / 3, -4, 0, -r.height() / 3));
        path.addEllipse(r.adjusted(r.width() / 4, r.height() / 3, -r.width() / 6, 0));
        // With the default odd-even rule the places where two ellipses overlap would count as
        // outside and become holes.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    // simplified() merges the overlapping ellipses into one outline, so the pen does not draw
    // their edges inside the cloud. It honours the path's fill rule, which is why that is set
    // beforehand.
    painter.drawPath(path.simplified());
    return pixmap;
}

// The demonstration window: three pages, one contextual page, groups of large and small
// buttons, a tool-bar control, a shape gallery and a status bar with the slider pane.
class PictureWindow
{
public:
    // Fills the ribbon first, then the centre and the status bar. Pages appear in the order they
    // are added here, and objects that need an owner are mostly given the window as parent.
    PictureWindow()
    {
        // picture() goes back to this size after its narrow pictures, so the two places should
        // change together.
        window.resize(1400, 520);
        RibbonBar *bar = window.ribbonBar();

        QAction *minimize = bar->addAction(pictureIcon("go-up"), QStringLiteral("Minimize the Ribbon"));
        minimize->setShortcut(QKeySequence(QStringLiteral("Ctrl+F1")));
        // Passing the bar as context object ends the connection when the bar is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(minimize, &QAction::triggered, bar, [bar]() { bar->setMinimized(!bar->isMinimized()); });

        QAction *file = bar->addSystemButton(QStringLiteral("&File"));
        // Everything below goes through this pointer, so the system button's action must carry a
        // RibbonSystemMenu.
        auto *systemMenu = qobject_cast<RibbonSystemMenu *>(file->menu());
        systemMenu->addAction(pictureIcon("document-new"), QStringLiteral("&New Document"));
        QAction *open = systemMenu->addAction(pictureIcon("document-open"), QStringLiteral("&Open..."));
        // The Open action is handed over so that the page is tied to that menu entry; entries
        // added to openPage go to the page and not to the menu itself.
        RibbonPageSystemPopup *openPage =
            systemMenu->addPageSystemPopup(QStringLiteral("Open and import documents."), open, true);
        openPage->addAction(pictureIcon("document-open"), QStringLiteral("&Open..."));
        openPage->addAction(QStringLiteral("Open &URL..."));
        openPage->addAction(QStringLiteral("&Import..."));
        QAction *save = systemMenu->addAction(pictureIcon("document-save"), QStringLiteral("&Save"));
        systemMenu->addPageSystemPopup(QStringLiteral("Save documents."), save, true)
            ->addAction(QStringLiteral("Save &As..."));
        systemMenu->addSeparator();
        systemMenu->addAction(pictureIcon("document-print"), QStringLiteral("&Print..."));
        systemMenu->addAction(QStringLiteral("&Close"));
        systemMenu->addPopupBarAction(QStringLiteral("Quit Thinkweave"));

        RibbonQuickAccessBar *quick = bar->quickAccessBar();
        quick->addAction(pictureIcon("document-new"), QStringLiteral("New"));
        quick->addAction(pictureIcon("document-open"), QStringLiteral("Open"));
        quick->addAction(pictureIcon("document-save"), QStringLiteral("Save"));
        quick->show();

        // No page is made current in this class, and picture() chooses none until it comes to the
        // contextual page, so the page in the earlier pictures is the ribbon's own choice.
        buildHome(bar->addPage(QStringLiteral("Home")));
        RibbonPage *insert = bar->addPage(QStringLiteral("Insert"));
        RibbonGroup *media = insert->addGroup(QStringLiteral("Media"));
        media->addAction(pictureIcon("insert-image"), QStringLiteral("Picture"), Qt::ToolButtonTextUnderIcon);
        media->addAction(pictureIcon("insert-table"), QStringLiteral("Table"), Qt::ToolButtonTextUnderIcon);
        RibbonPage *view = bar->addPage(QStringLiteral("View"));
        RibbonGroup *zoom = view->addGroup(QStringLiteral("Zoom"));
        zoom->addAction(pictureIcon("zoom-in"), QStringLiteral("Zoom In"), Qt::ToolButtonTextBesideIcon);
        zoom->addAction(pictureIcon("zoom-out"), QStringLiteral("Zoom Out"), Qt::ToolButtonTextBesideIcon);
        zoom->addAction(pictureIcon("zoom-fit-best"), QStringLiteral("To Fit"), Qt::ToolButtonTextBesideIcon);

        // Kept in a member because picture() later asks the ribbon for this page's index to make
        // it current.
        tablePage = bar->addPage(QStringLiteral("Layout"));
        tablePage->setContextColor(3);
        tablePage->setContextTitle(QStringLiteral("Table Tools"));
        // The ampersand is doubled because a single one in Qt label text marks a shortcut letter.
        RibbonGroup *rows = tablePage->addGroup(QStringLiteral("Rows && Columns"));
        rows->addAction(pictureIcon("list-add"), QStringLiteral("Insert Row"), Qt::ToolButtonTextUnderIcon);
        rows->addAction(pictureIcon("edit-delete"), QStringLiteral("Delete"), Qt::ToolButtonTextBesideIcon);

        auto *canvas = new QLabel(QStringLiteral("Map view"));
        canvas->setAlignment(Qt::AlignCenter);
        // A label normally lets its parent's ground show through. Filling it with the Base role
        // gives the centre its own colour, in the dark run 0x1e1e1e against 0x2d2d30 for the
        // window.
        canvas->setAutoFillBackground(true);
        canvas->setBackgroundRole(QPalette::Base);
        window.setCentralWidget(canvas);

        buildStatusBar();
    }

    // Adds the groups from left to right. Their order matters to the narrow pictures, since
    // folding begins at the right: Editing and Shapes come before Clipboard.
    void buildHome(RibbonPage *home)
    {
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        // A QAction does not own the menu set on it, so the window is made the parent and deletes
        // the menu.
        auto *pasteMenu = new QMenu(&window);
        pasteMenu->addAction(QStringLiteral("Paste &Special..."));
        // Paste is made as a separate action because this form of addAction() also takes the
        // drop-down menu.
        clipboard->addAction(new QAction(pictureIcon("edit-paste"), QStringLiteral("&Paste"), &window),
                             Qt::ToolButtonTextUnderIcon, pasteMenu);
        clipboard->addAction(pictureIcon("edit-cut"), QStringLiteral("Cu&t"), Qt::ToolButtonTextBesideIcon);
        clipboard->addAction(pictureIcon("edit-copy"), QStringLiteral("&Copy"), Qt::ToolButtonTextBesideIcon);
        clipboard->addAction(pictureIcon("edit-select-all"), QStringLiteral("Select &All"),
                             Qt::ToolButtonTextBesideIcon);

        RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
        auto *fontBar = new RibbonToolBarControl(font);
        auto *family = new QFontComboBox;
        // Limits the font list, which could otherwise claim much of the group's width.
        family->setMaximumWidth(150);
        auto *size = new QComboBox;
        size->addItems({QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14")});
        fontBar->addWidget(family);
        fontBar->addWidget(size);
        fontBar->addAction(pictureIcon("format-font-size-more"), QStringLiteral("Grow Font"));
        fontBar->addAction(pictureIcon("format-font-size-less"), QStringLiteral("Shrink Font"));
        fontBar->addSeparator();
        QAction *bold = fontBar->addAction(pictureIcon("format-text-bold"), QStringLiteral("Bold"));
        bold->setCheckable(true);
        // Gives the pictures a tool button in its checked state.
        bold->setChecked(true);
        fontBar->addAction(pictureIcon("format-text-italic"), QStringLiteral("Italic"));
        fontBar->addAction(pictureIcon("format-text-underline"), QStringLiteral("Underline"));
        fontBar->addAction(pictureIcon("format-text-strikethrough"), QStringLiteral("Strike Through"));
        fontBar->addAction(pictureIcon("format-text-color"), QStringLiteral("Text Color"));
        fontBar->addAction(pictureIcon("format-fill-color"), QStringLiteral("Highlight"));
        font->addControl(fontBar);
        auto *fontSettings = new QAction(QStringLiteral("Font Settings"), &window);
        font->setOptionButtonAction(fontSettings);
        // The option button gets its action first and is then shown, so it has something to run
        // once it can be seen.
        font->setOptionButtonVisible(true);

        RibbonGroup *ideas = home->addGroup(QStringLiteral("Ideas"));
        // The title is not to be shortened with dots, even if the group is narrow.
        ideas->setTitleElideMode(Qt::ElideNone);
        ideas->addAction(pictureIcon("list-add"), QStringLiteral("New Idea"), Qt::ToolButtonTextUnderIcon);
        ideas->addAction(pictureIcon("view-list-tree"), QStringLiteral("Child Idea"), Qt::ToolButtonTextUnderIcon);
        ideas->addAction(pictureIcon("insert-link"), QStringLiteral("Link"), Qt::ToolButtonTextBesideIcon);
        ideas->addAction(pictureIcon("insert-text"), QStringLiteral("Note"), Qt::ToolButtonTextBesideIcon);
        // The disabled entry brings the palette's Disabled text colours into the pictures; the
        // dark palette sets these separately.
        ideas->addAction(pictureIcon("edit-delete"), QStringLiteral("Delete"), Qt::ToolButtonTextBesideIcon)
            ->setEnabled(false);

        RibbonGroup *styles = home->addGroup(QStringLiteral("Shapes"));
        // One set of items serves two galleries, the strip in the ribbon and the larger one in the
        // pop-up, so a change to an item concerns both. The window owns it.
        shapes = new RibbonGalleryGroup(&window);
        // Must come before the loop, which draws each pixmap at shapes->size().
        shapes->setSize(QSize(72, 56));
        for (int i = 0; i < 12; ++i) {
            RibbonGalleryItem *item = shapes->addItem(QString(), pictureShape(i, shapes->size()));
            // The items have no text, so the tip is what tells them apart. It counts from one:
            // item 0 is "Style, 1" and item 11 is "Style, 12".
            item->setToolTip(QStringLiteral("Style, %1").arg(i + 1));
        }
        auto *control = new RibbonGalleryControl;
        // Items shown at each size stage, indexed by the stage's number. Minimum and maximum get
        // the same value, so the strip has a fixed length per stage: six, four, two, and four
        // again at the last. The array needs an entry for each pass of the loop below.
        const int counts[] = {6, 4, 2, 4};
        for (int stage = 0; stage < 4; ++stage) {
            auto *definition = control->sizeDefinition(RibbonControlSizeDefinition::GroupSize(stage));
            definition->setMinimumItemCount(counts[stage]);
            definition->setMaximumItemCount(counts[stage]);
        }
        RibbonGallery *gallery = control->gallery();
        gallery->setGalleryGroup(shapes);
        gallery->setCurrentIndex(1);
        // picture() reaches this menu again through gallery->popupMenu() and opens it with
        // gallery->showPopup().
        auto *popup = new OfficePopupMenu(&window);
        gallery->setPopupMenu(popup)->setText(QStringLiteral("&Styles"));
        auto *popupGallery = new RibbonGallery;
        // Measured in items of 72 by 56, this leaves room for three rows (3 x 56 = 168) and for
        // one column but not two, since 107 lies between 72 and 144.
        popupGallery->setMinimumSize(107, 168);
        popupGallery->setGalleryGroup(shapes);
        popup->addWidget(popupGallery);
        styles->addControl(control);

        RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
        editing->addAction(pictureIcon("edit-find"), QStringLiteral("Find"), Qt::ToolButtonTextBesideIcon);
        editing->addAction(pictureIcon("edit-find-replace"), QStringLiteral("Replace"), Qt::ToolButtonTextBesideIcon);
        QMenu *select = editing->addMenu(pictureIcon("edit-select"), QStringLiteral("Select"));
        select->addAction(QStringLiteral("Select &All"));
        // addMenu() returns the menu and not the control in the ribbon, so the control is looked
        // up by the menu's own action.
        RibbonControl *selectControl = editing->controlByAction(select->menuAction());
        // Keeps Select as a small icon with its label in the first three size stages, in line with
        // Find and Replace beside it. The fourth stage keeps its default.
        for (int stage = 0; stage < 3; ++stage) {
            auto *definition = selectControl->sizeDefinition(RibbonControlSizeDefinition::GroupSize(stage));
            definition->setImageSize(RibbonControlSizeDefinition::ImageSmall);
            definition->setLabelVisible(true);
        }
    }

    // Permanent entries appear in the order they are added, so the calls below set the row from
    // left to right: view switches, Rotate/Tilt, Create Links, the percentage and the slider.
    void buildStatusBar()
    {
        auto *status = new RibbonStatusBar;
        // Installing the bar gives it an owner and makes it the window's before anything is put in
        // it.
        window.setStatusBar(status);
        status->showMessage(QStringLiteral("Ready"));
        auto *mapView = new QAction(pictureIcon("view-preview"), QStringLiteral("Map"), &window);
        mapView->setCheckable(true);
        // Map alone starts checked, so the switch group shows one view as chosen and two as not.
        mapView->setChecked(true);
        auto *textView = new QAction(pictureIcon("view-form"), QStringLiteral("Text"), &window);
        textView->setCheckable(true);
        auto *split = new QAction(pictureIcon("view-split-left-right"), QStringLiteral("Map|Text"), &window);
        split->setCheckable(true);
        auto *switches = new RibbonStatusBarSwitchGroup;
        switches->addAction(mapView);
        switches->addAction(textView);
        switches->addAction(split);
        status->addPermanentWidget(switches);
        auto *rotate = new QAction(pictureIcon("object-rotate-right"), QStringLiteral("Rotate/Tilt"), &window);
        rotate->setCheckable(true);
        status->addPermanentAction(rotate);
        auto *links = new QAction(pictureIcon("draw-connector"), QStringLiteral("Create Links"), &window);
        links->setCheckable(true);
        links->setChecked(true);
        status->addPermanentAction(links);
        auto *percent = new QToolButton(status);
        percent->setAutoRaise(true);
        percent->setText(QStringLiteral("100%"));
        // Reserves room for four digits, one more than "100%" needs, so a longer text does not
        // shift the neighbours.
        percent->setMinimumWidth(status->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));
        status->addPermanentWidget(percent, 0);
        auto *slider = new RibbonSliderPane;
        slider->setScrollButtons(true);
        // The range has to precede the position, because a position outside the range is moved to
        // its nearest end.
        slider->setRange(10, 200);
        slider->setSingleStep(10);
        slider->setMaximumWidth(130);
        slider->setSliderPosition(100);
        // Stretch 1 lets the slider take spare width, up to its maximum of 130, while the
        // percentage with stretch 0 keeps its own size.
        status->addPermanentWidget(slider, 1);
    }

    // Held by value: the window and the widgets and actions under it go when the PictureWindow
    // does. The two pointers below only refer to objects belonging to the window.
    RibbonMainWindow window;
    RibbonGalleryGroup *shapes = nullptr;
    RibbonPage *tablePage = nullptr;
};

// Starts from the application's default palette, so roles not set here keep the colours they have
// there.
QPalette pictureDarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x36));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x8e, 0xe0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3d));
    p.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    // setColor() without a group writes the active, inactive and disabled colours alike, so these
    // disabled ones have to come after the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace

class tst_RibbonPicture : public QObject
{
    Q_OBJECT
private slots:
    void picture_data();
    void picture();
};

void tst_RibbonPicture::picture_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Renders the demonstration window in the Fusion style with a light and a dark palette and
// keeps the pictures in the build folder, for a person to look at.
void tst_RibbonPicture::picture()
{
    QFETCH(bool, dark);
    // The style goes first because the light palette below is taken from whichever style is
    // current. The application takes over ownership of the style object.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette palette = dark ? pictureDarkPalette() : QApplication::style()->standardPalette();
    QApplication::setPalette(palette);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    // The variant is matched to the palette, so that dark icons do not end up on a dark ground.
    QIcon::setThemeName(dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze"));

    PictureWindow picture;
    picture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picture.window));
    // Lets pending layout and paint events run before the first grab.
    QCoreApplication::processEvents();

    const QDir folder(QCoreApplication::applicationDirPath());
    const QString name = dark ? QStringLiteral("ribbon-dark") : QStringLiteral("ribbon-light");
    // Returns the result instead of checking it, because QVERIFY leaves the function it stands in
    // and has to do so in the test itself. With the suffix "-menu" the dark run writes
    // ribbon-dark-menu.png, replacing one from an earlier run.
    auto save = [&](const QPixmap &shot, const QString &suffix) {
        return shot.save(folder.filePath(name + suffix + QStringLiteral(".png")));
    };
    const QPixmap shot = picture.window.grab();
    // A grabbed pixmap counts device pixels and a widget logical ones, so the two agree at a
    // device pixel ratio of 1.
    QCOMPARE(shot.size(), picture.window.size());
    QVERIFY(save(shot, QString()));

    // The system menu and the gallery's pop-up, each as a picture of its own.
    RibbonBar *bar = picture.window.ribbonBar();
    QMenu *systemMenu = bar->systemButtonAction()->menu();
    // popup() returns at once, whereas exec() would block the test until the menu closed.
    systemMenu->popup(picture.window.mapToGlobal(QPoint(6, 60)));
    QVERIFY(QTest::qWaitForWindowExposed(systemMenu));
    QVERIFY(save(systemMenu->grab(), QStringLiteral("-menu")));
    systemMenu->close();
    // buildHome() makes the window's one gallery control, so the first match is the right one.
    RibbonGallery *gallery = picture.window.findChild<RibbonGalleryControl *>()->gallery();
    gallery->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(gallery->popupMenu()));
    QVERIFY(save(gallery->popupMenu()->grab(), QStringLiteral("-gallery")));
    gallery->popupMenu()->close();

    // Narrower, the groups fold from the right.
    picture.window.resize(900, 400);
    // The resize has to reach the ribbon's layout before the grab, or the picture would show the
    // old arrangement.
    QCoreApplication::processEvents();
    QVERIFY(save(picture.window.grab(QRect(0, 0, 900, 200)), QStringLiteral("-narrow")));
    // Narrower still, groups fold into buttons that drop their controls down.
    picture.window.resize(640, 400);
    QCoreApplication::processEvents();
    QVERIFY(save(picture.window.grab(QRect(0, 0, 640, 200)), QStringLiteral("-folded")));
    // Takes the first folded group that can be seen; groups on pages not shown are passed over.
    // Where none is folded, no pop-up picture is written and the test goes on.
    for (RibbonGroup *group : picture.window.findChildren<RibbonGroup *>()) {
        if (group->isFolded() && group->isVisible()) {
            group->showPopup();
            // While the pop-up is open the group's controls sit inside it, so the top-level window
            // of the first control is the pop-up itself.
            QWidget *popup = group->controlByIndex(0)->window();
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            QVERIFY(save(popup->grab(), QStringLiteral("-folded-popup")));
            popup->close();
            // One example is enough, and a second would be saved under the same file name.
            break;
        }
    }
    picture.window.resize(1400, 520);

    // The contextual page current, then the ribbon minimised.
    bar->setCurrentPageIndex(bar->pageIndex(picture.tablePage));
    QCoreApplication::processEvents();
    QVERIFY(save(picture.window.grab(QRect(0, 0, picture.window.width(), 200)), QStringLiteral("-context")));
    // Comes last, since the pictures before it need the groups in view. The contextual page is
    // still the current one here.
    bar->setMinimized(true);
    QCoreApplication::processEvents();
    QVERIFY(save(picture.window.grab(QRect(0, 0, picture.window.width(), 120)), QStringLiteral("-minimized")));
    // The palette belongs to the application and would outlive this window, so the style's own is
    // put back.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

TW_TEST_MAIN(tst_RibbonPicture)
#include "tst_ribbonpicture.moc"
