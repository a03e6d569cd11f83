/*
 * Keeps the style being chosen in plain members and draws the form and a sample idea from them. A
 * setter for a value on show stores it and refreshes the whole form through updateControls(),
 * while a pick in a combo box stores the item's data and redraws the sample. The colour and
 * palette pickers answer later by calling the setters as slots. Because the members, not the
 * widgets, hold the choice, a value that no box entry matches survives, and OK emits the members
 * as they stand.
 */
#include "mapview/settings/MMViewIdeaStyleEditDialog.h"

#include "mapview/manager/MapStyleIcons.h"
#include "mapview/settings/ColorSwatch.h"
#include "mapview/settings/IdeaStyleSample.h"
#include "richtext/FormatTexts.h"
#include "richtext/UIHelpers.h"
#include "shapes/base/Shape.h"
#include "shapes/base/SwatchPixmaps.h"
#include "shapes/factory/ShapesFactory.h"
#include "widgets/dialogs/ColorPaletteDialogImpl.h"

#include "ui_MMViewIdeaStyleEditDialogBase.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Orvan {
namespace MMViewSettingsUI {

namespace {

// The picture shape of image ideas is no shape a person chooses for a kind.
const QLatin1String ImageShapeName("image");
// An upper bound for the pictures: QIcon shrinks a larger pixmap to this size but does not enlarge
// a smaller one.
const QSize ChoiceIconSize(32, 32);

} // namespace

MMViewIdeaStyleEditDialog::MMViewIdeaStyleEditDialog(QWidget *parent, const QString &title)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::MMViewIdeaStyleEditDialogBase>())
    , m_font(QStringLiteral("Arial"))
{
    m_ui->setupUi(this);
    setWindowTitle(title);

    Ui::MMViewIdeaStyleEditDialogBase &ui = *m_ui;
    connect(ui.chooseFillColorPB, &QPushButton::clicked, this, &MMViewIdeaStyleEditDialog::chooseFillColor);
    connect(ui.fillColorPalettePB, &QPushButton::clicked, this, &MMViewIdeaStyleEditDialog::editFillColorPalette);
    connect(ui.chooseTextColorPB, &QPushButton::clicked, this, &MMViewIdeaStyleEditDialog::chooseTextColor);
    connect(ui.chooseFontPB, &QPushButton::clicked, this, &MMViewIdeaStyleEditDialog::chooseFont);
    // The boxes report through activated, which Qt emits for a user's pick but not for clear(),
    // addItem() or setCurrentIndex(). With currentIndexChanged, refilling a box in
    // updateControls() would overwrite the stored choice with whatever entry was current for a
    // moment.
    connect(ui.ideaShapeCB, qOverload<int>(&QComboBox::activated), this,
            &MMViewIdeaStyleEditDialog::ideaShapeActivated);
    connect(ui.ideaFillStyleCB, qOverload<int>(&QComboBox::activated), this,
            &MMViewIdeaStyleEditDialog::ideaFillStyleActivated);
    connect(ui.titleAlignmentCB, qOverload<int>(&QComboBox::activated), this,
            &MMViewIdeaStyleEditDialog::titleAlignmentActivated);
    connect(ui.sampleTitleLE, &QLineEdit::textEdited, this, &MMViewIdeaStyleEditDialog::sampleTitleEdited);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &MMViewIdeaStyleEditDialog::okClicked);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &MMViewIdeaStyleEditDialog::cancelClicked);

    ui.ideaShapeCB->setIconSize(ChoiceIconSize);
    ui.ideaFillStyleCB->setIconSize(ChoiceIconSize);
    // The title field is hidden but still in use: showSample() takes the sample's title from it.
    ui.sampleTitleL->hide();
    ui.sampleTitleLE->hide();
    ui.sampleTitleLE->setText(QStringLiteral("Sample Idea"));

    // The enum value travels as item data, so selection and readback do not depend on the order of
    // the entries.
    const QVector<int> locations = Global::Enums::titleLocationValues();
    for (int location : locations)
        ui.titleAlignmentCB->addItem(Global::Enums::titleLocationName(location), location);

    // Comes after the alignment entries are added, since it selects one of them by its data. The
    // other two boxes are filled by the call itself.
    updateControls();
}

// Defined here, where the form class is complete; the header only declares it, and unique_ptr
// could not delete it there.
MMViewIdeaStyleEditDialog::~MMViewIdeaStyleEditDialog() = default;

