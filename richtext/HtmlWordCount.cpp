#include "richtext/HtmlWordCount.h"

#include "richtext/SharedTextDocument.h"

#include <QTextDocument>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Orvan {
namespace UIUtil {

namespace {

// What a tag does to the words around it in the text a QTextDocument shows.
enum class Role {
    // Nothing: the text runs on through it.
    Inline,
    // Starts or ends a block: the text before and after are apart.
    Block,
    // One character that is no word character: a line break, a picture, a rule.
    Break,
    // An empty element that shows nothing.
    Empty,
    // Its content is not shown; the text runs on around it.
    HiddenContainer,
    // Its content, up to its end tag, is not shown and holds no tags.
    HiddenText,
    // A table or list frame: it holds its own parts, never text or other tags right in it.
    Frame,
};

// What else about a tag the walk needs: a kind of frame (for a frame), the kinds of frame it
// stands in (for a part of a table or list), and a few tags of their own.
enum TagFlag : quint16 {
    TableFrame = 0x1,
    SectionFrame = 0x2,
    RowFrame = 0x4,
    ListFrame = 0x8,
    DefinitionFrame = 0x10,
    AnyFrame = 0x1F,
    // The frames a part stands in are its flags shifted by this.
    PartShift = 5,
    Paragraph = 0x400, // ends where a block begins in it: p, h1 to h6
    Cell = 0x800,
    Division = 0x1000,
    Rule = 0x2000,
    HeadOnly = 0x4000, // meta
    Root = 0x8000,     // html
};

constexpr quint16 standsIn(quint16 frames)
{
    return quint16(frames << PartShift);
}

struct TagRole
{
    const char *name;
    Role role;
    quint16 flags;
};

// Only tags Qt's HTML reader knows, each with its effect on the shown text; every other sends
// the HTML to a text document. The roles are those of Qt's reader (the address element runs
// on inline, the html element too). In the order of their names, for a binary search.
const TagRole TagRoles[] = {
    {"a", Role::Inline, 0},
    {"address", Role::Inline, 0},
    {"b", Role::Inline, 0},
    {"big", Role::Inline, 0},
    {"blockquote", Role::Block, 0},
    {"body", Role::Block, 0},
    {"br", Role::Break, 0},
    {"caption", Role::Block, standsIn(TableFrame)},
    {"center", Role::Block, 0},
    {"cite", Role::Inline, 0},
    {"code", Role::Inline, 0},
    {"dd", Role::Block, standsIn(DefinitionFrame)},
    {"dfn", Role::Inline, 0},
    {"div", Role::Block, Division},
    {"dl", Role::Frame, DefinitionFrame},
    {"dt", Role::Block, standsIn(DefinitionFrame)},
    {"em", Role::Inline, 0},
    {"font", Role::Inline, 0},
    {"h1", Role::Block, Paragraph},
    {"h2", Role::Block, Paragraph},
    {"h3", Role::Block, Paragraph},
    {"h4", Role::Block, Paragraph},
    {"h5", Role::Block, Paragraph},
    {"h6", Role::Block, Paragraph},
    {"head", Role::HiddenContainer, 0},
    {"hr", Role::Break, Rule},
    {"html", Role::Inline, Root},
    {"i", Role::Inline, 0},
    {"img", Role::Break, 0},
    {"kbd", Role::Inline, 0},
    {"li", Role::Block, standsIn(ListFrame)},
    {"meta", Role::Empty, HeadOnly},
    {"nobr", Role::Inline, 0},
    {"ol", Role::Frame, ListFrame},
    {"p", Role::Block, Paragraph},
    {"pre", Role::Block, 0},
    {"s", Role::Inline, 0},
    {"samp", Role::Inline, 0},
    {"script", Role::HiddenText, 0},
    {"small", Role::Inline, 0},
    {"span", Role::Inline, 0},
    {"strong", Role::Inline, 0},
    {"style", Role::HiddenText, 0},
    {"sub", Role::Inline, 0},
    {"sup", Role::Inline, 0},
    {"table", Role::Frame, TableFrame},
    {"tbody", Role::Frame, quint16(SectionFrame | standsIn(TableFrame))},
    {"td", Role::Block, quint16(Cell | standsIn(RowFrame))},
    {"tfoot", Role::Frame, quint16(SectionFrame | standsIn(TableFrame))},
    {"th", Role::Block, quint16(Cell | standsIn(RowFrame))},
    {"thead", Role::Frame, quint16(SectionFrame | standsIn(TableFrame))},
    {"title", Role::HiddenText, 0},
    {"tr", Role::Frame, quint16(RowFrame | standsIn(TableFrame | SectionFrame))},
    {"tt", Role::Inline, 0},
    {"u", Role::Inline, 0},
    {"ul", Role::Frame, ListFrame},
    {"var", Role::Inline, 0},
};

constexpr int LongestTagName = 10;

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHtmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Whether the characters from at begin with the ASCII text, in any case.
bool startsWithNoCase(const QChar *at, const QChar *end, const char *text)
{
    const auto length = std::ptrdiff_t(std::strlen(text));
    if (end - at < length)
        return false;
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        if (at[i].toLower() != QLatin1Char(text[i]))
            return false;
    }
    return true;
}

// The walk over the HTML: text characters in, words counted as countWords counts them.
class WordWalk
{
public:
    explicit WordWalk(const QString &html)
        : m_at(html.constData())
        , m_end(html.constData() + html.size())
    {
    }

