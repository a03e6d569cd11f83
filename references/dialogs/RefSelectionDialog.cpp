/*
 * Lets the user pick the target of a reference, or ask for a new one, on four pages: text ideas,
 * bibliographic references, images and tables. The constructor runs setupForm first, since that
 * sets the widget pointers which the connecting and filling after it use. Trees are filled from
 * the children of the document node and their subtrees, lists from the siblings of the referring
 * idea. A double-click stores an id and a New button sets a flag; both then call accept, which
 * closes the dialog and gives selection() to the view.
 */
#include "references/dialogs/RefSelectionDialog.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/Node.h"
#include "document/model/NodeVectorIterator.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/HelpKey.h"
#include "framework/views/RefView.h"
#include "references/dialogs/IdeaTreeWidgetItem.h"
#include "richtext/HtmlFragments.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Orvan {
namespace RefMan {

using Document::IdeaNode;
namespace Kinds = Document::IdeaNodeTypes;

namespace {

// Text, contents, bibliography, list of tables and list of images: what a text reference names.
constexpr int TextKindMask = Kinds::Text | Kinds::TOC | Kinds::Bib | Kinds::LOT | Kinds::LOI;

// Looks texts up under the context "RefSelectionDialogBase", not under this class's own as tr()
// does. The English text is the lookup key, so changing it also needs the translations to be
// updated.
QString formText(const char *text)
{
    return QCoreApplication::translate("RefSelectionDialogBase", text);
}

QIcon pageIcon(const char *name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

// Tree items return the id from IdeaTreeWidgetItem::data, list items carry it as text; going
// through a string serves both. An invalid variant gives a null QUuid.
QUuid uuidOfItem(const QVariant &data)
{
    return QUuid(data.toString());
}

} // namespace

// The view is stored as a QObject and cast back to RefView in accept.
RefSelectionDialog::RefSelectionDialog(RefView *view, QWidget *parent, QObject *referringIdea, int layer,
                                       bool newBibRefAllowed, bool newImageAllowed, bool newTableAllowed)
    : QDialog(parent)
    , m_view(dynamic_cast<QObject *>(view))
    , m_layer(layer)
    , m_referringIdea(referringIdea)
{
    setupForm();
    auto *referring = qobject_cast<IdeaNode *>(referringIdea);
    // Without a referring idea the document node is null; the dialog still opens, but with empty
    // trees and lists.
    Document::Node *documentNode = referring ? referring->documentNode() : nullptr;

    connect(m_textIdeasTW, &QTreeWidget::itemClicked, this, &RefSelectionDialog::handleIdeaClicked);
    connect(m_textIdeasTW, &QTreeWidget::itemDoubleClicked, this, &RefSelectionDialog::handleIdeaDoubleClicked);
    fillTree(m_textIdeasTW, documentNode, 0, TextKindMask);
    // Tab indexes 0 to 3 here and below follow the order of the addListPage calls in setupForm, so
    // the two must change together.
    m_tabWidget->setTabIcon(0, pageIcon("textref"));

    // The columns match the four texts that IdeaTreeWidgetItem sets for a bibliographic reference.
    // They must be set before fillTree, which fits the width of each column the tree has.
    m_bibRefsTW->setColumnCount(4);
    connect(m_bibRefsTW, &QTreeWidget::itemClicked, this, &RefSelectionDialog::handleBibRefClicked);
    connect(m_bibRefsTW, &QTreeWidget::itemDoubleClicked, this, &RefSelectionDialog::handleBibRefDoubleClicked);
    connect(m_newBibRefPB, &QPushButton::clicked, this, &RefSelectionDialog::handleNewBibRefClicked);
    // Kinds::Bib is passed as an extra kind so that bibliographies appear at the top with their
    // references beneath them, although the mask itself admits only BibRef.
    fillTree(m_bibRefsTW, documentNode, Kinds::Bib, Kinds::BibRef);
    m_tabWidget->setTabIcon(1, pageIcon("bibref"));
    // The message set in setupForm mentions the New button, so it is replaced when the button is
    // hidden. The image and table pages do the same.
    if (!newBibRefAllowed) {
        m_newBibRefPB->hide();
        m_bibRefMessageL->setText(tr("Double-click to insert bibliographic reference."));
    }

    connect(m_imageRefsLW, &QListWidget::itemClicked, this, &RefSelectionDialog::handleImageClicked);
    connect(m_imageRefsLW, &QListWidget::itemDoubleClicked, this, &RefSelectionDialog::handleImageDoubleClicked);
    connect(m_newImagePB, &QPushButton::clicked, this, &RefSelectionDialog::handleNewImageClicked);
    fillList(m_imageRefsLW, Kinds::Image);
    m_tabWidget->setTabIcon(2, pageIcon("imageref"));
    if (!newImageAllowed) {
        m_newImagePB->hide();
        m_imageMessageL->setText(tr("Double-click to insert reference to the selected image."));
    }

    connect(m_tableRefsLW, &QListWidget::itemClicked, this, &RefSelectionDialog::handleTableClicked);
    connect(m_tableRefsLW, &QListWidget::itemDoubleClicked, this, &RefSelectionDialog::handleTableDoubleClicked);
    connect(m_newTablePB, &QPushButton::clicked, this, &RefSelectionDialog::handleNewTableClicked);
    fillList(m_tableRefsLW, Kinds::Table);
    m_tabWidget->setTabIcon(3, pageIcon("tableref"));
    if (!newTableAllowed) {
        m_newTablePB->hide();
        m_tableMessageL->setText(tr("Double-click to insert reference to the selected table."));
    }
    // Wide enough for every page's tab, icon and all, so that none hides behind scroll arrows.
    const int tabsWidth = m_tabWidget->tabBar()->sizeHint().width() + 40;
    // This only ever widens the dialog: a hint of 400 gives 440 and leaves the 487 from setupForm,
    // while a hint of 500 gives 540.
    resize(qMax(width(), tabsWidth), height());
    OrvanBase::answerHelpKey(this, tr("citing_references.html"));
}

RefSelectionDialog::~RefSelectionDialog() = default;

// --- the form

QWidget *RefSelectionDialog::addListPage(const QString &name, const QString &tabText, const QString &labelName,
                                         const QString &message, const QString &buttonName, const QString &listName,
                                         QLabel **label, QPushButton **button, QWidget **list, bool tree)
{
    // Made without a parent; addTab at the end hands the page over to the tab widget.
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    *label = new QLabel(message, page);
    (*label)->setObjectName(labelName);
    (*label)->setTextFormat(Qt::RichText);
    (*label)->setWordWrap(true);
    row->addWidget(*label, 1);
    // A null button pointer means a page without a New button, as for text ideas. Auto-default is
    // turned off so that Enter in the dialog does not press New.
    if (button) {
        row->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        *button = new QPushButton(formText("&New..."), page);
        (*button)->setObjectName(buttonName);
        (*button)->setAutoDefault(false);
        row->addWidget(*button);
    }
    layout->addLayout(row);
    // The caller casts the result back with static_cast, so this flag must agree with the type it
    // casts to.
    if (tree) {
        auto *treeWidget = new QTreeWidget(page);
        treeWidget->setHeaderHidden(true);
        treeWidget->setColumnCount(1);
        *list = treeWidget;
    } else {
        *list = new QListWidget(page);
    }
    (*list)->setObjectName(listName);
    layout->addWidget(*list, 1);
    m_tabWidget->addTab(page, tabText);
    return page;
}

void RefSelectionDialog::setupForm()
{
    setObjectName(QStringLiteral("RefSelectionDialogBase"));
    resize(487, 286);
    setWindowTitle(formText("Reference Selection"));
    auto *layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabWidget);

