// The map view manager's style selectors and galleries: how they are filled, how each shows
// the focused map view's selection and the document's defaults, and how a choice reaches the
// view.

#include "mapview/manager/MindmapViewManager.h"

#include "core/Enums.h"
#include "core/StyleKeyTables.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "mapview/frame/MindmapView.h"
#include "mapview/manager/MapStyleIcons.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "richtext/UIHelpers.h"
#include "shapes/base/Shape.h"
#include "shapes/base/SwatchPixmaps.h"
#include "shapes/factory/ShapesFactory.h"
#include "widgets/controls/ComboBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>

namespace Orvan {
namespace MMView {

namespace {

// An entry's data as a colour: invalid when it is none and converts to none.
QColor colorOf(const QVariant &data)
{
    // canConvert() judges only the type of the data, so text that names no colour passes it. The
    // converted value is therefore tested as well before it is returned.
    if (data.canConvert<QColor>()) {
        const QColor colour = data.value<QColor>();
        if (colour.isValid())
            return colour;
    }
    return QColor();
}

// Sets the current entry without announcing a choice: activated() is only for the user.
void setCurrent(OrvanWidgets::ComboBox *box, int index)
{
    // A failed search gives -1. Passing that on would clear the box, so it is ignored here and the
    // entry shown stays.
    if (box && box->comboBox() && index >= 0)
        box->comboBox()->setCurrentIndex(index);
}

} // namespace

void MindmapViewManager::addItem(OrvanWidgets::ComboBox *box, const QPixmap &pixmap, const QVariant &data)
{
    if (!box)
        return;
    // The data stored with the picture is what the select slots later read back, as the entries
    // have no text to go by.
    box->insertItem(pixmap, data);
    // The limit is set again for each entry, so the width of the last picture counts: one 32
    // pixels wide allows the box 56.
    if (QComboBox *combo = box->comboBox())
        combo->setMaximumWidth(pixmap.width() + 24);
}

// Shows a colour in a colour box. The first entry equal to it wins; otherwise the last entry is
// overwritten. The box must have been filled by fillColorComboBox(), whose extra entry is there
// for this, or a real palette colour would be lost.
void MindmapViewManager::selectColor(OrvanWidgets::ComboBox *box, const QColor &colour, int heightDivisor)
{
    QComboBox *combo = box ? box->comboBox() : nullptr;
    if (!combo || combo->count() == 0)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        // The search includes the last entry, so a custom colour already held there is found again
        // and not redrawn.
        if (colorOf(combo->itemData(i)) == colour) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // Not in the palette: the last entry holds the custom colour.
    const int custom = combo->count() - 1;
    // Picture and data change together, so that the choice read back matches the swatch seen. With
    // a palette of eight colours the box has nine entries, and the one at index 8 is rewritten.
    combo->setItemIcon(custom, QIcon(colorSwatchIcon(selectorIconSide(), colour, heightDivisor)));
    combo->setItemData(custom, colour);
    combo->setCurrentIndex(custom);
}

void MindmapViewManager::fillColorComboBox(OrvanWidgets::ComboBox *box, const QList<QColor> &palette,
                                           const QColor &colour, int heightDivisor)
{
    if (!box)
        return;
    const int side = selectorIconSide();
    box->clear();
    for (const QColor &entry : palette)
        addItem(box, colorSwatchIcon(side, entry, heightDivisor), entry);
    // The spare entry for a custom colour, added after the palette and white to begin with. It has
    // to stay last, because selectColor() finds it by position.
    addItem(box, colorSwatchIcon(side, Qt::white, heightDivisor), QColor(Qt::white));
    selectColor(box, colour, heightDivisor);
}

void MindmapViewManager::redrawFillStyleIcons(const QColor &colour)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaFillStyleComboBox.data() : nullptr;
    if (!box)
        return;
    const int side = selectorIconSide();
    // Clearing the box loses the current entry, so its index is kept and set again. That works
    // because fillStyleValues() supplies the styles for the icons in one order, and only their
    // colour differs.
    const int current = box->currentItem();
    box->clear();
    for (int style : UIUtil::fillStyleValues())
        addItem(box, ShapeLib::colorSwatchPixmap(side, style, colour), style);
    setCurrent(box, current);
}

void MindmapViewManager::selectFillStyle(int style)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaFillStyleComboBox.data() : nullptr;
    QComboBox *combo = box ? box->comboBox() : nullptr;
    // A style that is not in the box gives -1 from findData(), and setCurrent() then leaves the
    // box as it was.
    if (combo)
        setCurrent(box, combo->findData(style));
}