    std::optional<int> count()
    {
        while (m_at < m_end) {
            const QChar c = *m_at;
            if (c == QLatin1Char('<')) {
                if (!readTag())
                    return std::nullopt;
            } else if (c == QLatin1Char('&')) {
                QChar decoded;
                if (!readEntity(decoded))
                    return std::nullopt;
                if (!showCharacter(decoded))
                    return std::nullopt;
            } else {
                ++m_at;
                if (c.unicode() < 0x20 && !isHtmlSpace(c))
                    return std::nullopt;
                if (!showCharacter(c))
                    return std::nullopt;
            }
        }
        if (m_hiddenDepth > 0)
            return std::nullopt;
        return m_words;
    }

private:
    bool showCharacter(QChar c)
    {
        if (m_hiddenDepth > 0)
            return isHtmlSpace(c);
        const bool inFrame = !m_open.isEmpty() && m_open.last()->role == Role::Frame;
        if (isHtmlSpace(c)) {
            // White space right in a table or list frame is dropped.
            if (inFrame)
                return true;
        } else if (c.isSpace()) {
            // Other white space (a no-break space, a line separator) Qt takes for text in some
            // places and for space in others.
            if (m_afterDivision || m_afterHead || inFrame)
                return false;
        } else {
            m_inBody = true;
            // Text standing right in a frame goes where only Qt knows, as does text right
            // after a division or the head.
            if (m_afterDivision || m_afterHead || inFrame)
                return false;
            settleLooseBlock();
        }
        const bool word = c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
        if (word && !m_inWord)
            ++m_words;
        m_inWord = word;
        return true;
    }

    // What follows a block's end goes into a block of its own, made once something is shown
    // in it; an element opened in it before that and another inside that one start further
    // blocks in ways only Qt knows.
    void startLooseBlock()
    {
        m_looseBlock = true;
        m_looseBlockDepth = m_open.size();
    }

    void settleLooseBlock()
    {
        if (m_looseBlock && m_open.size() == m_looseBlockDepth)
            m_looseBlock = false;
    }

    void separate() { m_inWord = false; }

    // Reads the tag name from m_at into the role it has; null for a name not known.
    const TagRole *readTagName()
    {
        char name[LongestTagName + 1];
        int length = 0;
        while (m_at < m_end && (isAsciiLetter(*m_at) || isAsciiDigit(*m_at))) {
            if (length == LongestTagName)
                return nullptr;
            name[length++] = char(m_at->toLower().unicode());
            ++m_at;
        }
        name[length] = 0;
        const auto *found = std::lower_bound(std::begin(TagRoles), std::end(TagRoles), name,
                                             [](const TagRole &role, const char *key) { return std::strcmp(role.name, key) < 0; });
        return found != std::end(TagRoles) && std::strcmp(found->name, name) == 0 ? found : nullptr;
    }

