/*
 * Edits a caption style through a working copy, with controls found by name in a prepared form.
 * setupPage() takes the controls and the copy, fills the number style boxes, connects the buttons
 * and loads. updateControls() carries the copy into the controls and readControls() carries them
 * back, while loadFromStyle() and applyToStyle() exchange it with a style passed in. Rows of the
 * form and string ids of the style are numbered differently, and RowStringIds translates between
 * them.
 */
#include "textview/settings/CaptionStyleSettingsDialog.h"

#include "core/NumberStyle.h"
#include "document/styles/CaptionStyle.h"
#include "document/styles/DocumentSettings.h"
#include "framework/icons/SVGIconDatabase.h"
#include "textview/settings/PageControlValues.h"
#include "widgets/controls/DialogHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace Orvan {
namespace CaptionStyleSettingsUI {

using Document::CaptionStyle;

namespace {

// The caption string of each in-text row, top to bottom.
const int RowStringIds[CaptionStylePageControls::InTextRows] = {0, 1, 4, 5, 6, 2, 3};
// The rows that hold connecting text rather than a macro.
const int ConcatRow = 3;
// Both constants are row numbers, not string ids: rows 3 and 4 hold strings 5 and 6.
const int LastConcatRow = 4;

// Looks through the whole form for a child of this type and name. A missing or differently typed
// control ends the program at once, which is why the rest of the page uses its controls without
// null checks.
template<typename Control>
Control *formControl(QWidget *form, const QString &name)
{
    auto *control = form->findChild<Control *>(name);
    if (!control)
        qFatal("The caption reference form has no %s", qPrintable(name));
    return control;
}

void fillNumberStyles(QComboBox *box)
{
    // The style value goes along as item data, so a choice is found by value, whatever the order
    // or language of the descriptions.
    for (int style : Util::numberStyleValues())
        box->addItem(Util::numberStyleDescription(style), style);
}

} // namespace

// Builds the control names from the kind, capitalized inside a name and in lower case at its
// start: "Table" gives inTextDirectTableReferenceMacroLE but tableSetsLW. The order of the row
// names must match RowStringIds, as both are indexed by row.
CaptionStylePageControls CaptionStylePageControls::fromForm(QWidget *form, const QString &kind)
{
    const QString lower = kind.toLower();
    const QString rowNames[InTextRows] = {
        QStringLiteral("inTextDirect%1ReferenceMacro").arg(kind),
        QStringLiteral("inTextIndirect%1ReferenceMacro").arg(kind),
        QStringLiteral("inList%1ReferenceMacro").arg(kind),
        QStringLiteral("inTextConcat"),
        QStringLiteral("inTextLastConcat"),
        QStringLiteral("inCaptionMacro"),
        QStringLiteral("inCaptionEmptyMacro"),
    };
    CaptionStylePageControls controls;
    for (int row = 0; row < InTextRows; ++row) {
        // Each row name stands for two controls, the edit with the ending LE and its help button
        // with HelpPB.
        controls.macroEdits[row] = formControl<QLineEdit>(form, rowNames[row] + QLatin1String("LE"));
        controls.helpButtons[row] = formControl<QPushButton>(form, rowNames[row] + QLatin1String("HelpPB"));
    }
    controls.sameNumberingCB =
        formControl<QCheckBox>(form, QStringLiteral("%1SetsHaveTheSameNumberingSchemeCB").arg(lower));
    controls.numberingCB = formControl<QComboBox>(form, QStringLiteral("%1ReferencesNumberingSchemeCB").arg(lower));
    controls.defaultSetCB = formControl<QComboBox>(form, QStringLiteral("default%1SetNameCB").arg(kind));
    controls.setList = formControl<QListWidget>(form, QStringLiteral("%1SetsLW").arg(lower));
    controls.newSetTB = formControl<QToolButton>(form, QStringLiteral("new%1SetTB").arg(kind));
    controls.deleteSetTB = formControl<QToolButton>(form, QStringLiteral("delete%1SetTB").arg(kind));
    const QString set = lower + QLatin1String("Set");
    controls.setNameLE = formControl<QLineEdit>(form, set + QLatin1String("NameLE"));
    controls.setDescriptionLE = formControl<QLineEdit>(form, set + QLatin1String("DescriptionLE"));
    // The position in this list is the string id within a caption set, so reordering it would
    // attach edits to the wrong strings. For "Table", the last entry gives tableSetInListLE.
    const char *const stringEdits[Document::CaptionSet::StringCount] = {
        "InTitleLE", "InTextBeginningOfSentenceSingularLE", "InTextBeginningOfSentencePluralLE",
        "InTextInSentenceSingularLE", "InTextInSentencePluralLE", "InListLE",
    };
    for (int id = 0; id < Document::CaptionSet::StringCount; ++id)
        controls.setStringEdits[id] = formControl<QLineEdit>(form, set + QLatin1String(stringEdits[id]));
    controls.setNumberingCB = formControl<QComboBox>(form, set + QLatin1String("NumberingSchemeCB"));
    return controls;
}

CaptionStyleSettingsDialog::CaptionStyleSettingsDialog(QObject *document, QWidget *parent)
    : QWidget(parent)
    , DocumentStylePage(document)
{
}

CaptionStyleSettingsDialog::~CaptionStyleSettingsDialog() = default;

// Keeps the pointer to the working style, which therefore has to stay alive as long as the page
// uses it.
void CaptionStyleSettingsDialog::setupPage(const CaptionStylePageControls &controls, CaptionStyle *working)
{
    m_controls = controls;
    m_working = working;
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance()) {
        m_controls.newSetTB->setIcon(icons->icon(QStringLiteral("plus")));
        m_controls.deleteSetTB->setIcon(icons->icon(QStringLiteral("minus")));
    }
    // The boxes need their entries before load(), because updateControls() can select only a
    // scheme that is already listed.
    fillNumberStyles(m_controls.numberingCB);
    fillNumberStyles(m_controls.setNumberingCB);

