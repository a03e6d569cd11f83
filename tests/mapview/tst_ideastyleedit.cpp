/*
 * Drives the settings page that lists the idea types, and the dialog that edits one of them,
 * through their real widgets. The page tests prepare the map style first, open the page on it,
 * click rows and buttons, and then compare the page, the style and the undo stack after OK or
 * Cancel. The later tests build the edit dialog alone, feed it through its setters and look at its
 * combo boxes and sample picture. Widgets are fetched by the name given as a string, so a renamed
 * widget shows up when the tests run, not when they compile.
 */
#include "mapview/manager/MapStyleIcons.h"
#include "mapview/settings/MMViewIdeaStyleEditDialog.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/mapview/MapSettingsFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/dialogs/ColorPaletteDialogImpl.h"
#include "widgets/dialogs/FillTextColorPaletteDialogImpl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaMapStyle;
using Orvan::Document::IdeaNodeTypes::IdeaNodeType;
using Orvan::MMViewSettingsUI::MMViewIdeaStyleEditDialog;
using Orvan::MMViewSettingsUI::MMViewSettingsDialog;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::MapSettingsFixture;
namespace Enums = Orvan::Global::Enums;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// What the edit dialog handed out on OK.
struct AcceptedStyle
{
    // Counts the signals instead of setting a flag, so an OK that emitted twice would read 2 and
    // fail a comparison with 1.
    int count = 0;
    QVector<QColor> palette;
    QColor fillColor;
    QString shapeName;
    // -1 stays here and in titleLocation until the signal arrives.
    int fillStyle = -1;
    int titleLocation = -1;
};

// The lambda keeps the bare pointer, so the record has to be alive whenever the dialog emits. With
// the dialog as context object, the connection ends when the dialog is destroyed. The font and the
// text colour are received but not stored.
void recordAccepted(MMViewIdeaStyleEditDialog *dialog, AcceptedStyle *accepted)
{
    QObject::connect(dialog, &MMViewIdeaStyleEditDialog::dialogAccepted, dialog,
                     [accepted](const QVector<QColor> &palette, const QFont &, const QColor &fill, const QColor &,
                                const QString &shape, Orvan::UIUtil::FillStyleEnum::FillStyle fillStyle,
                                Enums::TitleLocation location) {
                         ++accepted->count;
                         accepted->palette = palette;
                         accepted->fillColor = fill;
                         accepted->shapeName = shape;
                         accepted->fillStyle = fillStyle;
                         accepted->titleLocation = location;
                     });
}

QTreeWidget *ideaTypeTree(MMViewSettingsDialog *page)
{
    return MapSettingsFixture::part<QTreeWidget>(page, "ideaStyleTW");
}

// Finds the row by the type number stored in its first cell, not by position, and returns null
// when the type is not listed. A row without stored data would read as type 0.
QTreeWidgetItem *ideaTypeRowOf(MMViewSettingsDialog *page, int type)
{
    QTreeWidget *tree = ideaTypeTree(page);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == type)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// Takes the cell texts alone. A change that touches just an icon does not show up when two of
// these lists are compared.
QStringList rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
        texts.append(row->text(column));
    return texts;
}

// The middle of the row's first cell: the row itself is wider than the view.
QPoint rowPoint(QTreeWidget *tree, QTreeWidgetItem *row)
{
    // The rectangle below is in viewport coordinates, so the row must be scrolled into view first;
    // a row out of view would give a point that the click cannot hit.
    tree->scrollToItem(row);
    const QRect rect = tree->visualItemRect(row);
    // Follows sideways scrolling: a first column 120 wide that starts at -20 gives x = -20 + 60 =
    // 40.
    return QPoint(tree->header()->sectionViewportPosition(0) + tree->columnWidth(0) / 2, rect.center().y());
}

// Makes the kind's row current with a real click. A failing QVERIFY leaves just this helper: the
// failure is recorded, but the calling test goes on with its next line.
void clickRow(MMViewSettingsDialog *page, int type)
{
    QTreeWidget *tree = ideaTypeTree(page);
    QTreeWidgetItem *row = ideaTypeRowOf(page, type);
    QVERIFY(row);
    // Item views take their mouse events on the viewport, so a click sent to the tree itself would
    // not reach the row.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(tree, row));
}

