/*
 * Lets the user edit a tree of ribbon tabs, sections and commands through a row of buttons. Each
 * button's slot changes the tree widget directly, and the m_kinds map, keyed by item pointer,
 * records which of the three levels an item belongs to. Slots that create items add them to the
 * map and removal takes them out again, so the two have to change together. The slots choose where
 * to act from the tree's selection or its current item, then ask for a repaint.
 */
#include "ribbon/options/RibbonOptionsDialog.h"

#include "framework/options/RibbonOptionsSettingsContainer.h"

#include "ui_RibbonOptionsDialogBase.h"

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace Orvan {
namespace RibbonOptionsUI {

RibbonOptionsDialog::RibbonOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *dockWidgetManager,
                                         QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(nullptr)
    , m_ui(std::make_unique<Ui::RibbonOptionsDialogBase>())
    , m_dockWidgetManager(dockWidgetManager)
{
    // The buttons connected below exist only once setupUi has run.
    m_ui->setupUi(this);
    connect(m_ui->addPB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleAddPBClicked);
    connect(m_ui->removePB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleRemovePBClicked);
    connect(m_ui->upPB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleUpPBClicked);
    connect(m_ui->downPB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleDownPBClicked);
    connect(m_ui->newTabPB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleNewTabClicked);
    connect(m_ui->newSectionPB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleNewSectionClicked);
    connect(m_ui->renamePB, &QPushButton::clicked, this, &RibbonOptionsDialog::handleRenameClicked);
    setSettingsContainer(container);
    load();
}

// Defined here, where the generated form header is included, because destroying m_ui needs the
// complete form class.
RibbonOptionsDialog::~RibbonOptionsDialog() = default;

void RibbonOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A container of another type, or a null one, leaves m_settings null.
    m_settings = dynamic_cast<RibbonOptionsSettingsContainer *>(container);
}

void RibbonOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *) {}
void RibbonOptionsDialog::load() {}
void RibbonOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *) {}
void RibbonOptionsDialog::restoreDefaults() {}

void RibbonOptionsDialog::apply()
{
    setRequiresCloseDown(false);
}

QWidget *RibbonOptionsDialog::widget()
{
    return this;
}

QString RibbonOptionsDialog::helpPage()
{
    return QString();
}

int RibbonOptionsDialog::settingsFlags()
{
    return 0;
}

int RibbonOptionsDialog::itemKind(QTreeWidgetItem *item) const
{
    // An item without an entry counts as a tab, so sections and commands must be entered in
    // m_kinds when they are created.
    return m_kinds.value(item, TabItem);
}

// Climbs from an item to the tab holding it: a command leads to its section, then to the tab, and
// a tab returns itself. A null item gives null, and the climb also ends at a top-level item
// whatever its kind.
QTreeWidgetItem *RibbonOptionsDialog::tabOf(QTreeWidgetItem *item) const
{
    while (item && item->parent() && itemKind(item) != TabItem)
        item = item->parent();
    return item;
}

void RibbonOptionsDialog::forget(QTreeWidgetItem *item)
{
    // Children go first, so the whole subtree leaves the map. An entry left behind would hold a
    // dangling key, and a new item allocated at the same address could take over its kind.
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_kinds.remove(item);
}

void RibbonOptionsDialog::repaintTree()
{
    m_ui->ribbonStructureTW->viewport()->update();
}

void RibbonOptionsDialog::handleNewTabClicked()
{
    QTreeWidget *tree = m_ui->ribbonStructureTW;
    auto *tab = new QTreeWidgetItem(QStringList(tr("New Tab")));
    m_kinds.insert(tab, TabItem);
    // The current item can outlive the selection, so it counts only while something is selected.
    // The new tab goes right after the tab holding that item, or at the end when nothing is
    // selected.
    QTreeWidgetItem *holder = tree->selectedItems().isEmpty() ? nullptr : tabOf(tree->currentItem());
    if (!holder)
        tree->addTopLevelItem(tab);
    else
        tree->insertTopLevelItem(tree->indexOfTopLevelItem(holder) + 1, tab);
    repaintTree();
}