void MindmapViewManager::selectLineWidth(int width)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->linkLineWidthComboBox.data() : nullptr;
    QComboBox *combo = box ? box->comboBox() : nullptr;
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        // Missing data also converts to 0, so without the isValid() test a width of 0 would match
        // an entry that carries none. The loop runs to the end, and the last match stays selected.
        if (combo->itemData(i).toInt() == width && combo->itemData(i).isValid())
            combo->setCurrentIndex(i);
    }
}

void MindmapViewManager::selectLinkStyle(int direction, int arrowStyle)
{
    // An entry's number holds the direction in the upper part and the arrow style in the lower 16
    // bits: direction 2 with arrow style 3 is 131075. linkStyleSelect() takes the number apart in
    // the same way, so both must keep to this form.
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->linkStyleComboBox.data() : nullptr;
    QComboBox *combo = box ? box->comboBox() : nullptr;
    if (!combo)
        return;
    // Links that differ in both show the mixed entry, numbered -1; links that differ in one
    // match no entry, and the box keeps what it showed.
    if (direction < 0 && arrowStyle < 0)
        setCurrent(box, combo->findData(-1));
    else if (direction >= 0 && arrowStyle >= 0)
        setCurrent(box, combo->findData(arrowStyle + 65536 * direction));
}

// Pairs the view's shapes with their icons. The shape pointers are borrowed, so the list is meant
// to be used at once and not kept.
QVector<MindmapViewManager::ShapeIcon> MindmapViewManager::shapeIcons(MindmapView *view) const
{
    QVector<ShapeIcon> icons;
    if (!view)
        return icons;
    const int side = selectorIconSide();
    for (ShapeLib::Shape *shape : view->shapeNodes()) {
        QPixmap icon = shapeListIcon(shape, side);
        // A shape for which no icon could be made is left out, and so appears in neither the box
        // nor the gallery.
        if (!icon.isNull())
            icons.append(ShapeIcon{shape, std::move(icon)});
    }
    return icons;
}

void MindmapViewManager::rebuildShapeSelectors(MindmapView *view)
{
    // Icons are drawn once and shared by the box and the gallery, and not at all when neither
    // exists.
    const bool shown = m_widgets && (m_widgets->ideaShapeComboBox || m_widgets->shapeGalleryGroup);
    const QVector<ShapeIcon> icons = shown ? shapeIcons(view) : QVector<ShapeIcon>();
    rebuildShapeComboBox(view, icons);
    rebuildShapeGallery(view, icons);
}

void MindmapViewManager::rebuildShapeComboBox(MindmapView *view)
{
    if (m_widgets && m_widgets->ideaShapeComboBox)
        rebuildShapeComboBox(view, shapeIcons(view));
}

