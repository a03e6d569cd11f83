/*
 * Ties the heading numbering scheme in m_headingStyle to its controls: a style box for each level,
 * a check box for full numbering and a box of presets. A change in a level box is stored in the
 * scheme, and the preset box then moves to the matching entry. A chosen preset goes the other way:
 * its leading code is parsed into the scheme, which the level boxes then show. The slots hang on
 * activated and clicked, which setCurrentIndex() and setChecked() do not emit, so showing values
 * never writes back.
 */
#include "textview/settings/TViewSettingsDialog.h"

#include "core/NumberStyle.h"

#include "ui_TViewSettingsDialogBase.h"

#include <QCheckBox>
#include <QComboBox>

namespace Orvan {
namespace TViewSettingsUI {

namespace {

// The numbering presets, each led by the nine level characters of its scheme, each followed by
// "."; the last stands for every other scheme.
const char *const NumberingPresets[] = {
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "1.1.1.1.1.1.1.1.1. (numeric)"),
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "I.A.i.a.1.1.1.1.1. (american)"),
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "a.a.a.a.a.a.a.a.a. (alpha)"),
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "A.A.A.A.A.A.A.A.A. (ALPHA upper)"),
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "I.I.I.I.I.I.I.I.I. (Roman upper)"),
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "i.i.i.i.i.i.i.i.i. (Roman lower)"),
    QT_TRANSLATE_NOOP("Orvan::TViewSettingsUI::TViewSettingsDialog", "custom"),
};

// A preset's code: the nine level characters, each followed by ".".
const int PresetCodeLength = 18;
// The level characters joined by ".", as the numbering scheme writes them.
const int LevelStylesLength = 17;

} // namespace

// A box's position in the list is its zero-based level: h1CB is level 0, h9CB level 8.
QList<QComboBox *> TViewSettingsDialog::levelStyleBoxes() const
{
    return {m_ui->h1CB, m_ui->h2CB, m_ui->h3CB, m_ui->h4CB, m_ui->h5CB,
            m_ui->h6CB, m_ui->h7CB, m_ui->h8CB, m_ui->h9CB};
}

// Appends to the boxes and to m_presetStyles without clearing them, so it must run just once for a
// dialog.
void TViewSettingsDialog::fillNumberingControls()
{
    using LevelSlot = void (TViewSettingsDialog::*)(int);
    // Runs parallel to levelStyleBoxes(): entry i serves box i, so both must keep the same order
    // and length.
    const LevelSlot levelSlots[] = {
        &TViewSettingsDialog::h1CBactivated, &TViewSettingsDialog::h2CBactivated, &TViewSettingsDialog::h3CBactivated,
        &TViewSettingsDialog::h4CBactivated, &TViewSettingsDialog::h5CBactivated, &TViewSettingsDialog::h6CBactivated,
        &TViewSettingsDialog::h7CBactivated, &TViewSettingsDialog::h8CBactivated, &TViewSettingsDialog::h9CBactivated,
    };
    // An item's index is its number style.
    const QStringList samples = Util::numberStyleExamples();
    const QList<QComboBox *> boxes = levelStyleBoxes();
    for (int level = 0; level < boxes.size(); ++level) {
        boxes.at(level)->addItems(samples);
        connect(boxes.at(level), qOverload<int>(&QComboBox::activated), this, levelSlots[level]);
    }
    connect(m_ui->useEntireNumberCB, &QCheckBox::clicked, this, &TViewSettingsDialog::useEntireNumberClicked);

    // The translated texts are kept, and both parsing and matching cut the code out of them, so a
    // translation must leave the leading level characters unchanged.
    for (const char *preset : NumberingPresets)
        m_presetStyles << tr(preset);
    m_ui->presetStyleCB->addItems(m_presetStyles);
    connect(m_ui->presetStyleCB, qOverload<int>(&QComboBox::activated), this,
            &TViewSettingsDialog::presetStyleSelected);
}

void TViewSettingsDialog::levelStyleActivated(int level, QComboBox *box)
{
    // The box already holds its new index when activated is emitted.
    m_headingStyle.setLevelStyle(level, box->currentIndex());
    selectMatchingPreset();
}

void TViewSettingsDialog::h1CBactivated(int)
{
    levelStyleActivated(0, m_ui->h1CB);
}

void TViewSettingsDialog::h2CBactivated(int)
{
    levelStyleActivated(1, m_ui->h2CB);
}

void TViewSettingsDialog::h3CBactivated(int)
{
    levelStyleActivated(2, m_ui->h3CB);
}

void TViewSettingsDialog::h4CBactivated(int)
{
    levelStyleActivated(3, m_ui->h4CB);
}

void TViewSettingsDialog::h5CBactivated(int)
{
    levelStyleActivated(4, m_ui->h5CB);
}

void TViewSettingsDialog::h6CBactivated(int)
{
    levelStyleActivated(5, m_ui->h6CB);
}

void TViewSettingsDialog::h7CBactivated(int)
{
    levelStyleActivated(6, m_ui->h7CB);
}

void TViewSettingsDialog::h8CBactivated(int)
{
    levelStyleActivated(7, m_ui->h8CB);
}

void TViewSettingsDialog::h9CBactivated(int)
{
    levelStyleActivated(8, m_ui->h9CB);
}

// The preset needs no new match here, since presets are compared by their level characters alone.
void TViewSettingsDialog::useEntireNumberClicked()
{
    m_headingStyle.setFullNumbering(m_ui->useEntireNumberCB->isChecked());
}

void TViewSettingsDialog::presetStyleSelected(int index)
{
    // "custom" names no scheme of its own.
    if (index < 0 || index >= m_presetStyles.size() - 1)
        return;
    // Of the seven entries, indexes 0 to 5 get this far; index 1 gives "I.A.i.a.1.1.1.1.1.", its
    // first 18 characters.
    m_headingStyle.setFromString(m_presetStyles.at(index).left(PresetCodeLength));
    showNumberingStyle();
}

void TViewSettingsDialog::selectMatchingPreset()
{
    // The scheme's text has no closing ".", so one character less is compared than a preset's code
    // holds: 17 instead of 18.
    const QString levels = m_headingStyle.toStyleString();
    int matching = -1;
    for (int i = 0; i < m_presetStyles.size(); ++i) {
        if (m_presetStyles.at(i).left(LevelStylesLength) == levels)
            matching = i;
    }
    // A mix that fits no preset, such as a single level changed in the numeric scheme, selects the
    // last entry, "custom".
    m_ui->presetStyleCB->setCurrentIndex(matching >= 0 ? matching : m_presetStyles.size() - 1);
}

// Leaves the preset box alone; after a change that did not come from a preset,
// selectMatchingPreset() has to follow.
void TViewSettingsDialog::showNumberingStyle()
{
    const QList<QComboBox *> boxes = levelStyleBoxes();
    for (int level = 0; level < boxes.size(); ++level)
        boxes.at(level)->setCurrentIndex(m_headingStyle.levelStyle(level));
    m_ui->useEntireNumberCB->setChecked(m_headingStyle.fullNumbering());
}

} // namespace TViewSettingsUI
} // namespace Orvan