bool hasPicture(const QLabel *label)
{
    // The label returns a null pointer when no pixmap was set, and it may also hold a null pixmap;
    // both count as no picture.
    return label->pixmap() && !label->pixmap()->isNull();
}

// The edit dialog the page opened, once it is shown.
MMViewIdeaStyleEditDialog *openEditDialog(MMViewSettingsDialog *page)
{
    for (MMViewIdeaStyleEditDialog *dialog : page->findChildren<MMViewIdeaStyleEditDialog *>()) {
        // A dialog that was closed can remain a child of the page until its deferred deletion
        // runs, so hidden ones are passed over.
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Picks the entry of the box with that data, as a person picks it from the list.
void pickEntry(QComboBox *box, const QVariant &data)
{
    // Searches by the data behind the entry because the text may be empty, as it is in the shape
    // box. A missing entry gives -1 and fails the check below with the data as message.
    const int index = box->findData(data);
    QVERIFY2(index >= 0, qPrintable(data.toString()));
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by a user, so
    // code listening to that signal needs it sent by hand.
    emit box->activated(index);
}

// A shape of the factory's list other than the one named.
QString anotherShape(const QString &name)
{
    const QList<Orvan::ShapeLib::Shape *> shapes = Orvan::ShapeLib::ShapesFactory::instance()->listedShapes();
    for (const Orvan::ShapeLib::Shape *shape : shapes) {
        // The image shape is skipped because the edit dialog's box does not offer it, so
        // pickEntry() could not find it.
        if (shape->name() != name && shape->name() != QLatin1String("image"))
            return shape->name();
    }
    return QString();
}

} // namespace

// QtTest runs the private slots as tests, and the slot ending in _data supplies the rows for the
// test of the same name. There are no init or cleanup slots: each test sets up what it needs on
// its own stack, and it is torn down when the test returns, even after a failed check.
class tst_IdeaStyleEdit : public QObject
{
    Q_OBJECT
private slots:
    void typeListShowsEveryKind();
    void unknownShapeLeavesItsCellsEmpty();
    void typeListShowsNamesAndColoursAPersonSees();
    void editOpensOnTheChosenRow_data();
    void editOpensOnTheChosenRow();
    void okReplacesOnlyThatKind();
    void cancelKeepsTheKind();
    void palettesGoBothWays();
    void shapeBoxNeverOffersTheImageShape();
    void unknownShapeDrawsNothingButOkEmits();
    void choosingAShapeRedrawsTheSampleOnly();
    void fillColourRepaintsTheFillStyles();
};

void tst_IdeaStyleEdit::typeListShowsEveryKind()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // Both values are set before the page opens, so the row has to show them from its first load.
    style->setDefaultIdeaTitleAlignment(Kinds::Table, Enums::TitleLocationLeft);
    style->setDefaultIdeaFillStyle(Kinds::Table, Orvan::UIUtil::FillStyleEnum::Cross);
    // Filled in by openDocumentPage(), which returns the surrounding settings dialog and hands the
    // page out through this pointer.
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QTreeWidget *tree = ideaTypeTree(page);

    QStringList headers;
    for (int column = 0; column < tree->columnCount(); ++column)
        headers.append(tree->headerItem()->text(column));
    // The column numbers used in these tests follow this order: 1 is the shape, 2 the fill colour,
    // 3 the fill style and 6 the title alignment.
    QCOMPARE(headers, QStringList({"Idea Type", "Shape", "Fill Color", "Fill Style", "Text Color", "Title Font",
                                   "Title Alignment"}));
    QStringList kinds;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        kinds.append(tree->topLevelItem(i)->text(0));
    QStringList expected;
    // The expected list is built in the order of enabledNodeTypes(), so the comparison covers the
    // order of the rows as well as their names.
    for (int type : Orvan::FeatureMan::FeatureManager::enabledNodeTypes())
        expected.append(Kinds::displayName(type));
    QCOMPARE(kinds, expected);
    // A fixed number, because a kind that dropped out of enabledNodeTypes() would vanish from both
    // lists and the comparison above would still pass.
    QCOMPARE(kinds.size(), 9);

    // The table's shape is the picture of tables, named as a person calls it.
    QTreeWidgetItem *table = ideaTypeRowOf(page, Kinds::Table);
    QCOMPARE(table->text(1), Kinds::displayName(Kinds::Table));
    QVERIFY(!table->icon(1).isNull());
    QCOMPARE(table->text(3), QStringLiteral("Cross Lines"));
    QCOMPARE(table->text(6), QStringLiteral("left"));
    QCOMPARE(table->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    // After loading no row is current: Edit is off and draws nothing.
    QVERIFY(!tree->currentItem());
    auto *edit = MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB");
    auto *sample = MapSettingsFixture::part<QLabel>(page, "ideaStyleSampleL");
    QVERIFY(!edit->isEnabled());
    QVERIFY(!hasPicture(sample));
    // The same two widgets are checked again after the click, which shows that choosing a row is
    // what enables the button and draws the sample.
    clickRow(page, Kinds::Table);
    QVERIFY(edit->isEnabled());
    QVERIFY(hasPicture(sample));
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

// No internal shape name reaches the list, and its colours are those the map draws new ideas
// in: the automatic palette's while the map colours ideas automatically, the kind's own when
// the page switches that off.
void tst_IdeaStyleEdit::typeListShowsNamesAndColoursAPersonSees()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    style->setAutoFillTextColorAlgorithm(Enums::AutoFillTextColorLevel);
    // Gives the kind a colour of its own that the list must not show while automatic colours are
    // on.
    style->setDefaultIdeaFillColor(Kinds::Text, QColor(Qt::red));
    const QColor automatic = style->autoFillTextColorPalette().value(0).first;
    // Were the automatic colour invalid or also red, the checks below could not tell which of the
    // two colours a cell shows.
    QVERIFY(automatic.isValid() && automatic != QColor(Qt::red));
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QTreeWidget *tree = ideaTypeTree(page);
    auto cellColour = [](const QTreeWidgetItem *row, int column) {
        // An icon may return a smaller pixmap than the 32 by 32 asked for, so the middle is worked
        // out from the size received. The middle also keeps clear of a border drawn around the
        // swatch.
        const QImage image = row->icon(column).pixmap(32, 32).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };

    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = tree->topLevelItem(i);
        const QString shape = row->text(1);
        // The internal names seen here, such as "image" and "circle", start in lower case, so a
        // capital first letter marks a title meant for people.
        QVERIFY2(!shape.isEmpty() && shape.at(0).isUpper(), qPrintable(shape));
        // The cell must also differ from the name the style stores for this kind, which catches an
        // internal name that happens to start with a capital.
        QVERIFY2(style->defaultIdeaShapeName(row->data(0, Qt::UserRole).toInt()) != shape, qPrintable(shape));
        QCOMPARE(row->text(2), QStringLiteral("Automatic"));
        QCOMPARE(cellColour(row, 2), automatic);
    }
    QCOMPARE(ideaTypeRowOf(page, Kinds::Image)->text(1), QStringLiteral("Image"));
    QCOMPARE(ideaTypeRowOf(page, Kinds::LOI)->text(1), Kinds::displayName(Kinds::LOI));

    // Without automatic colours the kind's own colour shows, named.
    clickRow(page, Kinds::Text);
    pickEntry(MapSettingsFixture::part<QComboBox>(page, "autoFillTextColorAlgorithmCB"),
              int(Enums::AutoFillTextColorNone));
    // Looked up again after the switch, since a row pointer taken earlier would dangle if the list
    // had been rebuilt.
    QTreeWidgetItem *text = ideaTypeRowOf(page, Kinds::Text);
    QCOMPARE(text->text(2), QStringLiteral("red"));
    QCOMPARE(cellColour(text, 2), QColor(Qt::red));
    QCOMPARE(tree->currentItem(), text);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_IdeaStyleEdit::unknownShapeLeavesItsCellsEmpty()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    style->setDefaultIdeaShapeName(Kinds::LOT, QStringLiteral("no such shape"));
    // Counted after the setter above, so a step from preparing the style is not mistaken for one
    // made by the settings dialog.
    const int steps = MapSettingsFixture::undoStackOf(window)->count();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QTreeWidgetItem *lists = ideaTypeRowOf(page, Kinds::LOT);
    QVERIFY(lists->text(1).isEmpty());
    QVERIFY(lists->icon(1).isNull());

    // No sample for it, and none of the kind chosen before stays in view.
    auto *sample = MapSettingsFixture::part<QLabel>(page, "ideaStyleSampleL");
    // A kind with a known shape goes first to put a picture into the label. Without it the label
    // could be empty from the start, and the last check would prove nothing.
    clickRow(page, Kinds::Text);
    QVERIFY(hasPicture(sample));
    clickRow(page, Kinds::LOT);
    QVERIFY(!hasPicture(sample));
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    // OK with nothing edited writes nothing: the unknown name is not replaced by a known one, and
    // the undo stack is no longer than before.
    QCOMPARE(style->defaultIdeaShapeName(Kinds::LOT), QStringLiteral("no such shape"));
    QCOMPARE(MapSettingsFixture::undoStackOf(window)->count(), steps);
}

