/*
 * Keeps the map's style as plain fields behind getters, slots and change signals, so that a view
 * can read a value once and then follow it. The per-kind defaults sit in a map keyed by kind; the
 * per-kind slots change entries found there and add none, while reading XML can add them. Saving
 * turns the fields into attributes and the map into child elements. Loading goes back through the
 * same public slots for the map-wide values, so a load reaches connected receivers much as an edit
 * does, but it puts the per-kind entries into the map directly.
 */
#pragma once

#include "core/Enums.h"
#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/IdeaStyle.h"
#include "document/styles/StyleBase.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

// The per-document style of the map: per-kind idea defaults, colour palettes, automatic
// fill and text colours, the look of selected items, labels and markers, the highlight of
// recently modified ideas, the default subtree layout and the defaults of new links. Saved
// as "IdeaMapStyle" with one "IdeaStyle" child per kind.
class IdeaMapStyle : public StyleBase
{
    Q_OBJECT
public:
    using ColorPair = QPair<QColor, QColor>;
    using ColorPairVector = QVector<ColorPair>;
    using StatusMarker = QPair<QString, QString>;

    explicit IdeaMapStyle(QObject *parent = nullptr);
    ~IdeaMapStyle() override;

    // The reader compares this name with each element's tag to find the map-wide attributes, so it
    // has to match what was written.
    QString elementName() const override;
    Util::VersionId version() const override;

    // Takes every property of the other style except the status markers and the link title
    // location; does nothing for null.
    void copyFrom(const IdeaMapStyle *other);

    // --- palettes ---
    QVector<QColor> defaultFillColorPalette() const { return m_fillPalette; }
    // Like the other palette getters this returns a copy; Qt shares the data until one side
    // changes, so the call is cheap and the caller cannot alter the style through it.
    QVector<QColor> defaultIdeaLineColorPalette() const { return m_ideaLinePalette; }
    QVector<QColor> defaultLineColorPalette() const { return m_linePalette; }

    // --- map-wide values ---
    ColorPair ageColors() const { return m_ageColors; }
    int ageNoOfMins() const { return m_ageNoOfMins; }
    QColor selectedItemColor() const { return m_selectedItemColor; }
    int selectedItemLineWidth() const { return m_selectedItemLineWidth; }
    int labelsSize() const { return m_labelsSize; }
    bool showLocks() const { return m_showLocks; }
    bool showNumberLabels() const { return m_showNumberLabels; }
    bool showIdeaPoints() const { return m_showIdeaPoints; }
    bool showWordCount() const { return m_showWordCount; }
    bool showModifiedAge() const { return m_showModifiedAge; }

    // --- per-kind defaults; a kind without entry answers the fallback ---
    QMap<int, IdeaStyle> ideaStyles() const { return m_ideaStyles; }
    // The getters take a plain int, so a number that is no known kind can be asked for too. The
    // fallbacks are white for fill and line and black for text.
    QColor defaultIdeaFillColor(int kind) const;
    QColor defaultIdeaLineColor(int kind) const;
    QColor defaultIdeaTextColor(int kind) const;
    int defaultIdeaFillStyle(int kind) const;
    QFont defaultIdeaFont(int kind) const;
    // The fallback is the default shape name of the Text kind, whatever kind was asked for.
    QString defaultIdeaShapeName(int kind) const;
    // The fallback is a null id, so a kind without entry has a shape name but no shape id.
    QUuid defaultIdeaShapeUuid(int kind) const;
    int defaultIdeaTitleAlignment(int kind) const;
    // False also for a kind without entry.
    bool showIdeaTypeLabel(int kind) const;
    // The kinds, in kind-table order, whose entry shows its type label.
    QList<int> showIdeaTypeLabels() const;

    // --- automatic colours ---
    int autoFillTextColorAlgorithm() const { return m_autoAlgorithm; }
    // Fill first, text second in each pair.
    ColorPairVector autoFillTextColorPalette() const { return m_autoPalette; }
    // The fill colour at index modulo (length - 1); white for a negative index or fewer
    // than two pairs.
    QColor autoIdeaFillColor(int index) const;

