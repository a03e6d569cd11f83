/*
 * Keeps the list of numbering sets and the editor beside it in step with the page's working style.
 * An edit fetches a copy of all sets with workingSets(), changes the entry at m_currentSet and
 * hands the whole list back through setWorkingSets(), so the working style is current after each
 * keystroke. m_currentSet is -1 while no set is chosen, and the edit handlers then change nothing.
 * The rows carry their set's index, so adding or removing a set has to be followed by
 * fillSetList() before a row is used again.
 */
#include "textview/settings/CaptionStyleSettingsDialog.h"

#include "textview/settings/PageControlValues.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include <vector>

namespace Orvan {
namespace CaptionStyleSettingsUI {

using Document::CaptionSet;

namespace {

// The list is narrower than many descriptions, so the tool tip carries the whole entry.
void showSetInEntry(QListWidgetItem *entry, const CaptionSet &set)
{
    // The two-argument arg() replaces both markers in one pass, so a set named "%2" is shown as
    // typed and does not swallow the description.
    const QString text = QStringLiteral("%1 (%2)").arg(set.name(), set.description());
    entry->setText(text);
    entry->setToolTip(text);
}

} // namespace

// Runs the edit on the current set inside a copy of the list, then stores the copy. Without a
// valid current set the edit is not called at all, so a caller must not count on it having run.
template<typename Edit>
void CaptionStyleSettingsDialog::editCurrentSet(Edit edit)
{
    QList<CaptionSet> sets = workingSets();
    if (m_currentSet < 0 || m_currentSet >= sets.size())
        return;
    edit(sets[m_currentSet]);
    setWorkingSets(sets);
}

// textEdited reports typing only, while currentIndexChanged also fires when code changes the box.
// That is why selectSet() blocks signals and clearSetEditor() drops the current set first.
void CaptionStyleSettingsDialog::connectSetEditor()
{
    connect(m_controls.newSetTB, &QToolButton::clicked, this, &CaptionStyleSettingsDialog::newSetClicked);
    connect(m_controls.deleteSetTB, &QToolButton::clicked, this, &CaptionStyleSettingsDialog::deleteSetClicked);
    connect(m_controls.setList, &QListWidget::itemClicked, this, &CaptionStyleSettingsDialog::setActivated);
    connect(m_controls.setNameLE, &QLineEdit::textEdited, this, &CaptionStyleSettingsDialog::handleSetNameChanged);
    connect(m_controls.setDescriptionLE, &QLineEdit::textEdited, this,
            &CaptionStyleSettingsDialog::handleSetDescriptionChanged);
    for (int id = 0; id < CaptionSet::StringCount; ++id) {
        // The id is captured by value because the connection outlives the loop; the inner lambda
        // may hold the text by reference since it runs before editCurrentSet() returns.
        connect(m_controls.setStringEdits[id], &QLineEdit::textEdited, this, [this, id](const QString &text) {
            editCurrentSet([id, &text](CaptionSet &set) { set.setString(id, text); });
        });
    }
    connect(m_controls.setNumberingCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CaptionStyleSettingsDialog::handleSetNumberingSchemeChanged);
}

void CaptionStyleSettingsDialog::fillSetList()
{
    // Clearing the list deletes its items, so no item pointer from before this call may be used
    // afterwards.
    QListWidget *list = m_controls.setList;
    list->clear();
    const QList<CaptionSet> sets = workingSets();
    for (int i = 0; i < sets.size(); ++i) {
        // Constructing the item with the list appends it and gives the list ownership; row i
        // therefore shows set i, which updateSetListEntry() and selectSet() rely on.
        auto *entry = new QListWidgetItem(list);
        showSetInEntry(entry, sets.at(i));
        entry->setData(Qt::UserRole, i);
    }
}

void CaptionStyleSettingsDialog::updateSetListEntry()
{
    // item() returns null for -1, so nothing happens while no set is current.
    if (QListWidgetItem *entry = m_controls.setList->item(m_currentSet))
        showSetInEntry(entry, workingSets().value(m_currentSet));
}

// Empties the editor before filling it, so an index that selectSet() refuses leaves blank fields
// and not the words of the set shown before.
void CaptionStyleSettingsDialog::setActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    clearSetEditor();
    m_currentSet = item->data(Qt::UserRole).toInt();
    m_controls.deleteSetTB->setEnabled(m_currentSet != -1);
    selectSet(m_currentSet);
    item->setSelected(true);
}

void CaptionStyleSettingsDialog::selectSet(int index)
{
    const QList<CaptionSet> sets = workingSets();
    if (index < 0 || index >= sets.size())
        return;
    // Filling the editor is no edit of the set.
    QList<QObject *> editors = {m_controls.setNameLE, m_controls.setDescriptionLE, m_controls.setNumberingCB};
    for (QLineEdit *edit : m_controls.setStringEdits)
        editors << edit;
    // The blockers work until the function returns. QSignalBlocker cannot be copied, hence a
    // std::vector filled in place. Without them, choosing the numbering below would run
    // handleSetNumberingSchemeChanged() and write to the set just being shown.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(editors.size());
    for (QObject *editor : qAsConst(editors))
        blockers.emplace_back(editor);

    m_currentSet = index;
    m_controls.deleteSetTB->setEnabled(true);
    const CaptionSet &set = sets.at(index);
    m_controls.setNameLE->setText(set.name());
    m_controls.setDescriptionLE->setText(set.description());
    for (int id = 0; id < CaptionSet::StringCount; ++id)
        m_controls.setStringEdits[id]->setText(set.string(id));
    TViewSettingsUI::selectComboBoxData(m_controls.setNumberingCB, set.numberStyle());
    // Moving the current row emits no itemClicked, so this does not lead back into setActivated().
    m_controls.setList->setCurrentRow(index);
}

void CaptionStyleSettingsDialog::clearSetEditor()
{
    // Must come first: resetting the numbering box below can emit currentIndexChanged, and with
    // the old index still in place the handler would give that set the first numbering style.
    m_currentSet = -1;
    m_controls.deleteSetTB->setEnabled(false);
    m_controls.setNameLE->clear();
    m_controls.setDescriptionLE->clear();
    for (QLineEdit *edit : m_controls.setStringEdits)
        edit->clear();
    m_controls.setNumberingCB->setCurrentIndex(0);
}

void CaptionStyleSettingsDialog::newSetClicked()
{
    clearSetEditor();
    QList<CaptionSet> sets = workingSets();
    QStringList names;
    for (const CaptionSet &set : qAsConst(sets))
        names << set.name();
    // The first free name: the plain one, then numbered from 1.
    const QString base = newSetName();
    // With "new image set" as the base, the first set gets that name, the next "new image set
    // (1)", then "new image set (2)". The comparison is case-sensitive.
    QString candidate = base;
    for (int n = 1; names.contains(candidate); ++n)
        candidate = base + QStringLiteral(" (%1)").arg(n);
    CaptionSet set;
    set.setName(candidate);
    sets.append(set);
    setWorkingSets(sets);
    fillSetList();
    // The new set is the last one: with three sets before, it has index 3. The list is filled
    // first so that its row exists when selectSet() makes it current.
    selectSet(sets.size() - 1);
    m_controls.setNameLE->setFocus();
}

// Only asks; the set goes when a yes reaches removeCurrentSet().
void CaptionStyleSettingsDialog::deleteSetClicked()
{
    if (m_currentSet < 0)
        return;
    confirmSetDeletion(workingSets().value(m_currentSet).name());
}

// Looks at m_currentSet afresh, as the selection may have moved or gone since the question was
// asked. Afterwards no set is current until the user picks one.
void CaptionStyleSettingsDialog::removeCurrentSet()
{
    QList<CaptionSet> sets = workingSets();
    if (m_currentSet < 0 || m_currentSet >= sets.size())
        return;
    sets.removeAt(m_currentSet);
    setWorkingSets(sets);
    clearSetEditor();
    // The indexes behind the removed set move down by one: after removing set 1 of four, the old
    // sets 2 and 3 are 1 and 2, so the rows need new numbers.
    fillSetList();
}

void CaptionStyleSettingsDialog::handleSetNameChanged(const QString &text)
{
    if (m_currentSet < 0)
        return;
    // Taken before the rename because the default is stored by name. If "Plate" is the default and
    // the user types an "s" after it, the default becomes "Plates" with the same keystroke.
    QString oldName;
    editCurrentSet([&oldName, &text](CaptionSet &set) {
        oldName = set.name();
        set.setName(text);
    });
    // Reads the set back from the working style, so it has to follow the edit.
    updateSetListEntry();
    // Names need not be unique; the default follows the set it named.
    if (workingDefaultSetName() == oldName)
        setWorkingDefaultSetName(text);
    fillDefaultSetBox();
}

void CaptionStyleSettingsDialog::handleSetDescriptionChanged(const QString &text)
{
    editCurrentSet([&text](CaptionSet &set) { set.setDescription(text); });
    updateSetListEntry();
}

void CaptionStyleSettingsDialog::handleSetNumberingSchemeChanged(int index)
{
    // The number style is the item's data, not its position in the box. An index of -1 has no data
    // and yields 0.
    const int style = m_controls.setNumberingCB->itemData(index).toInt();
    editCurrentSet([style](CaptionSet &set) { set.setNumberStyle(style); });
}

} // namespace CaptionStyleSettingsUI
} // namespace Orvan
