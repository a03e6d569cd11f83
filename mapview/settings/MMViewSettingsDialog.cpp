/*
 * Moves map style settings between a document's style and the page's controls, with m_values as
 * the stage between them. On loading, loadStyle copies the style into m_values and updateControls
 * shows it; on applying, readControls brings check boxes, spin boxes and most choice boxes back
 * into m_values and writeStyle hands the result to a style. Colours, palettes, the link font and
 * the subtree layout take a shorter path: their slots change m_values as soon as the user answers,
 * so readControls leaves them alone. readControls therefore has to run before writeStyle, or edits
 * made in the plain controls are lost. Enabled features decide which layouts are offered, which
 * controls are visible and which idea types are copied.
 */
#include "mapview/settings/MMViewSettingsDialog.h"

#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/settings/ColorSwatch.h"
#include "richtext/UIHelpers.h"
#include "shapes/base/SwatchPixmaps.h"
#include "widgets/dialogs/ColorPaletteDialogImpl.h"
#include "widgets/dialogs/FillTextColorPaletteDialogImpl.h"

#include "ui_MMViewSettingsDialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScroller>
#include <QSpinBox>
#include <QTreeWidget>

namespace Orvan {
namespace MMViewSettingsUI {

namespace {

using Document::IdeaNodeTypes::IdeaNodeType;

// The type label boxes of the Labels tab, in the order their flags are read and written.
struct TypeLabelBox
{
    int type;
    // A pointer to member rather than to a widget, because the table is static while each dialog
    // has its own Ui object. It is resolved with ui.*box when the flags are shown or read.
    QCheckBox *Ui::MMViewSettingsDialogBase::*box;
};

// The row number is also the index into Values::typeLabels, so a new label box needs only a row
// here; loading, showing, reading and writing all loop over this table.
const TypeLabelBox TypeLabelBoxes[] = {
    {Document::IdeaNodeTypes::Text, &Ui::MMViewSettingsDialogBase::showTextIdeasLabelCB},
    {Document::IdeaNodeTypes::TOC, &Ui::MMViewSettingsDialogBase::showTOCIdeasLabelCB},
    {Document::IdeaNodeTypes::BibRef, &Ui::MMViewSettingsDialogBase::showBibRefIdeasLabelCB},
    {Document::IdeaNodeTypes::Bib, &Ui::MMViewSettingsDialogBase::showBibIdeasLabelCB},
    {Document::IdeaNodeTypes::Image, &Ui::MMViewSettingsDialogBase::showImageIdeasLabelCB},
    {Document::IdeaNodeTypes::LOI, &Ui::MMViewSettingsDialogBase::showLOIIdeasLabelCB},
    {Document::IdeaNodeTypes::Table, &Ui::MMViewSettingsDialogBase::showTableIdeasLabelCB},
    {Document::IdeaNodeTypes::LOT, &Ui::MMViewSettingsDialogBase::showLOTIdeasLabelCB},
};
// Taken from the table itself, so the loops and the size of typeLabels follow when rows are added.
const int TypeLabelCount = int(sizeof(TypeLabelBoxes) / sizeof(TypeLabelBoxes[0]));

// Minutes per unit of the age limit's unit box, in its order.
const int MinutesPerDay = 1440;
const int MinutesPerHour = 60;
// Positions in showModifiedAgeUnitCB. They must match the order in which the constructor adds the
// units, because updateControls selects a unit by position while readControls multiplies by the
// item's data.
enum AgeUnitIndex { DaysIndex = 0, HoursIndex = 1, MinutesIndex = 2 };

// Widths 1 to 9 are offered. A style with width 12 finds no item, so the box has no current item;
// readControls then falls back on the loaded value and 12 survives an apply.
const int WidestLinkLine = 9;
const int LineWidthPictureSize = 64;

// The index of the item whose data is the value; -1 (no current item) when none has it.
void selectByData(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

// A box without a current item yields an invalid QVariant, and the fallback is returned instead of
// the 0 that toInt would give. Callers pass the value they already hold, so an empty selection
// does not overwrite it.
int currentData(const QComboBox *box, int fallback)
{
    const QVariant data = box->currentData();
    return data.isValid() ? data.toInt() : fallback;
}

} // namespace

// The order matters: setupUi creates the widgets, the choice boxes get their items, typeLabels
// gets its size, and only then can a style be loaded and shown. When the document has no map
// style, the page shows the defaults of Values.
MMViewSettingsDialog::MMViewSettingsDialog(QObject *document, QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(document)
    , m_ui(std::make_unique<Ui::MMViewSettingsDialogBase>())
{
    m_ui->setupUi(this);
    Ui::MMViewSettingsDialogBase &ui = *m_ui;

    connect(ui.chooseLinkLineColorPB, &QPushButton::clicked, this,
            &MMViewSettingsDialog::chooseDefaultLinkLineColor);
    connect(ui.chooseLinkFillColorPB, &QPushButton::clicked, this,
            &MMViewSettingsDialog::chooseDefaultLinkFillColor);
    connect(ui.chooseLinkTextColorPB, &QPushButton::clicked, this,
            &MMViewSettingsDialog::chooseDefaultLinkTextColor);
    connect(ui.chooseActiveItemColorPB, &QPushButton::clicked, this, &MMViewSettingsDialog::chooseSelectedItemColor);
    connect(ui.chooseModifiedAgeFromPB, &QPushButton::clicked, this,
            &MMViewSettingsDialog::chooseModifiedAgeFromColor);
    connect(ui.chooseModifiedAgeToPB, &QPushButton::clicked, this, &MMViewSettingsDialog::chooseModifiedAgeToColor);
    connect(ui.linkLineColorPalettePB, &QPushButton::clicked, this, &MMViewSettingsDialog::chooseLineColorPalette);
    connect(ui.linkFillColorPalettePB, &QPushButton::clicked, this, &MMViewSettingsDialog::chooseFillColorPalette);
    connect(ui.editAutoFillTextColorPalettePB, &QPushButton::clicked, this,
            &MMViewSettingsDialog::editAutoFillTextColorPalette);
    connect(ui.chooseLinkFontPB, &QPushButton::clicked, this, &MMViewSettingsDialog::chooseDefaultLinkFont);
    // This signal also fires when code changes the index. The first layout that fillChoiceBoxes
    // adds becomes current and so already reaches the slot, which touches only m_ui and m_values,
    // both constructed by then.
    connect(ui.defaultSubtreeLayoutCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MMViewSettingsDialog::defaultSubtreeLayoutCBIndexChanged);
    // clicked is emitted for the user's clicks but not for setChecked, which is why updateControls
    // sets the enabled state of the colour group itself.
    connect(ui.showModifiedAgeCB, &QCheckBox::clicked, this, &MMViewSettingsDialog::showModifiedAgeCBClicked);
    connect(ui.ideaStyleTW, &QTreeWidget::currentItemChanged, this,
            &MMViewSettingsDialog::ideaStyleCurrentItemChanged);
    connect(ui.editIdeaStylePB, &QPushButton::clicked, this, &MMViewSettingsDialog::editIdeaStyle);
    connect(ui.ideaStyleTW, &QTreeWidget::itemDoubleClicked, this, &MMViewSettingsDialog::editIdeaStyle);
    // activated reports only a choice by the user. When updateControls selects the algorithm by
    // code, the list is not rebuilt from here; updateControls fills it itself once the box is set.
    connect(ui.autoFillTextColorAlgorithmCB, qOverload<int>(&QComboBox::activated), this,
            &MMViewSettingsDialog::refreshIdeaTypeTree);

    // No idea type is current yet, so there is nothing to edit and no sample to show.
    ui.editIdeaStylePB->setEnabled(false);
    ui.ideaStyleSampleL->clear();
    // Lets a finger drag scroll the list. The gesture is grabbed on the viewport because that is
    // the widget that receives the touch events of an item view.
    QScroller::grabGesture(ui.ideaStyleTW->viewport(), QScroller::TouchGesture);

    fillChoiceBoxes();
    // Placeholder palettes of 16 black entries, which stay in use only while no style has been
    // loaded; loadStyle replaces both.
    m_values.fillPalette = QVector<QColor>(16, QColor(QStringLiteral("black")));
    m_values.linePalette = m_values.fillPalette;
    // Must be sized before the first loadStyle or updateControls, since both index the vector for
    // every row of TypeLabelBoxes and neither resizes it.
    m_values.typeLabels = QVector<bool>(TypeLabelCount, false);
    hideSwitchedOffControls();

    // The data of each item is its length in minutes, which readControls multiplies by the count.
    // The items have to follow the order of AgeUnitIndex.
    ui.showModifiedAgeUnitCB->addItem(tr("Days"), MinutesPerDay);
    ui.showModifiedAgeUnitCB->addItem(tr("Hours"), MinutesPerHour);
    ui.showModifiedAgeUnitCB->addItem(tr("Mins"), 1);

    if (Document::IdeaMapStyle *style = documentStyle())
        loadStyle(style);
    updateControls();
}

// Defaulted here and not in the header, because the unique_ptr can only delete
// Ui::MMViewSettingsDialogBase where that type is complete.
MMViewSettingsDialog::~MMViewSettingsDialog() = default;

// Each item carries its enum value or width as data, and selection and reading go through that
// data rather than through positions. That lets the lists be reordered or shortened by features
// without changing what is stored.
void MMViewSettingsDialog::fillChoiceBoxes()
{
    using namespace Global::Enums;
    Ui::MMViewSettingsDialogBase &ui = *m_ui;

    // Each value is put at the top, so the box lists them in reverse table order.
    ui.autoFillTextColorAlgorithmCB->clear();
    const QVector<int> algorithms = autoFillTextColorAlgorithmValues();
    for (int value : algorithms)
        ui.autoFillTextColorAlgorithmCB->insertItem(-1, autoFillTextColorAlgorithmDescription(value), value);

    ui.defaultSubtreeLayoutCB->clear();
    // The star layout is offered whatever features are on, so the box is never empty.
    QVector<int> layouts{SubtreeLayoutStar};
    if (FeatureMan::FeatureManager::isEnabled(FeatureMan::TreeLayout))
        layouts << SubtreeLayoutTopDown << SubtreeLayoutBottomUp << SubtreeLayoutLeftToRight
                << SubtreeLayoutRightToLeft << SubtreeLayoutSideways << SubtreeLayoutSandwich;
    // The list layouts depend on a feature of their own and can be offered without the tree
    // layouts.
    if (FeatureMan::FeatureManager::isEnabled(FeatureMan::SimpleListLayout))
        layouts << SubtreeLayoutSimpleListLeft << SubtreeLayoutSimpleListRight << SubtreeLayoutSimpleListAlternating;
    for (int value : qAsConst(layouts))
        ui.defaultSubtreeLayoutCB->addItem(subtreeLayoutDescription(value), value);

    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database a side of 32 is used. Font and picture height are half the side, so
    // 32 gives a 16 pixel font and 32 by 16 pictures.
    const int iconSide = icons ? icons->iconSize() : 32;
    QComboBox *widths = ui.defaultLinkLineWidthCB;
    widths->setMinimumHeight(iconSide);
    QFont font = widths->font();
    font.setPixelSize(iconSide / 2);
    widths->setFont(font);
    widths->setIconSize(QSize(iconSide, iconSide / 2));
    for (int width = 1; width <= WidestLinkLine; ++width)
        widths->addItem(QIcon(ShapeLib::lineWidthPixmap(LineWidthPictureSize, width)),
                        QStringLiteral("%1").arg(width), width);

    const QVector<int> lineAlgorithms = linkLineColorAlgorithmValues();
    for (int value : lineAlgorithms)
        ui.linkLineColorAlgorithmCB->addItem(linkLineColorAlgorithmDescription(value), value);
    const QVector<int> titleAlgorithms = linkTitleFillColorAlgorithmValues();
    for (int value : titleAlgorithms)
        ui.linkTitleFillColorAlgorithmCB->addItem(linkTitleFillColorAlgorithmDescription(value), value);
}

// Only hides controls. The hidden ones are still filled by updateControls and read by
// readControls, so the document's value for a switched off feature passes through an apply
// unchanged.
void MMViewSettingsDialog::hideSwitchedOffControls()
{
    using FeatureMan::FeatureManager;
    Ui::MMViewSettingsDialogBase &ui = *m_ui;
    if (!FeatureManager::isEnabled(FeatureMan::ShowWordCount))
        ui.showWordCountCB->hide();
    if (!FeatureManager::isEnabled(FeatureMan::LockIdeas))
        ui.showLocksCB->hide();
    if (!FeatureManager::isEnabled(FeatureMan::ShowModifiedAge)) {
        ui.showModifiedAgeCB->hide();
        ui.showModifiedAgeNoOfUnitsSB->hide();
        ui.showModifiedAgeUnitCB->hide();
        ui.modifiedAgeColorsGB->hide();
    }
    // One node type governs two label boxes here: the bibliography switch also hides the box for
    // references to it. The image and table switches below likewise cover LOI and LOT.
    if (!FeatureManager::isNodeTypeEnabled(Document::IdeaNodeTypes::Bib)) {
        ui.showBibRefIdeasLabelCB->hide();
        ui.showBibIdeasLabelCB->hide();
    }
    if (!FeatureManager::isNodeTypeEnabled(Document::IdeaNodeTypes::Image)) {
        ui.showImageIdeasLabelCB->hide();
        ui.showLOIIdeasLabelCB->hide();
    }
    if (!FeatureManager::isNodeTypeEnabled(Document::IdeaNodeTypes::Table)) {
        ui.showTableIdeasLabelCB->hide();
        ui.showLOTIdeasLabelCB->hide();
    }
}

// --- page operations ---

void MMViewSettingsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *)
{
}

// Returns before anything is touched when the settings are null or have no map style, so edits in
// progress on the page stay as they are.
void MMViewSettingsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings)
{
    Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr;
    if (!style)
        return;
    loadStyle(style);
    updateControls();
}

// With a style, all edits on the page are replaced. Without one, m_values is shown again: controls
// not yet read fall back to it, while colours, fonts and palettes already chosen remain, since
// their slots wrote them there.
void MMViewSettingsDialog::load()
{
    if (Document::IdeaMapStyle *style = documentStyle())
        loadStyle(style);
    updateControls();
}

// Reads the page's current controls but writes only to the given settings; the page's own document
// is not changed by this call.
void MMViewSettingsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *settings)
{
    Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr;
    if (!style)
        return;
    readControls();
    writeStyle(style);
}

void MMViewSettingsDialog::apply()
{
    // Runs even when there is no style to write to, so m_values matches the controls afterwards in
    // either case.
    readControls();
    if (Document::IdeaMapStyle *style = documentStyle())
        writeStyle(style);
}

void MMViewSettingsDialog::restoreDefaults()
{
}

QWidget *MMViewSettingsDialog::widget()
{
    return this;
}

QString MMViewSettingsDialog::helpPage()
{
    // The page name goes through tr so that a translation can name a page in its own language.
    return tr("ideamap_settings.html", "web page for the ideamap document settings");
}

int MMViewSettingsDialog::settingsFlags()
{
    return Document::DocumentSettings::IdeaMap;
}

// qobject_cast gives null both for a null document and for an object of another class, so each
// step only has to test the one before it.
Document::IdeaMapStyle *MMViewSettingsDialog::documentStyle() const
{
    auto *doc = qobject_cast<Document::DocumentObj *>(document());
    Document::DocumentSettings *settings = doc ? doc->documentSettings() : nullptr;
    return settings ? settings->ideaMapStyle() : nullptr;
}

// --- values, style and controls ---

void MMViewSettingsDialog::loadStyle(const Document::IdeaMapStyle *style)
{
    Values &v = m_values;
    v.showNumberLabels = style->showNumberLabels();
    v.showWordCount = style->showWordCount();
    v.showLocks = style->showLocks();
    v.showModifiedAge = style->showModifiedAge();
    v.ageNoOfMins = style->ageNoOfMins();
    v.earlyAgeColor = style->ageColors().first;
    v.recentAgeColor = style->ageColors().second;
    v.selectedItemColor = style->selectedItemColor();
    v.selectedItemLineWidth = style->selectedItemLineWidth();
    for (int i = 0; i < TypeLabelCount; ++i)
        v.typeLabels[i] = style->showIdeaTypeLabel(TypeLabelBoxes[i].type);
    v.labelsSize = style->labelsSize();
    v.linkFillColor = style->defaultLinkFillColor();
    v.linkTextColor = style->defaultLinkTextColor();
    v.linkFont = style->defaultLinkFont();
    v.linkStyleOrganic = style->defaultLinkStyleOrganic();
    v.dottedReferenceLink = style->dottedReferenceLink();
    v.linkLineWidth = style->defaultLinkLineWidth();
    v.linkLineColor = style->defaultLinkLineColor();
    v.linkArrowSize = style->defaultLinkArrowSize();
    v.fillPalette = style->defaultFillColorPalette();
    v.linePalette = style->defaultLineColorPalette();
    v.autoFillTextPalette = style->autoFillTextColorPalette();
    v.autoFillTextAlgorithm = style->autoFillTextColorAlgorithm();
    v.subtreeLayout = style->defaultSubtreeLayout();
    v.linkLineColorAlgorithm = style->defaultLinkLineColorAlgorithm();
    v.linkTitleFillAlgorithm = style->defaultLinkTitleFillColorAlgorithm();
    v.graduatedLineWidth = style->defaultLinkUseGraduatedLineWidth();

    // Loading can happen more than once, and without the clear the records of each idea type would
    // pile up.
    v.ideaTypeStyles.clear();
    // Only enabled node types get a record. As writeStyle walks these records, the defaults a
    // style holds for disabled types are neither read nor overwritten.
    const QList<int> types = FeatureMan::FeatureManager::enabledNodeTypes();
    for (int type : types) {
        IdeaTypeStyle record;
        record.type = type;
        record.shapeName = style->defaultIdeaShapeName(type);
        record.fillColor = style->defaultIdeaFillColor(type);
        record.lineColor = style->defaultIdeaLineColor(type);
        record.fillStyle = style->defaultIdeaFillStyle(type);
        record.textColor = style->defaultIdeaTextColor(type);
        record.font = style->defaultIdeaFont(type);
        record.titleLocation = style->defaultIdeaTitleAlignment(type);
        v.ideaTypeStyles.append(record);
    }
}

// Writes m_values as it stands and does not look at the controls, so callers run readControls
// first. Enum values are kept as int on the page and are cast back here without a range check.
void MMViewSettingsDialog::writeStyle(Document::IdeaMapStyle *style) const
{
    using namespace Global::Enums;
    const Values &v = m_values;
    style->setShowNumberLabels(v.showNumberLabels);
    style->setShowWordCount(v.showWordCount);
    style->setShowLocks(v.showLocks);
    style->setShowModifiedAge(v.showModifiedAge);
    style->setAgeNoOfMins(v.ageNoOfMins);
    style->setAgeColors(v.earlyAgeColor, v.recentAgeColor);
    style->setSelectedItemColor(v.selectedItemColor);
    style->setSelectedItemLineWidth(v.selectedItemLineWidth);
    for (int i = 0; i < TypeLabelCount; ++i)
        style->setShowIdeaTypeLabel(IdeaNodeType(TypeLabelBoxes[i].type), v.typeLabels.at(i));
    style->setLabelsSize(v.labelsSize);
    style->setDefaultLinkFillColor(v.linkFillColor);
    style->setDefaultLinkTextColor(v.linkTextColor);
    style->setDefaultLinkFont(v.linkFont);
    style->setDefaultLinkStyleOrganic(v.linkStyleOrganic);
    style->setDottedReferenceLink(v.dottedReferenceLink);
    style->setDefaultLinkLineWidth(v.linkLineWidth);
    style->setDefaultLinkLineColor(v.linkLineColor);
    style->setDefaultLinkArrowSize(v.linkArrowSize);
    style->setDefaultFillColorPalette(v.fillPalette);
    style->setDefaultLineColorPalette(v.linePalette);
    style->setAutoFillTextColorPalette(v.autoFillTextPalette);
    style->setAutoFillTextColorAlgorithm(AutoFillTextColorAlgorithm(v.autoFillTextAlgorithm));
    style->setDefaultSubtreeLayout(SubtreeLayout(v.subtreeLayout));
    style->setDefaultLinkLineColorAlgorithm(LinkLineColorAlgorithm(v.linkLineColorAlgorithm));
    style->setDefaultLinkTitleFillColorAlgorithm(LinkTitleFillColorAlgorithm(v.linkTitleFillAlgorithm));
    style->setDefaultLinkUseGraduatedLineWidth(v.graduatedLineWidth);

    for (const IdeaTypeStyle &record : v.ideaTypeStyles) {
        const IdeaNodeType type = IdeaNodeType(record.type);
        style->setDefaultIdeaShapeName(type, record.shapeName);
        style->setDefaultIdeaFillColor(type, record.fillColor);
        style->setDefaultIdeaLineColor(type, record.lineColor);
        style->setDefaultIdeaFillStyle(type, UIUtil::FillStyleEnum::FillStyle(record.fillStyle));
        style->setDefaultIdeaTextColor(type, record.textColor);
        style->setDefaultIdeaFont(type, record.font);
        style->setDefaultIdeaTitleAlignment(type, TitleLocation(record.titleLocation));
    }
}

// Fills the controls from m_values. For controls that may be unable to show a value exactly, it
// also records the loaded value together with what the control ended up showing, so that
// readControls can tell an untouched control from an edited one.
void MMViewSettingsDialog::updateControls()
{
    Ui::MMViewSettingsDialogBase &ui = *m_ui;
    const Values &v = m_values;

    ui.showSequenceCB->setChecked(v.showNumberLabels);
    ui.showWordCountCB->setChecked(v.showWordCount);
    ui.showLocksCB->setChecked(v.showLocks);
    ui.showModifiedAgeCB->setChecked(v.showModifiedAge);

    // The largest unit that fits is chosen and the division drops the remainder: 45 shows as 45
    // minutes, 90 as 1 hour, 1440 as 1 day and 3000 as 2 days.
    const int minutes = v.ageNoOfMins;
    int count = minutes / MinutesPerHour;
    int unit = HoursIndex;
    if (minutes < MinutesPerHour) {
        count = minutes;
        unit = MinutesIndex;
    } else if (minutes >= MinutesPerDay) {
        count = minutes / MinutesPerDay;
        unit = DaysIndex;
    }
    ui.showModifiedAgeNoOfUnitsSB->setValue(count);
    ui.showModifiedAgeUnitCB->setCurrentIndex(unit);
    // The count is read back from the spin box because setValue clamps to the box's range. The
    // pair must be formed as in readControls, count first and unit index second, or the two would
    // not compare.
    m_ageShown.show(minutes, qMakePair(ui.showModifiedAgeNoOfUnitsSB->value(), unit));

    showAgeColors();
    ui.modifiedAgeColorsGB->setEnabled(ui.showModifiedAgeCB->isChecked());

    ColorSwatch::paint(ui.activeItemColorL, v.selectedItemColor);
    ui.activeItemLineWidthSB->setValue(v.selectedItemLineWidth);
    // What the box shows is recorded after setValue, since a width outside its range is clamped
    // and differs from the loaded one. The label size and arrow size below are treated the same
    // way.
    m_selectedItemLineWidthShown.show(v.selectedItemLineWidth, ui.activeItemLineWidthSB->value());
    for (int i = 0; i < TypeLabelCount; ++i)
        (ui.*TypeLabelBoxes[i].box)->setChecked(v.typeLabels.at(i));
    ui.labelNumberSizeSB->setValue(v.labelsSize);
    m_labelsSizeShown.show(v.labelsSize, ui.labelNumberSizeSB->value());

    ColorSwatch::paint(ui.linkFillColorL, v.linkFillColor);
    ColorSwatch::paint(ui.linkTextColorL, v.linkTextColor);
    ColorSwatch::paint(ui.linkLineColorL, v.linkLineColor);
    showLinkFont();
    ui.defaultLinkStyleOrganicCB->setChecked(v.linkStyleOrganic);
    ui.dottedReferenceLinkCB->setChecked(v.dottedReferenceLink);

    selectByData(ui.defaultLinkLineWidthCB, v.linkLineWidth);
    // The index is recorded rather than the width, so a value the box does not list is noted as
    // -1. The three algorithm boxes below follow the same pattern.
    m_linkLineWidthShown.show(v.linkLineWidth, ui.defaultLinkLineWidthCB->currentIndex());
    selectByData(ui.autoFillTextColorAlgorithmCB, v.autoFillTextAlgorithm);
    m_autoFillTextAlgorithmShown.show(v.autoFillTextAlgorithm, ui.autoFillTextColorAlgorithmCB->currentIndex());
    selectByData(ui.linkLineColorAlgorithmCB, v.linkLineColorAlgorithm);
    m_linkLineColorAlgorithmShown.show(v.linkLineColorAlgorithm, ui.linkLineColorAlgorithmCB->currentIndex());
    selectByData(ui.linkTitleFillColorAlgorithmCB, v.linkTitleFillAlgorithm);
    m_linkTitleFillAlgorithmShown.show(v.linkTitleFillAlgorithm, ui.linkTitleFillColorAlgorithmCB->currentIndex());
    ui.defaultLinkArrowSizeSB->setValue(v.linkArrowSize);
    m_linkArrowSizeShown.show(v.linkArrowSize, ui.defaultLinkArrowSizeSB->value());
    ui.useGraduatedLineWidthCB->setChecked(v.graduatedLineWidth);

    // Has to come after the automatic fill algorithm has been selected above, because the colours
    // in the list follow that choice. No idea type is asked to be current.
    fillIdeaTypeTree(-1);

    // A layout the box does not list stays the value, and its icon shows, until another is picked.
    const int layout = ui.defaultSubtreeLayoutCB->findData(v.subtreeLayout);
    if (layout >= 0) {
        // setCurrentIndex can run defaultSubtreeLayoutCBIndexChanged at once, and that slot writes
        // m_values.subtreeLayout, which v refers to. The loaded value is therefore held in a local
        // and put back afterwards.
        const int stored = v.subtreeLayout;
        ui.defaultSubtreeLayoutCB->setCurrentIndex(layout);
        m_values.subtreeLayout = stored;
    }
    // Needed in addition to the slot, which does not run when the index stays the same or the
    // layout is not in the box.
    showLayoutIcon();
}

// The counterpart of updateControls for values that live in the controls until they are applied.
// Colours, palettes, link font, subtree layout and idea type records are absent because their
// slots keep m_values current.
void MMViewSettingsDialog::readControls()
{
    const Ui::MMViewSettingsDialogBase &ui = *m_ui;
    Values &v = m_values;

    v.showNumberLabels = ui.showSequenceCB->isChecked();
    v.showWordCount = ui.showWordCountCB->isChecked();
    v.showLocks = ui.showLocksCB->isChecked();
    v.showModifiedAge = ui.showModifiedAgeCB->isChecked();
    const int count = ui.showModifiedAgeNoOfUnitsSB->value();
    const int unit = ui.showModifiedAgeUnitCB->currentIndex();
    // An edit to 3 hours gives 3 * 60 = 180. The shown pair is passed along because the product
    // alone loses detail: 90 loaded minutes appear as 1 hour and would come back as 60. Without a
    // current unit the count is taken as minutes.
    v.ageNoOfMins = m_ageShown.read(qMakePair(count, unit), count * currentData(ui.showModifiedAgeUnitCB, 1));
    for (int i = 0; i < TypeLabelCount; ++i)
        v.typeLabels[i] = (ui.*TypeLabelBoxes[i].box)->isChecked();
    const int labelsSize = ui.labelNumberSizeSB->value();
    v.labelsSize = m_labelsSizeShown.read(labelsSize, labelsSize);

    const QComboBox *widths = ui.defaultLinkLineWidthCB;
    // The index is compared with the one recorded by updateControls, and the item's data is the
    // new width. With no current item, the fallback is the width already held.
    v.linkLineWidth = m_linkLineWidthShown.read(widths->currentIndex(), currentData(widths, v.linkLineWidth));
    const QComboBox *autoFill = ui.autoFillTextColorAlgorithmCB;
    v.autoFillTextAlgorithm =
        m_autoFillTextAlgorithmShown.read(autoFill->currentIndex(), currentData(autoFill, v.autoFillTextAlgorithm));
    const QComboBox *lineColour = ui.linkLineColorAlgorithmCB;
    v.linkLineColorAlgorithm = m_linkLineColorAlgorithmShown.read(lineColour->currentIndex(),
                                                                  currentData(lineColour, v.linkLineColorAlgorithm));
    const QComboBox *titleFill = ui.linkTitleFillColorAlgorithmCB;
    v.linkTitleFillAlgorithm = m_linkTitleFillAlgorithmShown.read(titleFill->currentIndex(),
                                                                  currentData(titleFill, v.linkTitleFillAlgorithm));
    const int arrowSize = ui.defaultLinkArrowSizeSB->value();
    v.linkArrowSize = m_linkArrowSizeShown.read(arrowSize, arrowSize);
    const int lineWidth = ui.activeItemLineWidthSB->value();
    v.selectedItemLineWidth = m_selectedItemLineWidthShown.read(lineWidth, lineWidth);
    v.linkStyleOrganic = ui.defaultLinkStyleOrganicCB->isChecked();
    v.dottedReferenceLink = ui.dottedReferenceLinkCB->isChecked();
    v.graduatedLineWidth = ui.useGraduatedLineWidthCB->isChecked();
}

void MMViewSettingsDialog::showAgeColors()
{
    ColorSwatch::paint(m_ui->modifiedAgeFromColorL, m_values.earlyAgeColor);
    ColorSwatch::paint(m_ui->modifiedAgeToColorL, m_values.recentAgeColor);
}

void MMViewSettingsDialog::showLinkFont()
{
    const QFont &font = m_values.linkFont;
    m_ui->linkFontLE->setFont(font);
    m_ui->linkFontLE->setText(QStringLiteral("%1 %2").arg(font.family()).arg(font.pointSize()));
}

// Works from m_values and not from the box, so a layout the box does not list still gets its
// picture. The label is cleared when there is no picture database, no icon name or no such
// picture.
void MMViewSettingsDialog::showLayoutIcon()
{
    QLabel *label = m_ui->defaultSubtreeLayoutTL;
    IconDB::PixmapDatabaseImpl *pictures = IconDB::PixmapDatabaseImpl::Instance();
    const QString name = Global::Enums::subtreeLayoutIconName(m_values.subtreeLayout);
    const QPixmap picture = pictures && !name.isEmpty() ? pictures->pixmap(name) : QPixmap();
    if (picture.isNull()) {
        label->clear();
        return;
    }
    // The label may still be smaller than its minimum before the page is laid out, so the target
    // is at least the minimum size. The picture is stretched to fill it without keeping its
    // proportions.
    label->setPixmap(picture.scaled(label->size().expandedTo(label->minimumSize()), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation));
}

// --- slots ---

void MMViewSettingsDialog::chooseDefaultLinkLineColor()
{
    // The answer comes back through a slot named as text, so the compiler does not check it:
    // renaming setDefaultLinkLineColor or changing its parameter would break the connection only
    // at run time. The other colour and palette choosers depend on their slot names in the same
    // way.
    UIUtil::openColorDialog(this, tr("Select Default Link Line Color"), m_values.linkLineColor, this,
                            SLOT(setDefaultLinkLineColor(QColor)), nullptr);
}

void MMViewSettingsDialog::chooseDefaultLinkFillColor()
{
    UIUtil::openColorDialog(this, tr("Select Default Link Fill Color"), m_values.linkFillColor, this,
                            SLOT(setDefaultLinkFillColor(QColor)), nullptr);
}

void MMViewSettingsDialog::chooseDefaultLinkTextColor()
{
    UIUtil::openColorDialog(this, tr("Select Default Link Text Color"), m_values.linkTextColor, this,
                            SLOT(setDefaultLinkTextColor(QColor)), nullptr);
}

void MMViewSettingsDialog::chooseSelectedItemColor()
{
    UIUtil::openColorDialog(this, tr("Select Color"), m_values.selectedItemColor, this,
                            SLOT(setSelectedItemColor(QColor)), nullptr);
}

void MMViewSettingsDialog::chooseModifiedAgeFromColor()
{
    UIUtil::openColorDialog(this, tr("Select Early Modification Date Color"), m_values.earlyAgeColor, this,
                            SLOT(setModifiedAgeFromColor(QColor)), nullptr);
}

void MMViewSettingsDialog::chooseModifiedAgeToColor()
{
    UIUtil::openColorDialog(this, tr("Select Recent Modification Date Color"), m_values.recentAgeColor, this,
                            SLOT(setModifiedAgeToColor(QColor)), nullptr);
}

void MMViewSettingsDialog::chooseLineColorPalette()
{
    // The dialog works with a QList while Values holds a QVector, so the palette is converted on
    // the way out and again in setLineColorPalette.
    UIUtil::openColorPaletteDialog(this, tr("Line color palette"), m_values.linePalette.toList(), this,
                                   SLOT(setLineColorPalette(QList<QColor>)));
}

void MMViewSettingsDialog::chooseFillColorPalette()
{
    UIUtil::openColorPaletteDialog(this, tr("Fill color palette"), m_values.fillPalette.toList(), this,
                                   SLOT(setFillColorPalette(QList<QColor>)));
}

void MMViewSettingsDialog::editAutoFillTextColorPalette()
{
    // The dialog answers into handleTextColorDialogFinished of its parent.
    UIUtil::openFillTextColorPaletteDialog(this, tr("Fill/text color palette"),
                                           m_values.autoFillTextPalette.toList());
}

// open returns at once, and the choice arrives later through fontSelected, which is emitted only
// when the user accepts; cancelling leaves the font as it was. The dialog deletes itself on
// closing, and as a child it also goes away with the page.
void MMViewSettingsDialog::chooseDefaultLinkFont()
{
    auto *dialog = new QFontDialog(this);
    dialog->setCurrentFont(m_values.linkFont);
    connect(dialog, &QFontDialog::fontSelected, this, [this](const QFont &font) {
        m_values.linkFont = font;
        showLinkFont();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MMViewSettingsDialog::defaultSubtreeLayoutCBIndexChanged(int index)
{
    // An index of -1, as after clearing the box, has no valid data; the stored layout is then kept
    // rather than turned into 0.
    const QVariant layout = m_ui->defaultSubtreeLayoutCB->itemData(index);
    if (layout.isValid())
        m_values.subtreeLayout = layout.toInt();
    showLayoutIcon();
}

void MMViewSettingsDialog::showModifiedAgeCBClicked()
{
    m_ui->modifiedAgeColorsGB->setEnabled(m_ui->showModifiedAgeCB->isChecked());
}

// Like the other colour answers, stores the colour and repaints its swatch together, as no later
// step copies a swatch back into m_values.
void MMViewSettingsDialog::setDefaultLinkLineColor(const QColor &colour)
{
    m_values.linkLineColor = colour;
    ColorSwatch::paint(m_ui->linkLineColorL, colour);
}

void MMViewSettingsDialog::setDefaultLinkFillColor(const QColor &colour)
{
    m_values.linkFillColor = colour;
    ColorSwatch::paint(m_ui->linkFillColorL, colour);
}

void MMViewSettingsDialog::setDefaultLinkTextColor(const QColor &colour)
{
    m_values.linkTextColor = colour;
    ColorSwatch::paint(m_ui->linkTextColorL, colour);
}

void MMViewSettingsDialog::setSelectedItemColor(const QColor &colour)
{
    m_values.selectedItemColor = colour;
    ColorSwatch::paint(m_ui->activeItemColorL, colour);
}

void MMViewSettingsDialog::setModifiedAgeFromColor(const QColor &colour)
{
    m_values.earlyAgeColor = colour;
    showAgeColors();
}

void MMViewSettingsDialog::setModifiedAgeToColor(const QColor &colour)
{
    m_values.recentAgeColor = colour;
    showAgeColors();
}

// No control is updated here; the new palette waits in m_values until writeStyle passes it on.
void MMViewSettingsDialog::setFillColorPalette(const QList<QColor> &palette)
{
    m_values.fillPalette = palette.toVector();
}

void MMViewSettingsDialog::setLineColorPalette(const QList<QColor> &palette)
{
    m_values.linePalette = palette.toVector();
}

// Each pair is stored as received, and the idea type list is rebuilt because the colours it shows
// depend on this palette as well as on the algorithm.
void MMViewSettingsDialog::handleTextColorDialogFinished(const QList<QPair<QColor, QColor>> &pairs)
{
    m_values.autoFillTextPalette = pairs.toVector();
    refreshIdeaTypeTree();
}

} // namespace MMViewSettingsUI
} // namespace Orvan