void tst_IdeaStyleEdit::editOpensOnTheChosenRow_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Edit button") << false;
    QTest::newRow("double click") << true;
}

void tst_IdeaStyleEdit::editOpensOnTheChosenRow()
{
    QFETCH(bool, doubleClick);
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // The alignment and the colour are followed from the style through the page into the dialog,
    // and back into the page on OK.
    style->setDefaultIdeaTitleAlignment(Kinds::Image, Enums::TitleLocationAbove);
    style->setDefaultIdeaFillColor(Kinds::Image, QColor(Qt::yellow));
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);

    // Nothing opens while no row is current.
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB"), Qt::LeftButton);
    QVERIFY(!openEditDialog(page));

    clickRow(page, Kinds::Image);
    if (doubleClick) {
        QTreeWidget *tree = ideaTypeTree(page);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                           rowPoint(tree, ideaTypeRowOf(page, Kinds::Image)));
    } else {
        QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB"), Qt::LeftButton);
    }
    // Control is back here while the dialog is still open, so opening it does not block the
    // caller. The QPointer turns null once the dialog is deleted, which is checked after OK.
    QPointer<MMViewIdeaStyleEditDialog> edit = openEditDialog(page);
    QVERIFY(edit);
    QCOMPARE(edit->windowModality(), Qt::WindowModal);
    const QString name = Kinds::displayName(Kinds::Image);
    QCOMPARE(edit->windowTitle(), QStringLiteral("Edit Style for %1").arg(name));
    QCOMPARE(MapSettingsFixture::part<QLabel>(edit, "ideaTypeTL")->text(), QStringLiteral("Idea Type '%1'").arg(name));
    QCOMPARE(MapSettingsFixture::part<QComboBox>(edit, "titleAlignmentCB")->currentText(), QStringLiteral("above"));
    // The picture shape of image ideas is not offered: the box stands on its first entry.
    QCOMPARE(style->defaultIdeaShapeName(Kinds::Image), QStringLiteral("image"));
    // The box has no entry for "image", so its position says nothing about the shape the dialog
    // holds.
    QCOMPARE(MapSettingsFixture::part<QComboBox>(edit, "ideaShapeCB")->currentIndex(), 0);
    auto *sampleTitle = MapSettingsFixture::part<QLineEdit>(edit, "sampleTitleLE");
    // isHidden() tells that the field itself was hidden, whereas isVisible() would also be false
    // because of a hidden parent.
    QVERIFY(sampleTitle->isHidden());
    QCOMPARE(sampleTitle->text(), QStringLiteral("Sample Idea"));
    QVERIFY(hasPicture(MapSettingsFixture::part<QLabel>(edit, "sampleIdeaTL")));
    // OK without a change hands back what it was given, the shape not offered included.
    MapSettingsFixture::press(edit, QDialogButtonBox::Ok);
    // Deferred deletion needs the event loop, which this test does not enter by itself; without
    // the flush the pointer could still be set.
    TestSupport::flushDeletions();
    QVERIFY(!edit);
    // The box stood on entry 0, which is another shape. Had OK read the shape from the box, this
    // kind would have lost its "image" here.
    QCOMPARE(page->ideaTypeStyle(Kinds::Image).shapeName, QStringLiteral("image"));
    QCOMPARE(page->ideaTypeStyle(Kinds::Image).titleLocation, int(Enums::TitleLocationAbove));
    QCOMPARE(page->ideaTypeStyle(Kinds::Image).fillColor, QColor(Qt::yellow));
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_IdeaStyleEdit::okReplacesOnlyThatKind()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // Must differ from the present shape; otherwise there would be no shape change to see in the
    // row, the style or the undo steps.
    const QString shape = anotherShape(style->defaultIdeaShapeName(Kinds::Text));
    QVERIFY(!shape.isEmpty());
    const QColor fill(0x20, 0x60, 0xa0);
    const int steps = MapSettingsFixture::undoStackOf(window)->count();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QMap<int, QStringList> before;
    // rowTexts() uses the row without a null check, so this loop relies on each type of allTypes()
    // having a row.
    for (int type : Kinds::allTypes())
        before.insert(type, rowTexts(ideaTypeRowOf(page, type)));

    clickRow(page, Kinds::Text);
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB"), Qt::LeftButton);
    MMViewIdeaStyleEditDialog *edit = openEditDialog(page);
    QVERIFY(edit);
    // Shape, alignment, fill style, fill colour and font are changed, each through its own
    // control. The text colour is left alone, which matters for the undo steps compared at the
    // end.
    pickEntry(MapSettingsFixture::part<QComboBox>(edit, "ideaShapeCB"), shape);
    pickEntry(MapSettingsFixture::part<QComboBox>(edit, "titleAlignmentCB"), int(Enums::TitleLocationUnderneath));
    pickEntry(MapSettingsFixture::part<QComboBox>(edit, "ideaFillStyleCB"),
              int(Orvan::UIUtil::FillStyleEnum::Dense3));
    QVERIFY(MapSettingsFixture::chooseColor(MapSettingsFixture::part<QPushButton>(edit, "chooseFillColorPB"),
                                            QStringLiteral("Select Fill Color"), fill));
    const QFont font(QStringLiteral("DejaVu Serif"), 15, QFont::Bold);
    QVERIFY(MapSettingsFixture::chooseFont(edit, MapSettingsFixture::part<QPushButton>(edit, "chooseFontPB"), font));
    QVERIFY(MapSettingsFixture::part<QLineEdit>(edit, "defaultFontLE")->text().contains(QStringLiteral("15")));
    MapSettingsFixture::press(edit, QDialogButtonBox::Ok);

    // The kind's row is current again with its sample; the other rows are as they were.
    QTreeWidget *tree = ideaTypeTree(page);
    // Both sides are read after OK, so the check holds whether the page updated the row in place
    // or built a new one.
    QCOMPARE(tree->currentItem(), ideaTypeRowOf(page, Kinds::Text));
    QVERIFY(hasPicture(MapSettingsFixture::part<QLabel>(page, "ideaStyleSampleL")));
    // The cell shows the title made for the shape, while the style further down stores its
    // internal name.
    QCOMPARE(tree->currentItem()->text(1),
             Orvan::MMView::shapeTitle(Orvan::ShapeLib::ShapesFactory::instance()->shape(shape)));
    QCOMPARE(tree->currentItem()->text(6), QStringLiteral("underneath"));
    for (int type : Kinds::allTypes()) {
        if (type != Kinds::Text)
            QCOMPARE(rowTexts(ideaTypeRowOf(page, type)), before.value(type));
    }
    // The style is untouched until the settings dialog applies the page.
    QVERIFY(style->defaultIdeaShapeName(Kinds::Text) != shape);

    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(style->defaultIdeaShapeName(Kinds::Text), shape);
    QCOMPARE(style->defaultIdeaFillColor(Kinds::Text), fill);
    QCOMPARE(style->defaultIdeaFillStyle(Kinds::Text), int(Orvan::UIUtil::FillStyleEnum::Dense3));
    QCOMPARE(style->defaultIdeaTitleAlignment(Kinds::Text), int(Enums::TitleLocationUnderneath));
    QCOMPARE(style->defaultIdeaFont(Kinds::Text).pointSize(), 15);
    QCOMPARE(style->defaultIdeaFont(Kinds::Text).weight(), int(QFont::Bold));
    // Reads the steps added since the count taken at the start. Five changed values give five
    // steps in this fixed order, and the untouched text colour gives none.
    QCOMPARE(MapSettingsFixture::stepTexts(window, steps),
             QStringList({"IdeaMap Style setting: defaultIdeaShapeNameChanged",
                          "IdeaMap Style setting: defaultIdeaFillColorChanged",
                          "IdeaMap Style setting: defaultIdeaFillStyleChanged",
                          "IdeaMap Style setting: defaultIdeaFontChanged",
                          "IdeaMap Style setting: defaultIdeaTitleAlignmentChanged"}));
}

