/*
 * Turns simple rich-text HTML into formatted text runs, paragraph by paragraph, without building a
 * QTextDocument, and gives up with false on markup it does not take. The constructor reduces the
 * default style sheet to one paragraph effect; each read then walks the HTML once, keeping a stack
 * of open elements whose looks already include what they inherit. Text goes to the last block with
 * the look on top of the stack. The parsed style attributes are kept between reads, so a const
 * read still changes the reader and calls on one reader must not overlap. The same kind of blocks
 * can also be taken from a parsed QTextDocument.
 */
#include "persistence/export/office/HtmlRunReader.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include <QFont>
#include <QHash>
#include <QVarLengthArray>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace Orvan {
namespace Persistence {

// Named, not anonymous: the reader's kept style effects hold looks.
namespace htmlrunlook {

// The character format the text at a place gets, by the values Qt stores: -1 or empty is a
// property nobody set, which Qt tells apart from one set to its default.
struct Look
{
    // On Qt 5's scale of 0 to 99, where Normal is 50 and Bold 75, not the CSS scale of 100 to 900.
    int weight = -1;
    int italic = -1;
    int underline = -1;
    int overline = -1;
    int strike = -1;
    QString family;
    QString size;
    QString color;
    QString background;
    // Set by a link element and inherited by what stands in it; a style cannot change it, so
    // overlay leaves it and href alone.
    bool anchor = false;
    QString href;

    // Compares fields that no HtmlRun holds, such as colour and size, because text differing only
    // in these must still become separate runs. Unset and set to the default also count as
    // different: italic -1 is not equal to italic 0.
    bool operator==(const Look &other) const
    {
        return weight == other.weight && italic == other.italic && underline == other.underline
            && overline == other.overline && strike == other.strike && anchor == other.anchor
            && family == other.family && size == other.size && color == other.color
            && background == other.background && href == other.href;
    }
};

} // namespace htmlrunlook

namespace {

using Declarations = HtmlRunReader::Declarations;
using htmlrunlook::Look;

// A colour or family as written, without what does not change it.
QString normalised(const QString &value, bool dropQuotes)
{
    // Values that differ only in spacing or case must compare equal, or they would split a run in
    // two: "rgb(1, 2, 3)" and "RGB(1,2,3)" both become "rgb(1,2,3)".
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c.isSpace() || (dropQuotes && (c == QLatin1Char('\'') || c == QLatin1Char('"'))))
            continue;
        out.append(c.toLower());
    }
    return out;
}

// Takes the quotes and outer spaces off each name but keeps case and order: "'Noto Sans', serif"
// becomes "Noto Sans,serif". Quotes are removed only as a matching pair around the whole name.
QString familyOf(const QString &value)
{
    QStringList names = value.split(QLatin1Char(','));
    for (QString &name : names) {
        name = name.trimmed();
        if (name.size() >= 2 && (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char('"')))
            && name.endsWith(name.at(0)))
            name = name.mid(1, name.size() - 2);
    }
    return names.join(QLatin1Char(','));
}

