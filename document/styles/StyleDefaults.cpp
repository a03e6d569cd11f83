/*
 * Keeps the process-wide style defaults in one static record, which setters overwrite and getters
 * copy out, putting in a fallback where nothing was stored. The canvas colour is the exception and
 * passes straight through to CanvasNode. Nothing here announces a change or takes a lock, so
 * values have to be set before the code that reads them runs.
 */
#include "document/styles/StyleDefaults.h"

#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/styles/WebExportStyle.h"
#include "richtext/TextForms.h"

#include <QStringList>

#include <memory>

namespace Orvan {
namespace Document {

namespace {

// Unset until start-up hands a value over; a reset pointer means "use the fallback".
struct ProcessStyleDefaults
{
    // The pointer tells "never set" apart from a stored value that is itself empty: after an empty
    // palette is set, ideaStyleDefaultPalette returns that empty list and not the built-in
    // colours.
    std::unique_ptr<QColor> ideaFillColor;
    std::unique_ptr<QString> shapeName;
    std::unique_ptr<QFont> font;
    std::unique_ptr<QList<QColor>> palette;
    // The switches have no unset state; one that was never set cannot be told from one turned off.
    bool hyperlinkReference = false;
    bool simpleListLayouts = false;
    bool treeLayouts = false;
    bool presentation3DTilt = false;
};

ProcessStyleDefaults &processStyleDefaults()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static ProcessStyleDefaults defaults;
    return defaults;
}

} // namespace

void registerDocumentVariables()
{
    namespace P = Util::VariableDefs::ProgramOptions;
    namespace D = Util::VariableDefs::DocumentOptions;
    Util::VariableDefCatalogue::add(P::initialcanvasheight);
    Util::VariableDefCatalogue::add(P::initialcanvaswidth);
    Util::VariableDefCatalogue::add(D::defaultideasize);
    Util::VariableDefCatalogue::add(WebExportStyle::uploadPasswordDefinition());
}

void setDefaultCanvasColor(const QColor &colour)
{
    // The canvas keeps the one store its constructors read.
    CanvasNode::setDefaultCanvasColor(colour);
}

QColor defaultCanvasColor()
{
    return CanvasNode::defaultCanvasColor();
}

void setIdeaStyleDefaultFillColor(const QColor &colour)
{
    // Replaces any earlier value. Getters return copies, so colours already handed out do not
    // change.
    processStyleDefaults().ideaFillColor = std::make_unique<QColor>(colour);
}

QColor ideaStyleDefaultFillColor()
{
    const auto &stored = processStyleDefaults().ideaFillColor;
    return stored ? *stored : QColor(0x00, 0x00, 0xff);
}

void setDefaultShapeName(const QString &name)
{
    processStyleDefaults().shapeName = std::make_unique<QString>(name);
}

QString defaultShapeName(int ideaKind)
{
    // Kinds listed here have a fixed shape that the stored name cannot override. After
    // setDefaultShapeName("square"), Table still gives "table", while Text reaches the default
    // branch and gives "square".
    switch (ideaKind) {
    case IdeaNodeTypes::Hyperlink:
        return QStringLiteral("hyperlink");
    case IdeaNodeTypes::TOC:
        return QStringLiteral("toc");
    case IdeaNodeTypes::Bib:
        return QStringLiteral("bib");
    case IdeaNodeTypes::BibRef:
        return QStringLiteral("bibref");
    case IdeaNodeTypes::Table:
        return QStringLiteral("table");
    case IdeaNodeTypes::LOT:
        return QStringLiteral("listoftablerefs");
    case IdeaNodeTypes::Image:
        return QStringLiteral("image");
    case IdeaNodeTypes::LOI:
        return QStringLiteral("listofimagerefs");
    default:
        break;
    }
    const auto &stored = processStyleDefaults().shapeName;
    return stored ? *stored : QStringLiteral("circle");
}

void setIdeaStyleDefaultFont(const QFont &font)
{
    processStyleDefaults().font = std::make_unique<QFont>(font);
}

QFont ideaStyleDefaultFont()
{
    const auto &stored = processStyleDefaults().font;
    return stored ? *stored : QFont();
}

void setIdeaStyleDefaultPalette(const QList<QColor> &palette)
{
    processStyleDefaults().palette = std::make_unique<QList<QColor>>(palette);
}

QList<QColor> ideaStyleDefaultPalette()
{
    const auto &stored = processStyleDefaults().palette;
    return stored ? *stored : builtInColorPalette();
}

QList<QColor> builtInColorPalette()
{
    // The list has no closing semicolon on purpose of the split below: ten separators give eleven
    // parts, and one more at the end would add an empty part and so a twelfth entry.
    static const QString text = QStringLiteral(
        "#fd8a5e;#dda0dd;#62c1f8;#aef78e;#ff598f;#00d084;#fe6f76;#f0e68c;#ffc0cb;#cd69bb;#c6c694");
    QList<QColor> colours;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts)
        colours << UIUtil::colorFromString(part);
    return colours;
}

void setHyperlinkReferenceFeature(bool on)
{
    processStyleDefaults().hyperlinkReference = on;
}

bool hyperlinkReferenceFeature()
{
    return processStyleDefaults().hyperlinkReference;
}

void setSimpleListLayoutsEnabled(bool on)
{
    processStyleDefaults().simpleListLayouts = on;
}

bool simpleListLayoutsEnabled()
{
    return processStyleDefaults().simpleListLayouts;
}

void setTreeLayoutsEnabled(bool on)
{
    processStyleDefaults().treeLayouts = on;
}

bool treeLayoutsEnabled()
{
    return processStyleDefaults().treeLayouts;
}

void setPresentation3DTiltEnabled(bool on)
{
    processStyleDefaults().presentation3DTilt = on;
}

bool presentation3DTiltEnabled()
{
    return processStyleDefaults().presentation3DTilt;
}

} // namespace Document
} // namespace Orvan