    // From '<': false when the tag is one only a text document can tell.
    bool readTag()
    {
        ++m_at;
        if (m_at >= m_end)
            return false;
        if (*m_at == QLatin1Char('!')) {
            // The document type, as Qt's writer puts it before anything shown.
            if (m_inBody || !startsWithNoCase(m_at, m_end, "!doctype"))
                return false;
            while (m_at < m_end && *m_at != QLatin1Char('>')) {
                if (*m_at == QLatin1Char('<'))
                    return false;
                ++m_at;
            }
            if (m_at >= m_end)
                return false;
            ++m_at;
            return true;
        }
        const bool closing = *m_at == QLatin1Char('/');
        if (closing)
            ++m_at;
        if (m_at >= m_end || !isAsciiLetter(*m_at))
            return false;
        const TagRole *tag = readTagName();
        if (!tag)
            return false;
        // The attributes, up to the closing bracket outside quoted values.
        bool selfClosing = false;
        const QChar *attributes = m_at;
        while (m_at < m_end && *m_at != QLatin1Char('>')) {
            const QChar c = *m_at;
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const QChar *close = m_at + 1;
                while (close < m_end && *close != c)
                    ++close;
                if (close >= m_end)
                    return false;
                m_at = close + 1;
                continue;
            }
            if (c == QLatin1Char('<'))
                return false;
            ++m_at;
        }
        if (m_at >= m_end)
            return false;
        selfClosing = m_at > attributes && m_at[-1] == QLatin1Char('/');
        ++m_at;
        if (closing)
            return closeTag(tag, attributes);
        // A style can hide what it holds.
        if (QStringView(attributes, m_at).contains(QLatin1String("display"), Qt::CaseInsensitive))
            return false;
        return openTag(tag, selfClosing);
    }

    bool openTag(const TagRole *tag, bool selfClosing)
    {
        const bool headElement =
            tag->role == Role::HiddenContainer || tag->role == Role::HiddenText || (tag->flags & HeadOnly);
        // In the head, Qt's reader takes only what belongs there; anything else ends what it
        // shows. Past the start, what belongs in the head joins the text around it in ways
        // only Qt knows.
        if (m_hiddenDepth > 0 ? !headElement || tag->role == Role::HiddenContainer : headElement && m_inBody)
            return false;
        if (!headElement && !(tag->flags & Root))
            m_inBody = true;
        if (!fitsItsFrame(tag))
            return false;
        m_afterHead = false;
        switch (tag->role) {
        case Role::Break:
            if (m_afterDivision)
                return false;
            separate();
            // A rule is a block of its own; a line break or a picture is shown in the block.
            if (tag->flags & Rule)
                startLooseBlock();
            else
                settleLooseBlock();
            return true;
        case Role::Empty:
            return true;
        case Role::HiddenText:
            return !selfClosing && skipHiddenText(tag);
        default:
            break;
        }
        // An empty element of a kind that holds content: what Qt makes of it is not known here.
        if (selfClosing)
            return false;
        if (tag->role == Role::Block || tag->role == Role::Frame) {
            // A paragraph or heading ends where a block begins in it: the end tags that follow
            // then close other elements than they name.
            for (const TagRole *open : m_open) {
                if (open->flags & Paragraph)
                    return false;
            }
        }
        if (tag->flags & TableFrame)
            m_cellsAtTable.append(m_cells);
        else if (tag->flags & Cell)
            ++m_cells;
        if (tag->role == Role::Block || isList(tag)) {
            separate();
            m_afterDivision = false;
            m_looseBlock = false;
        } else if (tag->role == Role::Inline && m_looseBlock && m_open.size() > m_looseBlockDepth) {
            return false;
        }
        if (tag->role == Role::HiddenContainer)
            ++m_hiddenDepth;
        m_open.append(tag);
        return true;
    }

    // A list is a block of its own, empty or not; a table is one only through its cells.
    static bool isList(const TagRole *tag)
    {
        return tag->flags & (ListFrame | DefinitionFrame);
    }

    // Tables and lists hold only their own parts, and their parts stand only in them: Qt
    // moves or drops what stands elsewhere.
    bool fitsItsFrame(const TagRole *tag) const
    {
        const quint16 frame =
            !m_open.isEmpty() && m_open.last()->role == Role::Frame ? quint16(m_open.last()->flags & AnyFrame) : 0;
        const quint16 frames = quint16(tag->flags >> PartShift) & AnyFrame;
        // Nothing else stands right in a frame.
        return frames ? (frames & frame) != 0 : frame == 0;
    }