void tst_IdeaStyleEdit::cancelKeepsTheKind()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    clickRow(page, Kinds::TOC);
    const QStringList before = rowTexts(ideaTypeRowOf(page, Kinds::TOC));
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB"), Qt::LeftButton);
    MMViewIdeaStyleEditDialog *edit = openEditDialog(page);
    QVERIFY(edit);
    AcceptedStyle accepted;
    recordAccepted(edit, &accepted);
    // Makes a change that Cancel has to throw away; with nothing changed, the unchanged row would
    // prove little.
    pickEntry(MapSettingsFixture::part<QComboBox>(edit, "titleAlignmentCB"), int(Enums::TitleLocationRight));
    MapSettingsFixture::press(edit, QDialogButtonBox::Cancel);
    // Cancel must not emit the signal at all, since the signal is what carries the values out of
    // the dialog.
    QCOMPARE(accepted.count, 0);
    QCOMPARE(rowTexts(ideaTypeRowOf(page, Kinds::TOC)), before);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_IdeaStyleEdit::palettesGoBothWays()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // Two different colours, so that the final checks can tell which dialog wrote which palette
    // entry.
    const QColor linkTab(0x11, 0x22, 0x33);
    const QColor editDialog(0x44, 0x55, 0x66);
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);

    // The link tab's fill palette is the palette the edit dialog offers and hands back, even
    // for a kind the palette has nothing to do with.
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "linkFillColorPalettePB"), Qt::LeftButton);
    // The click returns with the palette dialog still open, so it can be fetched as the active
    // modal widget. The cast gives null if some other window is on top.
    auto *palette = qobject_cast<Orvan::UIUtil::ColorPaletteDialogImpl *>(QApplication::activeModalWidget());
    QVERIFY(palette);
    QCOMPARE(palette->windowTitle(), QStringLiteral("Fill color palette"));
    auto *entries = MapSettingsFixture::part<QTreeWidget>(palette, "colorListView");
    // The current entry is the one the chosen colour replaces, so this puts linkTab at index 0.
    entries->setCurrentItem(entries->topLevelItem(0));
    QVERIFY(MapSettingsFixture::chooseColor(MapSettingsFixture::part<QPushButton>(palette, "chooseColorPushButton"),
                                            QStringLiteral("Select Color"), linkTab));
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(palette, "buttonOk"), Qt::LeftButton);

    clickRow(page, Kinds::BibRef);
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB"), Qt::LeftButton);
    MMViewIdeaStyleEditDialog *edit = openEditDialog(page);
    QVERIFY(edit);
    AcceptedStyle accepted;
    recordAccepted(edit, &accepted);
    MapSettingsFixture::press(edit, QDialogButtonBox::Ok);
    QCOMPARE(accepted.count, 1);
    // Nothing was edited in this dialog, so the colour can have come in only from the page, which
    // had it from the link tab and had not yet written it to the style.
    QCOMPARE(accepted.palette.value(0), linkTab);
    // Clears away the closed dialog before the next one opens, so openEditDialog() has just the
    // new one to find.
    TestSupport::flushDeletions();

    // And back: a palette edited in the edit dialog becomes the link tab's.
    clickRow(page, Kinds::Text);
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editIdeaStylePB"), Qt::LeftButton);
    edit = openEditDialog(page);
    QVERIFY(edit);
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(edit, "fillColorPalettePB"), Qt::LeftButton);
    palette = qobject_cast<Orvan::UIUtil::ColorPaletteDialogImpl *>(QApplication::activeModalWidget());
    QVERIFY(palette);
    // The colour is still there after the first edit dialog handed its palette back on OK.
    QCOMPARE(palette->colorPalette().value(0), linkTab);
    entries = MapSettingsFixture::part<QTreeWidget>(palette, "colorListView");
    // Entry 1 this time, so entry 0 keeps the link tab's colour and both directions can be checked
    // in the one palette at the end.
    entries->setCurrentItem(entries->topLevelItem(1));
    QVERIFY(MapSettingsFixture::chooseColor(MapSettingsFixture::part<QPushButton>(palette, "chooseColorPushButton"),
                                            QStringLiteral("Select Color"), editDialog));
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(palette, "buttonOk"), Qt::LeftButton);
    MapSettingsFixture::press(edit, QDialogButtonBox::Ok);

    // The automatic fill and text pairs answer into the page as well.
    QTest::mouseClick(MapSettingsFixture::part<QPushButton>(page, "editAutoFillTextColorPalettePB"), Qt::LeftButton);
    auto *pairs = qobject_cast<Orvan::UIUtil::FillTextColorPaletteDialogImpl *>(QApplication::activeModalWidget());
    QVERIFY(pairs);
    QCOMPARE(pairs->windowTitle(), QStringLiteral("Fill/text color palette"));
    auto *pairEntries = MapSettingsFixture::part<QTreeWidget>(pairs, "colorListView");
    pairEntries->setCurrentItem(pairEntries->topLevelItem(0));
    // Changes the fill colour of pair 0, which is the first member of the pair read back below.
    QVERIFY(MapSettingsFixture::chooseColor(MapSettingsFixture::part<QPushButton>(pairs, "chooseFillColorPB"),
                                            QStringLiteral("Choose Fill Color"), editDialog));
    MapSettingsFixture::press(pairs, QDialogButtonBox::Ok);

    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    // Entry 0 still holds 0x112233 from the link tab and entry 1 holds 0x445566 from the edit
    // dialog, so the second edit added to the first and did not replace it. The automatic pair 0
    // has 0x445566 as its fill.
    QCOMPARE(style->defaultFillColorPalette().value(0), linkTab);
    QCOMPARE(style->defaultFillColorPalette().value(1), editDialog);
    QCOMPARE(style->autoFillTextColorPalette().value(0).first, editDialog);
}

