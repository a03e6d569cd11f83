/*
 * Copies phrase-bank documents into a tree of items and presents that tree to Qt views. loadFile
 * imports a document and buildItems turns its ideas and body lines into items below the root,
 * after which the document is released. Hidden items stay in the tree: isShown decides what is a
 * row, and the row helpers all go through it, so that index, parent and rowCount agree. Indexes
 * carry raw item pointers, so loading, clearing and switching the information display each happen
 * inside a model reset.
 */
#include "language/phrasebank/PhraseBankTreeModel.h"

#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseLine.h"
#include "persistence/native/XMLDocImporter.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMimeData>

#include <exception>
#include <memory>

namespace Orvan {
namespace PhraseBankMan {

namespace {

constexpr int Layer = 0;
constexpr int BoldWeight = 75;

QIcon markerIcon(const QString &name)
{
    IconDB::MarkerDatabaseImpl *markers = IconDB::MarkerDatabaseImpl::Instance();
    return markers ? QIcon(markers->pixmap(name)) : QIcon();
}

} // namespace

PhraseBankTreeModel::PhraseBankTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(new PhraseBankTreeItem(tr("Phrases"), nullptr, this))
{
}

PhraseBankTreeModel::~PhraseBankTreeModel() = default;

void PhraseBankTreeModel::loadFile(const QString &path)
{
    // The reset is opened before the import, and both handlers below fall through to
    // endResetModel, so a failed import still closes it.
    beginResetModel();
    const QFileInfo file(path);
    if (m_root && file.exists() && file.isFile()) {
        try {
            std::unique_ptr<Document::DocumentObj> document(new Document::DocumentObj(nullptr));
            Document::DocumentObj *read = document.get();
            Persistence::XMLDocImporter().import(path, &read, 0);
            // When the importer has put a different document into read, ownership moves to that
            // one and the document created here is deleted.
            if (read != document.get())
                document.reset(read);
            if (Document::LayeredNode *node = document->documentNode()) {
                for (const Document::IdeaNode *idea : Document::IdeaNode::centralIdeas(Layer, node))
                    buildItems(idea, m_root.data());
            }
        } catch (const Util::Exception &) {
            // A file that cannot be read adds nothing; the manager reports the total.
        } catch (const std::exception &) {
        }
    }
    endResetModel();
}

void PhraseBankTreeModel::buildItems(const Document::IdeaNode *idea, PhraseBankTreeItem *parent)
{
    if (!idea || !parent)
        return;
    PhraseBankTreeItem *item = nullptr;
    switch (idea->ideaType()) {
    case Document::IdeaNodeTypes::Text:
        item = new PhraseBankTreeItem(idea->title(), parent);
        break;
    case Document::IdeaNodeTypes::Hyperlink:
        // The address is appended to the title in brackets. If it is valid, the item is no longer
        // plain, so the link and everything below it can be reached only while information is
        // shown.
        item = new PhraseBankTreeItem(idea->title() + tr(" (%1)").arg(idea->url().toString()), parent);
        item->setUrl(idea->url());
        break;
    default:
        // Returning here drops an idea of another type together with its sub-ideas, because the
        // recursion below is not reached.
        return;
    }
    parent->appendChild(item);
    // Phrases are appended before sub-ideas, so within a category the body lines come first and
    // the sub-categories follow.
    for (const PhraseLine &line : PhraseLine::parseBody(idea->plainText())) {
        auto *phrase = new PhraseBankTreeItem(line.text, item);
        phrase->setBold(line.bold);
        phrase->setItalic(line.italic);
        phrase->setUnderline(line.underline);
        phrase->setComment(line.comment);
        phrase->setInformation(line.information);
        phrase->setMarker(line.marker);
        item->appendChild(phrase);
    }
    for (const Document::IdeaNode *child : idea->subtreeIdeas(Layer, true)) {
        // If the list contains the idea itself, it must be skipped, or the recursion would never
        // end.
        if (child != idea)
            buildItems(child, item);
    }
}

void PhraseBankTreeModel::clear()
{
    beginResetModel();
    if (m_root)
        m_root->clearChildren();
    endResetModel();
}

int PhraseBankTreeModel::itemCount() const
{
    if (!m_root)
        return 0;
    int count = 0;
    // Walks the tree with its own stack and ignores isShown, so hidden items count too. A root
    // with two categories of three phrases each gives 1 + 2 + 6 = 9.
    QVector<const PhraseBankTreeItem *> pending{m_root.data()};
    while (!pending.isEmpty()) {
        const PhraseBankTreeItem *item = pending.takeLast();
        ++count;
        for (int i = 0; i < item->childCount(); ++i) {
            if (const PhraseBankTreeItem *child = item->child(i))
                pending.append(child);
        }
    }
    return count;
}

void PhraseBankTreeModel::setShowInformation(bool show)
{
    // An unchanged value must not cause a reset, since views lose their selection and expanded
    // branches with it.
    if (show == m_showInformation)
        return;
    beginResetModel();
    m_showInformation = show;
    endResetModel();
    // Emitted after the reset has ended, so that receivers already see the new set of rows.
    emit showInformationChanged(show);
}

void PhraseBankTreeModel::toggleShowInformation()
{
    setShowInformation(!m_showInformation);
}

// --- rows

bool PhraseBankTreeModel::isShown(const PhraseBankTreeItem *item) const
{
    // A null item, as child() returns for a destroyed one, is never a row. Only the item itself is
    // tested, yet a hidden category hides its whole branch because no index leads into it.
    return item && (m_showInformation || item->isPlain());
}

PhraseBankTreeItem *PhraseBankTreeModel::shownChild(const PhraseBankTreeItem *parent, int row) const
{
    if (!parent || row < 0)
        return nullptr;
    // Rows count shown children only. With information hidden and the children plain, comment,
    // plain, row 1 is the third child: the comment is skipped without raising seen.
    int seen = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        PhraseBankTreeItem *child = parent->child(i);
        if (!isShown(child))
            continue;
        if (seen == row)
            return child;
        ++seen;
    }
    return nullptr;
}

int PhraseBankTreeModel::shownCount(const PhraseBankTreeItem *item) const
{
    int count = 0;
    for (int i = 0; item && i < item->childCount(); ++i)
        count += isShown(item->child(i)) ? 1 : 0;
    return count;
}

int PhraseBankTreeModel::shownRow(const PhraseBankTreeItem *item) const
{
    const PhraseBankTreeItem *parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return 0;
    // The inverse of shownChild: it counts the shown siblings before the item. In plain, comment,
    // plain with information hidden, the last child gets row 1. Both must use the same test, or
    // parent() would return indexes that do not match index().
    int row = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const PhraseBankTreeItem *child = parent->child(i);
        if (child == item)
            return row;
        if (isShown(child))
            ++row;
    }
    return 0;
}

