/*
 * Holds one state as XML text and exchanges it with the live object, for styles and print settings
 * alike. undo just calls redo, because the exchange is the same in both directions.
 */
#include "document/styles/DocumentStyleChangeOp.h"

#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/StyleBase.h"

namespace Orvan {

DocumentStyleChangeOp::DocumentStyleChangeOp(int kind, Document::StyleBase *style, const QString &snapshot)
    : m_kind(kind)
    , m_style(style)
    , m_snapshot(snapshot)
{
}

DocumentStyleChangeOp::~DocumentStyleChangeOp() = default;

// mergeWith is not overridden, so steps with the same id stay separate.
int DocumentStyleChangeOp::id() const
{
    return 36;
}

void DocumentStyleChangeOp::undo()
{
    redo();
}

void DocumentStyleChangeOp::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    if (!m_style)
        return;
    // Taken before the restore overwrites it. With A stored and B live, undo makes A live and
    // stores B; redo swaps them back.
    const QString current = m_style->toXmlString();
    if (current == m_snapshot)
        return;
    Document::DocumentSettings::restoreStyle(m_kind, m_style, m_snapshot);
    m_snapshot = current;
}

PrintSettingsChangeOp::PrintSettingsChangeOp(Document::DocumentPrintSettings *settings, const QString &snapshot)
    : m_settings(settings)
    , m_snapshot(snapshot)
{
}

PrintSettingsChangeOp::~PrintSettingsChangeOp() = default;

int PrintSettingsChangeOp::id() const
{
    return 37;
}

void PrintSettingsChangeOp::undo()
{
    redo();
}

void PrintSettingsChangeOp::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    if (!m_settings)
        return;
    const QString current = m_settings->toXmlString();
    if (current == m_snapshot)
        return;
    // Read in place, without a temporary object as in restoreStyle.
    m_settings->fromXmlString(m_snapshot);
    m_snapshot = current;
}

} // namespace Orvan