// One declaration onto the look; false for one the reader does not know. Block declarations
// are only taken on a block element (they change no character format).
bool applyDeclaration(Look &look, const QString &property, const QString &value, bool block, bool *emptyParagraph)
{
    // A value that is refused may leave the look half changed, so after a false the caller must
    // not use it.
    if (property == QLatin1String("font-weight")) {
        if (value == QLatin1String("normal")) {
            look.weight = QFont::Normal;
        } else if (value == QLatin1String("bold")) {
            look.weight = QFont::Bold;
        } else {
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok || number <= 0)
                return false;
            // Scales a CSS weight down to Qt's: 400 gives 50, 600 gives 75, 700 gives 87, and 900
            // gives 112, which is capped at 99. Words such as "bolder" have failed the number
            // conversion above.
            look.weight = qMin(number / 8, 99);
        }
        return true;
    }
    if (property == QLatin1String("font-style")) {
        if (value == QLatin1String("italic") || value == QLatin1String("oblique"))
            look.italic = 1;
        else if (value == QLatin1String("normal"))
            look.italic = 0;
        else
            return false;
        return true;
    }
    if (property == QLatin1String("text-decoration")) {
        const QStringList words = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return false;
        // Words add up from left to right: "underline line-through" sets two flags, while "none"
        // sets all three to 0, which is a set value and so overrides an inherited underline.
        for (const QString &word : words) {
            if (word == QLatin1String("none"))
                look.underline = look.overline = look.strike = 0;
            else if (word == QLatin1String("underline"))
                look.underline = 1;
            else if (word == QLatin1String("overline"))
                look.overline = 1;
            else if (word == QLatin1String("line-through"))
                look.strike = 1;
            else
                return false;
        }
        return true;
    }
    if (property == QLatin1String("font-family")) {
        look.family = familyOf(value);
        // An empty result, as from a value of two quotes, has to be refused because an empty field
        // means that nothing was set.
        return !look.family.isEmpty();
    }
    if (property == QLatin1String("font-size")) {
        look.size = normalised(value, false);
        return !look.size.isEmpty();
    }
    if (property == QLatin1String("color")) {
        look.color = normalised(value, false);
        return !look.color.isEmpty();
    }
    // An element inside a paragraph stops here: it takes a background but no paragraph property,
    // so "margin-top" on a span makes the whole read fail.
    if (!block) {
        if (property == QLatin1String("background-color")) {
            look.background = normalised(value, false);
            return !look.background.isEmpty();
        }
        return false;
    }
    if (property == QLatin1String("-qt-paragraph-type")) {
        if (value != QLatin1String("empty"))
            return false;
        if (emptyParagraph)
            *emptyParagraph = true;
        return true;
    }
    // Accepted without effect, since runs carry no paragraph layout. The background is in this
    // list too: on a block it belongs to the paragraph and must not show up in the look of its
    // text.
    static const char *const blockProperties[] = {"margin-top", "margin-bottom", "margin-left", "margin-right",
                                                  "-qt-block-indent", "text-indent", "line-height",
                                                  "background-color"};
    for (const char *known : blockProperties) {
        if (property == QLatin1String(known))
            return true;
    }
    return false;
}

// Splits "margin-top:0px; font-weight:600;" into two pairs and appends them in the order written.
// Empty parts are skipped, so a trailing semicolon does no harm, and an empty text succeeds with
// no pairs.
bool parseDeclarations(const QString &text, Declarations *declarations)
{
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty())
            continue;
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            return false;
        const QString property = part.left(colon).trimmed().toLower();
        const QString value = part.mid(colon + 1).trimmed();
        // A value with "!" is refused because "!important" would change which declaration wins,
        // and the order of application here knows nothing of priorities.
        if (property.isEmpty() || value.isEmpty() || value.contains(QLatin1Char('!')))
            return false;
        // Values are lowered so that the later comparisons can be exact; a font family keeps its
        // case because it is a name.
        declarations->append({property, property == QLatin1String("font-family") ? value : value.toLower()});
    }
    return true;
}

// Applies in the order given, so of two declarations for the same property the later one wins.
// Stops at the first one refused.
bool applyDeclarations(Look &look, const Declarations &declarations, bool block, bool *emptyParagraph)
{
    for (const auto &declaration : declarations) {
        if (!applyDeclaration(look, declaration.first, declaration.second, block, emptyParagraph))
            return false;
    }
    return true;
}

// A look with only what declarations set: every field they set differs from the unset value
// (-1, empty), so laying it over a look gives what applying them one by one gives.
void overlay(Look &look, const Look &patch)
{
    // The test is for 0 or more, not for nonzero: a 0 from "font-style:normal" or
    // "text-decoration:none" was set on purpose and must replace an inherited 1.
    if (patch.weight >= 0)
        look.weight = patch.weight;
    if (patch.italic >= 0)
        look.italic = patch.italic;
    if (patch.underline >= 0)
        look.underline = patch.underline;
    if (patch.overline >= 0)
        look.overline = patch.overline;
    if (patch.strike >= 0)
        look.strike = patch.strike;
    if (!patch.family.isEmpty())
        look.family = patch.family;
    if (!patch.size.isEmpty())
        look.size = patch.size;
    if (!patch.color.isEmpty())
        look.color = patch.color;
    if (!patch.background.isEmpty())
        look.background = patch.background;
}

} // namespace

