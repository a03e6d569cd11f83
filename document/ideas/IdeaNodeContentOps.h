/*
 * Defines the undoable operations on an idea's content: text, hyperlink, reference, image, table
 * and project item. Most are swap operations: a small struct in IdeaNodeContentAccess names the
 * value type, the identity and the way to read and write one property, and IdeaNodeSwapOp is
 * instantiated with it. Three operations are written out by hand because one swapped value does
 * not describe them: text patches, table patches and resource assignments. The two patch
 * operations are recorded after the change took place, so they are given both directions when they
 * are made.
 */
#pragma once

#include "document/ideas/IdeaNodeOps.h"

#include <QByteArray>
#include <QDateTime>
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

    // Swaps the complete text as one value. Single edits inside a shared document are the business
    // of TextNodeTextPatchOp, which holds patches instead.
    struct Text : ByTypeCode
    {
        using Value = QString;
        static constexpr int TypeId = NodeOpType::TextNodeTextOp;
        static constexpr const char *ClassName = "TextNodeTextOp";
        // QT_TRANSLATE_NOOP only marks the string for translation and yields the plain literal.
        // Whoever shows it must translate it at run time with the same context, or the English
        // words appear.
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change text");
        // The unnamed int is the operation's layer slot. A text is the same on all layers, so the
        // slot is ignored here, as in the other structs except RefFieldValue.
        static Value read(const IdeaNode &idea, int) { return idea.text(); }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setText_p(value); }
    };

    // Read straight from the field but written through the setter, so that whatever the setter
    // does besides storing also happens on undo.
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

    // Covers the address alone. The contained flag and the file bytes have operations of their
    // own, so a change of all three needs an enclosing operation to be undone as one step, as
    // convertTo has.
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

    // Swaps only the flag. Turning it off leaves the bytes in m_fileBlob to the FileBlob
    // operation.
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

    // Holds the bytes of the contained file. QByteArray shares its data implicitly, so keeping a
    // value for undo does not by itself duplicate a large file.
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

    // The preview is a value of its own beside the file bytes; swapping one does not record the
    // other.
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

    // The type lives inside m_bibRef rather than in a field of the idea. Only the type is recorded
    // here; the field values go through RefFieldValue.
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
        // One operation type serves every reference field, so the type id alone does not tell
        // which field was changed; the field id in the layer slot does.
        static constexpr int TypeId = NodeOpType::BibRefFieldValueOp;
        static constexpr const char *ClassName = "BibRefFieldValueOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change reference field");
        // The value is a QVariant because the fields need not share one type. An operation covers
        // a single field, so changing three fields takes three operations.
        static Value read(const IdeaNode &idea, int field) { return idea.refFieldValue(field); }
        static void write(IdeaNode &idea, int field, const Value &value)
        {
            idea.setRefFieldValue_p(field, value);
        }
    };

    // Captions matter beyond display: whether their words count depends on the idea's type, which
    // is why convertTo_p refreshes the word counts.
    struct Caption : ByTypeCode
    {
        using Value = QString;
        static constexpr int TypeId = NodeOpType::ImageNodeImageCaptionOp;
        static constexpr const char *ClassName = "ImageNodeImageCaptionOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change caption");
        static Value read(const IdeaNode &idea, int) { return idea.m_caption; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setCaption_p(value); }
    };

    // Reads the stored picture, not a movie's first frame that stands for it: undoing a
    // new picture under a movie must give back the picture the idea held.
    struct Picture : ByTypeCode
    {
        using Value = QImage;
        static constexpr int TypeId = NodeOpType::ImageNodeImageOp;
        static constexpr const char *ClassName = "ImageNodeImageOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change image");
        static Value read(const IdeaNode &idea, int) { return idea.m_image; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setImage_p(value); }
    };

    // Kept apart from the picture, so undoing a new print size leaves the picture alone, and the
    // other way round.
    struct PrintSize : ByTypeCode
    {
        using Value = QSize;
        static constexpr int TypeId = NodeOpType::ImageNodeImagePrintSizeOp;
        static constexpr const char *ClassName = "ImageNodeImagePrintSizeOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change print size");
        static Value read(const IdeaNode &idea, int) { return idea.m_printSize; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setPrintSize_p(value); }
    };

    // The value is a position in the image style's list of set names, not a name. It can be -1,
    // which IdeaNode::fetchSettings stores when the default set is not in the list.
    struct ImageSet : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::ImageNodeImageSetOp;
        static constexpr const char *ClassName = "ImageNodeImageSetOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change image set");
        static Value read(const IdeaNode &idea, int) { return idea.m_imageSet; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setImageSet_p(value); }
    };

    // Swaps the width only; picture, caption and print size are recorded by their own operations.
    struct FrameWidth : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::ImageNodeImageFrameWidthOp;
        static constexpr const char *ClassName = "ImageNodeImageFrameWidthOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change frame width");
        static Value read(const IdeaNode &idea, int) { return idea.m_frameWidth; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setFrameWidth_p(value); }
    };

    // Holds the movie as raw bytes, separate from the still picture in m_image. An idea can hold
    // both, so replacing one must not be taken to replace the other.
    struct Movie : ByTypeCode
    {
        using Value = QByteArray;
        static constexpr int TypeId = NodeOpType::ImageNodeMovieOp;
        static constexpr const char *ClassName = "ImageNodeMovieOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change movie");
        static Value read(const IdeaNode &idea, int) { return idea.m_movie; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setMovie_p(value); }
    };

    // Swaps the whole table and reads it through tableXML() rather than from a field. A change
    // made inside a table is recorded by TableNodeTablePatchOp instead.
    struct TableXml : ByTypeCode
    {
        using Value = QString;
        static constexpr int TypeId = NodeOpType::TableNodeTableXMLOp;
        static constexpr const char *ClassName = "TableNodeTableXMLOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change table");
        static Value read(const IdeaNode &idea, int) { return idea.tableXML(); }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setTableXML_p(value); }
    };

    // A position in the table style's list of set names, with -1 for a default set that the list
    // does not hold, in the same way as ImageSet.
    struct TableSet : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::TableNodeTableSetOp;
        static constexpr const char *ClassName = "TableNodeTableSetOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change table set");
        static Value read(const IdeaNode &idea, int) { return idea.m_tableSet; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setTableSet_p(value); }
    };

    // The type is handled as a plain int and passed on unchanged; start, duration and completion
    // are not part of this operation.
    struct ProjectType : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaProjectItemTypeOp;
        static constexpr const char *ClassName = "IdeaProjectItemTypeOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change project item type");
        static Value read(const IdeaNode &idea, int) { return idea.m_projectItemType; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setProjectItemType_p(value);
        }
    };

    // Records the switch alone. If the start date changes together with it, that change needs a
    // ProjectStart operation to be undoable.
    struct ProjectAutoStart : ByTypeCode
    {
        using Value = bool;
        static constexpr int TypeId = NodeOpType::IdeaProjectItemAutoStartOp;
        static constexpr const char *ClassName = "IdeaProjectItemAutoStartOp";
        static constexpr const char *ActionText = QT_TRANSLATE_NOOP(
            "Orvan::Document::NodeOperations",
            "change project item automatic start date calculation");
        static Value read(const IdeaNode &idea, int) { return idea.m_projectItemAutoStart; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setProjectItemAutoStart_p(value);
        }
    };

    // A default-constructed QDateTime is null and is swapped like any other value, so undo can
    // also return to having no date.
    struct ProjectStart : ByTypeCode
    {
        using Value = QDateTime;
        static constexpr int TypeId = NodeOpType::IdeaProjectItemStartOp;
        static constexpr const char *ClassName = "IdeaProjectItemStartOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change project item start date/time");
        static Value read(const IdeaNode &idea, int) { return idea.m_projectItemStart; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setProjectItemStart_p(value);
        }
    };

    // The number carries no unit here, so code that creates the operation must use the unit that
    // the idea's own duration uses.
    struct ProjectDuration : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaProjectItemDurationOp;
        static constexpr const char *ClassName = "IdeaProjectItemDurationOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change project item duration");
        static Value read(const IdeaNode &idea, int) { return idea.m_projectItemDuration; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setProjectItemDuration_p(value);
        }
    };

    // The number is handed to the setter as given, without rounding or limits at this level. The
    // percent sign in the action text is wording only and does not scale the value.
    struct ProjectCompletion : ByTypeCode
    {
        using Value = double;
        static constexpr int TypeId = NodeOpType::IdeaProjectItemCompletionOp;
        static constexpr const char *ClassName = "IdeaProjectItemCompletionOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change project item completion %");
        static Value read(const IdeaNode &idea, int) { return idea.m_projectItemCompletion; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setProjectItemCompletion_p(value);
        }
    };

    // A resource that is not assigned reads as 0.0, the same as one assigned with a share of 0, so
    // this cannot tell whether an assignment exists. Looking it up does not add it to the map.
    static double resourcePercentage(const IdeaNode &idea, const QUuid &resourceId)
    {
        return idea.m_projectResources.value(resourceId, 0.0);
    }
    // Changing a share, inserting an assignment and removing one go through three separate
    // setters, because an assignment with a share of 0 differs from no assignment.
    static void setResourcePercentage(IdeaNode &idea, const QUuid &resourceId, double value)
    {
        idea.setProjectItemResourcePercentage_p(resourceId, value);
    }
    static void insertResource(IdeaNode &idea, const QUuid &resourceId, double value)
    {
        idea.insertProjectItemResource_p(resourceId, value);
    }
    // Passes on the number the setter returns, so that a removal can keep the share and insert it
    // again on undo.
    static double removeResource(IdeaNode &idea, const QUuid &resourceId)
    {
        return idea.removeProjectItemResource_p(resourceId);
    }
    // Uses restoreTableXML_p, a different setter from the setTableXML_p behind TableXml::write.
    // Keep the two paths apart when changing either.
    static void restoreTable(IdeaNode &idea, const QString &xml) { idea.restoreTableXML_p(xml); }
};