    // --- status markers ---
    QVector<StatusMarker> ideaStatusMarkers() const { return m_statusMarkers; }
    // Both lists are built anew on each call and keep the marker order, so the same index in each
    // belongs to the same marker.
    QStringList ideaStatusMarkerTextList() const;
    QStringList ideaStatusMarkerFileNameList() const;

    // --- layout and link defaults ---
    int defaultSubtreeLayout() const { return m_defaultSubtreeLayout; }
    QColor defaultLinkFillColor() const { return m_linkFillColor; }
    QColor defaultLinkTextColor() const { return m_linkTextColor; }
    int defaultLinkLineWidth() const { return m_linkLineWidth; }
    QColor defaultLinkLineColor() const { return m_linkLineColor; }
    int defaultLinkArrowStyle() const { return m_linkArrowStyle; }
    int defaultLinkTitleLocation() const { return m_linkTitleLocation; }
    int defaultLinkTitleFillColorAlgorithm() const { return m_linkTitleFillAlgorithm; }
    int defaultLinkDirection() const { return m_linkDirection; }
    int defaultLinkLineStyle() const { return m_linkLineStyle; }
    // Returned as Qt's own enum, ready for a QPen; the other enum values here are handed out as
    // int.
    Qt::PenStyle defaultLinkLinePenStyle() const { return m_linkPenStyle; }
    int defaultLinkArrowSize() const { return m_linkArrowSize; }
    QFont defaultLinkFont() const { return m_linkFont; }
    bool defaultLinkStyleOrganic() const { return m_linkStyleOrganic; }
    bool dottedReferenceLink() const { return m_dottedReferenceLink; }
    int defaultLinkLineColorAlgorithm() const { return m_linkLineColorAlgorithm; }
    bool defaultLinkUseGraduatedLineWidth() const { return m_linkGraduatedLineWidth; }

public slots:
    // An empty palette is stored too.
    void setDefaultFillColorPalette(const QVector<QColor> &palette);
    // The three palette slots stay silent when the palette equals the stored one, and emit two
    // signals when it differs.
    void setDefaultIdeaLineColorPalette(const QVector<QColor> &palette);
    void setDefaultLineColorPalette(const QVector<QColor> &palette);

    // Loading passes the two halves of one saved pair here, in their saved order.
    void setAgeColors(const QColor &first, const QColor &second);
    void setAgeNoOfMins(int minutes);
    void setSelectedItemColor(const QColor &colour);
    void setSelectedItemLineWidth(int width);
    void setLabelsSize(int size);
    void setShowLocks(bool on);
    void setShowNumberLabels(bool on);
    void setShowIdeaPoints(bool on);
    void setShowWordCount(bool on);
    void setShowModifiedAge(bool on);

