#pragma once

#include "persistence/import/InspirationRecords.h"
#include "persistence/native/DocImporter.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QDataStream;
class QFont;
class QRectF;
class QSize;

namespace Orvan {
namespace Persistence {

// Reads Inspiration 7 documents and templates: big-endian blocks of records, read into tables
// that the import into the map turns into ideas, links and notes.
class InspirationImporter : public DocImporter
{
public:
    enum Marker { HeadMarker = 0, RecordEndMarker = 1, RecordMarker = 2, UnknownMarker = 3 };
    enum RecordKind {
        DocumentRecord = 0,
        FontTableRecord,
        LinkRecord,
        NoteControlRecord,
        ObjectRecord,
        ParagraphRecord,
        ResourceRecord,
        TextStringRecord,
        TopicLevelRecord,
        OtherRecord
    };

    InspirationImporter();

    // Reads the file and makes its objects, links and notes on the target layer; throws
    // Util::Exception for a file that is not an Inspiration document.
    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    QStringList shapeNames() const override;

    // Never throws: false for a file that cannot be opened or lacks the header.
    static bool isInspirationFile(const QString &fileName);
    static bool readHeader(QDataStream &stream);
    static int readMarker(QDataStream &stream);
    static void skipHeadBlock(QDataStream &stream);
    static RecordKind recordKind(const QByteArray &name);

    // Opens the file, tests its header and reads every block into the tables; throws
    // Util::Exception for a file that cannot be opened, lacks the header or holds an
    // unknown block. A file cut short ends the reading without an error.
    void readRecordFile(const QString &fileName);
    // The same from a stream; the file name is for the messages only.
    void readRecordStream(QDataStream &stream, const QString &fileName);
    void readRecord(QDataStream &stream);

    void readDocumentRecord(QDataStream &stream, quint32 id, int version, quint32 length);
    void readFontTable(QDataStream &stream, quint32 id, int version, quint32 length);
    void readLinkRecord(QDataStream &stream, quint32 id, int version, quint32 length);
    void readNoteControl(QDataStream &stream, quint32 id, int version, quint32 length);
    void readObjectRecord(QDataStream &stream, quint32 id, int version, quint32 length);
    void readParagraph(QDataStream &stream, quint32 id, int version, quint32 length);
    void readResources(QDataStream &stream, quint32 id, int version, quint32 length);
    void readTextString(QDataStream &stream, quint32 id, int version, quint32 length);
    void readTopicLevels(QDataStream &stream, quint32 id, int version, quint32 length);

    // Spreads the objects and link points apart by 30 % and centres them on the layer's
    // canvas (or on their own area without a canvas). Answers the size the canvas must grow
    // to, or an invalid size when it is large enough.
    QSize normaliseLayout(const QRectF *canvasRect);

    // Draws a QuickDraw picture with fills in pure red and lines in pure blue, the white
    // surround transparent; null for a picture it cannot read.
    static QImage renderPict(const QByteArray &bytes);

    // The base font with the family the paragraph's font entry names, when it names one.
    QFont paragraphFont(const QFont &base, const InspirationParagraph &paragraph) const;
    // Paragraph and text-string bytes: ASCII below 0x80, Mac OS Roman above.
    static QString textFromBytes(const QByteArray &bytes);
    static QString paragraphTextFromBytes(const QByteArray &bytes);

    int backgroundColorIndex() const { return m_backgroundColorIndex; }
    const QVector<QColor> &palette() const { return m_palette; }
    const QList<InspirationFontEntry> &fontEntries() const { return m_fontEntries; }
    const QList<InspirationLink> &links() const { return m_links; }
    const QList<InspirationNote> &notes() const { return m_notes; }
    const QList<InspirationObject> &objects() const { return m_objects; }
    const QList<InspirationParagraph> &paragraphs() const { return m_paragraphs; }
    const QList<InspirationTextString> &textStrings() const { return m_textStrings; }
    const QList<InspirationPicture> &pictures() const { return m_pictures; }
    const QList<InspirationTopicLevel> &topicLevels() const { return m_topicLevels; }

    bool pictureLimitOn() const { return m_pictureLimitOn; }
    int pictureMaxSide() const { return m_pictureMaxSide; }
    bool pictureRefresh() const { return m_pictureRefresh; }

private:
    void addPicture(QByteArray bytes);
    void importObjects(Document::DocumentObj *document, int layer);
    void importLinks(Document::DocumentObj *document, int layer);
    void importNotes();
    void applyParagraph(Document::IdeaNode *idea, InspirationParagraph &paragraph, quint32 objectKind);
    void applyObjectShape(Document::IdeaNode *idea, const InspirationObject &object);

    int m_backgroundColorIndex = 0;
    bool m_pictureLimitOn = true;
    int m_pictureMaxSide = 100;
    bool m_pictureRefresh = false;
    QVector<QColor> m_palette;
    QList<InspirationFontEntry> m_fontEntries;
    QList<InspirationLink> m_links;
    QList<InspirationNote> m_notes;
    QList<InspirationObject> m_objects;
    QList<InspirationParagraph> m_paragraphs;
    QList<InspirationTextString> m_textStrings;
    QList<InspirationPicture> m_pictures;
    QList<InspirationTopicLevel> m_topicLevels;
};

} // namespace Persistence
} // namespace Orvan
