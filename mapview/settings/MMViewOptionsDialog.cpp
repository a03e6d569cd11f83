/*
 * Moves options between the options container and the controls by way of the working copy
 * m_options. Loading runs from loadOptions() to updateControls(), and applying runs back from
 * readControls() to saveOptions(). Since a control may round or clamp what it is given,
 * updateControls() records each such loaded value together with the control's reading, and
 * readControls() passes the new reading through the same record. The slots keep paired controls
 * consistent while the user edits; nothing reaches the container before apply(). Without a
 * container of the expected type, the page works on the built-in values of Options and saves
 * nothing.
 */
#include "mapview/settings/MMViewOptionsDialog.h"

#include "framework/options/DocumentOptionsContainer.h"
#include "framework/options/MMViewOptionsContainer.h"

#include "ui_MMViewOptionsDialogBase.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>

namespace Orvan {
namespace MMViewOptionsUI {

namespace {

// Percent to factor and back. Dividing keeps whole percents exact (70 / 100.0 is the double
// nearest 0.7, where 70 * 0.01 is not), so an untouched page writes back what it read.
double factorOfPercent(double percent)
{
    return percent / 100.0;
}

} // namespace

MMViewOptionsDialog::MMViewOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent,
                                         Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , SettingsSubDialog(nullptr)
    , m_ui(std::make_unique<Ui::MMViewOptionsDialogBase>())
{
    m_ui->setupUi(this);
    setSettingsContainer(container);

    // The two size boxes copy each other. The exchange ends by itself because setValue() emits
    // nothing for an unchanged value: 120 in the width sets the height to 120, which sets the
    // width to the 120 it already has.
    connect(m_ui->maxIconWidthSB, qOverload<int>(&QSpinBox::valueChanged), m_ui->maxIconHeightSB,
            &QSpinBox::setValue);
    connect(m_ui->maxIconHeightSB, qOverload<int>(&QSpinBox::valueChanged), m_ui->maxIconWidthSB,
            &QSpinBox::setValue);
    // clicked is emitted for the user's clicks, not for setChecked(), so filling the page does not
    // run these slots. The valueChanged connections do fire while it is filled.
    connect(m_ui->restrictIconSizeCB, &QCheckBox::clicked, this, &MMViewOptionsDialog::restrictIconSizeClicked);
    connect(m_ui->ideaIconInBackgroundCB, &QCheckBox::clicked, this,
            &MMViewOptionsDialog::ideaIconInBackgroundClicked);
    connect(m_ui->linkByHoverTimeCB, &QCheckBox::clicked, this, &MMViewOptionsDialog::linkByHoverTimeCBClicked);
    connect(m_ui->linkByHoverTimeSlider, &QSlider::valueChanged, this,
            &MMViewOptionsDialog::linkByHoverTimeSliderValueChanged);
    connect(m_ui->minZoomDSB, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &MMViewOptionsDialog::minZoomChanged);
    connect(m_ui->maxZoomDSB, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &MMViewOptionsDialog::maxZoomChanged);

    // Hidden controls still take and return their values, so the options in this group pass
    // through load and apply like the others.
    m_ui->ideaIconSizeGB->hide();
    enableDependentControls();
    loadOptions();
    updateControls();
    m_ui->initialMapSizeGB->hide();
}

// Needs the complete form class, which the header only declares.
MMViewOptionsDialog::~MMViewOptionsDialog() = default;

void MMViewOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A container of another type becomes null here, which loadOptions(), saveOptions() and
    // restoreDefaults() check for. Setting a container does not load it; load() has to follow.
    m_container = dynamic_cast<MMViewOptionsContainer *>(container);
}

void MMViewOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void MMViewOptionsDialog::load()
{
    loadOptions();
    updateControls();
}

void MMViewOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void MMViewOptionsDialog::apply()
{
    // The controls must be read first: saveOptions() writes the working copy, which most edits
    // have not reached yet.
    readControls();
    saveOptions();
}

void MMViewOptionsDialog::restoreDefaults()
{
    // Changes the container alone. Until load() brings the new values in, an apply() would write
    // the page's current values over them.
    if (m_container)
        m_container->resetToDefaults();
}

QWidget *MMViewOptionsDialog::widget()
{
    return this;
}

QString MMViewOptionsDialog::helpPage()
{
    // The second argument is a note for translators, who can name a page in their own language.
    return tr("ideamap_document_settings.html", "web page for the ideamap settings");
}

int MMViewOptionsDialog::settingsFlags()
{
    return 0;
}

void MMViewOptionsDialog::restrictIconSizeClicked()
{
    m_options.restrictIdeaIconSize = m_ui->restrictIconSizeCB->isChecked();
    enableDependentControls();
}

void MMViewOptionsDialog::ideaIconInBackgroundClicked()
{
    enableDependentControls();
}

void MMViewOptionsDialog::linkByHoverTimeCBClicked()
{
    // A slider value of 0 means the feature is off, so the box has no state of its own to save.
    // Unticking at 5 sets 0, and ticking again gives 1, the smallest value that counts as on, not
    // the earlier 5.
    if (!m_ui->linkByHoverTimeCB->isChecked())
        m_ui->linkByHoverTimeSlider->setValue(0);
    else if (m_ui->linkByHoverTimeSlider->value() == 0)
        m_ui->linkByHoverTimeSlider->setValue(1);
}

void MMViewOptionsDialog::linkByHoverTimeSliderValueChanged(int value)
{
    // setChecked() does not emit clicked, so this cannot call linkByHoverTimeCBClicked() in turn.
    m_ui->linkByHoverTimeCB->setChecked(value != 0);
}

void MMViewOptionsDialog::minZoomChanged(double percent)
{
    // Keeps the range in order by pushing the other end. With a maximum of 400, a minimum of 500
    // sets the maximum to 500 if that box's range allows; maxZoomChanged() then finds the minimum
    // already at 500 and pushes nothing back.
    if (percent > m_ui->maxZoomDSB->value())
        m_ui->maxZoomDSB->setValue(percent);
    m_options.minZoomFactor = factorOfPercent(percent);
}

void MMViewOptionsDialog::maxZoomChanged(double percent)
{
    if (percent < m_ui->minZoomDSB->value())
        m_ui->minZoomDSB->setValue(percent);
    m_options.maxZoomFactor = factorOfPercent(percent);
}

void MMViewOptionsDialog::enableDependentControls()
{
    const bool restricted = m_ui->restrictIconSizeCB->isChecked();
    m_ui->maxIconWidthSB->setEnabled(restricted);
    m_ui->maxIconHeightSB->setEnabled(restricted);
    m_ui->iconBrightnessSlider->setEnabled(m_ui->ideaIconInBackgroundCB->isChecked());
}

void MMViewOptionsDialog::loadOptions()
{
    // Without a container the working copy keeps what it holds, at first the defaults in Options.
    if (!m_container)
        return;
    // The canvas and idea sizes are read through a second container over the same store and
    // variable table; saveOptions() writes them back the same way.
    const Orvan::Document::DocumentOptionsContainer document(m_container->store(), m_container->variableTable());
    m_options.initialCanvasWidth = document.initialCanvasWidth();
    m_options.initialCanvasHeight = document.initialCanvasHeight();
    m_options.defaultIdeaSize = document.defaultIdeaSize();
    m_options.restrictIdeaIconSize = m_container->restrictIdeaIconSize();
    m_options.maxIdeaIconSize = m_container->maxIdeaIconSize();
    m_options.ideaIconInBackground = m_container->ideaIconInBackground();
    m_options.ideaIconBrightness = m_container->ideaIconBrightness();
    m_options.linkHoverTime = m_container->linkHoverTime();
    m_options.minZoomFactor = m_container->minZoomFactor();
    m_options.maxZoomFactor = m_container->maxZoomFactor();
    m_options.animateOpacityOfSelectedItems = m_container->animateOpacityOfSelectedItems();
}

void MMViewOptionsDialog::saveOptions()
{
    if (!m_container)
        return;
    Orvan::Document::DocumentOptionsContainer document(m_container->store(), m_container->variableTable());
    document.setInitialCanvasWidth(m_options.initialCanvasWidth);
    document.setInitialCanvasHeight(m_options.initialCanvasHeight);
    document.setDefaultIdeaSize(m_options.defaultIdeaSize);
    m_container->setRestrictIdeaIconSize(m_options.restrictIdeaIconSize);
    m_container->setMaxIdeaIconSize(m_options.maxIdeaIconSize);
    m_container->setIdeaIconInBackground(m_options.ideaIconInBackground);
    m_container->setIdeaIconBrightness(m_options.ideaIconBrightness);
    m_container->setLinkHoverTime(m_options.linkHoverTime);
    m_container->setMinZoomFactor(m_options.minZoomFactor);
    m_container->setMaxZoomFactor(m_options.maxZoomFactor);
    m_container->setAnimateOpacityOfSelectedItems(m_options.animateOpacityOfSelectedItems);
}

void MMViewOptionsDialog::updateControls()
{
    // The zoom slots write the working copy; the loaded factors are what they keep.
    const Options loaded = m_options;
    Ui::MMViewOptionsDialogBase &ui = *m_ui;

    ui.initialCanvasWidthSB->setValue(loaded.initialCanvasWidth);
    // The box is read back after being set, because its range may have clamped the value; the pair
    // records both what was loaded and what is shown.
    m_canvasWidthShown.show(loaded.initialCanvasWidth, ui.initialCanvasWidthSB->value());
    ui.initialCanvasHeightSB->setValue(loaded.initialCanvasHeight);
    m_canvasHeightShown.show(loaded.initialCanvasHeight, ui.initialCanvasHeightSB->value());
    ui.initialIdeaSizeSB->setValue(loaded.defaultIdeaSize);
    m_ideaSizeShown.show(loaded.defaultIdeaSize, ui.initialIdeaSizeSB->value());
    ui.restrictIconSizeCB->setChecked(loaded.restrictIdeaIconSize);
    ui.maxIconWidthSB->setValue(loaded.maxIdeaIconSize);
    ui.maxIconHeightSB->setValue(loaded.maxIdeaIconSize);
    m_iconSizeShown.show(loaded.maxIdeaIconSize, ui.maxIconWidthSB->value());
    ui.ideaIconInBackgroundCB->setChecked(loaded.ideaIconInBackground);
    // Rounded, not truncated: 0.29 * 100 is 28.999... in doubles.
    ui.iconBrightnessSlider->setValue(qRound(loaded.ideaIconBrightness * 100));
    m_brightnessShown.show(loaded.ideaIconBrightness, ui.iconBrightnessSlider->value());
    m_options.restrictIdeaIconSize = ui.restrictIconSizeCB->isChecked();
    enableDependentControls();
    // Set explicitly because the slider signals changes only: loading 0 into a slider already at 0
    // would leave the box as it was.
    ui.linkByHoverTimeCB->setChecked(loaded.linkHoverTime > 0);
    ui.linkByHoverTimeSlider->setValue(loaded.linkHoverTime);
    m_hoverTimeShown.show(loaded.linkHoverTime, ui.linkByHoverTimeSlider->value());
    // Setting one end can move the other through the slots. With the boxes at 5 and 400, loading
    // 500 and 800 first pushes the maximum to 500, then sets it to 800.
    ui.minZoomDSB->setValue(loaded.minZoomFactor * 100);
    ui.maxZoomDSB->setValue(loaded.maxZoomFactor * 100);
    // Read after both boxes are set, so that the pairs hold the final readings.
    m_minZoomShown.show(loaded.minZoomFactor, ui.minZoomDSB->value());
    m_maxZoomShown.show(loaded.maxZoomFactor, ui.maxZoomDSB->value());
    // Undoes what the zoom slots wrote. In a box with two decimals 0.33333 shows as 33.33, and the
    // slot would leave 0.3333 in the working copy.
    m_options.minZoomFactor = loaded.minZoomFactor;
    m_options.maxZoomFactor = loaded.maxZoomFactor;
    ui.animateOpacityOfSelectedItemsCB->setChecked(loaded.animateOpacityOfSelectedItems);
}

void MMViewOptionsDialog::readControls()
{
    const Ui::MMViewOptionsDialogBase &ui = *m_ui;
    const int width = ui.initialCanvasWidthSB->value();
    m_options.initialCanvasWidth = m_canvasWidthShown.read(width, width);
    const int height = ui.initialCanvasHeightSB->value();
    m_options.initialCanvasHeight = m_canvasHeightShown.read(height, height);
    const int ideaSize = ui.initialIdeaSizeSB->value();
    m_options.defaultIdeaSize = m_ideaSizeShown.read(ideaSize, ideaSize);
    m_options.restrictIdeaIconSize = ui.restrictIconSizeCB->isChecked();
    // One box is enough, as the connections keep width and height equal.
    const int iconSize = ui.maxIconWidthSB->value();
    m_options.maxIdeaIconSize = m_iconSizeShown.read(iconSize, iconSize);
    m_options.ideaIconInBackground = ui.ideaIconInBackgroundCB->isChecked();
    const int brightness = ui.iconBrightnessSlider->value();
    // The slider holds whole percents, so 0.704 shows as 70, and 70 alone would convert to 0.7.
    // Passing the raw reading as well lets it be compared with the one recorded on loading.
    m_options.ideaIconBrightness = m_brightnessShown.read(brightness, factorOfPercent(brightness));
    // The check box is not read; a slider at 0 already says that linking is off.
    const int hoverTime = ui.linkByHoverTimeSlider->value();
    m_options.linkHoverTime = m_hoverTimeShown.read(hoverTime, hoverTime);
    const double minZoom = ui.minZoomDSB->value();
    m_options.minZoomFactor = m_minZoomShown.read(minZoom, factorOfPercent(minZoom));
    const double maxZoom = ui.maxZoomDSB->value();
    m_options.maxZoomFactor = m_maxZoomShown.read(maxZoom, factorOfPercent(maxZoom));
    m_options.animateOpacityOfSelectedItems = ui.animateOpacityOfSelectedItemsCB->isChecked();
}

} // namespace MMViewOptionsUI
} // namespace Orvan
