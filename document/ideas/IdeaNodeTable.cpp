/*
 * Ties the stored text of a table idea, m_tableXML, to a live table that table() creates on first
 * use. Edits come back as signals, and handleTableChanged turns a changed text into a recorded op.
 * Loading goes the other way with m_tableLoading set, so that it is not recorded as an edit.
 * m_tableXML has to follow the live table after each change, because it serves as the state before
 * the next one.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/IdeaNodeContentOps.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "document/styles/TextViewStyle.h"
#include "references/model/CitationMacro.h"
#include "richtext/TextForms.h"
#include "tables/model/Table.h"

#include <QScopedValueRollback>
#include <QSize>

namespace Orvan {
namespace Document {

namespace {
constexpr int TableContentMask = 0x5040;
// A new table: 8 columns by 20 rows.
constexpr int NewTableColumns = 8;
// Used by table() and by setTableXML_p, so that undoing back to no text gives a table of the same
// size as a new one.
constexpr int NewTableRows = 20;
} // namespace

TableLib::Table *IdeaNode::table()
{
    if (TableLib::Table *existing = m_table.data())
        return existing;
    auto *created =
        new TableLib::Table(QUuid::createUuid(), this, QSize(NewTableColumns, NewTableRows));
    m_table = created;
    applyTableDefaults(created);
    // Without a stored text the new table's own text is taken over, which gives the first edit a
    // state to go back to. With one, the table is filled from it.
    if (m_tableXML.isEmpty())
        m_tableXML = created->toXml();
    else
        created->setXml(m_tableXML);
    // Connected only after the defaults and the text are in place, so filling the new table
    // reaches none of these handlers and records no step.
    connect(created, &TableLib::Table::contentsChanged, this,
            &IdeaNode::handleTableContentsChanged, Qt::UniqueConnection);
    connect(created, &TableLib::Table::decorationChanged, this,
            &IdeaNode::handleTableDecorationChanged, Qt::UniqueConnection);
    connect(created, &TableLib::Table::wordCountChanged, this,
            &IdeaNode::handleTableWordCountChanged, Qt::UniqueConnection);
    connect(created, &TableLib::Table::beginMacroSignal, this, &IdeaNode::handleTableBeginMacro,
            Qt::UniqueConnection);
    connect(created, &TableLib::Table::endMacroSignal, this, &IdeaNode::handleTableEndMacro,
            Qt::UniqueConnection);
    connect(created, &TableLib::Table::tableChanged, this, &IdeaNode::handleTableChanged,
            Qt::UniqueConnection);
    return created;
}

void IdeaNode::applyTableDefaults(TableLib::Table *target) const
{
    const DocumentSettings *settings = documentSettings();
    const TextViewStyle *view = settings ? settings->textViewStyle() : nullptr;
    // Without document settings or a text view style the table keeps the defaults it was created
    // with.
    if (!view)
        return;
    target->setDefaultFont(view->textViewTextFont());
    target->setDefaultColor(view->textViewTextColor());
    target->setDefaultBackgroundColor(view->textViewBackgroundColor());
}

QString IdeaNode::tableBodyHtml(int layer, bool withAnchor, const QString &citation) const
{
    const TableLib::Table *existing = m_table.data();
    const DocumentSettings *settings = documentSettings();
    // The live table is only looked at, not created, because this method is const. A table nobody
    // has asked for yet gives an empty body, as do missing styles.
    if (m_ideaType != IdeaNodeTypes::Table || !existing || !settings || !settings->tableStyle()
        || !settings->bibStyle())
        return QString();
    QString out = QStringLiteral("<br>").repeated(m_lineBreaksBefore) + QStringLiteral("<pn>");
    const int number = tableNo(layer);
    const bool cites = !m_bibRef.fieldIds().isEmpty();
    // The short form without a caption line applies only if there is no caption, no number and no
    // citation; one of them is enough for the line below the table.
    if (m_caption.isEmpty() && number == 0 && !cites)
        return out + existing->toHtml() + QStringLiteral("</pn>");

    // The caption comes from the user; it goes into the page escaped.
    const QString caption = UIUtil::escapeXmlText(m_caption);
    QString captionText = caption;
    // Three cases: without a citation the escaped caption stands alone; with both, the style's
    // macro for the reference type arranges them; with a citation only, the caption line consists
    // of it. A macro without %ref% leaves the citation out.
    if (cites) {
        if (!m_caption.isEmpty()) {
            QString macro = settings->bibStyle()->captionStyleForType(m_bibRef.refType()).macro;
            macro = BibRefLib::replaceMacro(macro, QStringLiteral("caption"), caption);
            if (macro.contains(QLatin1String("%ref%")))
                macro = BibRefLib::replaceMacro(macro, QStringLiteral("ref"), citation);
            captionText = macro;
        } else {
            captionText = BibRefLib::replaceMacro(QStringLiteral("%ref%"), QStringLiteral("ref"),
                                                  citation);
        }
    }
    const TableStyle *style = settings->tableStyle();
    out += existing->toHtml() + QStringLiteral("<table width=\"100%\">");
    out += captionLineHtml(*style, style->tableSet(m_tableSet), QStringLiteral("tableset"), number,
                           withAnchor, captionText);
    return out + QStringLiteral("</table></pn>");
}

TableLib::Table *IdeaNode::tableIfCreated() const
{
    return m_table.data();
}

QString IdeaNode::tableXML() const
{
    // The live table goes before the stored text, which may lag behind it until handleTableChanged
    // has run.
    if (const TableLib::Table *existing = m_table.data())
        return existing->toXml();
    return m_tableXML;
}

int IdeaNode::tableNo(int layer) const
{
    // Numbers are refreshed on demand, so this must come before the list is read. A layer outside
    // the list gives 0, which tableBodyHtml takes as having no number.
    bringFigureNumbersUpToDate();
    return layer >= 0 && layer < m_tableNo.size() ? m_tableNo.at(layer) : 0;
}

void IdeaNode::setTableNo(int layer, int number)
{
    if (layer < 0)
        return;
    // Layers count from 0, so layer 2 needs three entries; without this the access below could run
    // past the end of the list.
    ensureLayerCount(layer + 1);
    if (m_tableNo.at(layer) == number)
        return;
    m_tableNo[layer] = number;
    if (isLive())
        emit tableNoChanged(id(), layer, number);
}

bool IdeaNode::isTableBodyEmpty(int) const
{
    const TableLib::Table *existing = m_table.data();
    return !existing || existing->isEmpty();
}

IdeaNode *IdeaNode::addTableIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    // Held until the method returns, so that everything addIdea does falls within this operation.
    const OrvanUtil::OperationHandle operation = parent->beginOperation(tr("add table idea"));
    return addIdea(IdeaNodeTypes::Table, parent, layer, position);
}

// --- undoable setters ---

void IdeaNode::setTableXML(const QString &xml)
{
    // Compared with the stored text, not the live table: what the idea holds decides.
    if (xml == m_tableXML)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change table"));
    pushOp(new TableNodeTableXMLOp(this, xml), true);
    markDateModified();
}

void IdeaNode::setTableSet(int set)
{
    if (set == m_tableSet)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("change table set to %1").arg(set));
    pushOp(new TableNodeTableSetOp(this, set), true);
    markDateModified();
}

// --- private setters ---

void IdeaNode::setTableXML_p(const QString &xml)
{
    if (xml == m_tableXML)
        return;
    m_tableXML = xml;
    if (TableLib::Table *existing = m_table.data()) {
        // While this is set, handleTableChanged only takes over the text. The rollback restores
        // the earlier value on leaving the block, so nested loads do not end the outer one too
        // soon.
        const QScopedValueRollback<bool> loading(m_tableLoading, true);
        // No text stands for a new table: undoing the first text given to a table idea
        // must empty the table, and an empty text would leave the table as it is.
        if (xml.isEmpty()) {
            const TableLib::Table fresh(QUuid(), nullptr, QSize(NewTableColumns, NewTableRows));
            existing->setXml(fresh.toXml());
        } else {
            existing->setXml(xml);
        }
    }
    if (isLive())
        emit tableChanged();
}

void IdeaNode::setTableSet_p(int set)
{
    if (set == m_tableSet)
        return;
    m_tableSet = set;
    if (isLive()) {
        emitContentsChanged();
        emit tableSetChanged(id(), m_tableSet);
        announceNodeChanged(TableContentMask);
        // A list of tables lists the tables of its own set.
        updateCachedListOfTablesTables();
        if (isFigure())
            noteFigureNumbersChanged();
    }
}

// Loading a recorded state refreshes the stored text too: a table load reports no edit,
// so the next recorded change would otherwise name a stale state as the one before it.
void IdeaNode::restoreTableXML_p(const QString &xml)
{
    // Creates the table if there is none yet, since an undo or redo may reach an idea whose table
    // has not been used.
    TableLib::Table *target = table();
    const QScopedValueRollback<bool> loading(m_tableLoading, true);
    target->setXml(xml);
    // Read back instead of copying xml, because the table may spell the same content differently
    // and handleTableChanged compares the texts exactly.
    m_tableXML = target->toXml();
}

// --- what the table reports ---

void IdeaNode::handleTableChanged(const QString &name)
{
    TableLib::Table *existing = m_table.data();
    if (!existing)
        return;
    const QString current = existing->toXml();
    // A report that leaves the text equal changed nothing worth a step; returning here avoids
    // empty undo entries.
    if (current == m_tableXML)
        return;
    if (m_tableLoading || !isRecording()) {
        // A text the idea loaded itself, or the effect of an undo or a redo: nothing new
        // to record.
        m_tableXML = current;
        return;
    }
    // The macro joins the table change, the word count and the date, so that they are undone
    // together.
    beginUndoMacro(name);
    // The op takes the new text first and needs m_tableXML to still hold the old one, so the
    // update must come after. With A stored and B in the table it records B over A; the next edit
    // to C then records C over B. The table already shows the change, hence false where the
    // setters pass true.
    pushOp(new TableNodeTablePatchOp(this, current, m_tableXML), false);
    m_tableXML = existing->toXml();
    updateWordCount(true);
    markDateModified();
    endUndoMacro();
}

void IdeaNode::handleTableContentsChanged()
{
    if (!isLive())
        return;
    emitContentsChanged();
    emit tableChanged();
    announceNodeChanged(TableContentMask);
}

void IdeaNode::handleTableDecorationChanged()
{
    if (!isLive())
        return;
    emitContentsChanged();
    announceNodeChanged(TableContentMask);
    emit tableChanged();
    if (!m_hasSeparateTitle)
        emit titleChanged(id(), title());
}

void IdeaNode::handleTableWordCountChanged()
{
    if (!isLive())
        return;
    // Counted before the signals go out, so that listeners asking for the word count get the new
    // one.
    updateWordCount(true);
    emitContentsChanged();
    announceNodeChanged(TableContentMask);
    emit tableChanged();
}

void IdeaNode::handleTableBeginMacro(const QString &name)
{
    // Left open until handleTableEndMacro, so the table must report the two in pairs. Changes
    // reported in between open their own macro inside this one.
    beginUndoMacro(name);
}

void IdeaNode::handleTableEndMacro()
{
    endUndoMacro();
}

// --- creation and re-emission ---

void IdeaNode::appendTableCreationOps(QVector<NodeOp *> &ops)
{
    // Takes the text through tableXML(), so the recorded creation holds the state of the live
    // table if there is one.
    ops.append(new TableNodeTableXMLOp(this, tableXML()));
    ops.append(new TableNodeTableSetOp(this, m_tableSet));
}

int IdeaNode::emitTableChanged()
{
    if (isListenedTo())
        emit tableChanged();
    // The mask is returned even when nobody listens, so the caller's view of what changed does not
    // depend on the listeners; the two methods below do the same.
    return TableContentMask;
}

int IdeaNode::emitTableNoChanged(int layer)
{
    if (isListenedTo())
        emit tableNoChanged(id(), layer, tableNo(layer));
    return TableContentMask;
}

int IdeaNode::emitTableSetChanged()
{
    if (isListenedTo())
        emit tableSetChanged(id(), m_tableSet);
    return TableContentMask;
}

// --- the recorded table change ---

TableNodeTablePatchOp::TableNodeTablePatchOp(IdeaNode *idea, const QString &newXml,
                                             const QString &oldXml)
    : NodeOp(idea, NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations",
                                                       "change table")),
             true)
    , m_newXml(newXml)
    , m_oldXml(oldXml)
{
}

void TableNodeTablePatchOp::redo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    // A node that is no idea or an empty text leaves the table as it is, since an empty text
    // describes no table to load.
    if (idea && !m_newXml.isEmpty())
        IdeaNodeContentAccess::restoreTable(*idea, m_newXml);
}

void TableNodeTablePatchOp::undo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    // The old text is normally filled even for the first edit, because table() stores the text of
    // a new table as soon as it creates one.
    if (idea && !m_oldXml.isEmpty())
        IdeaNodeContentAccess::restoreTable(*idea, m_oldXml);
}

QString TableNodeTablePatchOp::actionText() const
{
    return NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change table"));
}

} // namespace Document
} // namespace Orvan
