/*
 * Renders document windows, their ribbon pages and their menus, and saves each as a PNG for a
 * person to look at; no picture is compared with a reference. The tests follow one order: make the
 * fixture, register the command kinds, then open the window, so that the window comes up with
 * those commands. The ribbon pages pass through saveRibbonPages, which ends in savePicture as the
 * menus do. For the fullest ribbon, one table feeds two functions: previewCommands hands kinds and
 * keys to FakeCommands, and decoratePreview later finds the row again by its key to add label and
 * icon.
 */
#include "app/docwindow/DocWindow.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "mapview/manager/MindmapViewManager.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "platform/ribbon/RibbonPage.h"
#include "ribbon/edit/EditManager.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::UIWidgetRegistry;
using TestSupport::FakeCommands;
using TestSupport::RibbonWindowFixture;

namespace {

// Stand-ins for the commands of the managers still to come, with the labels and icons a
// person would see: the pictures show the ribbon as it fills up, not only as it is today.
struct PreviewCommand
{
    // One of UIWidgetRegistry's kinds, passed on by previewCommands. decoratePreview does not read
    // it and goes by the real type of the object instead.
    int kind;
    // Has to match the registered key exactly. With two rows of the same key, decoratePreview
    // would use the first.
    const char *key;
    // Its meaning depends on the object: the text of an action, the tool tip of a spin box, or the
    // comma-separated entries of a combo box, so an entry cannot itself hold a comma. In action
    // texts "&&" shows as one ampersand.
    const char *label;
    // May be null for a row without a picture. For a gallery it is no icon name but the choice of
    // item set: "layouts" picks the layouts, another word the shapes.
    const char *icon;
};

constexpr int A = UIWidgetRegistry::ActionKind;

// previewCommands keeps the order of these rows. A new row needs a key that the ribbon looks for,
// and it is dressed only if its object is of a type that decoratePreview handles.
const PreviewCommand kPreviewCommands[] = {
    {A, "showfindtoolbarfindman", "Find", "search"},
    {A, "selectallideasmindmapview", "All Ideas", "select"}, {A, "selectalllinksmindmapview", "All Links", "select"},
    {A, "selectsamelevelideasmindmapview", "Same Level", "select"},
    {A, "selectsamestatusideasmindmapview", "Same Status", "select"},
    {A, "selectsametypeideasmindmapview", "Same Type", "select"},
    {A, "selectsubtreeideasmindmapview", "Subtree Ideas", "select"},
    {A, "selectsubtreelinksmindmapview", "Subtree Links", "select"},
    {A, "selectconnectedideasmindmapview", "Connected Ideas", "select"},
    {A, "showsubtreemindmapview", "Show Subtree", "showsubtree"},
    {A, "hidesubtreemindmapview", "Hide Subtree", "hidesubtree"},
    {A, "zoomincamera", "Zoom In", "zoomin"}, {A, "zoomoutcamera", "Zoom Out", "zoomout"},
    {UIWidgetRegistry::ComboBoxKind, "zoomfactorcamera", "To Fit,50%,75%,100%,150%,200%", nullptr},
    {UIWidgetRegistry::ControlWidgetKind, "tiltanglecamera", "Tilt", nullptr},
    {UIWidgetRegistry::ControlWidgetKind, "rotanglecamera", "Rotation", nullptr},
    {A, "3dviewcamera", "3D View", "3dmode"},
    {UIWidgetRegistry::SelectionMenuKind, "ideastatusmenuideastatusman", "Status", "marker"},
    {A, "launchsettingssettingsui", "Document Settings", "mindmapsettings"},
    {A, "optionssettingsui", "Options", "optionswrench"},
    {A, "mindmapsettingsmindmapview", "Map Settings", "mindmapsettings"},
    {UIWidgetRegistry::ComboBoxKind, "ideashapecolorcomboboxmindmapview", "Fill Colour,Yellow,Green,Blue", nullptr},
    {UIWidgetRegistry::ComboBoxKind, "ideafillstylecomboboxmindmapview", "Solid,Gradient,Glass", nullptr},
    {A, "autofillcolorlevelmindmapview", "Colour by Level", "autofillcolorlevel"},
    {A, "autofillcolorprioritymindmapview", "Colour by Priority", "autofillcolorpriority"},
    {UIWidgetRegistry::GalleryControlKind, "ideashapesmindmapview", "", "shapes"},
    {UIWidgetRegistry::ComboBoxKind, "linklinecolorcomboboxmindmapview", "Link Colour,Black,Grey,Blue", nullptr},
    {UIWidgetRegistry::ComboBoxKind, "linklinewidthcomboboxmindmapview", "1 pt,2 pt,3 pt", nullptr},
    {UIWidgetRegistry::ComboBoxKind, "linkstylecomboboxmindmapview", "Curved,Straight,Angled", nullptr},
    {UIWidgetRegistry::MenuKind, "ideatypelabelsmenumindmapview", "Labels", nullptr},
    {A, "createideasmindmapview", "New Ideas", "plus"}, {A, "createlinkedideasmindmapview", "Linked Ideas", "createlinkedideas"},
    {A, "linkideasmindmapview", "Link Ideas", "createlinks"}, {A, "showstyletoolbarsmindmapview", "Style Bars", "font"},
    {A, "showviewtoolbarsmindmapview", "View Bars", "mindmapview"},
    {A, "rotateandtiltmodemindmapview", "Rotate && Tilt", "rotateandtilt"},
    {A, "stickyideasmodemindmapview", "Sticky Ideas", "stickyideas"},
    {A, "explodeideasmindmapview", "Explode", "arrangemindmap"},
    {A, "autorotatemindmapanimation", "Auto-Rotate", "rotatemindmap"},
    {A, "autoarrangemindmapanimation", "Auto-Arrange", "arrangemindmap"},
    {UIWidgetRegistry::GalleryControlKind, "subtreelayoutsmindmapview", "", "layouts"},
    {A, "tablestylesettingstableman", "Table Settings", "tablesettings"},
    {A, "tablepropertiestableman", "Table Properties", "tableproperties"},
    {A, "tablecellpropertiestableman", "Cell Properties", "tablecellproperties"},
    {A, "tablerowaddtableman", "Add Row", "tablerowadd"}, {A, "tablerowremovetableman", "Remove Row", "tablerowremove"},
    {A, "tablecolumnaddtableman", "Add Column", "tablecolumnadd"},
    {A, "tablecolumnremovetableman", "Remove Column", "tablecolumnremove"},
    {A, "tablerowmoveuptableman", "Row Up", "tablerowmoveup"}, {A, "tablerowmovedowntableman", "Row Down", "tablerowmovedown"},
    {A, "tablecolumnmovelefttableman", "Column Left", "tablecolumnmoveleft"},
    {A, "tablecolumnmoverighttableman", "Column Right", "tablecolumnmoveright"},
    {A, "addreferencerefman", "Add Reference", "addreference"}, {A, "editbibrefrefman", "Edit Reference", "editreference"},
    {A, "spellcheckeroptionsspellman", "Spelling Options", "spellcheck"},
    {A, "spellcheckerspellman", "Check Spelling", "spellcheck"},
    {A, "continousspellcheckerenabledspellman", "Check as You Type", "spellcheckcontinuous"},
    {A, "showphrasebankphrasebankman", "Phrase Bank", "phrasebank"}, {A, "speakspeechman", "Speak", "speak"},
    {A, "speechoptionsspeechman", "Speech Options", "speakoptions"}, {A, "helpabouthelp", "About", "information"},
    {A, "homepagehelp", "Home Page", "homepagehelp"}, {A, "animatedhelphelp", "Animated Help", "helpanimations"},
    {A, "technicalsupporthelp", "Support", "helpsupport"}, {A, "checkforupdateshelp", "Updates", "helpupdate"},
    {A, "showhideclipart", "Clipart", "pictureviewer"}, {A, "optionsclipart", "Clipart Options", "picturevieweroptions"},
    {A, "launchpresentationpresentationman", "Present", "presenter"},
    {A, "presentersettingspresentationman", "Presenter Settings", "presentersettings"},
    {A, "showcamerarealcamera", "Camera", "camera"}, {A, "showzoterowidgetzoteroman", "Zotero", "zotero"},
    {A, "paintideascribbleman", "Paint Idea", "paint"}, {A, "paintideaoptionsscribbleman", "Paint Options", "paintoptions"},
    {A, "printprintman", "&Print...", "print"}, {A, "printwithalltitlesprintman", "Print With &Titles...", "print"},
    {A, "printpreviewprintman", "Print Pre&view", "printpreview"}, {A, "pagesetupprintman", "Page Set&up...", "pagerulers"},
    {A, "webuploadwizarddocman", "&Upload to the Web...", "uploadtoweb"},
};

// A picture of the theme, or of the program's own pictures.
QPixmap previewPixmap(const QString &name, int size)
{
    // The SVG theme is asked first, and the pixmap database answers for names it lacks. Either
    // instance may be null, and without both the result is an empty pixmap.
    Orvan::IconDB::SVGIconDatabase *icons = Orvan::IconDB::SVGIconDatabase::instance();
    if (icons && icons->hasIcon(name))
        return icons->pixmap(name, size);
    Orvan::IconDB::PixmapDatabaseImpl *pictures = Orvan::IconDB::PixmapDatabaseImpl::Instance();
    return pictures ? pictures->pixmap(name, size) : QPixmap();
}

// Takes the theme's own icon where there is one, and otherwise builds an icon from two pixmaps, so
// that small and large buttons each find a fitting size.
QIcon previewIcon(const char *name)
{
    Orvan::IconDB::SVGIconDatabase *icons = Orvan::IconDB::SVGIconDatabase::instance();
    // Comes before the name is used, because rows of the command table may carry a null icon. They
    // get an empty icon.
    if (!name)
        return QIcon();
    if (icons && icons->hasIcon(QLatin1String(name)))
        return icons->icon(QLatin1String(name));
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(previewPixmap(QLatin1String(name), size));
    return icon;
}

// Gives a preview gallery eight items of the chosen set, each named after its picture.
// decoratePreview calls it with the icon column of the row as the kind.
void fillPreviewGallery(Orvan::RibbonKit::RibbonGalleryControl *control, const QString &kind)
{
    auto *items = new Orvan::RibbonKit::RibbonGalleryGroup(control);
    const QStringList shapes = {"table", "image", "note", "text", "hyperlink", "toc", "mindmap", "bibref"};
    const QStringList layouts = {"layoutlefttoright", "layoutrighttoleft", "layouttoptobottom", "layoutbottomtotop",
                                 "layoutstar", "layoutsideways", "layoutsandwich", "simplelistleft"};
    const bool isLayouts = kind == QLatin1String("layouts");
    // Both sizes leave room around the 32-pixel pictures requested below: 8 pixels each way for
    // layouts, 24 by 12 for shapes.
    items->setSize(isLayouts ? QSize(40, 40) : QSize(56, 44));
    for (const QString &name : isLayouts ? layouts : shapes)
        items->addItem(name, previewPixmap(name, 32));
    // The group is handed over only once it has its size and items, so the gallery receives it
    // complete.
    control->gallery()->setGalleryGroup(items);
}

// Runs as the callback given to FakeCommands::registerAs. It searches the table for the key and
// then changes the object according to its Qt type; a key without a row, or a type without a
// branch, leaves the object as it was.
void decoratePreview(QObject *object, const QString &key)
{
    for (const PreviewCommand &command : kPreviewCommands) {
        if (key != QLatin1String(command.key))
            continue;
        const QString label = QString::fromUtf8(command.label);
        // The order of these casts matters in one place: QFontComboBox is a QComboBox, so it has
        // to be tried first. Otherwise its font list would be cleared and replaced by the label's
        // parts.
        if (auto *action = qobject_cast<QAction *>(object)) {
            action->setText(label);
            action->setIcon(previewIcon(command.icon));
        } else if (auto *font = qobject_cast<QFontComboBox *>(object)) {
            font->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
            // The row for "zoomfactorcamera" splits into six entries from "To Fit" to "200%". The
            // first entry added to an emptied box becomes current, so the picture shows "To Fit".
            combo->clear();
            combo->addItems(label.split(QLatin1Char(',')));
        } else if (auto *button = qobject_cast<QToolButton *>(object)) {
            button->setIcon(previewIcon(command.icon));
            button->setAutoRaise(true);
        } else if (auto *spin = qobject_cast<QSpinBox *>(object)) {
            // Stops at 359 because 360 degrees would be the same angle as 0. The label goes into
            // the tool tip, since a spin box has no caption of its own.
            spin->setRange(0, 359);
            spin->setSuffix(QStringLiteral("°"));
            spin->setToolTip(label);
        } else if (auto *gallery = qobject_cast<Orvan::RibbonKit::RibbonGalleryControl *>(object)) {
            fillPreviewGallery(gallery, QLatin1String(command.icon));
        }
        return;
    }
}

// Reduces the table to what registration needs. Labels and icons are left out here because
// decoratePreview sets them on the finished objects.
QVector<FakeCommands::Command> previewCommands()
{
    QVector<FakeCommands::Command> commands;
    for (const PreviewCommand &command : kPreviewCommands)
        commands.append({command.kind, QLatin1String(command.key)});
    return commands;
}

// Builds the path from the program's folder, not the working directory, so the pictures land in
// the same place wherever the test is started. The name comes without its extension.
QString picturePath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ribbon-pictures/") + name + ".png");
}