PhraseBankTreeItem *PhraseBankTreeModel::itemAt(const QModelIndex &index) const
{
    // An invalid index stands for the root. The pointer in a valid one is not guarded, so an index
    // must not be used after a reset that deleted its item.
    return index.isValid() ? static_cast<PhraseBankTreeItem *>(index.internalPointer()) : m_root.data();
}

QModelIndex PhraseBankTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex asks rowCount and columnCount, so the row is checked against the shown children,
    // not against all of them.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    PhraseBankTreeItem *child = shownChild(itemAt(parent), row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex PhraseBankTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    const PhraseBankTreeItem *item = itemAt(index);
    PhraseBankTreeItem *parent = item ? item->parentItem() : nullptr;
    // The root has no index of its own, so top-level categories report an invalid parent.
    if (!parent || parent == m_root.data())
        return QModelIndex();
    return createIndex(shownRow(parent), 0, parent);
}

int PhraseBankTreeModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention for tree models, only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return shownCount(itemAt(parent));
}

int PhraseBankTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

// --- data

QVariant PhraseBankTreeModel::data(const QModelIndex &index, int role) const
{
    const PhraseBankTreeItem *item = index.isValid() ? itemAt(index) : nullptr;
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return item->title();
    // The first match wins: an address before a comment, a comment before a marker. A comment line
    // that also names a marker therefore gets the "Information" icon.
    case Qt::DecorationRole:
        if (item->url().isValid())
            return markerIcon(QStringLiteral("Hyperlink"));
        if (item->isComment())
            return markerIcon(QStringLiteral("Information"));
        if (!item->marker().isEmpty())
            return markerIcon(item->marker());
        return QVariant();
    case Qt::FontRole: {
        // Without a font from here the view uses its own; a single style flag is enough to switch
        // the item to the application's text field font.
        if (!item->isBold() && !item->isItalic() && !item->isUnderline())
            return QVariant();
        QFont font = OrvanBase::AppEnv::instance()->textFieldFont();
        if (item->isBold())
            font.setWeight(BoldWeight);
        font.setItalic(item->isItalic());
        font.setUnderline(item->isUnderline());
        return font;
    }
    default:
        return QVariant();
    }
}

QVariant PhraseBankTreeModel::headerData(int, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_root)
        return m_root->title();
    return QVariant();
}

Qt::ItemFlags PhraseBankTreeModel::flags(const QModelIndex &index) const
{
    const PhraseBankTreeItem *item = index.isValid() ? itemAt(index) : nullptr;
    if (!item)
        return Qt::NoItemFlags;
    // These items can be seen but neither selected nor dragged. One that merely has a marker stays
    // selectable.
    if (item->url().isValid() || item->isComment() || item->isInformation())
        return Qt::ItemIsEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only leaves can be dragged. Hidden children count as well, so a category whose lines are all
    // hidden comments is still no leaf.
    if (item->childCount() == 0)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList PhraseBankTreeModel::mimeTypes() const
{
    return {QStringLiteral("phrases")};
}

QMimeData *PhraseBankTreeModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    // Searching from the end, it takes the title of the last valid index only; for A, B the text
    // is B. With no valid index the data stays empty.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        if (it->isValid()) {
            data->setText(this->data(*it, Qt::DisplayRole).toString());
            break;
        }
    }
    return data;
}

} // namespace PhraseBankMan
} // namespace Orvan