    QLabel *ideaMessage = nullptr;
    // Reused by all four calls, so each result has to be cast and stored before the next page is
    // added.
    QWidget *list = nullptr;
    addListPage(QStringLiteral("ideaRefsPage"), formText("&Text Ideas"), QStringLiteral("messageTL_2"),
                formText("Double-click on idea to insert a refence to it."), QString(), QStringLiteral("textIdeasTW"),
                &ideaMessage, nullptr, &list, true);
    m_textIdeasTW = static_cast<QTreeWidget *>(list);
    addListPage(QStringLiteral("bibRefsPage"), formText("&Bibliographic References"), QStringLiteral("bibRefMessageL"),
                formText("Double-click on reference to insert or click <i>New...</i> to make a new reference."),
                QStringLiteral("newBibRefPB"), QStringLiteral("bibRefsTW"), &m_bibRefMessageL, &m_newBibRefPB, &list,
                true);
    m_bibRefsTW = static_cast<QTreeWidget *>(list);
    addListPage(QStringLiteral("imageRefsPage"), formText("I&mages"), QStringLiteral("imageMessageL"),
                formText("Double-click to insert reference or click <i>New...</i> to add a new image."),
                QStringLiteral("newImagePB"), QStringLiteral("imageRefsLW"), &m_imageMessageL, &m_newImagePB, &list,
                false);
    m_imageRefsLW = static_cast<QListWidget *>(list);
    addListPage(QStringLiteral("tableRefsPage"), formText("&Tables"), QStringLiteral("tableMessageL"),
                formText("Double-click to insert reference or click <i>New...</i> to make a new table."),
                QStringLiteral("newTablePB"), QStringLiteral("tableRefsLW"), &m_tableMessageL, &m_newTablePB, &list,
                false);
    m_tableRefsLW = static_cast<QListWidget *>(list);
    m_tabWidget->setCurrentIndex(0);

