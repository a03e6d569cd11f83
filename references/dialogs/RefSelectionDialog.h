#pragma once

#include <QDialog>
#include <QPair>
#include <QPointer>
#include <QUuid>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Orvan {
namespace Document {
class IdeaNode;
class Node;
}

namespace RefMan {

class RefView;

// The dialog of "Add Ref...": the ideas a reference can point to on four pages (text ideas,
// bibliographic references, images, tables) and "New..." buttons that make a new reference,
// image or table idea instead. The first double-click or "New..." closes it and hands one
// choice to the view that opened it; closing it otherwise hands nothing.
class RefSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    RefSelectionDialog(RefView *view, QWidget *parent, QObject *referringIdea, int layer, bool newBibRefAllowed,
                       bool newImageAllowed, bool newTableAllowed);
    ~RefSelectionDialog() override;

    // The choice as handed to the view: an idea kind and an identity, null for "make a new one".
    QPair<int, QUuid> selection() const;

    QTabWidget *tabWidget() const { return m_tabWidget; }
    QTreeWidget *textIdeasTree() const { return m_textIdeasTW; }
    QTreeWidget *bibRefsTree() const { return m_bibRefsTW; }
    QListWidget *imageList() const { return m_imageRefsLW; }
    QListWidget *tableList() const { return m_tableRefsLW; }

public slots:
    void handleIdeaDoubleClicked(QTreeWidgetItem *item, int column);
    void handleBibRefDoubleClicked(QTreeWidgetItem *item, int column);
    void handleImageDoubleClicked(QListWidgetItem *item);
    void handleTableDoubleClicked(QListWidgetItem *item);
    void handleNewBibRefClicked();
    void handleNewImageClicked();
    void handleNewTableClicked();
    void handleIdeaClicked(QTreeWidgetItem *item, int column);
    void handleBibRefClicked(QTreeWidgetItem *item, int column);
    void handleImageClicked(QListWidgetItem *item);
    void handleTableClicked(QListWidgetItem *item);
    void accept() override;

private:
    void setupForm();
    QWidget *addListPage(const QString &name, const QString &tabText, const QString &labelName,
                         const QString &message, const QString &buttonName, const QString &listName,
                         QLabel **label, QPushButton **button, QWidget **list, bool tree);
    void fillTree(QTreeWidget *tree, Orvan::Document::Node *documentNode, int extraKinds, int kindMask);
    void addChildren(QTreeWidgetItem *item, Orvan::Document::IdeaNode *idea, int kindMask);
    void fillList(QListWidget *list, int kind);

    QPointer<QObject> m_view;
    QUuid m_textIdea;
    QUuid m_bibRef;
    QUuid m_image;
    QUuid m_table;
    bool m_newBibRef = false;
    bool m_newImage = false;
    bool m_newTable = false;
    int m_layer = 0;
    QPointer<QObject> m_referringIdea;

    QTabWidget *m_tabWidget = nullptr;
    QTreeWidget *m_textIdeasTW = nullptr;
    QTreeWidget *m_bibRefsTW = nullptr;
    QListWidget *m_imageRefsLW = nullptr;
    QListWidget *m_tableRefsLW = nullptr;
    QLabel *m_bibRefMessageL = nullptr;
    QLabel *m_imageMessageL = nullptr;
    QLabel *m_tableMessageL = nullptr;
    QPushButton *m_newBibRefPB = nullptr;
    QPushButton *m_newImagePB = nullptr;
    QPushButton *m_newTablePB = nullptr;
};

} // namespace RefMan
} // namespace Orvan