void MindmapViewManager::rebuildShapeComboBox(MindmapView *view, const QVector<ShapeIcon> &icons)
{
    if (!m_widgets || !m_widgets->ideaShapeComboBox)
        return;
    OrvanWidgets::ComboBox *box = m_widgets->ideaShapeComboBox;
    QListWidget *list = m_widgets->shapeList;
    // The box and its list are emptied before the view is tested, so without a view both end up
    // blank, with not even the last entry.
    box->clear();
    if (list)
        list->clear();
    if (!view)
        return;
    const int side = selectorIconSide();
    for (const ShapeIcon &entry : icons) {
        ShapeLib::Shape *shape = entry.shape;
        const QPixmap &icon = entry.icon;
        const QString id = shape->id().toString();
        // With a list, the shapes go there with a scaled icon, their id and a tool tip; without
        // one they go into the box itself. In both cases the id is stored as text.
        if (list) {
            auto *item = new QListWidgetItem(
                QIcon(icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)), QString());
            item->setData(Qt::UserRole, id);
            item->setToolTip(shapeTitle(shape));
            list->addItem(item);
        } else {
            box->insertItem(icon, id);
        }
    }
    // The last entry takes the shape away.
    QPixmap none(side, side);
    none.fill(Qt::transparent);
    box->insertItem(none, QUuid().toString());
}

void MindmapViewManager::rebuildShapeGallery(MindmapView *view, const QVector<ShapeIcon> &icons)
{
    RibbonKit::RibbonGalleryGroup *group = m_widgets ? m_widgets->shapeGalleryGroup.data() : nullptr;
    if (!group)
        return;
    // Cleared even without a view, so that shapes of the map shown before do not stay on offer.
    group->clear();
    if (!view)
        return;
    for (const ShapeIcon &entry : icons) {
        ShapeLib::Shape *shape = entry.shape;
        RibbonKit::RibbonGalleryItem *item = group->addItem(QString(), entry.icon);
        item->setToolTip(shapeTitle(shape));
        // The id is kept and not the pointer, so a choice is looked up in the view that has the
        // focus when it is made, as handleIdeaShapeSelected() does.
        item->setData(Qt::UserRole, shape->id().toString());
    }
}

void MindmapViewManager::selectShape(ShapeLib::Shape *shape)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaShapeComboBox.data() : nullptr;
    MindmapView *view = currentMapView();
    // No common shape: the box keeps what it shows.
    if (!box || !view || !shape)
        return;
    for (int i = 0; i < box->count(); ++i) {
        // Ids are resolved through the focused view, and an entry whose shape that view does not
        // know is passed over.
        const QUuid id(box->itemData(i, Qt::UserRole).toString());
        ShapeLib::Shape *entry = view->shapeNodeById(id);
        // isEqual() lets an equal shape held as a different object match, such as a copy with its
        // own identity. The first entry that fits is selected; if none does, the box is left
        // alone.
        if (entry && (entry == shape || entry->isEqual(shape))) {
            setCurrent(box, i);
            return;
        }
    }
}