// Creates the folder when needed; mkpath also succeeds when it exists. A picture of the same name
// is overwritten.
void savePicture(QWidget *widget, const QString &name)
{
    QDir().mkpath(QFileInfo(picturePath(name)).path());
    // A failed save marks the test as failed but returns only from this function, so the caller
    // goes on to its next picture.
    QVERIFY(widget->grab().save(picturePath(name)));
}

// Every page of the window's ribbon that a person can bring up, each as current page, the
// contextual ones shown first.
void saveRibbonPages(DocWindow *window, const QString &prefix)
{
    Orvan::RibbonMan::RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    // Each key must be one the ribbon has a page for, since the page is used without a null check.
    // With the prefix "today-", the key "view" gives "today-view.png".
    const QStringList keys = {"ideamap", "style", "tools", "review", "view", "help", "layers", "table", "image", "text"};
    for (const QString &key : keys) {
        Orvan::RibbonKit::RibbonPage *page = ribbon->page(key);
        // An ordinary page that is not visible offers no tab to click. Contextual pages pass,
        // because they are hidden until asked for.
        if (!page->isContextual() && !page->isPageVisible())
            continue;
        if (page->isContextual())
            ribbon->showContextPage(key);
        else
            QTest::mouseClick(RibbonWindowFixture::tabOf(page), Qt::LeftButton);
        QCOMPARE(window->ribbonBar()->currentPage(), page);
        // Lets pending layout and paint events run, so the picture shows the page settled after
        // the switch.
        QApplication::processEvents();
        savePicture(window, prefix + key);
        // Hidden again before the next round; otherwise its tab would also appear in the pictures
        // that follow.
        if (page->isContextual())
            ribbon->hideContextPage(key);
    }
}

