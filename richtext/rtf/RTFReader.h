#pragma once

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

class QImage;
class QTextStream;

namespace Orvan {
namespace UIUtil {

class ResourceContainer;

// Turns Rich Text Format into HTML for Qt's rich text: parse() reads the RTF into a tree of
// groups, control words and text; toHtml() writes the tree as HTML, storing pictures in a
// resource container. The formatted-text subset that word processors write is understood;
// everything else is skipped. The text comes from outside: nesting is bounded, and nothing
// in it can add markup of its own or reach files beyond the picture folder it is given.
class RTFReader
{
public:
    RTFReader();
    virtual ~RTFReader();

    RTFReader(const RTFReader &) = delete;
    RTFReader &operator=(const RTFReader &) = delete;

    // Whether the file's first line begins "{\rtf1".
    static bool isRtfFile(const QString &path);

    // Local pictures that the text names (INCLUDEPICTURE) are read only from inside this
    // folder, normally that of the RTF file the user opened; without one none are read.
    void setPictureFolder(const QString &folder) { m_pictureFolder = folder; }

    // The caller keeps the stream alive during the call. Always true.
    bool parse(QTextStream *stream);
    // Empty without a container; otherwise the HTML document of the parsed text.
    QString toHtml(ResourceContainer *resources);

    // Groups nested deeper than this are read as part of their enclosing group.
    static constexpr int MaxGroupDepth = 200;

    struct State
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QString fontFamily;
        int fontSize = 12;
        QString color = QStringLiteral("#000000");
        QString backgroundColor;
        int unicodeSkip = 1;
    };

    static QUuid citationUuid(const QString &tag);

protected:
    // Called during parse after every token and every 100th character.
    virtual void progress(int charactersRead);

private:
    // Tokenizer.
    void readChar();
    void readControl();
    void readText();
    void appendTextElement(const QString &text);
    void openGroup();
    void closeGroup();

    // Writer.
    void processGroup(const QDomElement &element);
    void processChildGroup(const QDomElement &group);
    void processKeyword(const QDomElement &keyword, bool isLastChild);
    void processText(const QDomElement &text, bool isLastChild);
    void readFontTable(const QDomElement &group);
    void readColorTable(const QDomElement &group);
    void processField(const QDomElement &group);
    QString fieldInstruction(const QDomElement &group);
    void writeFieldStart(const QString &instruction);
    void writeIncludedPicture(const QString &path);
    void processPicture(const QDomElement &group);
    void writeImage(const QImage &image);
    void writeText(const QString &text);

    State defaultState() const;
    State currentState() const;
    State *topState();
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void closeListUnlessInItem();
    void writeFormatTransition(const State &from, const State &to);
    void resetFormatting();
    void closeHeading();

    QString m_html;
    QString m_headingLevel = QStringLiteral("0");
    bool m_linkOpen = false;
    QChar m_currentChar;
    QDomDocument m_tree;
    bool m_literalSymbol = false;
    QDomElement m_currentElement;
    QTextStream *m_stream = nullptr;
    QMap<int, QString> m_fontTable;
    QList<QColor> m_colorTable;
    ResourceContainer *m_resources = nullptr;
    QList<State> m_stateStack;
    bool m_paragraphOpen = false;
    bool m_inListItem = false;
    bool m_listOpen = false;
    bool m_listItemOpen = false;
    bool m_headingOpen = false;
    int m_imageCounter = 0;
    int m_characterCount = 0;
    int m_skipCount = 0;
    QChar m_codePage[256];
    QString m_pictureFolder;
    int m_groupDepth = 0;
    int m_flattenedGroups = 0;
};

} // namespace UIUtil
} // namespace Orvan
