#pragma once

#include <QPointer>
#include <QString>
#include <QUndoCommand>

namespace Orvan {
namespace Document {
class DocumentPrintSettings;
class StyleBase;
} // namespace Document

// The undo step of one change of a document style: it holds the XML text of the style's
// other state and swaps it with the live style on undo and on redo. The first redo is the
// one the stack runs on pushing, after the change has happened, and does nothing.
class DocumentStyleChangeOp : public QUndoCommand
{
public:
    DocumentStyleChangeOp(int kind, Document::StyleBase *style, const QString &snapshot);
    ~DocumentStyleChangeOp() override;

    void undo() override;
    void redo() override;
    int id() const override;

    int kind() const { return m_kind; }

private:
    bool m_firstRedo = true;
    int m_kind;
    // The style goes with its document's settings; a step that outlives it does nothing.
    QPointer<Document::StyleBase> m_style;
    QString m_snapshot;
};

// The same for the print settings of a document.
class PrintSettingsChangeOp : public QUndoCommand
{
public:
    PrintSettingsChangeOp(Document::DocumentPrintSettings *settings, const QString &snapshot);
    ~PrintSettingsChangeOp() override;

    void undo() override;
    void redo() override;
    int id() const override;

private:
    bool m_firstRedo = true;
    QPointer<Document::DocumentPrintSettings> m_settings;
    QString m_snapshot;
};

} // namespace Orvan
