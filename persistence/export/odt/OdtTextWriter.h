#pragma once

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>
#include <QTextFormat>
#include <QVector>
#include <QXmlStreamWriter>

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

    void writeDocument(const QTextDocument &text);
    void writeEmptyParagraph();
    // A heading of the outline level (1 to 6) in its level's style, after as many line breaks.
    void writeHeading(int level, const QString &text, int lineBreaksBefore);

    // The office:text content written so far, in UTF-8.
    QByteArray body() const { return m_body.toUtf8(); }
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
    };
    using Properties = QVector<QPair<QString, QString>>;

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
    QString listStyle(int qtStyle);
    QString autoStyle(const QString &prefix, const QString &family, const QString &parent,
                      const QString &propertiesElement, const Properties &properties);

    UIUtil::ResourceContainer *m_resources;
    // Written as text and encoded once: a stream writer on a device encodes every call.
    QString m_body;
    QXmlStreamWriter m_xml;

    QVector<AutoStyle> m_styles;
    QHash<QString, QString> m_styleByKey;
    QHash<int, QString> m_listStyles;
    QVector<Picture> m_pictures;
    QHash<QString, QString> m_pictureByName;
    QHash<QString, QSize> m_pictureSizes;
    QVector<QTextList *> m_openLists;
    QVector<QPair<QTextFormat, QString>> m_knownText;
    QVector<QPair<QTextFormat, QString>> m_knownParagraphs[2];
    int m_tableCount = 0;
    int m_frameCount = 0;
    // Whether the last character written in the paragraph was a space (or none was written),
    // since ODF collapses runs of spaces as XML readers do.
    bool m_afterSpace = true;
};

} // namespace Persistence
} // namespace Orvan
