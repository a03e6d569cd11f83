#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class DocumentPropertiesWidgetBase;
}

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
} // namespace Document
namespace DocMan {

class EmbeddedListViewItem;

// The pages of a document's properties: summary, file, style description, statistics, word
// counts, autosave and embedded files. Filled once from the document; the text fields and the
// autosave switch reach the document on apply(), while the actions on the word counts and the
// embedded files change it at once.
class DocumentPropertiesWidget : public QWidget
{
    Q_OBJECT
public:
    DocumentPropertiesWidget(Document::DocumentObj *document, QWidget *parent = nullptr);
    ~DocumentPropertiesWidget() override;

    void setDocument(Document::DocumentObj *document);
    void apply();

public slots:
    void currentEmbeddedItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void saveEmbeddedItemClicked();
    void loadEmbeddedItemClicked();
    void replaceEmbeddedItemClicked();
    void loadAllEmbeddedItemsClicked();
    void clipEmbeddedImageClicked();
    void adjustEmbeddedImageClicked();
    void ideaWordCountTreeWidgetItemExpanded(QTreeWidgetItem *item);
    void ideaWordCountTreeWidgetItemCollapsed(QTreeWidgetItem *item);

private:
    void fillSummary(Document::DocumentObj *document);
    void fillFile(const QString &fileName);
    void fillAutosave(Document::DocumentObj *document);
    void fillStatistics(Document::DocumentObj *document);
    void fillEmbeddedFiles(Document::DocumentObj *document);
    void fillWordCounts(Document::DocumentObj *document);
    void removePage(QWidget *page);
    EmbeddedListViewItem *currentEmbeddedItem() const;
    void refreshEmbeddedButtons();
    bool embeddingAllowed() const;
    // Applies the autosave switch; true when it changed.
    bool applyAutosave(Document::DocumentObj *document);

    std::unique_ptr<Ui::DocumentPropertiesWidgetBase> m_ui;
    QPointer<Document::DocumentObj> m_document;
    bool m_hasEmbeddedFiles = false;
    bool m_hasWordCount = false;
};

} // namespace DocMan
} // namespace Orvan