// What one list of declarations does, worked out both for an element inside a paragraph and for a
// block, since the same style text may stand on either. A patch may be laid over a look only when
// its own flag is true; otherwise it holds just what came before the refused declaration.
struct HtmlRunReader::StyleEffect
{
    // Lets elements that take no style, such as a line break or a link, refuse any declaration,
    // even one that is known.
    bool empty = true;
    bool inlineKnown = false; // every declaration is one an element takes
    Look inlinePatch;
    bool blockKnown = false; // every declaration is one a block takes
    Look blockPatch;
    bool emptyParagraph = false;

    explicit StyleEffect(const Declarations &declarations)
        : empty(declarations.isEmpty())
    {
        // The two results can differ: "margin-top:0px" is refused here but known for a block, and
        // "background-color:red" is known to both yet changes only the inline patch.
        inlineKnown = applyDeclarations(inlinePatch, declarations, false, nullptr);
        blockKnown = applyDeclarations(blockPatch, declarations, true, &emptyParagraph);
    }
};

namespace {

using StyleEffect = HtmlRunReader::StyleEffect;

// The rules of a style sheet as (selector, declarations), selectors one by one; false when
// it is not plain rules.
bool parseStyleSheet(const QString &sheet, QVector<QPair<QString, Declarations>> *rules)
{
    // Reads rule by rule, with the position moving past each closing brace. "p, li { white-space:
    // pre-wrap; }" gives two entries with the same declarations. Rules found before a failure stay
    // in the list, so the caller must ignore it after a false.
    int at = 0;
    while (true) {
        const int open = sheet.indexOf(QLatin1Char('{'), at);
        // No further rule: only white space may be left over. An empty sheet therefore succeeds
        // without rules.
        if (open < 0)
            return sheet.midRef(at).trimmed().isEmpty();
        const int close = sheet.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            return false;
        const QString selectors = sheet.mid(at, open - at);
        // At-rules can nest braces, and the search for the first closing brace would cut them in
        // the wrong place.
        if (selectors.contains(QLatin1Char('@')) || selectors.contains(QLatin1String("/*")))
            return false;
        Declarations declarations;
        if (!parseDeclarations(sheet.mid(open + 1, close - open - 1), &declarations))
            return false;
        for (const QString &selector : selectors.split(QLatin1Char(','))) {
            const QString name = selector.trimmed().toLower();
            if (name.isEmpty())
                return false;
            rules->append({name, declarations});
        }
        at = close + 1;
    }
}

// Inline stands for span, b, strong, i, em and u alike. Style never gets onto the stack, because a
// style element is read through its end tag in one go.
enum class Element { Html, Head, Style, Body, Paragraph, Inline, Anchor };

// An open element. Its look is complete, the parent's with its own changes on top, so closing an
// element needs no undoing beyond taking the frame off the stack.
struct Frame
{
    // May point straight into the HTML, so a frame must not outlive the text being read.
    QString tag;
    Element element;
    Look look;
    bool emptyParagraph = false;
};

// Reads one HTML text once, moving m_at forward through it. It holds references to the HTML, the
// paragraph rule and the style map, so all three must outlive it. A false from any step ends the
// read and leaves the blocks partly filled.
class Reader
{
public:
    Reader(const QString &html, const StyleEffect &paragraphRule,
           QHash<QString, std::shared_ptr<const StyleEffect>> &styles, QVector<HtmlRunBlock> *blocks)
        : m_html(html)
        , m_paragraphRule(paragraphRule)
        , m_styles(styles)
        , m_blocks(blocks)
    {
    }

    bool run()
    {
        const int size = m_html.size();
        while (m_at < size) {
            const QChar c = m_html.at(m_at);
            if (c == QLatin1Char('<')) {
                if (!tag())
                    return false;
                continue;
            }
            const int next = m_html.indexOf(QLatin1Char('<'), m_at);
            const int end = next < 0 ? size : next;
            if (!text(m_at, end))
                return false;
            m_at = end;
        }
        // At the end only html and body may still be open. "<body><p>a</p>" is accepted, while
        // "<p>a" is refused because its paragraph was not closed.
        for (const Frame &frame : qAsConst(m_stack)) {
            if (frame.element != Element::Html && frame.element != Element::Body)
                return false;
        }
        return true;
    }

private:
    bool inParagraph() const { return m_paragraph >= 0; }

    // The html's text from the place, without a copy, in lower case (a copy only where it is not).
    QString view(int at, int length) const
    {
        // The returned string is valid only as long as m_html; whatever is kept longer has to be
        // copied.
        const QString raw = QString::fromRawData(m_html.constData() + at, length);
        for (const QChar c : raw) {
            if (c.isUpper())
                return raw.toLower();
        }
        return raw;
    }