    // Rows 3 and 4 explain connecting text and have slots of their own; the others share the macro
    // help. Their lambda copies the row, since the loop variable is gone when the click comes, and
    // asks for the lead text only then.
    for (int row = 0; row < CaptionStylePageControls::InTextRows; ++row) {
        QPushButton *help = m_controls.helpButtons[row];
        if (row == ConcatRow)
            connect(help, &QPushButton::clicked, this, &CaptionStyleSettingsDialog::inTextConcatHelpClicked);
        else if (row == LastConcatRow)
            connect(help, &QPushButton::clicked, this, &CaptionStyleSettingsDialog::inTextLastConcatHelpClicked);
        else
            connect(help, &QPushButton::clicked, this, [this, row] { referenceMacroHelp(macroHelpLead(row)); });
    }
    // clicked() answers the user alone; setChecked() from code does not send it.
    connect(m_controls.sameNumberingCB, &QCheckBox::clicked, this,
            &CaptionStyleSettingsDialog::sameNumberingSchemeClicked);
    connectSetEditor();

    load();
}

// --- the page protocol ---

QWidget *CaptionStyleSettingsDialog::widget()
{
    return this;
}

// --- the working style and the controls ---

void CaptionStyleSettingsDialog::loadFromStyle(const CaptionStyle *style)
{
    // The target comes first and the source second, here as in applyToStyle().
    copyStyle(m_working, style);
}

// Compares the styles by their XML, so a difference counts only if it shows in the written form.
void CaptionStyleSettingsDialog::applyToStyle(CaptionStyle *target)
{
    // Copying hands a table style's shared scheme to every set on the way, even when the sets
    // keep schemes of their own and get them back at once; an unchanged style is left alone, so
    // that an untouched page records nothing.
    if (target->toXmlString() != m_working->toXmlString())
        copyStyle(target, m_working);
}

void CaptionStyleSettingsDialog::updateControls()
{
    // The edits follow the form's order, not the style's: row 2 shows string 4, and row 5 shows
    // string 2.
    for (int row = 0; row < CaptionStylePageControls::InTextRows; ++row)
        m_controls.macroEdits[row]->setText(m_working->string(RowStringIds[row]));
    m_controls.sameNumberingCB->setChecked(m_working->sameNumberStyles());
    // Called by hand because setChecked() sends no clicked(); without it the two scheme boxes
    // could keep the enabled state of the style shown before.
    sameNumberingSchemeClicked();
    TViewSettingsUI::selectComboBoxData(m_controls.numberingCB, m_working->numberStyle());
    fillSetList();
    clearSetEditor();
    fillDefaultSetBox();
}

