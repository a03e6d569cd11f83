#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

// The process-wide defaults that start-up hands to the document library once, before the
// first document: a style built earlier keeps the fallbacks. GUI thread only.
namespace Orvan {
namespace Document {

// Adds the document options' setting definitions, and the remembered upload password, to the
// catalogue.
void registerDocumentVariables();

// The colour of a new canvas; white while unset.
void setDefaultCanvasColor(const QColor &colour);
QColor defaultCanvasColor();

// The fill colour of a default-constructed per-kind idea style; blue while unset.
void setIdeaStyleDefaultFillColor(const QColor &colour);
QColor ideaStyleDefaultFillColor();

// The shape of text ideas and of kinds without a shape of their own; "circle" while unset.
void setDefaultShapeName(const QString &name);
QString defaultShapeName(int ideaKind);

// The font of the built-in per-kind styles and the link font of a new map style; a
// default-constructed font while unset.
void setIdeaStyleDefaultFont(const QFont &font);
QFont ideaStyleDefaultFont();

// The fill palette of a new map style; the built-in eleven colours while unset.
void setIdeaStyleDefaultPalette(const QList<QColor> &palette);
QList<QColor> ideaStyleDefaultPalette();
// The built-in eleven colours.
QList<QColor> builtInColorPalette();

// Feature switches cached at start-up; all off until set.
void setHyperlinkReferenceFeature(bool on);
bool hyperlinkReferenceFeature();
void setSimpleListLayoutsEnabled(bool on);
bool simpleListLayoutsEnabled();
void setTreeLayoutsEnabled(bool on);
bool treeLayoutsEnabled();
void setPresentation3DTiltEnabled(bool on);
bool presentation3DTiltEnabled();

} // namespace Document
} // namespace Orvan