    // What a style attribute does, worked out once per reader for each text; null for one
    // the reader cannot parse.
    const StyleEffect *styleEffect(const QString &style)
    {
        // The key is the attribute as written, so "color:red" and "color: red" make two entries. A
        // text that cannot be parsed is stored as null and is not parsed again either.
        auto known = m_styles.constFind(style);
        if (known == m_styles.cend()) {
            Declarations declarations;
            std::shared_ptr<const StyleEffect> effect;
            if (parseDeclarations(style, &declarations))
                effect = std::make_shared<const StyleEffect>(declarations);
            // The key is built from the characters to force a copy: the style points into the
            // HTML, while the map lives on after it.
            known = m_styles.insert(QString(style.constData(), style.size()), effect);
        }
        return known.value().get();
    }

    // True for an empty stack as well, which is why a fragment that starts with "<p>" needs no
    // html or body around it.
    bool only(std::initializer_list<Element> allowed) const
    {
        for (const Frame &frame : m_stack) {
            if (std::find(allowed.begin(), allowed.end(), frame.element) == allowed.end())
                return false;
        }
        return true;
    }

    Look currentLook() const { return m_stack.isEmpty() ? Look() : m_stack.last().look; }

    // Adds text to the current paragraph's block. Both callers make sure a paragraph is open, so
    // the list of blocks is not empty here.
    void append(QString &&piece, const Look &look)
    {
        HtmlRunBlock &block = m_blocks->last();
        // Text with an unchanged look joins the run before it: "a<span>b</span>" gives one run
        // "ab". The check for an empty block comes first because m_lastLook may still be that of
        // the previous paragraph.
        if (!block.isEmpty() && m_lastLook == look) {
            block.last().text += piece;
            return;
        }
        block.append(HtmlRun());
        HtmlRun &run = block.last();
        run.text = std::move(piece);
        // Unset and 0 both come out as false here, yet they were compared as different above, so
        // two neighbouring runs can have the same values.
        run.italic = look.italic == 1;
        run.underline = look.underline == 1;
        run.weight = look.weight < 0 ? int(QFont::Normal) : look.weight;
        run.anchor = look.anchor;
        run.anchorHref = look.href;
        m_lastLook = look;
    }

    // Decodes the reference whose "&" is at the given place and moves the place past the
    // semicolon. On failure the place stays where it was and the read is given up. Names are
    // matched with their case, so "&AMP;" is refused.
    bool entity(int &at, QChar *out) const
    {
        const int semicolon = m_html.indexOf(QLatin1Char(';'), at);
        if (semicolon < 0 || semicolon - at > 10)
            return false;
        const QStringRef name = m_html.midRef(at + 1, semicolon - at - 1);
        ushort code = 0;
        if (name == QLatin1String("amp"))
            code = '&';
        else if (name == QLatin1String("lt"))
            code = '<';
        else if (name == QLatin1String("gt"))
            code = '>';
        else if (name == QLatin1String("quot"))
            code = '"';
        else if (name == QLatin1String("nbsp"))
            code = 0xA0;
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "&#x41;" drops two characters and reads 41 as hexadecimal, "&#65;" drops one and
            // reads decimal; both give 65, the letter A.
            const uint value = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                ? name.mid(2).toUInt(&ok, 16)
                : name.mid(1).toUInt(&ok, 10);
            // The result has to fit a single QChar, so surrogates and anything above 0xFFFD are
            // refused, as are control characters: "&#10;" fails just as a line end in the text
            // does.
            if (!ok || value < 0x20 || value > 0xFFFD || (value >= 0xD800 && value < 0xE000))
                return false;
            code = ushort(value);
        } else {
            return false;
        }
        *out = QChar(code);
        at = semicolon + 1;
        return true;
    }