    bool closeTag(const TagRole *tag, const QChar *attributes)
    {
        // Only "</name>", closing the element open last: Qt passes over an end tag that closes
        // nothing and closes what lies between for one that closes an outer element.
        for (const QChar *c = attributes; c < m_at - 1; ++c) {
            if (!isHtmlSpace(*c))
                return false;
        }
        if (m_open.isEmpty() || m_open.last() != tag)
            return false;
        m_open.removeLast();
        m_looseBlockDepth = qMin(m_looseBlockDepth, int(m_open.size()));
        if (tag->role == Role::Frame && !isList(tag)) {
            m_looseBlock = false;
            // A table without cells leaves the text around it joined in ways only Qt knows.
            if (tag->flags & TableFrame) {
                const int cellsBefore = m_cellsAtTable.last();
                m_cellsAtTable.removeLast();
                if (cellsBefore == m_cells)
                    return false;
            }
        }
        if (tag->role == Role::Block || isList(tag)) {
            separate();
            // Where the text after a division's end goes depends on what the division held.
            if (tag->flags & Division)
                m_afterDivision = true;
            else
                startLooseBlock();
        }
        if (tag->role == Role::HiddenContainer) {
            --m_hiddenDepth;
            // Text right after the head, outside any tag, Qt does not show.
            m_afterHead = true;
        }
        return true;
    }

    // Past the content of a script, style or title element and its end tag.
    bool skipHiddenText(const TagRole *tag)
    {
        const bool style = std::strcmp(tag->name, "style") == 0;
        const QChar *content = m_at;
        while (m_at < m_end) {
            if (*m_at == QLatin1Char('<')) {
                if (m_at + 1 < m_end && m_at[1] == QLatin1Char('/') && startsWithNoCase(m_at + 2, m_end, tag->name)) {
                    const QChar *after = m_at + 2 + std::strlen(tag->name);
                    if (after < m_end && *after == QLatin1Char('>')) {
                        if (style && QStringView(content, m_at).contains(QLatin1String("display"), Qt::CaseInsensitive))
                            return false;
                        m_at = after + 1;
                        return true;
                    }
                }
                return false;
            }
            ++m_at;
        }
        return false;
    }

    // From '&': the character the entity stands for; false for one only a text document can
    // tell (any name but the common ones, numbers Qt maps or gives as pairs, no ';').
    bool readEntity(QChar &decoded)
    {
        // Qt reads at most nine characters after the '&', the ';' among them.
        const QChar *start = m_at + 1;
        const QChar *semicolon = start;
        while (semicolon < m_end && *semicolon != QLatin1Char(';') && semicolon - start < 8)
            ++semicolon;
        if (semicolon >= m_end || *semicolon != QLatin1Char(';') || semicolon == start)
            return false;
        const QStringView name(start, semicolon);
        m_at = semicolon + 1;
        if (name.at(0) == QLatin1Char('#')) {
            bool ok = false;
            uint value = 0;
            if (name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X')))
                value = name.mid(2).toString().toUInt(&ok, 16);
            else
                value = name.mid(1).toString().toUInt(&ok, 10);
            const bool plain = (value >= 0x20 && value < 0x7F) || (value >= 0xA0 && value < 0xD800)
                               || (value >= 0xE000 && value <= 0xFFFD);
            if (!ok || !plain)
                return false;
            decoded = QChar(ushort(value));
            return true;
        }
        static const struct
        {
            const char *name;
            ushort character;
        } common[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
        for (const auto &entity : common) {
            if (name == QLatin1String(entity.name)) {
                decoded = QChar(entity.character);
                return true;
            }
        }
        return false;
    }

    const QChar *m_at;
    const QChar *const m_end;
    int m_words = 0;
    bool m_inWord = false;
    // Past the start: text or a tag of the body seen.
    bool m_inBody = false;
    // Past a division's end, before the next block begins.
    bool m_afterDivision = false;
    // Past the head's end, before the next tag.
    bool m_afterHead = false;
    // Past a block's end, before anything is shown at the depth it ended at.
    bool m_looseBlock = false;
    int m_looseBlockDepth = 0;
    // The cells opened so far, and their number when each open table began.
    int m_cells = 0;
    QVarLengthArray<int, 4> m_cellsAtTable;
    int m_hiddenDepth = 0;
    QVarLengthArray<const TagRole *, 16> m_open;
};

} // namespace

std::optional<int> directHtmlWordCount(const QString &html)
{
    return WordWalk(html).count();
}

int htmlWordCount(const QString &html)
{
    if (html.isEmpty())
        return 0;
    if (const std::optional<int> counted = directHtmlWordCount(html))
        return *counted;
    QTextDocument document;
    document.setHtml(html);
    return SharedTextDocument::countWords(document.toPlainText());
}

} // namespace UIUtil
} // namespace Orvan