void RibbonOptionsDialog::handleNewSectionClicked()
{
    QTreeWidget *tree = m_ui->ribbonStructureTW;
    QTreeWidgetItem *tab = tree->selectedItems().isEmpty() ? nullptr : tabOf(tree->currentItem());
    // A section cannot stand on its own, so without a selected item there is nothing to do.
    if (!tab)
        return;
    auto *section = new QTreeWidgetItem(QStringList(tr("New Section")));
    m_kinds.insert(section, SectionItem);
    tab->addChild(section);
    tab->setExpanded(true);
    repaintTree();
}

void RibbonOptionsDialog::handleRenameClicked()
{
    QTreeWidget *tree = m_ui->ribbonStructureTW;
    for (QTreeWidgetItem *item : tree->selectedItems()) {
        // Editable only while its editor opens; the open editor still commits the new text.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        tree->editItem(item, 0);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    repaintTree();
}

void RibbonOptionsDialog::handleRemovePBClicked()
{
    QTreeWidget *tree = m_ui->ribbonStructureTW;
    for (QTreeWidgetItem *item : tree->selectedItems()) {
        // Must come before the delete, which destroys the children that forget walks through.
        forget(item);
        if (QTreeWidgetItem *parent = item->parent())
            parent->removeChild(item);
        else
            tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
        delete item;
    }
    repaintTree();
}

// Moves the current item by step places among its siblings; it never passes into another tab or
// section, and a move beyond either end does nothing.
void RibbonOptionsDialog::moveCurrent(int step)
{
    QTreeWidget *tree = m_ui->ribbonStructureTW;
    QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return;
    QTreeWidgetItem *parent = item->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    // The target is the index wanted after the move and needs no correction for the removal. With
    // three siblings, moving index 0 by 1 takes it out, leaving two, and inserts it at 1, between
    // them; moving index 2 by 1 gives 3, which is refused.
    const int target = index + step;
    if (target < 0 || target >= count)
        return;
    // Taking an item out of the tree loses its expanded state, so it is read here and set again
    // once the item is back in.
    const bool expanded = item->isExpanded();
    if (parent) {
        parent->takeChild(index);
        parent->insertChild(target, item);
    } else {
        tree->takeTopLevelItem(index);
        tree->insertTopLevelItem(target, item);
    }
    item->setExpanded(expanded);
    // Selects just the moved item, so that pressing the button again moves the same one further.
    tree->clearSelection();
    tree->setCurrentItem(item);
    item->setSelected(true);
}

void RibbonOptionsDialog::handleUpPBClicked()
{
    moveCurrent(-1);
    repaintTree();
}

void RibbonOptionsDialog::handleDownPBClicked()
{
    moveCurrent(1);
    repaintTree();
}

void RibbonOptionsDialog::handleAddPBClicked()
{
    QTreeWidget *tree = m_ui->ribbonStructureTW;
    QListWidgetItem *command = m_ui->allUiWidgetsTW->currentItem();
    QTreeWidgetItem *target = tree->selectedItems().isEmpty() ? nullptr : tree->currentItem();
    // Both sides need a real selection: a command chosen in the list and an item chosen in the
    // tree.
    if (!command || !command->isSelected() || !target)
        return;
    // A command goes into the section chosen, or the one holding the chosen command.
    QTreeWidgetItem *section = itemKind(target) == CommandItem ? target->parent() : target;
    // Refuses a selected tab, since commands are held only by sections.
    if (!section || itemKind(section) != SectionItem)
        return;
    auto *entry = new QTreeWidgetItem(QStringList(command->text()));
    m_kinds.insert(entry, CommandItem);
    // The command is appended after those already in the section, and adding the same one twice
    // gives two entries.
    section->addChild(entry);
    section->setExpanded(true);
    repaintTree();
}

} // namespace RibbonOptionsUI
} // namespace Orvan