    // Takes the text between two tags, with the end place not included. An inner piece of white
    // space can yield nothing and still succeed.
    bool text(int from, int to)
    {
        // Between the blocks only white space is allowed, and it is dropped; stray text there
        // would need a paragraph of its own.
        if (!inParagraph()) {
            for (int i = from; i < to; ++i) {
                if (!m_html.at(i).isSpace())
                    return false;
            }
            return true;
        }
        const Frame &paragraph = m_stack.at(m_paragraph);
        // Inside a paragraph the stack is never empty; the look stays put while the text is read.
        const Look &look = m_stack.last().look;
        QString piece;
        piece.reserve(to - from);
        for (int i = from; i < to;) {
            QChar c = m_html.at(i);
            // The entity call moves the index itself, so only the other branch steps on by one.
            if (c == QLatin1Char('&')) {
                if (!entity(i, &c))
                    return false;
            } else {
                ++i;
            }
            if (c.unicode() < 0x20 && c != QLatin1Char(' ')) {
                // Line ends and tabs: Qt's handling of them is left to Qt.
                return false;
            }
            // A paragraph marked as empty may hold a break but no character, not even a space or
            // one inside a nested element.
            if (paragraph.emptyParagraph)
                return false;
            if (m_preWrap) {
                piece += c;
                continue;
            }
            // Collapses white space when no pre-wrap rule was seen. The flag outlives this call,
            // so a space is dropped even after a tag: "a <b> b</b>" gives "a " and "b". A no-break
            // space counts as space for Qt and has to be excepted.
            if (c.isSpace() && c != QChar::Nbsp) {
                if (m_removeSpace)
                    continue;
                m_removeSpace = true;
                piece += QLatin1Char(' ');
                continue;
            }
            m_removeSpace = false;
            piece += c;
        }
        // When every space was dropped no run may be added, since an empty run would keep the
        // block from counting as empty.
        if (!piece.isEmpty()) {
            append(std::move(piece), look);
            m_endsInBreak = false;
        }
        return true;
    }

    // The attributes of a start tag from m_at up to its end; false for any the reader does
    // not take.
    bool attributes(QVarLengthArray<QPair<QString, QString>, 4> *list, bool *selfClosing)
    {
        // Starts behind the tag's name and, on success, leaves m_at behind its ">". Names and
        // values may point into the HTML. A name without "=" gets an empty value.
        const int size = m_html.size();
        while (m_at < size) {
            QChar c = m_html.at(m_at);
            if (c.isSpace()) {
                ++m_at;
                continue;
            }
            if (c == QLatin1Char('>')) {
                ++m_at;
                return true;
            }
            if (c == QLatin1Char('/')) {
                if (m_at + 1 < size && m_html.at(m_at + 1) == QLatin1Char('>')) {
                    *selfClosing = true;
                    m_at += 2;
                    return true;
                }
                return false;
            }
            const int nameStart = m_at;
            while (m_at < size && (m_html.at(m_at).isLetterOrNumber() || m_html.at(m_at) == QLatin1Char('-')))
                ++m_at;
            // No progress means a character that cannot start a name. This also refuses
            // "xml:lang": the name ends at the colon, and the next round fails on it.
            if (m_at == nameStart)
                return false;
            const QString name = view(nameStart, m_at - nameStart);
            while (m_at < size && m_html.at(m_at).isSpace())
                ++m_at;
            QString value;
            if (m_at < size && m_html.at(m_at) == QLatin1Char('=')) {
                ++m_at;
                while (m_at < size && m_html.at(m_at).isSpace())
                    ++m_at;
                if (m_at >= size)
                    return false;
                const QChar quote = m_html.at(m_at);
                if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
                    return false;
                const int close = m_html.indexOf(quote, m_at + 1);
                if (close < 0)
                    return false;
                value = QString::fromRawData(m_html.constData() + m_at + 1, close - m_at - 1);
                // References in attributes are not decoded, so a link address containing "&amp;"
                // is refused instead of being passed on wrongly.
                if (value.contains(QLatin1Char('&')) || value.contains(QLatin1Char('<')))
                    return false;
                m_at = close + 1;
            }
            list->append({name, value});
        }
        return false;
    }