void MindmapViewManager::fillLayoutGallery()
{
    RibbonKit::RibbonGalleryGroup *group = m_widgets ? m_widgets->layoutGalleryGroup.data() : nullptr;
    if (!group)
        return;
    IconDB::PixmapDatabaseImpl *pictures = IconDB::PixmapDatabaseImpl::Instance();
    const QSize size = group->size();
    group->clear();
    // Counts from the first layout to the last, so the values between these two must be
    // consecutive and each needs a text and an icon name.
    for (int layout = Global::Enums::SubtreeLayoutStar; layout <= Global::Enums::SubtreeLayoutSandwich; ++layout) {
        const QString title = Global::Enums::subtreeLayoutMenuText(layout);
        const QImage image = pictures->pixmap(Global::Enums::subtreeLayoutIconName(layout)).toImage();
        // A picture that cannot be found stays null and is not scaled; the layout still gets its
        // entry and title. The others are stretched to the entry's size without keeping their
        // proportions.
        const QPixmap picture = QPixmap::fromImage(
            image.isNull() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        RibbonKit::RibbonGalleryItem *item = group->addItem(title, picture);
        item->setToolTip(title);
        item->setData(Qt::UserRole, layout);
    }
}

void MindmapViewManager::showSelectedLayout(int layout)
{
    // The galleries mark the layout the selected branches share, and none when they differ.
    RibbonKit::RibbonGalleryControl *control = m_widgets ? m_widgets->layoutGallery.data() : nullptr;
    RibbonKit::RibbonGalleryGroup *group = m_widgets ? m_widgets->layoutGalleryGroup.data() : nullptr;
    if (!control || !group)
        return;
    // Stays -1 when no entry has this layout, and that index takes the mark away.
    int shown = -1;
    for (int i = 0; i < group->itemCount(); ++i) {
        if (group->item(i)->data(Qt::UserRole).toInt() == layout)
            shown = i;
    }
    control->gallery()->setCurrentIndex(shown);
    if (QMenu *popup = control->gallery()->popupMenu()) {
        // The popup has galleries of its own beside the one in the ribbon, so the same index is
        // set in each of them. Before a popup exists there is nothing more to mark.
        for (RibbonKit::RibbonGallery *gallery : popup->findChildren<RibbonKit::RibbonGallery *>())
            gallery->setCurrentIndex(shown);
    }
}

// --- applying a choice ---

void MindmapViewManager::fillColorSelect(int)
{
    // The index argument is not used: the box already has the chosen entry as its current one, and
    // its data is the colour.
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaShapeColorComboBox.data() : nullptr;
    if (box && currentMapView())
        setFillColor(colorOf(box->currentData()));
}

// Reached from the box and, by name, from the colour dialog. An invalid colour changes nothing,
// neither on the map nor in the controls.
void MindmapViewManager::setFillColor(const QColor &colour)
{
    if (!colour.isValid())
        return;
    if (MindmapView *view = currentMapView())
        view->setFillColor(colour);
    redrawFillStyleIcons(colour);
    // Needed for a colour from the dialog, which the box may not hold yet. A choice made in the
    // box itself is simply found again.
    if (m_widgets)
        selectColor(m_widgets->ideaShapeColorComboBox, colour, 1);
}

void MindmapViewManager::lineColorSelect(int)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->linkLineColorComboBox.data() : nullptr;
    if (box && currentMapView())
        setLineColor(colorOf(box->currentData()));
}

void MindmapViewManager::setLineColor(const QColor &colour)
{
    if (MindmapView *view = currentMapView())
        view->setLineColor(colour);
    // The divisor must be the one the line colour box was filled with, 4 here and 1 for fill
    // colours, so that a custom swatch has the same shape as its neighbours.
    if (m_widgets)
        selectColor(m_widgets->linkLineColorComboBox, colour, 4);
}

// Differs from setLineColor() in the view method it calls; the result is shown in the same line
// colour box.
void MindmapViewManager::setIdeaLineColor(const QColor &colour)
{
    if (MindmapView *view = currentMapView())
        view->setIdeaLineColor(colour);
    if (m_widgets)
        selectColor(m_widgets->linkLineColorComboBox, colour, 4);
}

void MindmapViewManager::setLineColorToTransparent()
{
    // Qt::transparent is a valid colour with an alpha of 0, unlike a default QColor, which is
    // invalid. It passes through the same path as a chosen colour and is shown in the box.
    setIdeaLineColor(QColor(Qt::transparent));
}

// Reads an entry's data as a number. A missing box and data that is no number both give -1, so
// callers need a single test for 0 or more before they apply it.
int MindmapViewManager::entryNumber(OrvanWidgets::ComboBox *box, int index)
{
    bool ok = false;
    const int number = box ? box->itemData(index, Qt::UserRole).toInt(&ok) : -1;
    return ok ? number : -1;
}

void MindmapViewManager::fillStyleSelect(int)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaFillStyleComboBox.data() : nullptr;
    MindmapView *view = currentMapView();
    // Takes the box's current entry instead of the index passed in, whereas the line width and
    // link style slots use their index.
    const int style = box ? entryNumber(box, box->currentItem()) : -1;
    if (view && style >= 0)
        view->setFillStyle(style);
}

void MindmapViewManager::lineWidthSelect(int index)
{
    MindmapView *view = currentMapView();
    const int width = m_widgets ? entryNumber(m_widgets->linkLineWidthComboBox, index) : -1;
    if (view && width >= 0)
        view->setItemLineWidth(width);
}