    // Per kind: nothing happens for a kind without entry.
    void setDefaultIdeaFillColor(IdeaNodeTypes::IdeaNodeType kind, const QColor &colour);
    // The new value is stored before the signal goes out, so a receiver that calls the getter sees
    // it already. Setting an equal value emits nothing.
    void setDefaultIdeaLineColor(IdeaNodeTypes::IdeaNodeType kind, const QColor &colour);
    void setDefaultIdeaTextColor(IdeaNodeTypes::IdeaNodeType kind, const QColor &colour);
    void setDefaultIdeaFillStyle(IdeaNodeTypes::IdeaNodeType kind, UIUtil::FillStyleEnum::FillStyle style);
    void setDefaultIdeaFont(IdeaNodeTypes::IdeaNodeType kind, const QFont &font);
    // Id and name of a shape are independent values: setting one leaves the other as it was, so a
    // caller that switches shapes has to set both.
    void setDefaultIdeaShapeUuid(IdeaNodeTypes::IdeaNodeType kind, const QUuid &id);
    void setDefaultIdeaShapeName(IdeaNodeTypes::IdeaNodeType kind, const QString &name);
    void setDefaultIdeaTitleAlignment(IdeaNodeTypes::IdeaNodeType kind, Global::Enums::TitleLocation location);
    void setShowIdeaTypeLabel(IdeaNodeTypes::IdeaNodeType kind, bool on);
    // For every kind, in kind-table order.
    void setDefaultIdeaFillColor(const QColor &colour);
    // Each kind that changes sends its own signal; there is no single signal for the whole call.
    void setDefaultIdeaLineColor(const QColor &colour);
    void setDefaultIdeaTextColor(const QColor &colour);
    void setDefaultIdeaFillStyle(UIUtil::FillStyleEnum::FillStyle style);
    void setDefaultIdeaFont(const QFont &font);
    void setDefaultIdeaTitleAlignment(Global::Enums::TitleLocation location);
    // One font attribute of one kind or of every kind.
    void setDefaultIdeaFontSize(IdeaNodeTypes::IdeaNodeType kind, int pointSize);
    // Multiplies the current size and drops the fraction, so repeated calls add up their rounding.
    void adjustDefaultIdeaFontSize(IdeaNodeTypes::IdeaNodeType kind, double factor);
    void setDefaultIdeaFontUnderline(IdeaNodeTypes::IdeaNodeType kind, bool on);
    // Chooses between the bold and the normal weight; a weight between or beyond them is not kept.
    void setDefaultIdeaFontBold(IdeaNodeTypes::IdeaNodeType kind, bool on);
    void setDefaultIdeaFontItalic(IdeaNodeTypes::IdeaNodeType kind, bool on);
    void setDefaultIdeaFontFamily(IdeaNodeTypes::IdeaNodeType kind, const QString &family);
    void setDefaultIdeaFontSize(int pointSize);
    // Each kind is scaled from its own size, so larger kinds stay larger.
    void adjustDefaultIdeaFontSize(double factor);
    void setDefaultIdeaFontUnderline(bool on);
    void setDefaultIdeaFontBold(bool on);
    void setDefaultIdeaFontItalic(bool on);
    void setDefaultIdeaFontFamily(const QString &family);
    // Copies every given entry whose kind has one here and announces it, changed or not.
    void setIdeaStyles(const QMap<int, IdeaStyle> &styles);

    // Chooses the algorithm only; the palette is left alone.
    void setAutoFillTextColorAlgorithm(Global::Enums::AutoFillTextColorAlgorithm algorithm);
    // An empty palette is ignored.
    void setAutoFillTextColorPalette(const ColorPairVector &palette);
    // The index must lie from 0 to the palette length minus 1, otherwise the call is ignored. A
    // change sends the indexed signal and not autoFillTextColorPaletteChanged, so a receiver
    // interested in every palette change has to connect to both.
    void setAutoIdeaFillColor(int index, const QColor &colour);
    // Keeps the same index rule as the fill colour and changes the second half of the pair.
    void setAutoIdeaTextColor(int index, const QColor &colour);

    // The marker slots ignore their arguments and leave the set as it is; the reason stands beside
    // their definitions.
    void setIdeaStatusMarkerTextList(const QStringList &texts);
    void setIdeaStatusMarkerFileNameList(const QStringList &fileNames);
    void setIdeaStatusMarker(int index, const QString &text, const QString &fileName);
    void setIdeaStatusMarkerText(int index, const QString &text);
    void setIdeaStatusMarkerFileName(int index, const QString &fileName);