    bool styleElement()
    {
        // Called with m_at just behind the start tag; reads the sheet and moves past the end tag,
        // so no frame is needed for the element.
        const int close = m_html.indexOf(QLatin1String("</style"), m_at, Qt::CaseInsensitive);
        if (close < 0)
            return false;
        QVector<QPair<QString, Declarations>> rules;
        if (!parseStyleSheet(m_html.mid(m_at, close - m_at), &rules))
            return false;
        for (const auto &rule : qAsConst(rules)) {
            // A rule for hr can be ignored, because an hr element makes the read fail anyway.
            if (rule.first == QLatin1String("hr"))
                continue;
            // Apart from that, a rule must consist of "white-space: pre-wrap" alone and be for p
            // or li. Any other could change the look of the text without the reader following it.
            // The one for li is accepted without effect, as li elements are refused.
            const bool preWrap = rule.second.size() == 1 && rule.second.first().first == QLatin1String("white-space")
                && rule.second.first().second == QLatin1String("pre-wrap");
            if (!preWrap || (rule.first != QLatin1String("p") && rule.first != QLatin1String("li")))
                return false;
            if (rule.first == QLatin1String("p"))
                m_preWrap = true;
        }
        const int end = m_html.indexOf(QLatin1Char('>'), close);
        if (end < 0)
            return false;
        m_at = end + 1;
        return true;
    }