    // The pairs form a chain, each starting where the last one ended, so their order matters.
    // Within a page the New button comes before its list.
    setTabOrder(m_tabWidget, m_textIdeasTW);
    setTabOrder(m_textIdeasTW, m_newBibRefPB);
    setTabOrder(m_newBibRefPB, m_bibRefsTW);
    setTabOrder(m_bibRefsTW, m_newImagePB);
    setTabOrder(m_newImagePB, m_imageRefsLW);
    setTabOrder(m_imageRefsLW, m_newTablePB);
    setTabOrder(m_newTablePB, m_tableRefsLW);
}

// --- filling

void RefSelectionDialog::fillTree(QTreeWidget *tree, Document::Node *documentNode, int extraKinds, int kindMask)
{
    if (documentNode) {
        for (Document::NodeVectorIterator it = documentNode->childIterator(); !it.atEnd(); it.next(1)) {
            IdeaNode *idea = it.currentIdea();
            if (!idea || !idea->isLive())
                continue;
            const int kind = idea->ideaType();
            // Kinds are bit flags. A top-level idea needs a kind in kindMask and must be central
            // in the layer, or it needs a kind in extraKinds, whatever its place in the layer. On
            // the bibliography page a Bib idea passes by the second test, and a Text idea fails
            // both.
            if (!((idea->isCentral(m_layer) && (kind & kindMask)) || (kind & extraKinds)))
                continue;
            auto *item = new IdeaTreeWidgetItem(tree, idea, m_layer, true);
            addChildren(item, idea, kindMask);
        }
    }
    // Expanded before the columns are fitted, so that nested rows count towards the widths.
    UIUtil::expandAllTreeItems(tree);
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}

void RefSelectionDialog::addChildren(QTreeWidgetItem *item, IdeaNode *idea, int kindMask)
{
    const QList<IdeaNode *> children = idea->subtreeIdeas(m_layer, true);
    for (IdeaNode *child : children) {
        // The subtree list may hold the idea itself, and without that test the recursion would
        // never end. A child of a kind outside the mask is left out, and nothing is searched below
        // it from here.
        if (!child || child == idea || !(child->ideaType() & kindMask))
            continue;
        auto *childItem = new IdeaTreeWidgetItem(item, child, 0, false);
        addChildren(childItem, child, kindMask);
    }
}

void RefSelectionDialog::fillList(QListWidget *list, int kind)
{
    auto *referring = qobject_cast<IdeaNode *>(m_referringIdea.data());
    if (!referring)
        return;
    QVector<IdeaNode *> ideas;
    for (Document::Node *sibling : referring->siblings()) {
        // The null test below drops siblings that are not ideas.
        IdeaNode *idea = IdeaNode::castFromNode(sibling);
        if (idea && idea->isLive())
            ideas.append(idea);
    }
    // Sorting by heading id in this layer lists the entries by their numbering, not in the order
    // in which siblings() returns them.
    for (IdeaNode *idea : IdeaNode::sortedByHeadingId(ideas, m_layer)) {
        // Unlike the masks in fillTree, this wants exactly one kind.
        if (idea->ideaType() != kind)
            continue;
        auto *item = new QListWidgetItem(idea->title());
        item->setData(Qt::UserRole, idea->id().toString());
        list->addItem(item);
    }
}

// --- choosing

void RefSelectionDialog::handleIdeaDoubleClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    // Stored before accept, which reads it through selection(). If the idea has gone since the
    // tree was filled, the id is null.
    m_textIdea = uuidOfItem(item->data(0, Qt::UserRole));
    accept();
}

