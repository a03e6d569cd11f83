/*
 * Presents an idea's reference as a four-column table whose rows depend on the reference type.
 * Ids, names and descriptions are cached in three parallel lists that share the row as index,
 * while values go straight to and from the idea. The idea's contentsChanged signal leads to
 * onIdeaNodeContentsChanged(), where a reset makes the views read everything again. Once the idea
 * is deleted, the guarded pointer is null and the table reports no rows.
 */
#include "editors/bibref/IdeaBibRefFieldsModel.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibRefPersonList.h"
#include "references/model/BibUtils.h"

#include <QBrush>

namespace Orvan {
namespace DocUI {

using Orvan::BibRefLib::BibUtils;

IdeaBibRefFieldsModel::IdeaBibRefFieldsModel(Orvan::Document::IdeaNode *idea, QObject *parent)
    : QAbstractTableModel(parent)
    , m_idea(idea)
{
    // Filling the lists before connecting gives views their rows at once, without waiting for a
    // first change. The call returns early for a null idea.
    onIdeaNodeContentsChanged();
    if (idea)
        connect(idea, qOverload<>(&Orvan::Document::IdeaNode::contentsChanged), this,
                &IdeaBibRefFieldsModel::onIdeaNodeContentsChanged);
}

IdeaBibRefFieldsModel::~IdeaBibRefFieldsModel() = default;

int IdeaBibRefFieldsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_idea)
        return 0;
    // The count comes from the idea's current type, not from the cached lists. If the type has
    // changed and the signal has not arrived yet, the two can differ, and hasRow() keeps data()
    // inside the lists.
    return BibUtils::refTypeFields(m_idea->refType(), false).size();
}

int IdeaBibRefFieldsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant IdeaBibRefFieldsModel::data(const QModelIndex &index, int role) const
{
    if (!m_idea)
        return QVariant();
    // The background does not depend on the row, so it is answered before the row check. Without a
    // style the role falls through and ends as an empty value.
    if (role == Qt::BackgroundRole) {
        const Orvan::Document::DocumentSettings *settings = m_idea->documentSettings();
        if (settings && settings->textViewStyle())
            return QBrush(settings->textViewStyle()->textViewBackgroundColor());
    }
    const int row = index.row();
    if (!hasRow(row))
        return QVariant();
    const int field = m_fieldIds.at(row);
    switch (index.column()) {
    case FieldIdColumn:
        return role == Qt::DisplayRole ? QVariant(field) : QVariant();
    case NameColumn:
        if (role == Qt::DisplayRole)
            return m_names.at(row);
        if (role == Qt::ToolTipRole) {
            // For a field described as "Web page" the tip reads "Web page (Ctrl-click to
            // launch/view)"; other fields show the description alone.
            if (field == Orvan::BibRefLib::BibFieldIds::Url || field == DoiField)
                return tr("%1 (Ctrl-click to launch/view)").arg(m_descriptions.at(row));
            return m_descriptions.at(row);
        }
        return QVariant();
    case DescriptionColumn:
        return role == Qt::DisplayRole ? QVariant(m_descriptions.at(row)) : QVariant();
    case ValueColumn:
        // A list of persons is stored in its compact form and shown as a reader writes it.
        if (role == Qt::DisplayRole && BibUtils::fieldIsPersonList(field))
            return Orvan::BibRefLib::personListDisplayText(m_idea->refFieldValue(field).toString());
        // The edit role gives the value as the idea returns it, even for a list of persons, whose
        // display text differs.
        return role == Qt::DisplayRole || role == Qt::EditRole ? m_idea->refFieldValue(field) : QVariant();
    default:
        return QVariant();
    }
}

QVariant IdeaBibRefFieldsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bound of 3 protects the text arrays below, which follow the order of Column; a new
    // column needs an entry in both arrays and a higher columnCount().
    if (orientation != Qt::Horizontal || section < 0 || section > 3)
        return QVariant();
    if (role == Qt::DisplayRole) {
        const QString texts[] = {tr("Field Type"), tr("Field Name"), tr("Description"), tr("Value")};
        return texts[section];
    }
    if (role == Qt::ToolTipRole) {
        const QString texts[] = {tr("Reference Field Type"), tr("Reference Field Name"),
                                 tr("Reference Field Description"), tr("Reference Value")};
        return texts[section];
    }
    return QVariant();
}

Qt::ItemFlags IdeaBibRefFieldsModel::flags(const QModelIndex &index) const
{
    if (index.column() == ValueColumn) {
        // A locked idea shows its values without offering them for editing.
        const bool locked = m_idea && m_idea->isLocked();
        return locked ? QAbstractTableModel::flags(index) : QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    if (index.column() == NameColumn)
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
}

bool IdeaBibRefFieldsModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    if (!hasRow(index.row()) || index.column() != ValueColumn)
        return false;
    if (!m_idea)
        return false;
    m_idea->setRefFieldValue(m_fieldIds.at(index.row()), value);
    emit dataChanged(index, index);
    return true;
}

int IdeaBibRefFieldsModel::fieldIdAt(int row) const
{
    return hasRow(row) ? m_fieldIds.at(row) : 0;
}

void IdeaBibRefFieldsModel::setFieldValueAt(int row, const QVariant &value)
{
    if (!m_idea || !hasRow(row))
        return;
    // The idea's change signal resets the model; a reset around it would nest.
    m_idea->setRefFieldValue(m_fieldIds.at(row), value);
}

QVariant IdeaBibRefFieldsModel::fieldValueAt(int row) const
{
    if (!m_idea || !hasRow(row))
        return QVariant();
    // Gives the idea's own value, not the display text that data() builds for a list of persons.
    return m_idea->refFieldValue(m_fieldIds.at(row));
}

void IdeaBibRefFieldsModel::onIdeaNodeContentsChanged()
{
    if (!m_idea)
        return;
    beginResetModel();
    const int type = m_idea->refType();
    // Ids, names and descriptions are looked up by type alone, so a changed value costs only the
    // reset. The cache starts at type 0, and the first call with another type fills it.
    if (type != m_cachedType) {
        m_cachedType = type;
        m_fieldIds.clear();
        m_names.clear();
        m_descriptions.clear();
        const QList<BibUtils::FieldType> fields = BibUtils::refTypeFields(type, false);
        for (BibUtils::FieldType field : fields) {
            m_fieldIds.append(field);
            m_names.append(BibUtils::fieldName(field));
            m_descriptions.append(BibUtils::fieldDescription(field));
        }
    }
    endResetModel();
}

} // namespace DocUI
} // namespace Orvan