void tst_IdeaStyleEdit::shapeBoxNeverOffersTheImageShape()
{
    // Declared before the dialog, so it is set up first and destroyed last.
    TestSupport::ProgramServices services;
    MMViewIdeaStyleEditDialog edit(nullptr, QStringLiteral("Edit"));
    auto *shapes = MapSettingsFixture::part<QComboBox>(&edit, "ideaShapeCB");
    QStringList offered;
    for (int i = 0; i < shapes->count(); ++i) {
        offered.append(shapes->itemData(i).toString());
        // The entries are pictures without text. The shape name lives in the item data, which is
        // why the tests pick shapes by data.
        QVERIFY(shapes->itemText(i).isEmpty());
        QVERIFY(!shapes->itemIcon(i).isNull());
    }
    QVERIFY(!offered.contains(QStringLiteral("image")));
    QStringList listed;
    for (const Orvan::ShapeLib::Shape *shape : Orvan::ShapeLib::ShapesFactory::instance()->listedShapes()) {
        if (shape->name() != QLatin1String("image"))
            listed.append(shape->name());
    }
    // Compares the order too: the box follows the factory's list with the image shape left out.
    QCOMPARE(offered, listed);
    // Even as the shape held, "image" is no entry.
    edit.setIdeaShapeName(QStringLiteral("image"));
    QCOMPARE(shapes->findData(QStringLiteral("image")), -1);
}