// Gives each property a real class name in place of a template instantiation and inherits the
// constructors unchanged. Property must be a struct nested in IdeaNodeContentAccess. The closing
// semicolon is part of the macro, so the lines that use it have none.
#define TW_IDEA_CONTENT_OP(ClassName, Property)                                                  \
    class ClassName final : public IdeaNodeSwapOp<IdeaNodeContentAccess::Property>                \
    {                                                                                             \
    public:                                                                                       \
        using IdeaNodeSwapOp<IdeaNodeContentAccess::Property>::IdeaNodeSwapOp;                    \
    };

// The class name in each line repeats the ClassName string of its struct, and the two must be kept
// in step. A new property needs a struct with Value, TypeId, ClassName, ActionText, read and
// write, and then a line here.
TW_IDEA_CONTENT_OP(TextNodeTextOp, Text)
TW_IDEA_CONTENT_OP(TextNodePhrasePathOp, PhrasePath)
TW_IDEA_CONTENT_OP(HyperlinkNodeURLOp, Url)
TW_IDEA_CONTENT_OP(HyperlinkNodeFileContainedOp, FileContained)
TW_IDEA_CONTENT_OP(HyperlinkNodeBlobOp, FileBlob)
TW_IDEA_CONTENT_OP(HyperlinkNodePreviewOp, Preview)
TW_IDEA_CONTENT_OP(BibRefRefTypeOp, RefType)
TW_IDEA_CONTENT_OP(BibRefFieldValueOp, RefFieldValue)
TW_IDEA_CONTENT_OP(ImageNodeImageCaptionOp, Caption)
TW_IDEA_CONTENT_OP(ImageNodeImageOp, Picture)
TW_IDEA_CONTENT_OP(ImageNodeImagePrintSizeOp, PrintSize)
TW_IDEA_CONTENT_OP(ImageNodeImageSetOp, ImageSet)
TW_IDEA_CONTENT_OP(ImageNodeImageFrameWidthOp, FrameWidth)
TW_IDEA_CONTENT_OP(ImageNodeMovieOp, Movie)
TW_IDEA_CONTENT_OP(TableNodeTableXMLOp, TableXml)
TW_IDEA_CONTENT_OP(TableNodeTableSetOp, TableSet)
TW_IDEA_CONTENT_OP(IdeaProjectItemTypeOp, ProjectType)
TW_IDEA_CONTENT_OP(IdeaProjectItemAutoStartOp, ProjectAutoStart)
TW_IDEA_CONTENT_OP(IdeaProjectItemStartOp, ProjectStart)
TW_IDEA_CONTENT_OP(IdeaProjectItemDurationOp, ProjectDuration)
TW_IDEA_CONTENT_OP(IdeaProjectItemCompletionOp, ProjectCompletion)

