#include "app/properties/DocumentPropertiesWidget.h"

#include "app/properties/EditorDelegate.h"
#include "app/properties/IdeaWordCountTreeWidgetItem.h"
#include "app/properties/WordCountOutline.h"
#include "document/ideas/IdeaNode.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "richtext/HtmlFragments.h"

#include "ui_DocumentPropertiesWidgetBase.h"

#include <QHeaderView>
#include <QVector>

namespace Orvan {
namespace DocMan {

void DocumentPropertiesWidget::fillWordCounts(Document::DocumentObj *document)
{
    QTreeWidget *tree = m_ui->ideaWordCountTW;
    if (!FeatureMan::FeatureManager::isEnabled(FeatureMan::RequiredWordCount)) {
        tree->hideColumn(IdeaWordCountTreeWidgetItem::RequiredColumn);
        tree->hideColumn(IdeaWordCountTreeWidgetItem::RequiredShareColumn);
    }
    tree->setSortingEnabled(false);
    tree->setItemDelegate(new EditorDelegate(tree));

    // The ideas keep their subtree counts up to date as words change, but not as links come
    // and go: each tree is counted once afresh, as the page shows the whole document anyway.
    for (Document::IdeaNode *central : wordCountTrees(document))
        central->recalculateTreeWordCount(0);

    // The sections come in outline order with their parents before them: each row is made
    // once and hung under its parent's row, and the whole list goes in as one insertion.
    const WordCountSections sections = wordCountSections(document);
    QVector<IdeaWordCountTreeWidgetItem *> rows;
    rows.reserve(sections.size());
    QList<QTreeWidgetItem *> topRows;
    Document::IdeaNode *central = nullptr;
    for (const WordCountSection &section : sections) {
        if (section.parent < 0)
            central = section.idea;
        auto *row = new IdeaWordCountTreeWidgetItem(tree, section.idea, central);
        rows.append(row);
        if (section.parent < 0)
            topRows.append(row);
        else
            rows.at(section.parent)->addChild(row);
    }
    tree->addTopLevelItems(topRows);
    UIUtil::expandAllTreeItems(tree);

    connect(tree, &QTreeWidget::itemCollapsed, this, &DocumentPropertiesWidget::ideaWordCountTreeWidgetItemCollapsed);
    connect(tree, &QTreeWidget::itemExpanded, this, &DocumentPropertiesWidget::ideaWordCountTreeWidgetItemExpanded);
    tree->setSortingEnabled(false);
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}

void DocumentPropertiesWidget::ideaWordCountTreeWidgetItemExpanded(QTreeWidgetItem *)
{
    m_ui->ideaWordCountTW->resizeColumnToContents(IdeaWordCountTreeWidgetItem::SectionColumn);
}

void DocumentPropertiesWidget::ideaWordCountTreeWidgetItemCollapsed(QTreeWidgetItem *)
{
}

} // namespace DocMan
} // namespace Orvan