void tst_IdeaStyleEdit::unknownShapeDrawsNothingButOkEmits()
{
    TestSupport::ProgramServices services;
    MMViewIdeaStyleEditDialog edit(nullptr, QStringLiteral("Edit"));
    AcceptedStyle accepted;
    recordAccepted(&edit, &accepted);
    auto *fillStyles = MapSettingsFixture::part<QComboBox>(&edit, "ideaFillStyleCB");
    auto *sample = MapSettingsFixture::part<QLabel>(&edit, "sampleIdeaTL");
    QCOMPARE(fillStyles->count(), Orvan::UIUtil::fillStyleValues().size());
    // A new dialog already draws a sample, so the empty label further down is the effect of the
    // unknown name.
    QVERIFY(hasPicture(sample));

    edit.setIdeaShapeName(QStringLiteral("no such shape"));
    // The fill style box is emptied along with the sample when the shape is unknown, so code
    // reading its current entry must cope with there being none.
    QCOMPARE(fillStyles->count(), 0);
    QVERIFY(!hasPicture(sample));
    edit.show();
    MapSettingsFixture::press(&edit, QDialogButtonBox::Ok);
    QCOMPARE(accepted.count, 1);
    // The name goes out as it was set, although nothing could be drawn for it.
    QCOMPARE(accepted.shapeName, QStringLiteral("no such shape"));

    // Choosing a shape brings the fill styles and the sample back.
    pickEntry(MapSettingsFixture::part<QComboBox>(&edit, "ideaShapeCB"), QStringLiteral("circle"));
    QCOMPARE(fillStyles->count(), Orvan::UIUtil::fillStyleValues().size());
    QVERIFY(hasPicture(sample));
}