void MindmapViewManager::linkStyleSelect(int index)
{
    MindmapView *view = currentMapView();
    // The number is the one described in selectLinkStyle(): 131075 is split into direction 131075
    // >> 16 = 2 and arrow style 131075 & 0xFFFF = 3.
    const int value = m_widgets ? entryNumber(m_widgets->linkStyleComboBox, index) : -1;
    // The mixed entry applies nothing.
    if (view && value >= 0)
        view->setLinkDirectionAndArrowStyle(Global::Enums::Direction(value >> 16),
                                            Global::Enums::ArrowStyle(value & 0xFFFF));
}

void MindmapViewManager::openColorDialog(const QString &title, const QColor &colour, const char *slot)
{
    // The slot travels as the text made by SLOT() and is called on this manager. The compiler does
    // not check such text, so renaming a slot or changing its parameter means changing the callers
    // below too.
    UIUtil::openColorDialog(mainWindow(), title, colour, this, slot, nullptr);
}

void MindmapViewManager::fillColorDialog()
{
    // The dialog starts from the first part of what the view reports for the selected items, and
    // the colour chosen comes back through setFillColor().
    if (MindmapView *view = currentMapView())
        openColorDialog(tr("Select Fill Color"), view->selectedItemsFillColor().first, SLOT(setFillColor(QColor)));
}

void MindmapViewManager::lineColorDialog()
{
    if (MindmapView *view = currentMapView())
        openColorDialog(tr("Select Line Color"), view->selectedItemsLineColor().first, SLOT(setLineColor(QColor)));
}

void MindmapViewManager::ideaLineColorDialog()
{
    // Starts from the same line colour as lineColorDialog(); only the title and the slot that
    // receives the choice differ.
    if (MindmapView *view = currentMapView())
        openColorDialog(tr("Select Outline Color"), view->selectedItemsLineColor().first,
                        SLOT(setIdeaLineColor(QColor)));
}

void MindmapViewManager::shapeSelect(int index)
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaShapeComboBox.data() : nullptr;
    // The box and the gallery both store the id as text, so both choices are turned back into a
    // QUuid and meet in applyShape().
    if (box && index >= 0)
        applyShape(QUuid(box->itemData(index, Qt::UserRole).toString()));
}

void MindmapViewManager::handleIdeaShapeSelected(RibbonKit::RibbonGalleryItem *item)
{
    if (item)
        applyShape(QUuid(item->data(Qt::UserRole).toString()));
}

void MindmapViewManager::applyShape(const QUuid &id)
{
    MindmapView *view = currentMapView();
    if (!view || !m_widgets)
        return;
    ShapeLib::Shape *shape = view->shapeNodeById(id);
    if (!shape)
        return;
    // An initialised shape can be set directly by its id, and the selectors need no rebuilding.
    if (shape->isInitialised()) {
        view->setShape(shape->id());
        return;
    }
    // A shape not loaded yet is worn through a loaded copy, which the shapes list offers
    // until it goes; setting it gives the document its own copy.
    ShapeLib::Shape *copy = shape->clone();
    if (!copy)
        return;
    if (copy->isInitialised()) {
        if (ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance())
            factory->addShape(copy);
        // The order matters: the copy is added to the factory, then the selectors are rebuilt, and
        // only then is it selected, because selectShape() searches just the entries already in the
        // box.
        rebuildShapeSelectors(view);
        selectShape(copy);
        view->setShape(copy->id());
    }
    // Deletion waits for the event loop, so the copy remains valid for the calls above. This line
    // is also reached when the copy did not initialise, so it is not left behind in that case.
    copy->deleteLater();
}

void MindmapViewManager::handleSubtreeLayoutSelected(RibbonKit::RibbonGalleryItem *item)
{
    MindmapView *view = currentMapView();
    if (!item || !view)
        return;
    bool ok = false;
    const int layout = item->data(Qt::UserRole).toInt(&ok);
    // The view is asked at the moment of the choice whether its selection can take a layout. An
    // entry whose data is no number is ignored and not read as layout 0.
    if (ok && view->canSetSubtreeLayout())
        view->setSubtreeLayout(Global::Enums::SubtreeLayout(layout));
}

