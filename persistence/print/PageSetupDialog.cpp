/*
 * Fills a form from one print settings object and writes it back when the person presses OK or
 * Apply. Both setters end in loadSettings, which remembers the unit and margins the form then
 * shows; applySettings compares the form with them to decide which margins to store. Choosing
 * another unit converts the numbers in the boxes only, so the settings stay as they were until
 * applySettings runs. The settings object belongs to someone else and can vanish, so loading and
 * applying each look it up again first.
 */
#include "persistence/print/PageSetupDialog.h"

#include "framework/views/PrintView.h"
#include "ui_PageSetupDialogBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>

namespace Orvan {
namespace PrintMan {

PageSetupDialog::PageSetupDialog(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ui(std::make_unique<Ui::PageSetupDialogBase>())
{
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    m_ui->setupUi(this);
    // Wide enough for the common paper names, which the list would otherwise cut.
    m_ui->paperSizeComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ui->paperSizeComboBox->setMinimumContentsLength(22);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &PageSetupDialog::buttonClicked);
    // F1 opens the same page as the Help button.
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(helpKey, &QShortcut::activated, this, [this] { emit showHelpPage(tr("page_setup.html")); });
    // The activated signal comes only from a choice by the person. When loadSettings fills the
    // list and sets its index, no conversion runs on the margins.
    connect(m_ui->leftMarginUnitCB, QOverload<int>::of(&QComboBox::activated), this,
            &PageSetupDialog::unitMeasureChanged);
}

PageSetupDialog::~PageSetupDialog() = default;

void PageSetupDialog::setPrintSettings(const QPointer<UIUtil::PrintSettings> &settings)
{
    m_settings = settings;
    // An empty note gives the orientation choice back to the person after a view had taken it
    // over.
    m_orientationNote.clear();
    loadSettings();
}

void PageSetupDialog::setPrintView(PrintView *view)
{
    if (!view)
        return;
    // The cast gives null for settings of another type, and loadSettings then disables the whole
    // dialog.
    m_settings = qobject_cast<UIUtil::PrintSettings *>(view->printSettings());
    m_orientationNote = view->orientationNote();
    m_viewLandscape = view->prefersLandscape();
    loadSettings();
}

// Reads m_settings without a check when there is no note, so call it only once the settings are
// known to exist, as loadSettings does.
void PageSetupDialog::showOrientation()
{
    const bool chosenByView = !m_orientationNote.isEmpty();
    const bool landscape = chosenByView ? m_viewLandscape
                                        : m_settings->pageOrientation() == UIUtil::PrinterEnums::Landscape;
    m_ui->portraitButton->setChecked(!landscape);
    m_ui->landscapeButton->setChecked(landscape);
    m_ui->portraitButton->setEnabled(!chosenByView);
    m_ui->landscapeButton->setEnabled(!chosenByView);
    m_ui->orientationNoteLabel->setText(m_orientationNote);
    m_ui->orientationNoteLabel->setVisible(chosenByView);
    // The note takes lines of its own: the form grows to show them, and shrinks back without.
    adjustSize();
}

QList<QDoubleSpinBox *> PageSetupDialog::marginBoxes() const
{
    return {m_ui->leftMarginFSB, m_ui->rightMarginFSB, m_ui->topMarginFSB, m_ui->bottomMarginFSB};
}

void PageSetupDialog::setUnitLabels()
{
    const QString unit = m_ui->leftMarginUnitCB->currentText();
    m_ui->rightMarginUnitTL->setText(unit);
    m_ui->topMarginUnitTL->setText(unit);
    m_ui->bottomMarginUnitTL->setText(unit);
}

void PageSetupDialog::loadSettings()
{
    // The document may have closed while the dialog stayed: there is nothing to edit then.
    UIUtil::PrintSettings *settings = m_settings.data();
    setEnabled(settings != nullptr);
    if (!settings)
        return;

    QComboBox *paper = m_ui->paperSizeComboBox;
    paper->clear();
    for (QPageSize::PageSizeId id : UIUtil::PrintSettings::supportedPageSizes(false))
        paper->addItem(UIUtil::PrintSettings::pageSizeName(id), int(id));
    // For a size not in the list findData answers -1, which leaves the box without a current item
    // and its currentData invalid.
    paper->setCurrentIndex(paper->findData(int(settings->paperSize())));

    showOrientation();

    m_unit = settings->printUnitMeasure();
    m_loadedUnit = m_unit;
    QComboBox *units = m_ui->leftMarginUnitCB;
    units->clear();
    // The position in this list doubles as the unit value, here and in unitMeasureChanged, so the
    // order of the two items must match UnitsEnums.
    units->addItem(tr("inches"));
    units->addItem(tr("cms"));
    units->setCurrentIndex(m_unit);
    setUnitLabels();

    m_ui->leftMarginFSB->setValue(settings->marginLeft());
    m_ui->rightMarginFSB->setValue(settings->marginRight());
    m_ui->topMarginFSB->setValue(settings->marginTop());
    m_ui->bottomMarginFSB->setValue(settings->marginBottom());
    int i = 0;
    // Reads the boxes back instead of the settings: a box with two decimals turns 1.234 into 1.23,
    // and 1.23 is what applySettings will find if nobody touches it.
    for (QDoubleSpinBox *box : marginBoxes())
        m_loadedMargins[i++] = box->value();
}

void PageSetupDialog::unitMeasureChanged(int unit)
{
    setUnitLabels();
    // Choosing the current unit again must not scale the margins a second time.
    if (unit == m_unit)
        return;
    // One inch is 2.54 cm: a margin of 1.00 becomes 2.54 on the change to cm, and 2.54 becomes
    // 1.00 on the way back.
    const double factor = unit == UIUtil::UnitsEnums::Cm ? 2.54 : 1.0 / 2.54;
    for (QDoubleSpinBox *box : marginBoxes())
        box->setValue(box->value() * factor);
    m_unit = unit;
}

void PageSetupDialog::applySettings()
{
    UIUtil::PrintSettings *settings = m_settings.data();
    if (!settings)
        return;
    // A stored size the list does not offer shows no item: it stays until another is chosen.
    const UIUtil::PrintSettings::ChangeGroup oneEdit(settings, tr("Page Setup"));
    const QVariant paper = m_ui->paperSizeComboBox->currentData();
    if (paper.isValid())
        settings->setPaperSize(QPageSize::PageSizeId(paper.toInt()));
    // The choice of a view that turns its pages itself is not the document's.
    if (m_orientationNote.isEmpty())
        settings->setPageOrientation(m_ui->portraitButton->isChecked() ? UIUtil::PrinterEnums::Portrait
                                                                        : UIUtil::PrinterEnums::Landscape);
    using Setter = void (UIUtil::PrintSettings::*)(double);
    // Same order as marginBoxes, since one index runs through the setters, the boxes and
    // m_loadedMargins.
    const Setter setters[] = {&UIUtil::PrintSettings::setMarginLeft, &UIUtil::PrintSettings::setMarginRight,
                              &UIUtil::PrintSettings::setMarginTop, &UIUtil::PrintSettings::setMarginBottom};
    // After a change of unit each number means another length, so all four margins are stored even
    // where a box shows the same number as before.
    const bool unitChanged = m_unit != m_loadedUnit;
    int i = 0;
    for (QDoubleSpinBox *box : marginBoxes()) {
        if (unitChanged || box->value() != m_loadedMargins[i])
            (settings->*setters[i])(box->value());
        // The stored value becomes the new baseline, so a second Apply without edits stores no
        // margin again.
        m_loadedMargins[i++] = box->value();
    }
    settings->setPrintUnitMeasure(UIUtil::UnitsEnums::UnitMeasure(m_unit));
    m_loadedUnit = m_unit;
    // Goes out even when no value differed, and while oneEdit is still alive.
    emit changed();
}

void PageSetupDialog::buttonClicked(QAbstractButton *button)
{
    switch (m_ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Ok:
        applySettings();
        hide();
        break;
    // Hiding keeps the dialog and whatever was typed into it; the next loadSettings puts the
    // stored values back.
    case QDialogButtonBox::Cancel:
        hide();
        break;
    case QDialogButtonBox::Help:
        emit showHelpPage(tr("page_setup.html"));
        break;
    case QDialogButtonBox::Apply:
        applySettings();
        break;
    default:
        break;
    }
}

} // namespace PrintMan
} // namespace Orvan