void tst_IdeaStyleEdit::choosingAShapeRedrawsTheSampleOnly()
{
    TestSupport::ProgramServices services;
    MMViewIdeaStyleEditDialog edit(nullptr, QStringLiteral("Edit"));
    edit.setIdeaFillStyle(Orvan::UIUtil::FillStyleEnum::Horizontal);
    auto *fillStyles = MapSettingsFixture::part<QComboBox>(&edit, "ideaFillStyleCB");
    auto *sample = MapSettingsFixture::part<QLabel>(&edit, "sampleIdeaTL");
    // The cache key identifies the icon's contents and changes when the icon is replaced, so an
    // equal key later shows that the swatches were not painted again.
    const qint64 swatch = fillStyles->itemIcon(0).cacheKey();
    // Kept as an image of its own, because the pixmap the label points to is replaced when the
    // sample is redrawn.
    const QImage before = sample->pixmap()->toImage();
    QCOMPARE(fillStyles->currentData().toInt(), int(Orvan::UIUtil::FillStyleEnum::Horizontal));

    // The shape picked has to differ from the one the dialog starts on, or the sample would come
    // out the same and the last check would fail.
    pickEntry(MapSettingsFixture::part<QComboBox>(&edit, "ideaShapeCB"), anotherShape(QStringLiteral("circle")));
    QCOMPARE(fillStyles->itemIcon(0).cacheKey(), swatch);
    QCOMPARE(fillStyles->currentData().toInt(), int(Orvan::UIUtil::FillStyleEnum::Horizontal));
    QVERIFY(sample->pixmap()->toImage() != before);
}