void CaptionStyleSettingsDialog::readControls()
{
    // Starts from the strings the style already has, so that one without a row of its own is not
    // lost. Resizing to MacroCount comes before the rows write by index, in case the style holds
    // fewer.
    QVector<QString> strings = m_working->strings();
    strings.resize(CaptionStyle::MacroCount);
    for (int row = 0; row < CaptionStylePageControls::InTextRows; ++row)
        strings[RowStringIds[row]] = m_controls.macroEdits[row]->text();
    m_working->setStrings(strings);
    const bool same = m_controls.sameNumberingCB->isChecked();
    m_working->setSameNumberStyles(same);
    // Without one scheme for all sets the style-wide scheme means nothing, and a table style
    // would hand it to every set, over the schemes the sets have of their own.
    if (same)
        m_working->setNumberStyle(Util::NumberStyle(TViewSettingsUI::comboBoxData(m_controls.numberingCB, 0)));
    // The default set is passed on by name, the same key fillDefaultSetBox() searches for.
    setWorkingDefaultSetName(m_controls.defaultSetCB->currentText());
}

// Enables one scheme box and disables the other: the style-wide one when all sets share a scheme,
// the one in the set editor when each has its own.
void CaptionStyleSettingsDialog::sameNumberingSchemeClicked()
{
    const bool same = m_controls.sameNumberingCB->isChecked();
    m_controls.numberingCB->setEnabled(same);
    m_controls.setNumberingCB->setEnabled(!same);
}

void CaptionStyleSettingsDialog::fillDefaultSetBox()
{
    QComboBox *box = m_controls.defaultSetCB;
    box->clear();
    const QList<Document::CaptionSet> sets = workingSets();
    for (const Document::CaptionSet &set : sets)
        box->addItem(set.name());
    // Upper and lower case matter, so sets named "Maps" and "maps" are told apart.
    const int index = box->findText(workingDefaultSetName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If the name matches no set, the box stays on the first entry, which QComboBox makes current
    // when it is added, and readControls() will then take that name.
    if (index >= 0)
        box->setCurrentIndex(index);
}

// --- help ---

void CaptionStyleSettingsDialog::referenceMacroHelp(const QString &lead)
{
    // The table opened in the translated text is closed only after the joined variables, so these
    // have to be table rows. The help on style tags follows below the table.
    const QString help = lead
        + tr("<br>\nThe following values can be used in the macro:<br><table>\n<tr><td>Variable</td><td>Value</td>\n")
        + macroHelpVariables().join(QString()) + QLatin1String("<br>") + QLatin1String("</table>")
        + Document::DocumentSettings::htmlStyleTagsHelpText();
    UIUtil::showLongMessage(this, QMessageBox::NoIcon, macroHelpTitle(), macroHelpTitle(), help, QString(),
                            QMessageBox::Ok, QMessageBox::Ok);
}

// Adds no variables or style tags, unlike referenceMacroHelp(): the caller's text is all the help
// there is.
void CaptionStyleSettingsDialog::showConnectorHelp(const QString &title, const QString &text, const QString &help)
{
    UIUtil::showLongMessage(this, QMessageBox::NoIcon, title, text, help, QString(), QMessageBox::Ok,
                            QMessageBox::Ok);
}

void CaptionStyleSettingsDialog::inTextConcatHelpClicked()
{
    showConnectorHelp(tr("Text to connect two references"), tr("Text to connect two references Description"),
                      tr("<html><body>The text to be used to connect two references, usually just a simple comma "
                         "followed by space (\", \"). </table></body></html>\n"));
}

void CaptionStyleSettingsDialog::inTextLastConcatHelpClicked()
{
    showConnectorHelp(tr("Text to connect last two references"),
                      tr("Text to connect last two references Description"),
                      tr("<html><body>The text to be used to connect the last two references in a list of "
                         "references, usually just the word \"and\" followed by space (\"and \").</table>"
                         "</body></html>\n"));
}

} // namespace CaptionStyleSettingsUI
} // namespace Orvan
