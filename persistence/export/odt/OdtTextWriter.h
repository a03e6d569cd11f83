#pragma once

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>
#include <QTextFormat>
#include <QVector>
#include <QXmlStreamWriter>

#include <memory>

class QTextBlock;
class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextList;
class QTextTable;

namespace Orvan {
namespace UIUtil {
class ResourceContainer;
}

namespace Persistence {

// Writes rich text documents one after another as the body of an OpenDocument text: blocks,
// character runs, lists, tables and pictures, straight from the documents' structure. The
// formats met become automatic styles, written once each; the pictures are kept as PNG files
// for the package.
class OdtTextWriter
{
public:
    struct Picture
    {
        QString path; // inside the package, "Pictures/…"
        QByteArray png;
    };

    // Pictures are looked up by name in the resources first, then in the text document.
    explicit OdtTextWriter(UIUtil::ResourceContainer *resources);
    ~OdtTextWriter();
    OdtTextWriter(const OdtTextWriter &) = delete;
    OdtTextWriter &operator=(const OdtTextWriter &) = delete;

    // An idea's body in HTML. Bodies whose markup is the same and only their texts differ
    // are parsed once: most ideas of a long document are written alike.
    void writeBodyHtml(const QString &html);
    void writeDocument(const QTextDocument &text);
    void writeEmptyParagraph();
    // A heading of the outline level (1 to 6) in its level's style, after as many line breaks.
    void writeHeading(int level, const QString &text, int lineBreaksBefore);

    // The office:text content written so far, in UTF-8.
    const QByteArray &body() const { return m_body; }
    // The office:automatic-styles element with every style the body uses.
    void writeAutomaticStyles(QXmlStreamWriter &xml) const;
    const QVector<Picture> &pictures() const { return m_pictures; }

private:
    struct AutoStyle
    {
        QString name;
        QString family;
        QString parent;
        QString propertiesElement;
        QVector<QPair<QString, QString>> properties;
        QString key;
    };
    using Properties = QVector<QPair<QString, QString>>;
    // What a body's markup becomes, between the places of its texts (in UTF-8).
    struct BodyTemplate
    {
        QVector<QByteArray> between;
    };
    struct TextRange
    {
        int from;
        int size;
    };

    static bool skeletonOf(const QString &html, QString *skeleton, QVector<TextRange> *texts);
    bool writeBodyByTemplate(const QString &html);
    void writeTemplate(const BodyTemplate &body, const QString &html, const QVector<TextRange> &texts);
    // What the stream writer wrote since the last call, moved to the body in UTF-8.
    void takeWritten();

    void writeFrame(const QTextDocument &text, QTextFrame *frame);
    void writeBlock(const QTextDocument &text, const QTextBlock &block);
    void writeTable(const QTextDocument &text, QTextTable *table);
    void writeImage(const QTextDocument &text, const QTextImageFormat &format);
    void writeRun(const QString &run);
    void enterList(QTextList *list);
    void closeListsDeeperThan(int depth);

    QString paragraphStyle(const QTextDocument &text, const QTextBlockFormat &format, int headingLevel,
                           bool inList);
    QString textStyle(const QTextCharFormat &format);
    // The style of a format met before: formats repeat from one idea to the next, and
    // comparing them is much cheaper than making their properties again.
    QString knownTextStyle(const QTextCharFormat &format);
    QString knownParagraphStyle(const QTextDocument &text, const QTextBlockFormat &format, bool inList);
    static uint signatureOf(const QTextFormat &format);
    using KnownFormats = QHash<uint, QVector<QPair<QTextFormat, QString>>>;
    static const QString *knownStyle(const KnownFormats &formats, uint signature, const QTextFormat &format);
    QString listStyle(int qtStyle);
    QString autoStyle(const QString &prefix, const QString &family, const QString &parent,
                      const QString &propertiesElement, const Properties &properties);

    UIUtil::ResourceContainer *m_resources;
    QByteArray m_body;
    // The stream writer writes here, each piece then moved to the body: a stream writer on a
    // device encodes every call.
    QString m_written;
    QXmlStreamWriter m_xml;
    // The one parse of each body written so far; reused, since making one costs more than filling.
    std::unique_ptr<QTextDocument> m_parsed;
    QHash<QString, BodyTemplate> m_templates;
    QVector<TextRange> m_texts;

    QVector<AutoStyle> m_styles;
    QHash<QString, QString> m_styleByKey;
    QHash<int, QString> m_listStyles;
    QVector<Picture> m_pictures;
    QHash<QString, QString> m_pictureByName;
    QHash<QString, QSize> m_pictureSizes;
    QVector<QTextList *> m_openLists;
    // Formats met before by their signature, each with its style.
    KnownFormats m_knownText;
    KnownFormats m_knownParagraphs[2];
    // While a skeleton is written: the formats met for the first time (0 text, 1 paragraph,
    // 2 list item), with their signatures.
    bool m_probing = false;
    QVector<QPair<int, uint>> m_knownAdded;
    int m_tableCount = 0;
    int m_frameCount = 0;
    // Whether the last character written in the paragraph was a space (or none was written),
    // since ODF collapses runs of spaces as XML readers do.
    bool m_afterSpace = true;
};

} // namespace Persistence
} // namespace Orvan