    void setDefaultSubtreeLayout(Global::Enums::SubtreeLayout layout);
    void setDefaultLinkFillColor(const QColor &colour);
    void setDefaultLinkTextColor(const QColor &colour);
    void setDefaultLinkLineWidth(int width);
    void setDefaultLinkLineColor(const QColor &colour);
    void setDefaultLinkArrowStyle(Global::Enums::ArrowStyle style);
    // This value is not among the saved attributes, so reading a document does not touch it.
    void setDefaultLinkTitleLocation(Global::Enums::LinkTitleLocation location);
    void setDefaultLinkTitleFillColorAlgorithm(Global::Enums::LinkTitleFillColorAlgorithm algorithm);
    void setDefaultLinkDirection(Global::Enums::Direction direction);
    void setDefaultLinkLineStyle(Global::Enums::LineStyle style);
    void setDefaultLinkLinePenStyle(Qt::PenStyle style);
    // A saved 3 is read back as 20, because the reader takes 3 for an old form of that size.
    void setDefaultLinkArrowSize(int size);
    void setDefaultLinkFont(const QFont &font);
    void setDefaultLinkStyleOrganic(bool on);
    void setDottedReferenceLink(bool on);
    void setDefaultLinkLineColorAlgorithm(Global::Enums::LinkLineColorAlgorithm algorithm);
    void setDefaultLinkUseGraduatedLineWidth(bool on);

signals:
    // Both overloads are emitted for one change, this one first. Connecting by member pointer
    // needs qOverload to pick one, and a receiver connected to both runs twice.
    void defaultFillColorPaletteChanged(const QVector<QColor> &palette);
    void defaultFillColorPaletteChanged();
    void defaultIdeaLineColorPaletteChanged(const QVector<QColor> &palette);
    void defaultIdeaLineColorPaletteChanged();
    void defaultLineColorPaletteChanged(const QVector<QColor> &palette);
    void defaultLineColorPaletteChanged();

    void ageColorsChanged(const QColor &first, const QColor &second);
    void ageNoOfMinsChanged(int minutes);
    void selectedItemColorChanged(const QColor &colour);
    void selectedItemLineWidthChanged(int width);
    void labelsSizeChanged(int size);
    void showLocksChanged(bool on);
    void showNumberLabelsChanged(bool on);
    void showIdeaPointsChanged(bool on);
    void showWordCountChanged(bool on);
    void showModifiedAgeChanged(bool on);

    // The kind travels as int here, so a connection by name has to spell int and not the enum
    // type.
    void defaultIdeaFillColorChanged(int kind, const QColor &colour);
    void defaultIdeaLineColorChanged(int kind, const QColor &colour);
    void defaultIdeaTextColorChanged(int kind, const QColor &colour);
    void defaultIdeaFillStyleChanged(int kind, int style);
    void defaultIdeaFontChanged(int kind, const QFont &font);
    void defaultIdeaShapeUuidChanged(int kind, const QUuid &id);
    void defaultIdeaShapeNameChanged(int kind, const QString &name);
    void defaultIdeaTitleAlignmentChanged(int kind, int location);
    // The type is written with its full namespace because moc keeps the signature as text, and
    // connections by name compare that text. Despite the plural name it reports a single kind.
    void showIdeaTypeLabelsChanged(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind, bool on);

    void autoFillTextColorAlgorithmChanged(int algorithm);
    // Sent when the palette is replaced as a whole, on load too; changes to a single colour use
    // the two indexed signals below.
    void autoFillTextColorPaletteChanged(const Orvan::Document::IdeaMapStyle::ColorPairVector &palette);
    void autoIdeaFillColorChanged(int index, const QColor &colour);
    void autoIdeaTextColorChanged(int index, const QColor &colour);

    void ideaStatusMarkerChanged(int index, const QString &text, const QString &fileName);
    void ideaStatusMarkerTextChanged(int index, const QString &text);
    void ideaStatusMarkerFileNameChanged(int index, const QString &fileName);

