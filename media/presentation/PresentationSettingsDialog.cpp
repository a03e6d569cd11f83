/*
 * Edits a document's presentation style through a working copy, m_working. Loading copies the
 * style into m_working and then into the controls; applying reads the controls back into m_working
 * and then calls the style's setters. The highlight colour is the exception among the editable
 * values: the colour dialog's slot puts it straight into m_working, and the form only shows a
 * swatch of it. The click slots change no values; they enable or disable the controls that depend
 * on a check box. Nothing reaches the style before one of the two apply methods runs.
 */
#include "media/presentation/PresentationSettingsDialog.h"

#include "core/Enums.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/PresentationStyle.h"
#include "framework/icons/SVGIconDatabase.h"
#include "richtext/UIHelpers.h"

#include "ui_PresentationSettingsDialogBase.h"

#include <QPixmap>

namespace Orvan {
namespace PresentationSettingsUI {

namespace {

using Global::Enums::ControlPanelPosition;
using Global::Enums::SplitterLayout;

// The presentation style's kind among the document settings.
constexpr int PresentationStyleFlag = 8;
// Degrees in a whole turn, added to a negative idea angle in readControls.
constexpr int FullCircle = 360;

// Passes null through, so callers need a single check whether the settings or their style is
// absent.
Document::PresentationStyle *styleOf(Document::DocumentSettings *settings)
{
    return settings ? settings->presentationStyle() : nullptr;
}

} // namespace

// The style must not be null; the callers check it first. Two of the values, the click action
// style and the active idea angle, have no control on the form. They are still copied so that
// writeTo can hand them back to the style.
void PresentationValues::readFrom(const Document::PresentationStyle *style)
{
    useFullScreen = style->presentationUseFullScreen();
    fitMapIntoWindow = style->presentationFitMapIntoWindow();
    useRotation = style->presentationUseRotation();
    animateRotation = style->presentationAnimateRotation();
    highlightCurrentIdea = style->presentationHighlightCurrentIdea();
    highlightColor = style->presentationHighlightCurrentIdeaColor();
    highlightLineWidth = style->presentationHighlightCurrentIdeaLineWidth();
    grabMouseControl = style->presentationGrabMouseControl();
    clickActionStyle = style->presentationClickActionStyle();
    animationTime = style->presentationAnimationTime();
    automatic = style->presentationAutomatic();
    loop = style->presentationLoop();
    ideaWait = style->presentationIdeaWait();
    activeIdeaAngle = style->presentationActiveIdeaAngle();
    controlPanelPosition = style->presentationControlPanelPosition();
    use3DTilt = style->presentationUse3DTilt();
    splitterLayout = style->presentationSplitterLayout();
    iconSize = style->presentationIconSize();
}

// Both apply methods call readControls just before this, so the copy already holds what the form
// shows. The style must not be null.
void PresentationValues::writeTo(Document::PresentationStyle *style) const
{
    style->setPresentationUseFullScreen(useFullScreen);
    style->setPresentationFitMapIntoWindow(fitMapIntoWindow);
    style->setPresentationUseRotation(useRotation);
    style->setPresentationAnimateRotation(animateRotation);
    style->setPresentationHighlightCurrentIdea(highlightCurrentIdea);
    style->setPresentationHighlightCurrentIdeaColor(highlightColor);
    style->setPresentationHighlightCurrentIdeaLineWidth(highlightLineWidth);
    style->setPresentationGrabMouseControl(grabMouseControl);
    style->setPresentationClickActionStyle(clickActionStyle);
    style->setPresentationAnimationTime(animationTime);
    style->setPresentationAutomatic(automatic);
    style->setPresentationLoop(loop);
    style->setPresentationIdeaWait(ideaWait);
    style->setPresentationActiveIdeaAngle(activeIdeaAngle);
    // The copy keeps the position and the split layout as plain integers, so both need a cast back
    // to the setter's enum type. The cast checks nothing; the values come from the enum constants
    // that readControls pairs with the radio buttons.
    style->setPresentationControlPanelPosition(ControlPanelPosition(controlPanelPosition));
    style->setPresentationUse3DTilt(use3DTilt);
    style->setPresentationSplitterLayout(SplitterLayout(splitterLayout));
    style->setPresentationIconSize(iconSize);
}

// Builds the form, then fills it from the document's style. Without a document style the form
// shows the default member values of PresentationValues.
PresentationSettingsDialog::PresentationSettingsDialog(QObject *document, QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(document)
    , m_ui(std::make_unique<Ui::PresentationSettingsDialogBase>())
{
    m_ui->setupUi(this);
    // Without the icon database the page still works, only with no pictures on the buttons and
    // labels.
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance()) {
        m_ui->splitMapTextRB->setIcon(icons->icon(QStringLiteral("splitviewhormt")));
        m_ui->splitTextMapRB->setIcon(icons->icon(QStringLiteral("splitviewhortm")));
        m_ui->splitMapOverTextRB->setIcon(icons->icon(QStringLiteral("splitviewvermt")));
        m_ui->splitTextOverMapRB->setIcon(icons->icon(QStringLiteral("splitviewvertm")));
        // Each label previews the same playback icon at its own size, from 16 for tiny up to 64
        // for huge.
        const std::pair<QLabel *, int> sizes[] = {{m_ui->tinyPixmapLabel, 16},
                                                  {m_ui->smallPixmapLabel, 24},
                                                  {m_ui->normalPixmapLabel, 32},
                                                  {m_ui->largePixmapLabel, 48},
                                                  {m_ui->hugePixmapLabel, 64}};
        for (const auto &size : sizes)
            size.first->setPixmap(icons->pixmap(QStringLiteral("playback"), size.second));
    }
    // Offered by the style but not by this program's presenter.
    for (QWidget *hidden : {static_cast<QWidget *>(m_ui->loopCB), static_cast<QWidget *>(m_ui->animateRotationCB),
                            static_cast<QWidget *>(m_ui->animationTimeSpinBox),
                            static_cast<QWidget *>(m_ui->animationTimeTextLabel),
                            static_cast<QWidget *>(m_ui->grabMouseControlCB)})
        hidden->hide();
    // QCheckBox emits clicked for the user's action but not for setChecked. Filling the form
    // therefore does not run these slots, and showWorking has to set the dependent enabled states
    // itself.
    connect(m_ui->automaticModeCB, &QCheckBox::clicked, this, &PresentationSettingsDialog::automaticClicked);
    connect(m_ui->grabMouseControlCB, &QCheckBox::clicked, this, &PresentationSettingsDialog::mouseControlClicked);
    connect(m_ui->chooseHighlightCurrentIdeaColorPushButton, &QPushButton::clicked, this,
            &PresentationSettingsDialog::chooseHighlightCurrentIdeaColorClicked);
    connect(m_ui->highlightCurrentIdeaCB, &QCheckBox::clicked, this,
            &PresentationSettingsDialog::highlightCurrentIdeaClicked);
    // Both boxes share one slot because the animation controls depend on the two together.
    connect(m_ui->useRotationCB, &QCheckBox::clicked, this, &PresentationSettingsDialog::rotationClicked);
    connect(m_ui->animateRotationCB, &QCheckBox::clicked, this, &PresentationSettingsDialog::rotationClicked);
    m_ui->tabWidget3->setCurrentIndex(0);
    if (Document::PresentationStyle *style = documentStyle())
        m_working.readFrom(style);
    showWorking();
    automaticClicked();
}

PresentationSettingsDialog::~PresentationSettingsDialog() = default;

// Looks the style up afresh on each call, so no pointer to it is kept between a load and an apply.
// The result is null when the page's document is not a DocumentObj, or when it has no settings or
// no style.
Document::PresentationStyle *PresentationSettingsDialog::documentStyle() const
{
    auto *owner = qobject_cast<Document::DocumentObj *>(document());
    return styleOf(owner ? owner->documentSettings() : nullptr);
}

QString PresentationSettingsDialog::helpPage()
{
    // The page name goes through tr, so a translation can point to a help page of its own.
    return tr("options.html");
}

int PresentationSettingsDialog::settingsFlags()
{
    return PresentationStyleFlag;
}

// An index outside the tabs is ignored and the current tab stays; -1 or the tab count itself
// changes nothing.
void PresentationSettingsDialog::setCurrentTab(int index)
{
    if (index >= 0 && index < m_ui->tabWidget3->count())
        m_ui->tabWidget3->setCurrentIndex(index);
}

// Fills the page from the settings passed in instead of the document's own. Without a style it
// leaves both the working copy and the controls as they are.
void PresentationSettingsDialog::loadFromDocumentSettings(Document::DocumentSettings *settings)
{
    Document::PresentationStyle *style = styleOf(settings);
    if (!style)
        return;
    m_working.readFrom(style);
    showWorking();
}

// Reads the document's style again and drops edits that were not applied. Without a style the
// controls go back to the working copy, which still includes a colour chosen since the last load.
void PresentationSettingsDialog::load()
{
    if (Document::PresentationStyle *style = documentStyle())
        m_working.readFrom(style);
    showWorking();
}

// Writes to the settings passed in, not to the document's own. The style is checked first, so when
// there is none the working copy stays untouched too.
void PresentationSettingsDialog::applyToDocumentSettings(Document::DocumentSettings *settings)
{
    Document::PresentationStyle *style = styleOf(settings);
    if (!style)
        return;
    readControls();
    m_working.writeTo(style);
}

void PresentationSettingsDialog::apply()
{
    // Reads the form even if the document has no style, so working() matches the controls after
    // each call.
    readControls();
    if (Document::PresentationStyle *style = documentStyle())
        m_working.writeTo(style);
}

// Copies m_working into the controls and brings their enabled states into line. It does not touch
// the style, so it can run again at any time, but it overwrites what the user has set in the
// controls since the last readControls.
void PresentationSettingsDialog::showWorking()
{
    Ui::PresentationSettingsDialogBase *ui = m_ui.get();
    ui->useFullScreenCB->setChecked(m_working.useFullScreen);
    ui->fitMapIntoWindowCB->setChecked(m_working.fitMapIntoWindow);
    ui->useRotationCB->setChecked(m_working.useRotation);
    ui->animateRotationCB->setChecked(m_working.animateRotation);
    ui->highlightCurrentIdeaCB->setChecked(m_working.highlightCurrentIdea);
    ui->highlightCurrentIdeaGroupBox->setEnabled(ui->highlightCurrentIdeaCB->isChecked());
    paintSwatch();
    // Spin boxes clamp what they are given to their ranges.
    ui->highlightCurrentIdeaLineWidthSpinBox->setValue(m_working.highlightLineWidth);
    ui->grabMouseControlCB->setChecked(m_working.grabMouseControl);
    ui->animationTimeSpinBox->setValue(m_working.animationTime);
    ui->automaticModeCB->setChecked(m_working.automatic);
    // Reads the rotation and animation check boxes, so it must come after both have been set
    // above.
    rotationClicked();
    ui->loopCB->setChecked(m_working.loop);
    ui->waitOnIdeaSpinBox->setValue(m_working.ideaWait);
    ui->controlPanelGB->setEnabled(!m_working.grabMouseControl);
    ui->automaticParametersGroupBox->setEnabled(m_working.automatic);

    switch (m_working.controlPanelPosition) {
    case Global::Enums::ControlPanelTopRight:
        ui->controlPanelTopRightRB->setChecked(true);
        break;
    case Global::Enums::ControlPanelBottomLeft:
        ui->controlPanelBottomLeftRB->setChecked(true);
        break;
    case Global::Enums::ControlPanelBottomRight:
        ui->controlPanelBottomRightRB->setChecked(true);
        break;
    // A position that matches no case shows as top left. The next readControls then stores top
    // left in place of the unknown value.
    default:
        ui->controlPanelTopLeftRB->setChecked(true);
        break;
    }
    switch (m_working.splitterLayout) {
    case Global::Enums::SplitterLayoutTextMap:
        ui->splitTextMapRB->setChecked(true);
        break;
    case Global::Enums::SplitterLayoutMapOverText:
        ui->splitMapOverTextRB->setChecked(true);
        break;
    case Global::Enums::SplitterLayoutTextOverMap:
        ui->splitTextOverMapRB->setChecked(true);
        break;
    // An unknown layout falls back to map and text side by side in the same way.
    default:
        ui->splitMapTextRB->setChecked(true);
        break;
    }
    ui->use3DTiltCB->setChecked(m_working.use3DTilt);
    // The array order gives the stored number: 0 is tiny, 2 is normal and 4 is huge. readControls
    // uses the same order, so the two arrays must change together.
    QRadioButton *const sizes[] = {ui->tinyRadioButton, ui->smallRadioButton, ui->normalRadioButton,
                                   ui->largeRadioButton, ui->hugeRadioButton};
    // A size outside 0 to 4 has no button, so the choice on the form is left as it was.
    if (m_working.iconSize >= 0 && m_working.iconSize < 5)
        sizes[m_working.iconSize]->setChecked(true);
}

// Copies the controls into m_working. The highlight colour and the click action style are not read
// here: the first is already in the copy and the second has no control.
void PresentationSettingsDialog::readControls()
{
    Ui::PresentationSettingsDialogBase *ui = m_ui.get();
    m_working.useFullScreen = ui->useFullScreenCB->isChecked();
    m_working.fitMapIntoWindow = ui->fitMapIntoWindowCB->isChecked();
    // Brings a negative angle into the positive range by one turn: -90 becomes 270, while 0 and
    // above stay as they are. The angle has no control, so the value loaded from the style is
    // adjusted in place.
    if (m_working.activeIdeaAngle < 0)
        m_working.activeIdeaAngle += FullCircle;
    m_working.useRotation = ui->useRotationCB->isChecked();
    // The constructor hides this box, but it still holds what showWorking put there, so applying
    // keeps the style's setting. The same goes for the hidden mouse control and loop boxes.
    m_working.animateRotation = ui->animateRotationCB->isChecked();
    m_working.highlightCurrentIdea = ui->highlightCurrentIdeaCB->isChecked();
    m_working.highlightLineWidth = ui->highlightCurrentIdeaLineWidthSpinBox->value();
    m_working.grabMouseControl = ui->grabMouseControlCB->isChecked();
    m_working.animationTime = ui->animationTimeSpinBox->value();
    m_working.automatic = ui->automaticModeCB->isChecked();
    m_working.loop = ui->loopCB->isChecked();
    m_working.ideaWait = ui->waitOnIdeaSpinBox->value();
    // Pairs each button with its enum constant, so the result does not depend on the order of the
    // rows. If no button is checked, the earlier position stays.
    const std::pair<QRadioButton *, int> positions[] = {
        {ui->controlPanelTopLeftRB, Global::Enums::ControlPanelTopLeft},
        {ui->controlPanelTopRightRB, Global::Enums::ControlPanelTopRight},
        {ui->controlPanelBottomLeftRB, Global::Enums::ControlPanelBottomLeft},
        {ui->controlPanelBottomRightRB, Global::Enums::ControlPanelBottomRight}};
    for (const auto &position : positions) {
        if (position.first->isChecked())
            m_working.controlPanelPosition = position.second;
    }
    m_working.use3DTilt = ui->use3DTiltCB->isChecked();
    const std::pair<QRadioButton *, int> layouts[] = {
        {ui->splitMapTextRB, Global::Enums::SplitterLayoutMapText},
        {ui->splitTextMapRB, Global::Enums::SplitterLayoutTextMap},
        {ui->splitMapOverTextRB, Global::Enums::SplitterLayoutMapOverText},
        {ui->splitTextOverMapRB, Global::Enums::SplitterLayoutTextOverMap}};
    for (const auto &layout : layouts) {
        if (layout.first->isChecked())
            m_working.splitterLayout = layout.second;
    }
    QRadioButton *const sizes[] = {ui->tinyRadioButton, ui->smallRadioButton, ui->normalRadioButton,
                                   ui->largeRadioButton, ui->hugeRadioButton};
    // The index of the checked button is the stored size, so checking the large button gives 3.
    // With none checked the earlier size stays.
    for (int size = 0; size < 5; ++size) {
        if (sizes[size]->isChecked())
            m_working.iconSize = size;
    }
}

void PresentationSettingsDialog::paintSwatch()
{
    QLabel *swatch = m_ui->highlightCurrentIdeaColorPixmapLabel;
    // A label with no width or height would give a null pixmap that cannot be filled, so each side
    // is at least one pixel.
    QPixmap pixmap(swatch->size().expandedTo(QSize(1, 1)));
    // An invalid colour, as in a fresh working copy, is painted as fully transparent.
    pixmap.fill(m_working.highlightColor.isValid() ? m_working.highlightColor : QColor(Qt::transparent));
    swatch->setPixmap(pixmap);
}

void PresentationSettingsDialog::automaticClicked()
{
    m_ui->automaticParametersGroupBox->setEnabled(m_ui->automaticModeCB->isChecked());
}

void PresentationSettingsDialog::chooseHighlightCurrentIdeaColorClicked()
{
    // SLOT names the receiver as text that Qt looks up at run time. Renaming the slot or changing
    // its parameter still compiles, but the chosen colour would no longer arrive.
    UIUtil::openColorDialog(this, tr("Active Idea Surrounding Box Color"), m_working.highlightColor, this,
                            SLOT(setHighlightCurrentIdeaColor(QColor)), nullptr);
}

// Receives the colour from the dialog. It changes only the working copy and the swatch; the style
// gets it with the next apply.
void PresentationSettingsDialog::setHighlightCurrentIdeaColor(const QColor &colour)
{
    m_working.highlightColor = colour;
    paintSwatch();
}

void PresentationSettingsDialog::highlightCurrentIdeaClicked()
{
    m_ui->highlightCurrentIdeaGroupBox->setEnabled(m_ui->highlightCurrentIdeaCB->isChecked());
}

// Animation counts only while rotation is on. With rotation off and animation still checked, the
// animation box and its time are disabled, but the check mark stays and returns to use when
// rotation is switched on again.
void PresentationSettingsDialog::rotationClicked()
{
    const bool rotation = m_ui->useRotationCB->isChecked();
    const bool animate = rotation && m_ui->animateRotationCB->isChecked();
    m_ui->animateRotationCB->setEnabled(rotation);
    m_ui->animationTimeSpinBox->setEnabled(animate);
    m_ui->animationTimeTextLabel->setEnabled(animate);
}

// The control panel's placement can be chosen only while mouse control is off; showWorking applies
// the same rule from the loaded value.
void PresentationSettingsDialog::mouseControlClicked()
{
    m_ui->controlPanelGB->setEnabled(!m_ui->grabMouseControlCB->isChecked());
}

} // namespace PresentationSettingsUI
} // namespace Orvan