    bool tag()
    {
        // Handles one tag starting at m_at, which is on "<", and leaves m_at behind it. A start
        // tag pushes a frame unless it is a break, a meta or a style element; an end tag removes
        // one.
        const int size = m_html.size();
        // Of the markup starting with "<!" only a doctype is skipped; a comment is refused.
        if (m_html.midRef(m_at, 2) == QLatin1String("<!")) {
            if (m_html.midRef(m_at, 9).compare(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) != 0)
                return false;
            const int end = m_html.indexOf(QLatin1Char('>'), m_at);
            if (end < 0)
                return false;
            m_at = end + 1;
            return true;
        }
        const bool closing = m_at + 1 < size && m_html.at(m_at + 1) == QLatin1Char('/');
        m_at += closing ? 2 : 1;
        const int nameStart = m_at;
        while (m_at < size && m_html.at(m_at).isLetterOrNumber() && m_html.at(m_at).unicode() < 128)
            ++m_at;
        if (m_at == nameStart)
            return false;
        const QString name = view(nameStart, m_at - nameStart);
        if (closing) {
            while (m_at < size && m_html.at(m_at).isSpace())
                ++m_at;
            if (m_at >= size || m_html.at(m_at) != QLatin1Char('>'))
                return false;
            ++m_at;
            // End tags must match the innermost open element exactly, so "<b><i>x</b></i>" is
            // refused, as is a paragraph whose end tag was left out.
            if (m_stack.isEmpty() || m_stack.last().tag != name)
                return false;
            // A break that ends a paragraph takes a format of its own in Qt.
            if (m_stack.last().element == Element::Paragraph && m_endsInBreak)
                return false;
            // Has to be reset together with removing the frame, since the index would otherwise
            // point past the end of the stack.
            if (m_stack.last().element == Element::Paragraph)
                m_paragraph = -1;
            m_stack.removeLast();
            return true;
        }
        QVarLengthArray<QPair<QString, QString>, 4> attributeList;
        bool selfClosing = false;
        if (!attributes(&attributeList, &selfClosing))
            return false;
        QString style;
        QString href;
        bool hasHref = false;
        // Any attribute not named here ends the read, because it might change the text's format.
        // Alignment is dropped, as runs do not hold it.
        for (const auto &attribute : qAsConst(attributeList)) {
            if (attribute.first == QLatin1String("style"))
                style = attribute.second;
            else if (attribute.first == QLatin1String("href") && name == QLatin1String("a")) {
                href = attribute.second;
                hasHref = true;
            } else if (attribute.first == QLatin1String("align") && name == QLatin1String("p")) {
                continue;
            } else if (name == QLatin1String("meta") || (name == QLatin1String("style") && attribute.first == QLatin1String("type"))) {
                continue;
            } else {
                return false;
            }
        }
        // Stands in for a missing style attribute: both flags are true and both patches empty, so
        // the code below needs no special case.
        static const StyleEffect none{Declarations()};
        const StyleEffect *parsed = style.isEmpty() ? &none : styleEffect(style);
        if (!parsed)
            return false;
        const StyleEffect &declarations = *parsed;

        // Must come before the test for self-closing tags, since a meta may be written either way.
        // It pushes no frame and so expects no end tag.
        if (name == QLatin1String("meta")) {
            return only({Element::Html, Element::Head});
        }
        if (selfClosing && name != QLatin1String("br"))
            return false;
        if (name == QLatin1String("br")) {
            // Only a break straight inside a paragraph: Qt gives one inside an element the
            // format of the paragraph or of the element depending on what came before.
            if (!inParagraph() || !declarations.empty || m_stack.last().element != Element::Paragraph)
                return false;
            const Frame *paragraph = &m_stack.at(m_paragraph);
            // The break in an empty paragraph is just a placeholder. Adding nothing leaves the
            // block empty, and read() then removes it.
            if (paragraph->emptyParagraph)
                return true;
            // Qt reads a break as a space where white space collapses.
            if (!m_preWrap)
                return false;
            // It takes the paragraph's format, not that of the element it stands in.
            append(QString(QChar::LineSeparator), paragraph->look);
            // Cleared again by any text that follows; if it is still set at the end tag, the read
            // fails.
            m_endsInBreak = true;
            return true;
        }
        Frame frame;
        frame.tag = name;
        // Starts from the parent's look; the branches below then lay the element's own changes
        // over it.
        frame.look = currentLook();
        if (name == QLatin1String("html")) {
            if (!m_stack.isEmpty() || !declarations.empty)
                return false;
            frame.element = Element::Html;
        } else if (name == QLatin1String("head")) {
            if (!only({Element::Html}) || !declarations.empty)
                return false;
            frame.element = Element::Head;
        } else if (name == QLatin1String("style")) {
            if (!only({Element::Html, Element::Head}) || m_stack.isEmpty() || m_stack.last().element != Element::Head)
                return false;
            // Returns without pushing the frame, as the end tag has been read as well.
            return styleElement();
        } else if (name == QLatin1String("body")) {
            if (!only({Element::Html}) || m_sawBody)
                return false;
            m_sawBody = true;
            frame.element = Element::Body;
            // The default sheet's body rule is repeated in its paragraph rule, which is
            // what reaches the text; the body's own style goes under it.
            if (!declarations.blockKnown)
                return false;
            overlay(frame.look, declarations.blockPatch);
        } else if (name == QLatin1String("p")) {
            if (!only({Element::Html, Element::Body}))
                return false;
            frame.element = Element::Paragraph;
            m_endsInBreak = false;
            if (!m_paragraphRule.blockKnown || !declarations.blockKnown)
                return false;
            // The order decides what wins: with 10pt on the body, 11pt in the default sheet's
            // paragraph rule and 12pt on the paragraph itself, the text gets 12pt, and without the
            // last one 11pt.
            overlay(frame.look, m_paragraphRule.blockPatch);
            overlay(frame.look, declarations.blockPatch);
            frame.emptyParagraph = declarations.emptyParagraph;
            m_blocks->append(HtmlRunBlock());
            // Treats the paragraph's start like a space already written, so leading white space is
            // dropped when it collapses.
            m_removeSpace = true;
            // The index the frame will have once it is pushed below, so it must be taken before
            // the push.
            m_paragraph = m_stack.size();
        } else {
            // Qt gives an element inside another formatting element a format of its own
            // (<b><i>x</i></b> is not bold); such nesting is left to Qt. A span inside a link
            // is what Qt itself writes.
            if (!inParagraph() || m_stack.last().element == Element::Inline)
                return false;
            if (m_stack.last().element == Element::Anchor && name != QLatin1String("span"))
                return false;
            if (name == QLatin1String("span")) {
                frame.element = Element::Inline;
            } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
                frame.element = Element::Inline;
                frame.look.weight = QFont::Bold;
            } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
                frame.element = Element::Inline;
                frame.look.italic = 1;
            } else if (name == QLatin1String("u")) {
                frame.element = Element::Inline;
                frame.look.underline = 1;
            } else if (name == QLatin1String("a")) {
                // A link without an address, such as one that only names a place, is refused, and
                // so is a link with a style of its own.
                if (!hasHref || !declarations.empty || href.isEmpty())
                    return false;
                for (const Frame &open : qAsConst(m_stack)) {
                    if (open.element == Element::Anchor)
                        return false;
                }
                frame.element = Element::Anchor;
                frame.look.anchor = true;
                frame.look.href = QString(href.constData(), href.size()); // outlives the page
                frame.look.underline = 1;
                // No run carries the colour; it is set so that the link's look compares as
                // different where the colour matters.
                frame.look.color = QStringLiteral("palette(link)");
            } else {
                return false;
            }
            if (!declarations.inlineKnown)
                return false;
            // Laid on after the element's own effect, so the style attribute wins: a b element
            // with "font-weight:400" ends up at 50, not 75.
            overlay(frame.look, declarations.inlinePatch);
        }
        m_stack.append(std::move(frame));
        return true;
    }

    const QString &m_html;
    const StyleEffect &m_paragraphRule;
    QHash<QString, std::shared_ptr<const StyleEffect>> &m_styles;
    QVector<HtmlRunBlock> *m_blocks;
    QVarLengthArray<Frame, 8> m_stack;
    // Index of the open paragraph's frame, or -1 outside one. An index stays valid when the stack
    // grows and moves its frames.
    int m_paragraph = -1; // in m_stack
    // The look of the last run added; it means something only while the current block has a run.
    Look m_lastLook;
    int m_at = 0;
    // Once set it holds for the rest of the text, and it is what makes line breaks acceptable at
    // all.
    bool m_preWrap = false;
    bool m_removeSpace = true;
    bool m_sawBody = false;
    bool m_endsInBreak = false;
};

} // namespace