void MMViewIdeaStyleEditDialog::setIdeaTypeText(const QString &text)
{
    m_ui->ideaTypeTL->setText(text);
}

// Also the slot the colour dialog calls. The full refresh is needed because the fill style
// pictures are painted in this colour, not just the swatch and the sample.
void MMViewIdeaStyleEditDialog::setIdeaFillColor(const QColor &colour)
{
    m_fillColor = colour;
    updateControls();
}

void MMViewIdeaStyleEditDialog::setIdeaTextColor(const QColor &colour)
{
    m_textColor = colour;
    updateControls();
}

void MMViewIdeaStyleEditDialog::setFillColorPalette(const QVector<QColor> &palette)
{
    if (m_palette != palette)
        m_palette = palette;
    updateControls();
}

void MMViewIdeaStyleEditDialog::setFillColorPalette(const QList<QColor> &palette)
{
    m_palette = palette.toVector();
}

void MMViewIdeaStyleEditDialog::setIdeaFont(const QFont &font)
{
    m_font = font;
    updateControls();
}

void MMViewIdeaStyleEditDialog::setIdeaShapeName(const QString &name)
{
    m_shapeName = name;
    updateControls();
}

void MMViewIdeaStyleEditDialog::setIdeaFillStyle(UIUtil::FillStyleEnum::FillStyle style)
{
    m_fillStyle = style;
    updateControls();
}

void MMViewIdeaStyleEditDialog::setIdeaTitleLocation(Global::Enums::TitleLocation location)
{
    m_titleLocation = location;
    updateControls();
}

void MMViewIdeaStyleEditDialog::chooseFillColor()
{
    // The slot is named by a string that Qt matches at run time, so renaming setIdeaFillColor() or
    // changing its parameter would still compile but lose the answer.
    UIUtil::openColorDialog(this, tr("Select Fill Color"), m_fillColor, this, SLOT(setIdeaFillColor(QColor)),
                            nullptr);
}

void MMViewIdeaStyleEditDialog::chooseTextColor()
{
    UIUtil::openColorDialog(this, tr("Select Text Color"), m_textColor, this, SLOT(setIdeaTextColor(QColor)),
                            nullptr);
}

void MMViewIdeaStyleEditDialog::editFillColorPalette()
{
    // The QList in the string selects the overload of setFillColorPalette() meant for this dialog;
    // the palette is converted to match it.
    UIUtil::openColorPaletteDialog(this, tr("Fill color palette"), m_palette.toList(), this,
                                   SLOT(setFillColorPalette(QList<QColor>)));
}