void MindmapViewManager::refreshShapes()
{
    // Rebuilds only the shape box and its list; rebuildShapeLists() covers the gallery as well.
    if (MindmapView *view = currentMapView())
        rebuildShapeComboBox(view);
}

void MindmapViewManager::rebuildShapeLists()
{
    rebuildShapeSelectors(currentMapView());
}

// The id is not looked at: any added resource leads to a full rebuild of the shape selectors, and
// so does a deleted one.
void MindmapViewManager::handleResourceAdded(const QUuid &)
{
    rebuildShapeLists();
}

void MindmapViewManager::handleResourceDeleted(const QUuid &)
{
    rebuildShapeLists();
}

// --- the document's default style ---

void MindmapViewManager::defaultIdeaFillColorChanged(int kind, const QColor &colour)
{
    // The controls stand for text ideas, so changes to the defaults of the other kinds are ignored
    // here and in the two methods below.
    if (kind != Document::IdeaNodeTypes::Text || !m_widgets)
        return;
    selectColor(m_widgets->ideaShapeColorComboBox, colour, 1);
    // The fill style icons are drawn in the fill colour, so they are redrawn whenever the default
    // colour changes.
    redrawFillStyleIcons(colour);
}

void MindmapViewManager::defaultIdeaFillStyleChanged(int kind, int style)
{
    if (kind == Document::IdeaNodeTypes::Text)
        selectFillStyle(style);
}

void MindmapViewManager::defaultIdeaShapeNameChanged(int kind, const QString &name)
{
    MindmapView *view = currentMapView();
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaShapeComboBox.data() : nullptr;
    if (kind != Document::IdeaNodeTypes::Text || !view || !box)
        return;
    // The default is known by name but the box holds ids, so the name is first resolved to a shape
    // of the view and that shape's id is then searched for in the box.
    for (ShapeLib::Shape *shape : view->shapeNodes()) {
        if (!shape || shape->name() != name)
            continue;
        for (int i = 0; i < box->count(); ++i) {
            if (QUuid(box->itemData(i, Qt::UserRole).toString()) == shape->id()) {
                setCurrent(box, i);
                return;
            }
        }
        // Only the first shape with this name is tried. If the box has no entry for it, the box
        // keeps what it shows.
        return;
    }
}

void MindmapViewManager::defaultLinkLineColorChanged(const QColor &colour)
{
    if (m_widgets)
        selectColor(m_widgets->linkLineColorComboBox, colour, 4);
}

void MindmapViewManager::defaultLinkLineWidthChanged(int width)
{
    selectLineWidth(width);
}

void MindmapViewManager::defaultFillColorPaletteChanged()
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->ideaShapeColorComboBox.data() : nullptr;
    if (!box)
        return;
    // Read before refilling, which clears the box and its data with it.
    const QColor remembered = colorOf(box->currentData());
    if (MindmapView *view = currentMapView()) {
        // Filled with white selected first, then put back to the remembered colour if there was
        // one. A colour that the new palette lacks moves into the custom entry, so the choice
        // outlives the change. Without a view the old entries stay.
        fillColorComboBox(box, view->fillColorPalette(), Qt::white, 1);
        if (remembered.isValid())
            selectColor(box, remembered, 1);
    }
}

void MindmapViewManager::defaultLineColorPaletteChanged()
{
    OrvanWidgets::ComboBox *box = m_widgets ? m_widgets->linkLineColorComboBox.data() : nullptr;
    if (!box)
        return;
    const QColor remembered = colorOf(box->currentData());
    // The remembered colour is passed straight into the filling, which selects it at the end, so
    // no second step follows as it does for the fill colours.
    if (MindmapView *view = currentMapView())
        fillColorComboBox(box, view->lineColorPalette(), remembered, 4);
}

} // namespace MMView
} // namespace Orvan