bool HtmlRun::operator==(const HtmlRun &other) const
{
    return text == other.text && italic == other.italic && underline == other.underline && weight == other.weight
        && anchor == other.anchor && anchorHref == other.anchorHref && image == other.image
        && imageValid == other.imageValid && imageName == other.imageName;
}

// Prepares the default sheet once for all reads. A sheet that cannot be handled does not fail here
// but turns the reader off, and read() then returns false for everything.
HtmlRunReader::HtmlRunReader(const QString &defaultStyleSheet)
{
    QVector<QPair<QString, Declarations>> rules;
    if (!parseStyleSheet(defaultStyleSheet, &rules)) {
        m_usable = false;
        return;
    }
    for (const auto &rule : qAsConst(rules)) {
        if (rule.first == QLatin1String("body")) {
            // Rules for the same element are added up in sheet order, so a later one overrides an
            // earlier one when they are applied.
            m_bodyRule += rule.second;
        } else if (rule.first == QLatin1String("p")) {
            m_paragraphRule += rule.second;
        } else if (rule.first == QLatin1String("pn") || (rule.first.size() == 2 && rule.first.at(0) == QLatin1Char('h'))) {
            continue; // elements the reader leaves to Qt
        } else {
            m_usable = false;
            return;
        }
    }
    // Made only after the whole sheet was accepted. After an early return it stays unset, so
    // read() must check m_usable before using it. A property unknown for blocks, such as
    // white-space, also makes the reader unusable.
    m_paragraphEffect = std::make_shared<const StyleEffect>(m_paragraphRule);
    if (!m_paragraphEffect->blockKnown)
        m_usable = false;
}

// A true means the blocks are complete. After a false they may hold the paragraphs read so far and
// must be thrown away.
bool HtmlRunReader::read(const QString &html, QVector<HtmlRunBlock> *blocks) const
{
    blocks->clear();
    if (!m_usable)
        return false;
    Reader reader(html, *m_paragraphEffect, m_styles, blocks);
    if (!reader.run())
        return false;
    // A block without text gives Word nothing, as in runsOf.
    blocks->erase(std::remove_if(blocks->begin(), blocks->end(), [](const HtmlRunBlock &block) { return block.isEmpty(); }),
                  blocks->end());
    return true;
}

// Makes one run for each valid fragment of a block, pictures included, with the same defaults as
// the reader so that both results can be compared.
QVector<HtmlRunBlock> HtmlRunReader::runsOf(const QTextDocument &document)
{
    QVector<HtmlRunBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        HtmlRunBlock runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            HtmlRun run;
            run.text = fragment.text();
            run.italic = format.fontItalic();
            run.underline = format.fontUnderline();
            // An unset weight becomes Normal, as in the reader's append.
            run.weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : int(QFont::Normal);
            run.anchor = format.isAnchor();
            run.anchorHref = format.anchorHref();
            run.image = format.isImageFormat();
            if (run.image) {
                const QTextImageFormat image = format.toImageFormat();
                run.imageValid = image.isValid();
                run.imageName = image.name();
            }
            runs.append(run);
        }
        // Blocks without fragments are left out, so a position in the result is not the block's
        // number in the document.
        if (!runs.isEmpty())
            blocks.append(runs);
    }
    return blocks;
}

} // namespace Persistence
} // namespace Orvan
