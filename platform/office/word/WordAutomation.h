#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/office/automation/AutomationObject.h"
#include "platform/office/word/WordDocumentModel.h"

namespace Orvan {
namespace Office {

struct WordState;
struct WordDocument;

// The Word back end of the automation layer: the objects behind "Word.Application", over a
// document model of our own (WordDocumentModel) that "SaveAs" writes as .docx (format 12), or
// as .doc (format 0) by handing that .docx to LibreOffice.
class WordObject : public AutomationObject
{
    Q_OBJECT
public:
    enum Kind {
        Application,
        Options,
        Documents,
        Document,
        Selection,
        Range,
        Font,
        ParagraphFormat,
        Fields,
        Field,
        Bibliography,
        Sources,
        Source,
        CaptionLabels,
        CaptionLabel,
        InlineShapes,
        InlineShape,
        LinkFormat,
        TablesOfContents,
        TablesOfFigures,
        Tables,
        Table,
        Cell,
        CellRange,
        CellParagraphFormat,
        CellFont,
    };

    // A new Word application, the maker registered for "Word.Application".
    static AutomationObject *createApplication();

    WordObject(Kind kind, std::shared_ptr<WordState> state, std::shared_ptr<WordDocument> document,
               QObject *parent);
    ~WordObject() override;

    AutomationObject *querySubObject(const char *name, const QVariantList &arguments = QVariantList()) override;
    QVariant dynamicCall(const char *function, const QVariantList &arguments = QVariantList()) override;
    QString serverName() const override;

    Kind kind() const { return m_kind; }

protected:
    QVariant readProperty(const char *name) const override;
    bool writeProperty(const char *name, const QVariant &value) override;

private:
    WordObject *child(Kind kind, std::shared_ptr<WordDocument> document = nullptr);
    // A child that stands for a span or a place: a range's start and end, a run's paragraph and index.
    WordObject *spanChild(Kind kind, int start, int end);
    // A range something was inserted at: it covers the inserted length from where it went in.
    void spanInserted(int requested, int length);
    // How many runs of the kind the document holds (tables, pictures).
    int countRuns(WordDocumentModel::Run::Kind runKind) const;
    AutomationObject *queryApplication(const char *name, const QVariantList &arguments);
    AutomationObject *queryDocuments(const char *name, const QVariantList &arguments);
    AutomationObject *queryDocument(const char *name, const QVariantList &arguments);
    AutomationObject *querySelection(const char *name, const QVariantList &arguments);
    QVariant callDocuments(const char *name, const QVariantList &arguments);
    QVariant callDocument(const char *name, const QVariantList &arguments);
    QVariant callSelection(const char *name, const QVariantList &arguments);
    QVariant callRange(const char *name, const QVariantList &arguments);
    QVariant crossReferenceItems(int type) const;
    bool insertCrossReference(const QVariantList &arguments);
    bool insertCaption(const QVariantList &arguments);
    AutomationObject *addField(const QVariantList &arguments);
    QVariant saveAs(const QVariantList &arguments);
    AutomationObject *queryTableParts(const char *name, const QVariantList &arguments);
    AutomationObject *addTable(const QVariantList &arguments);
    AutomationObject *tableItem(int number);
    QVariant mergeCells(const QVariantList &arguments);
    WordObject *cellChild(Kind kind);
    int &selectionStart() const;
    int &selectionEnd() const;

    Kind m_kind;
    std::shared_ptr<WordState> m_state;
    std::shared_ptr<WordDocument> m_document;
    int m_start = 0; // a range's, or an item's position; a cell's row
    int m_end = 0;   // a cell's column
    std::shared_ptr<WordDocumentModel::Table> m_table;
    // Sub-objects go with the object they came from. They are owned here rather than as Qt
    // children: the walks ask for a range per word, and a Qt child costs two events and a
    // search of its parent's children each. One given a Qt parent since is that parent's.
    WordObject *m_owner = nullptr;
    std::vector<WordObject *> m_owned;
    void release(WordObject *object);
};

} // namespace Office
} // namespace Orvan