// The ribbon's File menu, open.
void saveFileMenu(DocWindow *window, const QString &name)
{
    QMenu *file = RibbonWindowFixture::ribbonOf(window)->systemAction()->menu();
    // popup returns at once, unlike exec, so the function can go on to take the picture. That is
    // also why it must wait for the menu to be visible.
    file->popup(window->mapToGlobal(QPoint(8, 60)));
    QTRY_VERIFY(file->isVisible());
    savePicture(file, name);
    file->close();
}

} // namespace

// The edit commands are built: the pictures show the real ones.
struct EditCommands
{
    // Registration is tied to this object's lifetime: the destructor withdraws it even when a
    // failed check leaves the test early, so the next test starts without it. Declared after the
    // fixture, it is destroyed before it.
    EditCommands() { Orvan::EditMan::EditManager::registerKind(); }
    ~EditCommands() { Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Edit); }
};

// The map's commands are built too.
struct MapCommands
{
    MapCommands()
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::MMView::MindmapViewManager::registerKind();
    }
    ~MapCommands() { Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::MapView); }
};

// Each test builds its own fixture and saves under its own names, starting with "today-", "all-"
// or "menubar", so no test replaces another's pictures.
class tst_RibbonPictures : public QObject
{
    Q_OBJECT
private slots:
    void ribbonPagesToday();
    void ribbonPagesWithEveryCommand();
    void menuBarWindow();
};

