/*
 * Stands in for a map view by answering queries from public fields or fixed values and by
 * appending a line of text to one list for each command. A test sets the fields, lets the manager
 * work on the view, and compares the list with the lines it expects. Most commands leave the
 * answers as they were; only the mode switches and the number label switch change what the view
 * reports next. Nothing is drawn, no menu is filled and the clipboard is not touched.
 */
#pragma once

#include "core/Enums.h"
#include "framework/views/CameraView.h"
#include "mapview/frame/MindmapView.h"
#include "shapes/base/Shape.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QWidget>

namespace TestSupport {

// A map view whose answers a test sets and which notes every command it receives, so that
// the map view manager can be driven without a scene. It takes the focus like a real view.
// (No Q_OBJECT: a test header has no moc run; tests ask the manager to refresh instead of
// emitting the view's change signals.)
class FakeMapView : public QWidget, public Orvan::MMView::MindmapView, public Orvan::CameraMan::CameraView
{
public:
    using ShapeList = QList<Orvan::ShapeLib::Shape *>;

    // The same container goes to both view interfaces, while the parent is passed to QWidget alone
    // and owns the view in the usual Qt way.
    FakeMapView(QObject *container, QWidget *parent)
        : QWidget(parent)
        , MindmapView(container)
        , CameraView(container)
    {
        // Accepts the focus by Tab as well as by click, so either can make this the view the
        // manager works on.
        setFocusPolicy(Qt::StrongFocus);
        // Gives the empty widget an area of its own even in a layout, since it has no content to
        // ask for one.
        setMinimumSize(200, 100);
    }