    // Carries the enum with its full name, unlike the link signals that pass an int.
    void defaultSubtreeLayoutChanged(Orvan::Global::Enums::SubtreeLayout layout);
    void defaultLinkFillColorChanged(const QColor &colour);
    void defaultLinkTextColorChanged(const QColor &colour);
    void defaultLinkLineWidthChanged(int width);
    void defaultLinkLineColorChanged(const QColor &colour);
    void defaultLinkArrowStyleChanged(int style);
    void defaultLinkTitleLocationChanged(int location);
    void defaultLinkTitleFillColorAlgorithmChanged(int algorithm);
    void defaultLinkDirectionChanged(int direction);
    void defaultLinkLineStyleChanged(int style);
    void defaultLinkLinePenStyleChanged(Qt::PenStyle style);
    void defaultLinkArrowSizeChanged(int size);
    void defaultLinkFontChanged(const QFont &font);
    void defaultLinkStyleOrganicChanged(bool on);
    void dottedReferenceLinkChanged(bool on);
    // The name lacks the word Color that its property and slot have; connections by name must use
    // it exactly as it stands.
    void defaultLinkLineAlgorithmChanged(int algorithm);
    void defaultLinkUseGraduatedLineWidthChanged(bool on);

protected:
    // Writes attributes only, and so has to run before the child elements: QXmlStreamWriter
    // accepts no attribute once an element has content.
    void writeAttributes(QXmlStreamWriter &writer) const override;
    void writeChildElements(QXmlStreamWriter &writer) const override;
    // Calls itself for child nodes, so it is given the map element as well as the IdeaStyle
    // elements below it. False ends the walk.
    bool readAttributes(const QDomNode &node) override;

private:
    // Hands its values to the public slots instead of writing the fields, which keeps comparing
    // and announcing in one place.
    void readMapAttributes(const QDomElement &element);
    void readPalettes(const QDomElement &element);
    // Understands two forms of the automatic colours, an older one with fills alone and the
    // present one with fills and texts.
    void readAutoColors(const QDomElement &element);
    void readLinkAttributes(const QDomElement &element);
    // Stores a differing palette and announces it; true when it changed.
    bool storeAutoPalette(const ColorPairVector &palette);
    // The entry of a kind, null when there is none.
    IdeaStyle *entry(int kind);
    // Lets the const getters look up an entry without detaching a shared map.
    const IdeaStyle *entry(int kind) const;
    // Applies one changed font attribute to one kind's font.
    template <typename Change>
    void changeIdeaFont(IdeaNodeTypes::IdeaNodeType kind, Change change);

    QVector<QColor> m_fillPalette;
    QVector<QColor> m_ideaLinePalette;
    QVector<QColor> m_linePalette;
    ColorPair m_ageColors;
    // This and the other initial values below hold until a slot, a copy or a load replaces them. A
    // load that lacks an attribute keeps the value only where the reader checks for the attribute
    // first.
    int m_ageNoOfMins = 10080;
    QColor m_selectedItemColor;
    int m_selectedItemLineWidth = 2;
    int m_labelsSize = 30;
    bool m_showLocks = true;
    bool m_showNumberLabels = false;
    bool m_showIdeaPoints = false;
    bool m_showWordCount = false;
    bool m_showModifiedAge = false;
    // Keyed by kind. Only the entries themselves are saved, not the keys, and the reader takes the
    // key from the entry's nodeType; key and nodeType must therefore agree, or an entry comes back
    // under another kind.
    QMap<int, IdeaStyle> m_ideaStyles;
    // Enum values are held as int and saved as text keys, so the numbers themselves do not appear
    // in documents.
    int m_autoAlgorithm = Global::Enums::AutoFillTextColorLevel;
    // Keeping fill and text together ensures that both always have the same count; the XML splits
    // them into two lists and the reader pairs them up again by position.
    ColorPairVector m_autoPalette;
    // Text first, file name second.
    QVector<StatusMarker> m_statusMarkers;
    int m_defaultSubtreeLayout = Global::Enums::SubtreeLayoutStar;
    QColor m_linkFillColor;
    QColor m_linkTextColor;
    int m_linkLineWidth = 4;
    QColor m_linkLineColor;
    int m_linkArrowStyle = Global::Enums::ArrowStyleNone;
    int m_linkTitleLocation = Global::Enums::LinkTitleLocationCenter;
    int m_linkTitleFillAlgorithm = Global::Enums::LinkTitleFillColorCanvas;
    int m_linkDirection = Global::Enums::DirectionNone;
    // Separate from m_linkStyleOrganic below: the two are saved under different attributes and
    // read independently.
    int m_linkLineStyle = Global::Enums::LineStyleOrganic;
    Qt::PenStyle m_linkPenStyle = Qt::SolidLine;
    int m_linkArrowSize = 20;
    QFont m_linkFont;
    bool m_linkStyleOrganic = true;
    bool m_dottedReferenceLink = true;
    // This and the graduated width below start with the same values that the reader gives to files
    // older than these two settings.
    int m_linkLineColorAlgorithm = Global::Enums::LinkLineColorGradient;
    bool m_linkGraduatedLineWidth = true;
};

} // namespace Document
} // namespace Orvan