#undef TW_IDEA_CONTENT_OP

// One edit of a text idea's shared document, recorded after it happened. It holds the
// patch texts both ways and the cursor before and after; an operation without patches
// records only a cursor report. Edits of one idea that follow within five seconds of the
// run's first operation merge into one step.
class TextNodeTextPatchOp final : public NodeOp
{
public:
    // A position of -1 stands for no cursor. Following QTextCursor, the selection runs between
    // anchor and position: anchor 3 and position 8 select five characters, and equal values select
    // nothing.
    struct Cursor
    {
        int position = -1;
        int anchor = -1;
        // Only the position decides; an anchor given without a position still counts as no cursor.
        bool isSet() const { return position != -1; }
    };

    // The redo patch comes before the undo patch. Both are strings, so swapped arguments would
    // compile and turn the two directions around.
    TextNodeTextPatchOp(IdeaNode *idea, const QString &redoPatch, const QString &undoPatch,
                        const Cursor &before, const Cursor &after);

    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    // By the contract of QUndoCommand, other is the newer command, and returning true means this
    // one now stands for both. Its patches and its after cursor must then cover the newer edit
    // too, while the before cursor stays that of the first.
    bool mergeWith(const QUndoCommand *other) override;
    int opType() const override { return NodeOpType::TextNodeTextPatchOp; }
    QString className() const override { return QStringLiteral("TextNodeTextPatchOp"); }
    QString actionText() const override;