    // What the view answers.
    int mode = 0;
    // Looked at by setCreateLinks() alone; the other commands ignore it.
    bool readOnly = false;
    bool threeD = true;
    // One switch for the yes-or-no questions about selecting, collapsing, expanding, subtree
    // layout and link points, so a test turns them on or off together. canInsertFromMimeData()
    // does not follow it.
    bool can = true;
    bool singleIdea = true;
    bool numberLabels = false;
    // A bit mask over the idea node kinds. A test sets it directly, as the matching command only
    // notes its call.
    int labelKinds = 0;
    // This and the next three numbers are returned exactly as set. The commands of the same
    // subject do not write to them, so setFillStyle(2) is noted while the answer remains -1.
    int fillStyle = -1;
    int lineWidth = -1;
    int direction = -1;
    int arrowStyle = -1;
    int fillAlgorithm = 0;
    // Starts with both parts filled in, so a test that does not care about colours gets a valid
    // one.
    ColorAnswer fillColor{QColor(Qt::white), true};
    ColorAnswer lineColor{QColor(Qt::black), true};
    QList<QColor> fillPalette{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    // Answers for the idea lines and for the lines in general, so the two palettes cannot differ
    // in a test.
    QList<QColor> linePalette{QColor(Qt::black), QColor(Qt::darkGray)};
    // The shapes are not owned: the test keeps them alive for as long as the view may be asked.
    // Null entries are allowed and are skipped by the search by id.
    ShapeList shapes;
    // Not owned either, and independent of the list above; it need not be one of its entries.
    Orvan::ShapeLib::Shape *selectedShape = nullptr;
    // Every command received, with its arguments.
    QStringList calls;

    bool isThreeDEnabled() const override { return threeD; }

    // Lines are kept in the order of the calls and are not cleared by the view, so a test that
    // looks at one step has to clear the list before it.
    void note(const QString &call) { calls << call; }

    using Orvan::MMView::MindmapView::watchFocus;

    // The call is noted even when it is refused. Switching on in a read-only view keeps the
    // current mode, for example 3 stays 3, while switching off sets 0 in either case. The flag is
    // written as 1 or 0, as in "setCreateLinks 1".
    void setCreateLinks(bool on) override { note(QStringLiteral("setCreateLinks %1").arg(on)); if (!on || !readOnly) mode = on ? 1 : 0; }
    // Two values count as creating links. The command sets just 1; a test that wants 2 assigns the
    // field itself.
    bool isCreateLinks() const override { return mode == 1 || mode == 2; }
    // The modes share one number, so switching one on ends the one before. Switching off sets 0
    // whichever mode was active: with mode 4, setCreateIdeas(false) also ends the creation of
    // linked ideas.
    void setCreateIdeas(bool on) override { note(QStringLiteral("setCreateIdeas %1").arg(on)); mode = on ? 3 : 0; }
    bool isCreateIdeas() const override { return mode == 3; }
    void setCreateLinkedIdeas(bool on) override { note(QStringLiteral("setCreateLinkedIdeas %1").arg(on)); mode = on ? 4 : 0; }
    bool isCreateLinkedIdeas() const override { return mode == 4; }
    void setRotateAndTilt(bool on) override { note(QStringLiteral("setRotateAndTilt %1").arg(on)); mode = on ? 5 : 0; }
    bool isRotateAndTilt() const override { return mode == 5; }
    // The value is 7; none of the commands here uses 6.
    void setStickyIdeas(bool on) override { note(QStringLiteral("setStickyIdeas %1").arg(on)); mode = on ? 7 : 0; }
    bool isStickyIdeas() const override { return mode == 7; }
    // Noted only. isPresentationMode() goes on answering false, so a caller that reads the state
    // back sees no change.
    void setPresentationMode(bool on) override { note(QStringLiteral("setPresentationMode") + QLatin1Char(' ') + QString::number(int(on))); }
    bool isPresentationMode() const override { return false; }
    bool hasSelectedLinks() const override { return false; }
    int selectedLinkLineColorAlgorithm() const override { return -1; }
    int defaultLinkLineColorAlgorithm() const override { return -1; }
    // The default is not stored, and the query above keeps answering -1.
    void setDefaultLinkLineColorAlgorithm(int algorithm) override { note(QStringLiteral("setDefaultLinkLineColorAlgorithm") + QLatin1Char(' ') + QString::number(algorithm)); }
    // Returns a copy of the list, but the pointers in it are the test's own shapes.
    QList<Orvan::ShapeLib::Shape *> shapeNodes() const override { return shapes; }
    Orvan::ShapeLib::Shape * selectedIdeasShape() const override { return selectedShape; }
    // Goes through the list in order and returns the first shape with this id, or null when there
    // is none. Null entries are passed over before their id is read.
    Orvan::ShapeLib::Shape * shapeNodeById(const QUuid &id) const override { for (Orvan::ShapeLib::Shape *shape : shapes) { if (shape && shape->id() == id) return shape; } return nullptr; }
    QList<QColor> fillColorPalette() const override { return fillPalette; }
    QList<QColor> ideaLineColorPalette() const override { return linePalette; }
    QList<QColor> lineColorPalette() const override { return linePalette; }
    ColorAnswer selectedItemsFillColor() const override { return fillColor; }
    int selectedItemsFillStyle() const override { return fillStyle; }
    int selectedItemsLineWidth() const override { return lineWidth; }
    // Shares its answer with selectedIdeasLineColor(), so a test cannot give items and ideas
    // different line colours.
    ColorAnswer selectedItemsLineColor() const override { return lineColor; }
    ColorAnswer selectedIdeasLineColor() const override { return lineColor; }
    int selectedLinksDirection() const override { return direction; }
    int selectedLinksArrowStyle() const override { return arrowStyle; }
    int selectedIdeasTitleLocation() const override { return -1; }
    int selectedIdeasOrientation() const override { return -1; }
    int selectedIdeasSubtreeLayout() const override { return -1; }
    int automaticFillColorAlgorithm() const override { return fillAlgorithm; }
    // The interface asks for an int; this view gives just 1 or 0, taken from the common switch.
    int canCollapseSelectedSubtrees() const override { return can ? 1 : 0; }
    int canExpandSelectedSubtrees() const override { return can ? 1 : 0; }
    bool hasStyleIdeas() const override { return false; }
    // The menu is left as it came and is not mentioned in the line; only the icon size is, as in
    // "fillIdeaStylePopup 16". A caller that expects entries finds none.
    void fillIdeaStylePopup(QMenu *, int iconSize) override { note(QStringLiteral("fillIdeaStylePopup") + QLatin1Char(' ') + QString::number(iconSize)); }
    bool hasStyleLinks() const override { return false; }
    void fillLinkStylePopup(QMenu *, int iconSize) override { note(QStringLiteral("fillLinkStylePopup") + QLatin1Char(' ') + QString::number(iconSize)); }
    bool isSingleIdeaSelected() const override { return singleIdea; }
    // Colours are written with their alpha part first, so Qt::red gives "setFillColor #ffff0000"
    // and a half transparent red differs from an opaque one. The colour answered by
    // selectedItemsFillColor() stays the same.
    void setFillColor(const QColor &colour) override { note(QStringLiteral("setFillColor") + QLatin1Char(' ') + colour.name(QColor::HexArgb)); }
    void setFillStyle(int style) override { note(QStringLiteral("setFillStyle") + QLatin1Char(' ') + QString::number(style)); }
    void setLineColor(const QColor &colour) override { note(QStringLiteral("setLineColor") + QLatin1Char(' ') + colour.name(QColor::HexArgb)); }
    // Has its own name in the list, so a test can tell whether the idea's line or the line of the
    // selected items was meant.
    void setIdeaLineColor(const QColor &colour) override { note(QStringLiteral("setIdeaLineColor") + QLatin1Char(' ') + colour.name(QColor::HexArgb)); }
    void setItemLineWidth(int width) override { note(QStringLiteral("setItemLineWidth") + QLatin1Char(' ') + QString::number(width)); }
    // The id is written in Qt's form with braces. The shape is not looked up, so an unknown id is
    // noted like a known one and selectedShape does not change.
    void setShape(const QUuid &id) override { note(QStringLiteral("setShape") + QLatin1Char(' ') + id.toString()); }
    // Enum values are written as their numbers here and in the commands below. Expected lines
    // should be built from the enumerator and not from a typed number, or they break when the enum
    // is reordered.
    void setLinkDirection(Orvan::Global::Enums::Direction direction) override { note(QStringLiteral("setLinkDirection") + QLatin1Char(' ') + QString::number(int(direction))); }
    void setLinkArrowStyle(Orvan::Global::Enums::ArrowStyle style) override { note(QStringLiteral("setLinkArrowStyle") + QLatin1Char(' ') + QString::number(int(style))); }
    // One line with two numbers, the direction before the arrow style. It is not split into the
    // two single commands, so a test can see that both were set in one step.
    void setLinkDirectionAndArrowStyle(Orvan::Global::Enums::Direction direction, Orvan::Global::Enums::ArrowStyle style) override { note(QStringLiteral("setLinkDirectionAndArrowStyle") + QLatin1Char(' ') + QString::number(int(direction)) + QLatin1Char(' ') + QString::number(int(style))); }
    void setLinkLineStyle(Orvan::Global::Enums::LineStyle style) override { note(QStringLiteral("setLinkLineStyle") + QLatin1Char(' ') + QString::number(int(style))); }
    void setLinkLineColorAlgorithm(Orvan::Global::Enums::LinkLineColorAlgorithm algorithm) override { note(QStringLiteral("setLinkLineColorAlgorithm") + QLatin1Char(' ') + QString::number(int(algorithm))); }
    void setLinkTitleFillColorAlgorithm(Orvan::Global::Enums::LinkTitleFillColorAlgorithm algorithm) override { note(QStringLiteral("setLinkTitleFillColorAlgorithm") + QLatin1Char(' ') + QString::number(int(algorithm))); }
    void setLinkTitleLocation(Orvan::Global::Enums::LinkTitleLocation location) override { note(QStringLiteral("setLinkTitleLocation") + QLatin1Char(' ') + QString::number(int(location))); }
    void setUseGraduatedLineWidth(bool on) override { note(QStringLiteral("setUseGraduatedLineWidth") + QLatin1Char(' ') + QString::number(int(on))); }
    void setTitleLocation(Orvan::Global::Enums::TitleLocation location) override { note(QStringLiteral("setTitleLocation") + QLatin1Char(' ') + QString::number(int(location))); }
    void setOrientation(Orvan::Global::Enums::Orientation orientation) override { note(QStringLiteral("setOrientation") + QLatin1Char(' ') + QString::number(int(orientation))); }
    // Follows the common switch, but setSubtreeLayout() itself does not check it.
    bool canSetSubtreeLayout() const override { return can; }
    void setSubtreeLayout(Orvan::Global::Enums::SubtreeLayout layout) override { note(QStringLiteral("setSubtreeLayout") + QLatin1Char(' ') + QString::number(int(layout))); }
    void setRenumberOrientation(Orvan::Global::Enums::Orientation orientation) override { note(QStringLiteral("setRenumberOrientation") + QLatin1Char(' ') + QString::number(int(orientation))); }
    void setIsStyleIdeas(bool on) override { note(QStringLiteral("setIsStyleIdeas") + QLatin1Char(' ') + QString::number(int(on))); }
    void setIsStyleLinks(bool on) override { note(QStringLiteral("setIsStyleLinks") + QLatin1Char(' ') + QString::number(int(on))); }
    // Takes the state as an argument, unlike the two commands below it, which carry it in their
    // names. The three give different lines, so a test has to expect the very one that the manager
    // calls.
    void setTaskDone(bool on) override { note(QStringLiteral("setTaskDone") + QLatin1Char(' ') + QString::number(int(on))); }
    void taskDoneItems() override { note(QStringLiteral("taskDoneItems")); }
    void taskUndoneItems() override { note(QStringLiteral("taskUndoneItems")); }
    // Locking has the same pair of forms: "setIsLocked 1" and "lockItems" are different lines.
    void setIsLocked(bool on) override { note(QStringLiteral("setIsLocked") + QLatin1Char(' ') + QString::number(int(on))); }
    void lockItems() override { note(QStringLiteral("lockItems")); }
    void unlockItems() override { note(QStringLiteral("unlockItems")); }
    void setUseAutomaticFillColor(bool on) override { note(QStringLiteral("setUseAutomaticFillColor") + QLatin1Char(' ') + QString::number(int(on))); }
    // Does not change the number that automaticFillColorAlgorithm() returns; a test sets that
    // field for itself.
    void setAutomaticFillColorAlgorithm(Orvan::Global::Enums::AutoFillTextColorAlgorithm algorithm) override { note(QStringLiteral("setAutomaticFillColorAlgorithm") + QLatin1Char(' ') + QString::number(int(algorithm))); }
    void centerAlignTitle() override { note(QStringLiteral("centerAlignTitle")); }
    void underneathAlignTitle() override { note(QStringLiteral("underneathAlignTitle")); }
    void aboveAlignTitle() override { note(QStringLiteral("aboveAlignTitle")); }
    void rotateClockwise() override { note(QStringLiteral("rotateClockwise")); }
    void rotateCounterClockwise() override { note(QStringLiteral("rotateCounterClockwise")); }
    void mirrorHorizontal() override { note(QStringLiteral("mirrorHorizontal")); }
    void mirrorVertical() override { note(QStringLiteral("mirrorVertical")); }
    void turnLinkIntoCurve() override { note(QStringLiteral("turnLinkIntoCurve")); }
    void turnLinkIntoPolygon() override { note(QStringLiteral("turnLinkIntoPolygon")); }
    void reverseLinkDirection() override { note(QStringLiteral("reverseLinkDirection")); }
    void setIsCentral() override { note(QStringLiteral("setIsCentral")); }
    // The commands named after a layout do not pass through setSubtreeLayout(), so each leaves a
    // single line under its own name and no number.
    void setSubtreeLayoutStar() override { note(QStringLiteral("setSubtreeLayoutStar")); }
    void setSubtreeLayoutSimpleListLeft() override { note(QStringLiteral("setSubtreeLayoutSimpleListLeft")); }
    void setSubtreeLayoutSimpleListRight() override { note(QStringLiteral("setSubtreeLayoutSimpleListRight")); }
    void setSubtreeLayoutSimpleListAlternating() override { note(QStringLiteral("setSubtreeLayoutSimpleListAlternating")); }
    void setSubtreeLayoutTopDown() override { note(QStringLiteral("setSubtreeLayoutTopDown")); }
    void setSubtreeLayoutBottomUp() override { note(QStringLiteral("setSubtreeLayoutBottomUp")); }
    void setSubtreeLayoutLeftToRight() override { note(QStringLiteral("setSubtreeLayoutLeftToRight")); }
    void setSubtreeLayoutRightToLeft() override { note(QStringLiteral("setSubtreeLayoutRightToLeft")); }
    void setSubtreeLayoutSideways() override { note(QStringLiteral("setSubtreeLayoutSideways")); }
    void setSubtreeLayoutSandwich() override { note(QStringLiteral("setSubtreeLayoutSandwich")); }
    // Likewise not turned into setRenumberOrientation(), which would add a second line.
    void setRenumberClockwise() override { note(QStringLiteral("setRenumberClockwise")); }
    void setRenumberCounterClockwise() override { note(QStringLiteral("setRenumberCounterClockwise")); }
    void changeLinkToReference() override { note(QStringLiteral("changeLinkToReference")); }
    void changeLinkToLink() override { note(QStringLiteral("changeLinkToLink")); }
    // The selection commands are noted even while their question answers no. A line that appears
    // with "can" set to false therefore shows that the caller did not ask first or did not heed
    // the answer.
    void selectSameLevelIdeas() override { note(QStringLiteral("selectSameLevelIdeas")); }
    bool canSelectSameLevelIdeas() const override { return can; }
    void selectSameTypeIdeas() override { note(QStringLiteral("selectSameTypeIdeas")); }
    bool canSelectSameTypeIdeas() const override { return can; }
    void selectSameColorIdeas() override { note(QStringLiteral("selectSameColorIdeas")); }
    bool canSelectSameColorIdeas() const override { return can; }
    void selectSameStatusIdeas() override { note(QStringLiteral("selectSameStatusIdeas")); }
    bool canSelectSameStatusIdeas() const override { return can; }
    void selectSubtreeIdeas() override { note(QStringLiteral("selectSubtreeIdeas")); }
    bool canSelectSubtreeIdeas() const override { return can; }
    void selectSubtreeLinks() override { note(QStringLiteral("selectSubtreeLinks")); }
    bool canSelectSubtreeLinks() const override { return can; }
    void selectConnectedIdeas() override { note(QStringLiteral("selectConnectedIdeas")); }
    bool canSelectConnectedIdeas() const override { return can; }
    void collapseSubtreeIdeas() override { note(QStringLiteral("collapseSubtreeIdeas")); }
    void expandSubtreeIdeas() override { note(QStringLiteral("expandSubtreeIdeas")); }
    void expandEntireSubtreeIdeas() override { note(QStringLiteral("expandEntireSubtreeIdeas")); }
    // The three collapse-everything questions share the common switch, so a test cannot allow one
    // and forbid another.
    bool canCollapseEverythingButSubtreeIdeas() const override { return can; }
    void collapseEverythingButSubtreeIdeas() override { note(QStringLiteral("collapseEverythingButSubtreeIdeas")); }
    bool canCollapseEverythingButNextSubtreeIdeas() const override { return can; }
    void collapseEverythingButNextSubtreeIdeas() override { note(QStringLiteral("collapseEverythingButNextSubtreeIdeas")); }
    bool canCollapseEverythingButPreviousSubtreeIdeas() const override { return can; }
    void collapseEverythingButPreviousSubtreeIdeas() override { note(QStringLiteral("collapseEverythingButPreviousSubtreeIdeas")); }
    void selectAllIdeas() override { note(QStringLiteral("selectAllIdeas")); }
    bool canSelectAllIdeas() const override { return can; }
    void selectAllLinks() override { note(QStringLiteral("selectAllLinks")); }
    bool canSelectAllLinks() const override { return can; }
    void addLinkPoint() override { note(QStringLiteral("addLinkPoint")); }
    // The form with a position adds both numbers, as in "addLinkPoint 10.5 20", and so differs
    // from the plain one. QString::number() keeps six significant digits: 1234.5678 is noted as
    // 1234.57, so positions in tests are best kept short.
    void addLinkPoint(double x, double y) override { note(QStringLiteral("addLinkPoint") + QLatin1Char(' ') + QString::number(x) + QLatin1Char(' ') + QString::number(y)); }
    bool canAddLinkPoint() const override { return can; }
    void removeLinkPoint() override { note(QStringLiteral("removeLinkPoint")); }
    // Written by the same rule as the added point, x before y.
    void removeLinkPoint(double x, double y) override { note(QStringLiteral("removeLinkPoint") + QLatin1Char(' ') + QString::number(x) + QLatin1Char(' ') + QString::number(y)); }
    bool canRemoveLinkPoint() const override { return can; }
    void explode() override { note(QStringLiteral("explode")); }
    void splitIdeas() override { note(QStringLiteral("splitIdeas")); }
    void joinIdeas() override { note(QStringLiteral("joinIdeas")); }
    bool showNumberLabels() const override { return numberLabels; }
    // Unlike the other label switches this one is remembered, so the next showNumberLabels()
    // answers with the new state and a toggle can be followed through on and off.
    void setShowNumberLabels(bool on) override { note(QStringLiteral("setShowNumberLabels %1").arg(on)); numberLabels = on; }
    // Tests the kind's bits against the mask: with a mask of 6, kinds 2 and 4 are shown and kind 1
    // is not. A kind whose value is 0 would come out as not shown.
    bool showIdeaTypeLabels(IdeaNodeType kind) const override { return labelKinds & kind; }
    // Notes the kind and then the state, but leaves the mask alone; two toggles in a row therefore
    // both start from the same answer.
    void setShowIdeaTypeLabels(IdeaNodeType kind, bool on) override { note(QStringLiteral("setShowIdeaTypeLabels") + QLatin1Char(' ') + QString::number(int(kind)) + QLatin1Char(' ') + QString::number(int(on))); }
    bool showIdeaPoints() const override { return false; }
    // The remaining display switches work alike: the call is noted, while the query beside it
    // keeps answering false.
    void setShowIdeaPoints(bool on) override { note(QStringLiteral("setShowIdeaPoints") + QLatin1Char(' ') + QString::number(int(on))); }
    bool showWordCount() const override { return false; }
    void setShowWordCount(bool on) override { note(QStringLiteral("setShowWordCount") + QLatin1Char(' ') + QString::number(int(on))); }
    bool showLocks() const override { return false; }
    void setShowLocks(bool on) override { note(QStringLiteral("setShowLocks") + QLatin1Char(' ') + QString::number(int(on))); }
    bool showTouchPoints() const override { return false; }
    void setEnableShowTouchPoints(bool on) override { note(QStringLiteral("setEnableShowTouchPoints") + QLatin1Char(' ') + QString::number(int(on))); }
    bool showUpdateRate() const override { return false; }
    void setEnableShowUpdateRate(bool on) override { note(QStringLiteral("setEnableShowUpdateRate") + QLatin1Char(' ') + QString::number(int(on))); }
    bool showModifiedAge() const override { return false; }
    void setShowModifiedAge(bool on) override { note(QStringLiteral("setShowModifiedAge") + QLatin1Char(' ') + QString::number(int(on))); }
    // The point is written as x and y with a comma and no blank, as in "addTextIdeaAt 12,34". It
    // is noted exactly as handed in, so a position that was not mapped to the view shows up as
    // wrong numbers.
    void addTextIdeaAt(const QPoint &viewPos) override { note(QStringLiteral("addTextIdeaAt") + QLatin1Char(' ') + QStringLiteral("%1,%2").arg(viewPos.x()).arg(viewPos.y())); }
    void addHyperlinkIdeaAt(const QPoint &viewPos) override { note(QStringLiteral("addHyperlinkIdeaAt") + QLatin1Char(' ') + QStringLiteral("%1,%2").arg(viewPos.x()).arg(viewPos.y())); }
    void addTOCIdeaAt(const QPoint &viewPos) override { note(QStringLiteral("addTOCIdeaAt") + QLatin1Char(' ') + QStringLiteral("%1,%2").arg(viewPos.x()).arg(viewPos.y())); }
    void addBibIdeaAt(const QPoint &viewPos) override { note(QStringLiteral("addBibIdeaAt") + QLatin1Char(' ') + QStringLiteral("%1,%2").arg(viewPos.x()).arg(viewPos.y())); }
    void addBibRefIdeaAt(const QPoint &viewPos) override { note(QStringLiteral("addBibRefIdeaAt") + QLatin1Char(' ') + QStringLiteral("%1,%2").arg(viewPos.x()).arg(viewPos.y())); }
    void selectedItemsAction() override { note(QStringLiteral("selectedItemsAction")); }
    void selectedItemsEditAction() override { note(QStringLiteral("selectedItemsEditAction")); }
    void selectedItemsEditCloseAction() override { note(QStringLiteral("selectedItemsEditCloseAction")); }
    void selectedItemsTitleEditAction() override { note(QStringLiteral("selectedItemsTitleEditAction")); }
    void selectedItemsTitleEditCloseAction() override { note(QStringLiteral("selectedItemsTitleEditCloseAction")); }
    // The kind is written as its number and no idea is converted.
    void selectedItemsConvertNode(IdeaNodeType kind) override { note(QStringLiteral("selectedItemsConvertNode") + QLatin1Char(' ') + QString::number(int(kind))); }
    // Neither menu is touched or mentioned. The three flags follow in the order ideas, links,
    // title editor, so a call for ideas alone reads "fillSelectionMenu 1 0 0".
    void fillSelectionMenu(QMenu *, Orvan::UIUtil::PieMenu *, bool ideaEntries, bool linkEntries, bool titleEditor) override { note(QStringLiteral("fillSelectionMenu") + QLatin1Char(' ') + QString::number(int(ideaEntries)) + QLatin1Char(' ') + QString::number(int(linkEntries)) + QLatin1Char(' ') + QString::number(int(titleEditor))); }
    void fillNewIdeaMenu(QMenu *, bool contextMenu) override { note(QStringLiteral("fillNewIdeaMenu") + QLatin1Char(' ') + QString::number(int(contextMenu))); }
    // The counts are fixed at 0 and do not follow the other answers: isSingleIdeaSelected() can
    // say yes while selectedIdeaCount() says 0.
    int visibleIdeaCount() const override { return 0; }
    int visibleLinkCount() const override { return 0; }
    int selectedIdeaCount() const override { return 0; }
    int selectedLinkCount() const override { return 0; }
    int selectedCentralIdeaCount() const override { return 0; }

    // The clipboard, font and arrangement commands, noted by name.
    void editCopy() override { note(QStringLiteral("editCopy")); }
    void editCut() override { note(QStringLiteral("editCut")); }
    void editDelete() override { note(QStringLiteral("editDelete")); }
    void editSelectAll() override { note(QStringLiteral("editSelectAll")); }
    void editPaste() override { note(QStringLiteral("editPaste")); }
    void editPasteAtPos() override { note(QStringLiteral("editPasteAtPos")); }
    // The point is left out of the line. The added word only tells this form from the one without
    // a position.
    void editPasteAtPos(const QPoint &) override { note(QStringLiteral("editPasteAtPos point")); }
    void pasteOntoIdea() override { note(QStringLiteral("pasteOntoIdea")); }
    bool canInsertFromMimeData(const QMimeData *) const override { return false; }
    // The reference has to be set, because the caller reads it after the call and would otherwise
    // see its own earlier value. The default font is reported as common to the whole selection.
    QFont currentFont(bool &same) const override { same = true; return QFont(); }
    QString currentFontFamily() const override { return QString(); }
    int currentFontSize() const override { return -1; }
    // Reports an invalid colour, again as common to the selection, so a caller has to cope with a
    // colour that is not valid.
    QColor currentTextColor(bool &same) const override { same = true; return QColor(); }
    int isFontBold() const override { return 0; }
    int isFontItalic() const override { return 0; }
    int isFontUnderline() const override { return 0; }
    // The font itself is not noted, so a test can check that it was set but not which one it was.
    void setItemsFont(const QFont &) override { note(QStringLiteral("setItemsFont")); }
    // The family follows after a blank; an empty name leaves the line ending in that blank.
    void setItemsFontFamily(const QString &family) override { note(QStringLiteral("setItemsFontFamily ") + family); }
    void setItemsFontBold(bool on) override { note(QStringLiteral("setItemsFontBold %1").arg(on)); }
    void setItemsFontItalic(bool on) override { note(QStringLiteral("setItemsFontItalic %1").arg(on)); }
    void setItemsFontUnderline(bool on) override { note(QStringLiteral("setItemsFontUnderline %1").arg(on)); }
    void setItemsFontSize(int size) override { note(QStringLiteral("setItemsFontSize %1").arg(size)); }
    // Without the colour, unlike setFillColor() and its neighbours.
    void setItemsTextColor(const QColor &) override { note(QStringLiteral("setItemsTextColor")); }
    void enlargeFont() override { note(QStringLiteral("enlargeFont")); }
    void shrinkFont() override { note(QStringLiteral("shrinkFont")); }
    void editExpand() override { note(QStringLiteral("editExpand")); }
    void editShrink() override { note(QStringLiteral("editShrink")); }
    void editFitTitle() override { note(QStringLiteral("editFitTitle")); }
    bool isContinuousAutoArranging() const override { return false; }
    // Starting does not change isContinuousAutoArranging(), which stays false. A switch that
    // decides by that answer would therefore start again and not stop.
    void startContinuousAutoArrange() override { note(QStringLiteral("startContinuousAutoArrange")); }
    void stopContinuousAutoArrange() override { note(QStringLiteral("stopContinuousAutoArrange")); }
    void arrangeMap() override { note(QStringLiteral("arrangeMap")); }
    bool isAnimated() const override { return false; }
    // Noted with its state, while isAnimated() keeps answering false.
    void setAnimated(bool on) override { note(QStringLiteral("setAnimated %1").arg(on)); }
};

} // namespace TestSupport