void tst_IdeaStyleEdit::fillColourRepaintsTheFillStyles()
{
    TestSupport::ProgramServices services;
    MMViewIdeaStyleEditDialog edit(nullptr, QStringLiteral("Edit"));
    auto *fillStyles = MapSettingsFixture::part<QComboBox>(&edit, "ideaFillStyleCB");
    // The index is looked up before the colour changes and used after it, so repainting has to
    // keep the entries in their order.
    const int solid = fillStyles->findData(int(Orvan::UIUtil::FillStyleEnum::Solid));
    const QColor blue(0, 0, 255);
    edit.setIdeaFillColor(blue);
    const QImage swatch = fillStyles->itemIcon(solid).pixmap(fillStyles->iconSize()).toImage();
    // A solid fill covers the middle of the swatch, while a line or dot pattern could leave a gap
    // at that very pixel.
    QCOMPARE(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), blue);
    // Reads a fixed point, so this swatch must be more than 16 pixels wide and high; outside the
    // image pixelColor() returns an invalid colour.
    QCOMPARE(MapSettingsFixture::part<QLabel>(&edit, "fillColorTL")->pixmap()->toImage().pixelColor(16, 16), blue);
}

// The test class is declared in a source file, not in a header, so its moc output is included
// below; without it the class would have no meta-object to link against.
TW_TEST_MAIN(tst_IdeaStyleEdit)
#include "tst_ideastyleedit.moc"
