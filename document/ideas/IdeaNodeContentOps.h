#pragma once

#include "document/ideas/IdeaNodeOps.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTime>
#include <QUrl>
#include <QVariant>

namespace Orvan {
namespace Document {

// How the operations of the kinds' content read and write their values: through the
// idea's private setters, reading the value the idea has now.
struct IdeaNodeContentAccess
{
    using ByTypeCode = IdeaNodeOpAccess::ByTypeCode;

    struct Text : ByTypeCode
    {
        using Value = QString;
        static constexpr int TypeId = NodeOpType::TextNodeTextOp;
        static constexpr const char *ClassName = "TextNodeTextOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change text");
        static Value read(const IdeaNode &idea, int) { return idea.text(); }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setText_p(value); }
    };

    struct PhrasePath : ByTypeCode
    {
        using Value = QString;
        static constexpr int TypeId = NodeOpType::TextNodePhrasePathOp;
        static constexpr const char *ClassName = "TextNodePhrasePathOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change phrase context");
        static Value read(const IdeaNode &idea, int) { return idea.m_phrasePath; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setPhrasePath_p(value); }
    };

    struct Url : ByTypeCode
    {
        using Value = QUrl;
        static constexpr int TypeId = NodeOpType::HyperlinkNodeURLOp;
        static constexpr const char *ClassName = "HyperlinkNodeURLOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change hyperlink");
        static Value read(const IdeaNode &idea, int) { return idea.m_url; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setURL_p(value); }
    };

    struct FileContained : ByTypeCode
    {
        using Value = bool;
        static constexpr int TypeId = NodeOpType::HyperlinkNodeFileContainedOp;
        static constexpr const char *ClassName = "HyperlinkNodeFileContainedOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "toggle whether file contained");
        static Value read(const IdeaNode &idea, int) { return idea.m_fileContained; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setFileContained_p(value);
        }
    };

    struct FileBlob : ByTypeCode
    {
        using Value = QByteArray;
        static constexpr int TypeId = NodeOpType::HyperlinkNodeBlobOp;
        static constexpr const char *ClassName = "HyperlinkNodeBlobOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change contained file");
        static Value read(const IdeaNode &idea, int) { return idea.m_fileBlob; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setFileBlob_p(value); }
    };

    struct Preview : ByTypeCode
    {
        using Value = QImage;
        static constexpr int TypeId = NodeOpType::HyperlinkNodePreviewOp;
        static constexpr const char *ClassName = "HyperlinkNodePreviewOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change preview");
        static Value read(const IdeaNode &idea, int) { return idea.m_preview; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setPreview_p(value); }
    };

    struct RefType : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::BibRefRefTypeOp;
        static constexpr const char *ClassName = "BibRefRefTypeOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change reference type");
        static Value read(const IdeaNode &idea, int) { return idea.m_bibRef.refType(); }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setRefType_p(value); }
    };

    // The operation's layer slot holds the field id.
    struct RefFieldValue : ByTypeCode
    {
        using Value = QVariant;
        static constexpr int TypeId = NodeOpType::BibRefFieldValueOp;
        static constexpr const char *ClassName = "BibRefFieldValueOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change reference field");
        static Value read(const IdeaNode &idea, int field) { return idea.refFieldValue(field); }
        static void write(IdeaNode &idea, int field, const Value &value)
        {
            idea.setRefFieldValue_p(field, value);
        }
    };
};

#define TW_IDEA_CONTENT_OP(ClassName, Property)                                                  \
    class ClassName final : public IdeaNodeSwapOp<IdeaNodeContentAccess::Property>                \
    {                                                                                             \
    public:                                                                                       \
        using IdeaNodeSwapOp<IdeaNodeContentAccess::Property>::IdeaNodeSwapOp;                    \
    };

TW_IDEA_CONTENT_OP(TextNodeTextOp, Text)
TW_IDEA_CONTENT_OP(TextNodePhrasePathOp, PhrasePath)
TW_IDEA_CONTENT_OP(HyperlinkNodeURLOp, Url)
TW_IDEA_CONTENT_OP(HyperlinkNodeFileContainedOp, FileContained)
TW_IDEA_CONTENT_OP(HyperlinkNodeBlobOp, FileBlob)
TW_IDEA_CONTENT_OP(HyperlinkNodePreviewOp, Preview)
TW_IDEA_CONTENT_OP(BibRefRefTypeOp, RefType)
TW_IDEA_CONTENT_OP(BibRefFieldValueOp, RefFieldValue)

#undef TW_IDEA_CONTENT_OP

// One edit of a text idea's shared document, recorded after it happened. It holds the
// patch texts both ways and the cursor before and after; an operation without patches
// records only a cursor report. Edits of one idea that follow within five seconds of the
// run's first operation merge into one step.
class TextNodeTextPatchOp final : public NodeOp
{
public:
    struct Cursor
    {
        int position = -1;
        int anchor = -1;
        bool isSet() const { return position != -1; }
    };

    TextNodeTextPatchOp(IdeaNode *idea, const QString &redoPatch, const QString &undoPatch,
                        const Cursor &before, const Cursor &after);

    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    bool mergeWith(const QUndoCommand *other) override;
    int opType() const override { return NodeOpType::TextNodeTextPatchOp; }
    QString className() const override { return QStringLiteral("TextNodeTextPatchOp"); }
    QString actionText() const override;

    bool isCursorOnly() const { return m_redoPatch.isEmpty() && m_undoPatch.isEmpty(); }
    QString redoPatch() const { return m_redoPatch; }
    QString undoPatch() const { return m_undoPatch; }
    Cursor before() const { return m_before; }
    Cursor after() const { return m_after; }
    // Tests move the clock of an operation to check the five-second rule.
    void setCreationTime(const QTime &time) { m_created = time; }

private:
    QString m_redoPatch;
    QString m_undoPatch;
    Cursor m_before;
    Cursor m_after;
    QTime m_created;
};

} // namespace Document
} // namespace Orvan