    // Both patches must be empty. With only one of them empty, the operation still counts as a
    // text edit.
    bool isCursorOnly() const { return m_redoPatch.isEmpty() && m_undoPatch.isEmpty(); }
    QString redoPatch() const { return m_redoPatch; }
    QString undoPatch() const { return m_undoPatch; }
    Cursor before() const { return m_before; }
    Cursor after() const { return m_after; }
    // Tests move the clock of an operation to check the five-second rule.
    void setCreationTime(const QTime &time) { m_created = time; }

private:
    // A patch describes a difference, not a full text, so it fits the text it was made against.
    // Undo and redo therefore depend on running in the recorded order.
    QString m_redoPatch;
    QString m_undoPatch;
    Cursor m_before;
    Cursor m_after;
    // The start of the five-second window. If the first edit comes at second 0, edits at seconds 2
    // and 4 can join it, while one at second 6 begins a new step although only two seconds have
    // passed since the last.
    QTime m_created;
};

// One change made inside a table, recorded after it happened: the whole table XML after
// and before. Empty XML on one side leaves the table as it is in that direction.
class TableNodeTablePatchOp final : public NodeOp
{
public:
    // The new XML comes first and the old one second, the reverse of the order in time. As both
    // are strings, the compiler cannot notice a mix-up.
    TableNodeTablePatchOp(IdeaNode *idea, const QString &newXml, const QString &oldXml);

    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    int opType() const override { return NodeOpType::TableNodeTablePatchOp; }
    QString className() const override { return QStringLiteral("TableNodeTablePatchOp"); }
    QString actionText() const override;

private:
    // Both sides are complete tables, not differences, so either direction can be applied without
    // working out the other from it.
    QString m_newXml;
    QString m_oldXml;
};

// The resource operations of a project item. Kind says which: a share that swaps, an
// assignment that is added, or one that is removed (keeping its share for undo).
class IdeaProjectItemResourceOp final : public NodeOp
{
public:
    // The kind also fixes the opposite direction: undoing Add takes the assignment away, and
    // undoing Remove puts it back with the share it had.
    enum Kind { SetPercentage, Add, Remove };

    IdeaProjectItemResourceOp(IdeaNode *idea, Kind kind, const QUuid &resourceId,
                              double percentage);

    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

    Kind kind() const { return m_kind; }
    QUuid resourceId() const { return m_resourceId; }
    double percentage() const { return m_percentage; }

private:
    Kind m_kind;
    QUuid m_resourceId;
    // Changes as the operation runs, so percentage() need not return what the constructor was
    // given. In a swap with the idea at 50 and the operation at 80, redo leaves the idea at 80 and
    // 50 here, ready for undo.
    double m_percentage;
};

} // namespace Document
} // namespace Orvan