void tst_RibbonPictures::ribbonPagesToday()
{
    RibbonWindowFixture fixture(true);
    const EditCommands edit;
    const MapCommands map;
    DocWindow *window = RibbonWindowFixture::openActiveWindow();
    window->resize(1280, 800);
    saveRibbonPages(window, QStringLiteral("today-"));
    saveFileMenu(window, QStringLiteral("today-file-menu"));
}

void tst_RibbonPictures::ribbonPagesWithEveryCommand()
{
    RibbonWindowFixture fixture(true);
    const EditCommands edit;
    FakeCommands::registerAs(Orvan::OrvanBase::ManagerKind::Camera, previewCommands(), decoratePreview);
    DocWindow *window = RibbonWindowFixture::openActiveWindow();
    window->resize(1280, 800);
    saveRibbonPages(window, QStringLiteral("all-"));
    // A narrow window folds groups.
    window->resize(760, 600);
    // The page has to be chosen again: saveRibbonPages ended with the contextual text page and hid
    // it, so another page may be current now.
    QTest::mouseClick(RibbonWindowFixture::tabOf(RibbonWindowFixture::ribbonOf(window)->page(QStringLiteral("ideamap"))),
                      Qt::LeftButton);
    QApplication::processEvents();
    savePicture(window, QStringLiteral("all-ideamap-narrow"));
    saveFileMenu(window, QStringLiteral("all-file-menu"));
}

// The same program without a ribbon: passing false to the fixture gives a window with a menu bar,
// whose menus are opened by clicks.
void tst_RibbonPictures::menuBarWindow()
{
    RibbonWindowFixture fixture(false);
    const EditCommands edit;
    const MapCommands map;
    DocWindow *window = RibbonWindowFixture::openActiveWindow();
    window->resize(1024, 700);
    QApplication::processEvents();
    savePicture(window, QStringLiteral("menubar"));
    QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
    // File, View and Layers.
    for (int i : {0, 2, 7}) {
        // The entries are taken by position, and the file names carry that position. If the order
        // of the menus changes, these numbers must change with it.
        QAction *entry = bar->actions().at(i);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
        QTRY_VERIFY(entry->menu()->isVisible());
        savePicture(entry->menu(), QStringLiteral("menubar-menu-%1").arg(i));
        entry->menu()->close();
        // Waits for the menu to be gone before the next round, since an open pop-up would receive
        // the next click in place of the menu bar.
        QTRY_VERIFY(!entry->menu()->isVisible());
    }
}

TW_TEST_MAIN(tst_RibbonPictures)
#include "tst_ribbonpictures.moc"
