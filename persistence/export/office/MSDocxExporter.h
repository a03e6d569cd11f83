#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <memory>

#include "persistence/export/office/HtmlRunReader.h"
#include "persistence/native/DocExporter.h"
#include "references/model/BibRefStruct.h"

class QFont;
class QImage;
class QTextDocument;

namespace Orvan {
namespace Office {
class AutomationObject;
}

namespace Document {
class IdeaNode;
}

namespace Persistence {

// The document as a Word .docx file (export types 14 and 15), built call by call through
// Word's automation model: the bibliography sources, a heading and body per idea, captions,
// citation fields, then the cross references resolved and the fields updated. On this
// platform "Word.Application" is the office stand-in, which writes the .docx itself.
class MSDocxExporter : public DocExporter
{
    Q_OBJECT
public:
    // A cited reference: the reference idea's id and its reference.
    using CitedReference = QPair<QUuid, BibRefLib::BibRefStruct>;

    MSDocxExporter(const QString &outputFolder, bool outline);
    ~MSDocxExporter() override;

    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

    bool outline() const { return m_outline; }

    // --- automation errors ---
    // Clears the captured error and records the next ones the object reports.
    void watchComErrors(Office::AutomationObject *object);
    // The text with the captured error's source and description, when there is one.
    QString comErrorText(const QString &text) const;
    int comErrorCode() const { return m_comErrorCode; }

    // Makes the temporary picture folder once per export, when pictures are needed.
    void makePictureFolder();
    QString pictureFolder() const { return m_pictureFolder; }
    void setPicturesNeeded(bool needed) { m_picturesNeeded = needed; }

    // --- bibliography sources and citation tags ---
    void exportBibliographySources();
    QString citationTag(const QUuid &ideaId) const;
    CitedReference citationAt(int position) const;
    const QList<CitedReference> &citedReferences() const { return m_citedReferences; }
    const QList<QUuid> &referenceIdeaIds() const { return m_referenceIdeaIds; }

    // --- cross references ---
    QString crossReferenceKey(const QUuid &ideaId);
    QStringList crossReferenceItems(int referenceType) const;
    void resolveCrossReferences(Document::DocumentObj *document);
    // The heading written for an idea; `headingOrdinal` is its place among Word's headings
    // (-1 when it is not one of them, as a title is not).
    void setHeadingText(const QUuid &ideaId, const QString &text, int headingOrdinal = -1);

    // --- captions and citation fields ---
    void insertCaption(const QString &label, const QString &title, Office::AutomationObject *target);
    void ensureCaptionLabel(const QString &label);
    void insertCitationField(const QString &tag, Office::AutomationObject *target);

    // --- the ideas ---
    // Word's built-in paragraph style of a heading at the level: Title for 0, Heading 1 to 8
    // for levels 1 to 8, Heading 9 for any other.
    static int headingStyle(int level);
    // Writes one idea at the end of the Word document.
    void writeIdea(Document::DocumentObj *document, Document::IdeaNode *idea);
    // Lays the HTML out and appends it run by run at the end of the Word document: formatted
    // text, citation fields for cited reference ideas, keys for links to other ideas, pictures.
    void writeRichText(Document::DocumentObj *document, const QString &html, Office::AutomationObject *selection);
    // Every body laid out by Qt, not only those the quick reader declines (to compare the two).
    void setHtmlLaidOutByQt(bool always);
    // --- tables ---
    // A table idea as a Word table in the grid style: its caption first, then every cell's
    // text, alignment and font style; a span becomes one merged cell.
    void writeTable(Document::DocumentObj *document, Document::IdeaNode *idea, Office::AutomationObject *selection);
    // Row and column count from 1.
    void setCellText(Office::AutomationObject *table, int row, int column, const QString &text);
    // The cell, owned by the caller; throws when the table has none there.
    Office::AutomationObject *tableCell(Office::AutomationObject *table, int row, int column);
    void setCellAlignment(Office::AutomationObject *table, int row, int column, int alignment);
    void setCellFont(Office::AutomationObject *table, int row, int column, const QFont &font);
    // The program's alignment bits as Word's paragraph alignment; left writes nothing.
    void setParagraphAlignment(Office::AutomationObject *range, int alignment);

    // Fields that get "Update()" once every idea is written (tables of contents).
    void addFieldToUpdate(Office::AutomationObject *field) { m_fieldsToUpdate.append(field); }

    Office::AutomationObject *wordApplication() const { return m_word; }
    Office::AutomationObject *wordDocument() const { return m_document; }

public slots:
    void handleQAxBaseExecption(int code, const QString &source, const QString &description, const QString &help);

private:
    // Writes a picture handed to Word. Each picture is encoded once per export however often
    // it stands in the document, a PNG uncompressed: the package deflates it when it is saved.
    bool savePicture(const QImage &picture, const QString &path);
    // The collapsed range at the end of the document, owned by the caller.
    Office::AutomationObject *endRange(Office::AutomationObject *selection);
    void writeImageIdea(Document::DocumentObj *document, Document::IdeaNode *idea, Office::AutomationObject *selection);
    // The ideas the export writes, in order, of those of the shown trees.
    QList<Document::IdeaNode *> exportedIdeas(const QVector<Document::IdeaNode *> &inTextOrder) const;
    void buildDocument(const QString &fileName, Document::DocumentObj *document);
    // The value as the one argument of a call, in a list kept for the export: the calls made
    // for every run and heading pass it without a new list each time.
    const QVariantList &oneArgument(const QVariant &value);
    void setDocumentSwitches(int value);

    bool m_outline;
    int m_comErrorCode = 0;
    QString m_comErrorSource;
    QString m_comErrorDescription;
    QString m_comErrorHelp;
    Office::AutomationObject *m_word = nullptr;
    Office::AutomationObject *m_document = nullptr;
    QList<Office::AutomationObject *> m_fieldsToUpdate;
    QString m_pictureFolder;
    QList<CitedReference> m_citedReferences;
    QString m_bibliographyStyle; // Word's name of the document's citation style
    bool m_picturesNeeded = false;
    QMap<QString, QUuid> m_crossReferenceKeys;
    QHash<QUuid, QString> m_crossReferenceKeyOf; // the same keys by idea, found without a scan
    // Each written heading's text and its place among Word's headings (-1 for none).
    QHash<QUuid, QPair<QString, int>> m_headings;
    int m_headingCount = 0;
    QList<QUuid> m_referenceIdeaIds;
    std::unique_ptr<QTextDocument> m_richTextWork;
    std::unique_ptr<HtmlRunReader> m_htmlRunReader;
    QVector<HtmlRunBlock> m_richTextRuns; // reused from body to body
    bool m_htmlLaidOutByQt = false;
    QHash<QPair<qint64, QString>, QByteArray> m_encodedPictures; // by picture and suffix
    QVariantList m_oneArgument;
};

} // namespace Persistence
} // namespace Orvan
