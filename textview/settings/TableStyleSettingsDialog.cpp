/*
 * Adapts the shared caption style dialog to tables. The base class holds the page logic and
 * reaches the table data through the overrides here, which read and write one working TableStyle,
 * held apart from the style that styleOf() finds in the document settings. Sets and the default
 * set name pass through that working copy, while the remaining overrides supply table wording for
 * new sets, deletion and macro help.
 */
#include "textview/settings/TableStyleSettingsDialog.h"

#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "framework/dialogs/MsgBox.h"

#include "ui_TableStyleSettingsDialogBase.h"

#include <QMessageBox>

namespace Orvan {
namespace TableStyleSettingsUI {

using Document::CaptionSet;
using Document::CaptionStyle;
using Document::TableSet;
using Document::TableStyle;

TableStyleSettingsDialog::TableStyleSettingsDialog(QObject *document, QWidget *parent)
    : CaptionStyleSettingsDialog(document, parent)
    , m_ui(std::make_unique<Ui::TableStyleSettingsDialogBase>())
    , m_working(new TableStyle(this))
{
    m_ui->setupUi(this);
    // Has to follow setupUi(), which creates the child widgets that the page controls are gathered
    // from.
    setupPage(CaptionStyleSettingsUI::CaptionStylePageControls::fromForm(this, QStringLiteral("Table")), m_working);
}

// Defaulted here rather than in the header, where the form class is only forward declared:
// unique_ptr needs the complete type to delete it.
TableStyleSettingsDialog::~TableStyleSettingsDialog() = default;

QString TableStyleSettingsDialog::helpPage()
{
    // The second argument of tr() is a note for translators and is never displayed.
    return tr("tablestyle_settings.html", "the html page to be shown for table style settings");
}

int TableStyleSettingsDialog::settingsFlags()
{
    return Document::DocumentSettings::Table;
}

CaptionStyle *TableStyleSettingsDialog::styleOf(Document::DocumentSettings *settings) const
{
    return settings->tableStyle();
}

void TableStyleSettingsDialog::copyStyle(CaptionStyle *target, const CaptionStyle *source) const
{
    // A null on either side leaves the target as it was. The casts are unchecked, so both styles
    // must really be TableStyle objects, as m_working is.
    if (target && source)
        static_cast<TableStyle *>(target)->copyFrom(static_cast<const TableStyle *>(source));
}

QList<CaptionSet> TableStyleSettingsDialog::workingSets() const
{
    const QList<TableSet> sets = m_working->tableSets();
    // Lists of different element types don't convert into each other, so a new list is built
    // element by element. Changes to the result don't reach m_working until they come back through
    // setWorkingSets().
    return QList<CaptionSet>(sets.cbegin(), sets.cend());
}

void TableStyleSettingsDialog::setWorkingSets(const QList<CaptionSet> &sets)
{
    m_working->setTableSets(QList<TableSet>(sets.cbegin(), sets.cend()));
}

QString TableStyleSettingsDialog::workingDefaultSetName() const
{
    return m_working->defaultTableSetName();
}

void TableStyleSettingsDialog::setWorkingDefaultSetName(const QString &name)
{
    m_working->setDefaultTableSetName(name);
}

QString TableStyleSettingsDialog::newSetName() const
{
    return tr("new table set");
}

void TableStyleSettingsDialog::confirmSetDeletion(const QString &name)
{
    // No is the default button, so pressing Enter at once keeps the set.
    const int answer = UIUtil::MsgBox::question(this, tr("Delete Table Set?"),
                                                tr("Do you want to delete table set '%1'?").arg(name),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The name only fills in the question. What goes is the set that is current in the base
    // dialog, so the caller must pass that set's name.
    if (answer == QMessageBox::Yes)
        removeCurrentSet();
}

QString TableStyleSettingsDialog::macroHelpTitle() const
{
    return tr("In-Text Table Reference Macro");
}

QStringList TableStyleSettingsDialog::macroHelpVariables() const
{
    // Each entry is one complete HTML table row, so a new variable needs the same row markup.
    return {tr("<tr><td>%tableset%</td><td>Table Set (e.g. Figure, Diagram, Plate etc..)</td>\n"),
            tr("<tr><td>%tableno%</td><td>Table number (e.g 3)</td>\n"),
            tr("<tr><td>%title%</td><td>Table title</td>\n"),
            tr("<tr><td>%ref%</td><td>Bibliographic reference data</td>\n")};
}

QString TableStyleSettingsDialog::macroHelpLead(int row) const
{
    // The row picks the macro being explained: 0 direct reference, 1 indirect reference, 2 list of
    // tables, 5 table with a caption. Any other number gets the text for tables without a caption.
    switch (row) {
    case 0:
        return tr("<br>The in-text reference style is a macro which is used when you refer to tables of your own "
                  "document. Reference enclosed in brackets are called \"indirect\", otherwise they are called "
                  "\"direct\".<br><br>\nExample for direct reference: \"In the last column of [tabletitle] one can "
                  "see that ...\"<br>\nExample for indirect reference: \"The fuel consumption figures for cars have "
                  "steadily decreased ([tabletitle]) ...\"<br><br>\nThis field is for the the <b>direct</b> "
                  "references.<br>\n");
    case 1:
        return tr("<br>The in-text reference style is a macro which is used when you refer to tables of your own "
                  "document. Reference enclosed in brackets are called \"indirect\", otherwise they are called "
                  "\"direct\".<br><br>\nExample for direct reference: \"In the last column of [tabletitle] one can "
                  "see that ...\"<br>\nExample for indirect reference: \"The fuel consumption figures for cars have "
                  "steadily decreased ([tabletitle]) ...\"<br><br>\nThis field is for the the <b>indirect</b> "
                  "references.<br>\n");
    case 2:
        return tr("<br>The in-list reference style is a macro which is used in when the list of tables are "
                  "created.<br>\n");
    case 5:
        return tr("<br>The in-caption reference style is a macro which is used underneath the table when a caption "
                  "has been set.<br>\n");
    default:
        return tr("<br>The in-caption reference style is a macro which is used underneath the table when no "
                  "caption has been set.<br>\n");
    }
}

} // namespace TableStyleSettingsUI
} // namespace Orvan