void RefSelectionDialog::handleBibRefDoubleClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    m_bibRef = uuidOfItem(item->data(0, Qt::UserRole));
    accept();
}

void RefSelectionDialog::handleImageDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    m_image = uuidOfItem(item->data(Qt::UserRole));
    accept();
}

void RefSelectionDialog::handleTableDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    m_table = uuidOfItem(item->data(Qt::UserRole));
    accept();
}

void RefSelectionDialog::handleNewBibRefClicked()
{
    // Only the wish for a new item is recorded; no id is set, and making the item is left to the
    // view.
    m_newBibRef = true;
    accept();
}

void RefSelectionDialog::handleNewImageClicked()
{
    m_newImage = true;
    accept();
}

void RefSelectionDialog::handleNewTableClicked()
{
    m_newTable = true;
    accept();
}

// A single click chooses nothing; only a double-click or a New button ends the dialog with a
// choice.
void RefSelectionDialog::handleIdeaClicked(QTreeWidgetItem *, int) {}
void RefSelectionDialog::handleBibRefClicked(QTreeWidgetItem *, int) {}
void RefSelectionDialog::handleImageClicked(QListWidgetItem *) {}
void RefSelectionDialog::handleTableClicked(QListWidgetItem *) {}

// The kind says what to create, and the id says which existing idea was picked. New on the image
// page gives Kinds::Image with a null id, whereas a double-clicked image gives Kinds::Text with
// that image's id. So a receiver has to look at the id before it relies on the kind.
QPair<int, QUuid> RefSelectionDialog::selection() const
{
    int kind = Kinds::Text;
    if (m_newTable)
        kind = Kinds::Table;
    else if (m_newImage)
        kind = Kinds::Image;
    else if (m_newBibRef)
        kind = Kinds::BibRef;
    QUuid id = m_textIdea;
    // If more than one id were set, table would win over image, image over bibliographic
    // reference, and that over text.
    if (!m_table.isNull())
        id = m_table;
    else if (!m_image.isNull())
        id = m_image;
    else if (!m_bibRef.isNull())
        id = m_bibRef;
    return qMakePair(kind, id);
}

void RefSelectionDialog::accept()
{
    // The base call comes first, so the dialog is already hidden when the view applies the choice.
    // If the view is gone or null, the choice is dropped.
    QDialog::accept();
    if (RefView *view = dynamic_cast<RefView *>(m_view.data()))
        view->applySelection(selection());
}

} // namespace RefMan
} // namespace Orvan