void MMViewIdeaStyleEditDialog::chooseFont()
{
    // A child of this dialog, so that it stays on top of it and goes with it.
    auto *dialog = new QFontDialog(this);
    dialog->setCurrentFont(m_font);
    // Runs when the font dialog is accepted, so cancelling it leaves m_font alone. The font
    // affects just its description and the sample, hence no full refresh.
    connect(dialog, &QFontDialog::fontSelected, this, [this](const QFont &font) {
        m_font = font;
        showFont();
        showSample();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once; the dialog must therefore live on the heap, and it deletes itself on
    // closing.
    dialog->open();
}

void MMViewIdeaStyleEditDialog::ideaShapeActivated(int index)
{
    QComboBox *box = m_ui->ideaShapeCB;
    // Qt uses -1 for no entry; an index outside the list leaves the choice as it was.
    if (index < 0 || index >= box->count())
        return;
    m_shapeName = box->itemData(index).toString();
    // The fill styles do not depend on the shape; an empty list only means the shape was unknown.
    if (m_ui->ideaFillStyleCB->count() == 0)
        fillFillStyleBox();
    showSample();
}

void MMViewIdeaStyleEditDialog::ideaFillStyleActivated(int index)
{
    QComboBox *box = m_ui->ideaFillStyleCB;
    if (index < 0 || index >= box->count())
        return;
    m_fillStyle = box->itemData(index).toInt();
    showSample();
}

void MMViewIdeaStyleEditDialog::titleAlignmentActivated(int index)
{
    QComboBox *box = m_ui->titleAlignmentCB;
    if (index < 0 || index >= box->count())
        return;
    m_titleLocation = box->itemData(index).toInt();
    showSample();
}

void MMViewIdeaStyleEditDialog::sampleTitleEdited(const QString &)
{
    showSample();
}

void MMViewIdeaStyleEditDialog::okClicked()
{
    // Emitted before accept(), so directly connected receivers have the values before the dialog
    // closes and reports its result. The casts turn the stored ints back into the enums the signal
    // declares.
    emit dialogAccepted(m_palette, m_font, m_fillColor, m_textColor, m_shapeName,
                        UIUtil::FillStyleEnum::FillStyle(m_fillStyle), Global::Enums::TitleLocation(m_titleLocation));
    accept();
}

void MMViewIdeaStyleEditDialog::cancelClicked()
{
    reject();
}

// Rebuilds the form from the members without changing them. The boxes are refilled rather than
// just reselected, because the fill style entries depend on both the shape name and the fill
// colour.
void MMViewIdeaStyleEditDialog::updateControls()
{
    ColorSwatch::paint(m_ui->fillColorTL, m_fillColor);
    ColorSwatch::paint(m_ui->textColorTL, m_textColor);
    showFont();
    fillShapeBox();
    fillFillStyleBox();
    QComboBox *alignment = m_ui->titleAlignmentCB;
    // findData() gives -1 for a location not in the list, which leaves the box without a selection
    // while m_titleLocation keeps its value.
    alignment->setCurrentIndex(alignment->findData(m_titleLocation));
    showSample();
}

void MMViewIdeaStyleEditDialog::showFont()
{
    m_ui->defaultFontLE->setText(UIUtil::fontDescription(m_font));
}

void MMViewIdeaStyleEditDialog::fillShapeBox()
{
    QComboBox *box = m_ui->ideaShapeCB;
    box->clear();
    const int side = box->minimumHeight();
    const QList<ShapeLib::Shape *> shapes = ShapeLib::ShapesFactory::instance()->listedShapes();
    for (ShapeLib::Shape *shape : shapes) {
        const QString name = shape->name();
        if (name == ImageShapeName)
            continue;
        const QPixmap picture = MMView::shapeListIcon(shape, side);
        // Falls back to a drawing of the shape in dark grey when there is no list icon for it. The
        // entry has no text: the picture identifies it to the user and the name, as item data, to
        // the code.
        box->addItem(QIcon(picture.isNull() ? ShapeLib::shapeIconPixmap(side, shape, Qt::darkGray) : picture), QString(),
                     name);
        box->setItemData(box->count() - 1, MMView::shapeTitle(shape), Qt::ToolTipRole);
    }
    // A name not listed, such as "image", is not selected, yet m_shapeName is kept and OK hands it
    // back unless another shape is picked.
    const int current = box->findData(m_shapeName);
    if (current >= 0)
        box->setCurrentIndex(current);
}

void MMViewIdeaStyleEditDialog::fillFillStyleBox()
{
    QComboBox *box = m_ui->ideaFillStyleCB;
    box->clear();
    // An unknown shape leaves the list empty; ideaShapeActivated() relies on this count of 0 to
    // know that it has to fill the list once a shape is picked.
    if (!ShapeLib::ShapesFactory::instance()->shape(m_shapeName))
        return;
    const int side = box->minimumHeight();
    const QList<int> styles = UIUtil::fillStyleValues();
    for (int style : styles) {
        // The style is painted in the current fill colour, so these pictures go stale when that
        // colour changes and the list is not refilled.
        box->addItem(QIcon(ShapeLib::colorSwatchPixmap(side, style, m_fillColor)), QString(), style);
        box->setItemData(box->count() - 1, UIUtil::fillStyleText(style), Qt::ToolTipRole);
    }
    box->setCurrentIndex(box->findData(m_fillStyle));
}

void MMViewIdeaStyleEditDialog::showSample()
{
    IdeaStyleSample sample;
    sample.shapeName = m_shapeName;
    sample.fillColor = m_fillColor;
    sample.textColor = m_textColor;
    sample.fillStyle = m_fillStyle;
    sample.font = m_font;
    sample.titleLocation = m_titleLocation;
    sample.title = m_ui->sampleTitleLE->text();
    // The minimum size is fixed by the form, so the sample is drawn at the same size whatever the
    // layout gives the label at the moment.
    sample.showIn(m_ui->sampleIdeaTL, m_ui->sampleIdeaTL->minimumSize());
}

} // namespace MMViewSettingsUI
} // namespace Orvan
