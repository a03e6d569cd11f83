/*
 * Checks two dialogs, one that edits a list of colours and one that edits pairs of fill and text
 * colour, along with the functions that open them. Most cases load a palette into a dialog on the
 * stack, work its list, combo boxes and buttons, and read the result from a signal spy. The opener
 * cases collect results in the slots of PaletteOwner. Child widgets are found by object name and
 * tree columns by number, so renaming or reordering them in the dialogs breaks these cases. Opened
 * dialogs are deleted with a delay, so pending deletions are flushed before a pointer is expected
 * to be null.
 */
#include "richtext/NamedColors.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/dialogs/ColorPaletteDialogImpl.h"
#include "widgets/dialogs/FillTextColorPaletteDialogImpl.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Orvan::UIUtil;

namespace {

// A settings page as the palette callers are: it receives edited palettes through slots.
class PaletteOwner : public QWidget
{
    Q_OBJECT
public:
    // Both lists grow with each delivery, so an empty list proves that nothing arrived, and the
    // size shows a delivery too many.
    QList<QList<QColor>> palettes;
    QList<FillTextColorPalette> pairLists;
    int rejections = 0;

public slots:
    void setFillColorPalette(const QList<QColor> &palette) { palettes.append(palette); }
    void paletteRejected() { ++rejections; }
    // The pair dialog's opener is given only the parent and no slot, so this name and argument
    // type must agree with what the opener connects to.
    void handleTextColorDialogFinished(QList<QPair<QColor, QColor>> pairs) { pairLists.append(pairs); }
};

// Hues run from 0 to 330 in steps of 30, so no two entries are equal. Twelve entries also give
// indices of one and two digits, which the sorting cases need.
QList<QColor> twelveColours()
{
    QList<QColor> colours;
    for (int i = 0; i < 12; ++i)
        colours.append(QColor::fromHsv(i * 30, 200, 180));
    return colours;
}

// Reads the entries in the order shown, so the result changes with the sorting while the palette
// order does not.
QStringList indexColumn(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

// Activates a combo box entry as a user's choice does.
void activateEntry(QComboBox *combo, int index)
{
    // Setting the index from code does not emit activated(), which Qt keeps for choices made by
    // the user, so it is emitted by hand.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

class tst_PaletteDialogs : public QObject
{
    Q_OBJECT
private slots:
    void indicesSortAsNumbers();
    void okReturnsPaletteOrder();
    void unnamedColourGetsAnExtraEntry();
    void pickingANameRecolours();
    void chosenColourMustBeValid();
    void cancelReturnsNothing();
    void emptyPalette();
    void openerDeliversToTheSlot();

    void pairsComeBackInOrder();
    void outlineIsNotReported();
    void unnamedTextColour();
    void sampleShowsThePair();
    void emptyPairPalette();
    void pairOpenerReachesTheParent();
};

void tst_PaletteDialogs::indicesSortAsNumbers()
{
    ColorPaletteDialogImpl dialog;
    QVERIFY(dialog.setColorPalette(twelveColours()));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    // Single digits are padded with a space because the column sorts as text: " 2" comes before
    // "10", whereas a plain "2" would come after it.
    QCOMPARE(indexColumn(tree), QStringList({" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12"}));
    auto *index = dialog.findChild<QLineEdit *>(QStringLiteral("indexLineEdit"));
    // Loading a palette makes its first entry the current one. The line edit shows the number
    // without the padding.
    QCOMPARE(index->text(), QStringLiteral("1"));
    QVERIFY(index->isReadOnly());
}

void tst_PaletteDialogs::okReturnsPaletteOrder()
{
    ColorPaletteDialogImpl dialog;
    const QList<QColor> colours = twelveColours();
    dialog.setColorPalette(colours);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    // Sorting by another column separates the order on screen from the palette's order, which is
    // what the result must keep.
    tree->sortItems(1, Qt::DescendingOrder);
    // Makes sure that the sorting did move the first entry; otherwise the case would pass without
    // testing anything.
    QVERIFY(indexColumn(tree).first() != QStringLiteral(" 1"));

    // Recolour the entry that is now at the top of the list.
    tree->setCurrentItem(tree->topLevelItem(0));
    // The column counts from 1 and the list from 0, so " 7" is trimmed, read as 7 and becomes
    // position 6. The index is taken before recolouring, which changes the entry's text in the
    // sorted column.
    const int changed = tree->topLevelItem(0)->text(0).trimmed().toInt() - 1;
    dialog.setCurrentColorPaletteListItemColor(QColor(1, 2, 3));

    QSignalSpy selected(&dialog, &ColorPaletteDialogImpl::paletteSelected);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.findChild<QPushButton *>(QStringLiteral("buttonOk"))->click();
    QCOMPARE(selected.count(), 1);
    QList<QColor> expected = colours;
    expected[changed] = QColor(1, 2, 3);
    // The new colour must be at the entry's original position and not at the front, where the
    // sorted list showed it.
    QCOMPARE(selected.first().first().value<QList<QColor>>(), expected);
    // The finished() code 1 is QDialog::Accepted.
    QCOMPARE(finished.first().first().toInt(), 1);
}

void tst_PaletteDialogs::unnamedColourGetsAnExtraEntry()
{
    ColorPaletteDialogImpl dialog;
    const QColor named = colorFromName(QStringLiteral("red"));
    const QColor unnamed(0x12, 0x34, 0x57);
    // Guards the test's own data: if this colour had a name, the combo box would need no extra
    // entry.
    QVERIFY(namedColorNames().indexOf(colorToText(unnamed)) < 0);
    dialog.setColorPalette({unnamed, named});
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("colorNameComboBox"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    const int names = namedColorNames().size();
    // The unnamed colour is first in the palette and so is current after loading. Its text is
    // appended after the names, at index names, since counting starts at 0.
    QCOMPARE(combo->count(), names + 1);
    QCOMPARE(combo->currentIndex(), names);
    QCOMPARE(combo->currentText(), colorToText(unnamed));

    tree->setCurrentItem(tree->topLevelItem(1));
    // Moving to a named colour takes the extra entry away again, so the list does not grow as the
    // user goes through the palette.
    QCOMPARE(combo->count(), names);
    QCOMPARE(combo->currentText(), colorToText(named));
    // Should a text occur more than once among the names, the last match is the one expected to be
    // selected.
    QCOMPARE(combo->currentIndex(), namedColorNames().lastIndexOf(colorToText(named)));

    tree->setCurrentItem(tree->topLevelItem(0));
    // Coming back to the unnamed colour adds one entry, and no second one is left over from
    // before.
    QCOMPARE(combo->count(), names + 1);
    QCOMPARE(combo->itemText(names), colorToText(unnamed));
}

void tst_PaletteDialogs::pickingANameRecolours()
{
    ColorPaletteDialogImpl dialog;
    dialog.setColorPalette({QColor(Qt::black), QColor(Qt::white)});
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("colorNameComboBox"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    tree->setCurrentItem(tree->topLevelItem(1));
    const int blue = namedColorNames().indexOf(QStringLiteral("blue"));
    QVERIFY(blue >= 0);
    activateEntry(combo, blue);
    // Only the current entry, the second, takes the picked colour. The text, the colour cell and
    // the sample checked below must change with it.
    QCOMPARE(dialog.colorPalette(), QList<QColor>({QColor(Qt::black), colorFromName(QStringLiteral("blue"))}));
    QCOMPARE(tree->topLevelItem(1)->text(1), colorToText(colorFromName(QStringLiteral("blue"))));
    QCOMPARE(tree->topLevelItem(1)->background(2).color(), colorFromName(QStringLiteral("blue")));
    const QImage sample = dialog.findChild<QLabel *>(QStringLiteral("colorSamplePixmapLabel"))->pixmap()->toImage();
    QCOMPARE(QColor(sample.pixel(2, 2)), colorFromName(QStringLiteral("blue")));
}

void tst_PaletteDialogs::chosenColourMustBeValid()
{
    ColorPaletteDialogImpl dialog;
    dialog.setColorPalette({QColor(Qt::black)});
    // An invalid colour is also what QColorDialog returns when it is cancelled, so it must leave
    // the palette as it is.
    dialog.setCurrentColorPaletteListItemColor(QColor());
    QCOMPARE(dialog.colorPalette(), QList<QColor>({QColor(Qt::black)}));
    dialog.setCurrentColorPaletteListItemColor(QColor(9, 9, 9));
    QCOMPARE(dialog.colorPalette(), QList<QColor>({QColor(9, 9, 9)}));
}

void tst_PaletteDialogs::cancelReturnsNothing()
{
    PaletteOwner owner;
    openColorPaletteDialog(&owner, QStringLiteral("Fill color palette"), twelveColours(), &owner,
                           SLOT(setFillColorPalette(QList<QColor>)), SLOT(paletteRejected()));
    // A QPointer becomes null when the dialog is destroyed, which lets the checks below see the
    // deletion without touching freed memory.
    QPointer<ColorPaletteDialogImpl> dialog = owner.findChild<ColorPaletteDialogImpl *>();
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("buttonCancel"))->click();
    // Cancelling calls the rejection slot once and the palette slot not at all.
    QCOMPARE(owner.rejections, 1);
    QVERIFY(owner.palettes.isEmpty());
    // Deferred deletions need an event loop to run, and the test function has none, so they are
    // carried out here. The next findChild() then cannot return the first dialog.
    TestSupport::flushDeletions();
    QVERIFY(!dialog);

    // Closing the window reports nothing either.
    openColorPaletteDialog(&owner, QStringLiteral("Fill color palette"), twelveColours(), &owner,
                           SLOT(setFillColorPalette(QList<QColor>)), nullptr);
    dialog = owner.findChild<ColorPaletteDialogImpl *>();
    // The null passed for the rejection slot is allowed; closing then goes unreported.
    QVERIFY(dialog->close());
    TestSupport::flushDeletions();
    QVERIFY(!dialog);
    QVERIFY(owner.palettes.isEmpty());
}

void tst_PaletteDialogs::emptyPalette()
{
    ColorPaletteDialogImpl dialog;
    dialog.setColorPalette({});
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("colorNameComboBox"));
    // There is no entry to recolour, yet the picked colour must still reach the sample.
    activateEntry(combo, namedColorNames().indexOf(QStringLiteral("green")));
    const QImage sample = dialog.findChild<QLabel *>(QStringLiteral("colorSamplePixmapLabel"))->pixmap()->toImage();
    QCOMPARE(QColor(sample.pixel(1, 1)), colorFromName(QStringLiteral("green")));
    dialog.chooseColor(); // nothing current: no colour dialog
    QVERIFY(!dialog.findChild<QDialog *>());
    QSignalSpy selected(&dialog, &ColorPaletteDialogImpl::paletteSelected);
    // Pressing OK on an empty palette still reports once, with an empty list, so a receiver can
    // tell it from a cancel.
    dialog.okClicked();
    QCOMPARE(selected.count(), 1);
    QVERIFY(selected.first().first().value<QList<QColor>>().isEmpty());
}

void tst_PaletteDialogs::openerDeliversToTheSlot()
{
    PaletteOwner owner;
    // Three plain colours are enough, as the order of the list is not changed in this case.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    // The slot is written with a const reference here and by value in the cancel case. Qt
    // normalises both to the same signature, so either form connects.
    openColorPaletteDialog(&owner, QStringLiteral("Line color palette"), colours, &owner,
                           SLOT(setFillColorPalette(const QList<QColor>&)));
    auto *dialog = owner.findChild<ColorPaletteDialogImpl *>();
    QVERIFY(dialog);
    // The opener returns while the dialog is still open. It blocks its parent window but not the
    // caller, so the result has to come through the slot.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Line color palette"));
    dialog->okClicked();
    QCOMPARE(owner.palettes, QList<QList<QColor>>({colours}));
}

void tst_PaletteDialogs::pairsComeBackInOrder()
{
    FillTextColorPaletteDialogImpl dialog;
    FillTextColorPalette pairs;
    const QList<QColor> fills = twelveColours();
    // Text colours alternate, black for even positions and white for odd ones, so a fill that came
    // back with its neighbour's text colour would be noticed.
    for (int i = 0; i < fills.size(); ++i)
        pairs.append(qMakePair(fills.at(i), i % 2 ? QColor(Qt::white) : QColor(Qt::black)));
    dialog.setFillTextColorPalette(pairs);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    QCOMPARE(indexColumn(tree).at(9), QStringLiteral("10"));
    // Sorts by the text-colour column, which takes the entries out of palette order before one of
    // them is changed.
    tree->sortItems(2, Qt::AscendingOrder);
    tree->setCurrentItem(tree->topLevelItem(0));
    // Turns the number shown, counted from 1, into a list position, as the sorted row no longer
    // tells it.
    const int changed = tree->topLevelItem(0)->text(0).trimmed().toInt() - 1;
    dialog.setTextColor(QColor(200, 100, 0));

    QSignalSpy finished(&dialog, &FillTextColorPaletteDialogImpl::fillTextColorDialogFinished);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(finished.count(), 1);
    FillTextColorPalette expected = pairs;
    // Only the text half of the pair changes; its fill must come back as it went in.
    expected[changed].second = QColor(200, 100, 0);
    QCOMPARE(finished.first().first().value<FillTextColorPalette>(), expected);
}

void tst_PaletteDialogs::outlineIsNotReported()
{
    FillTextColorPaletteDialogImpl dialog;
    const FillTextColorPalette pairs{qMakePair(QColor(Qt::yellow), QColor(Qt::black))};
    dialog.setFillTextColorPalette(pairs);
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    // A pair has no outline of its own, so the column starts with the fill colour.
    QCOMPARE(tree->topLevelItem(0)->text(3), colorToText(QColor(Qt::yellow)));
    tree->setCurrentItem(tree->topLevelItem(0));
    dialog.setOutlineColor(QColor(Qt::darkRed));
    QCOMPARE(tree->topLevelItem(0)->text(3), colorToText(QColor(Qt::darkRed)));
    QSignalSpy finished(&dialog, &FillTextColorPaletteDialogImpl::fillTextColorDialogFinished);
    QSignalSpy outlines(&dialog, &FillTextColorPaletteDialogImpl::outlineColorDialogFinished);
    dialog.okClicked();
    // Changing the outline alters the list on screen only. The reported pairs equal the ones
    // loaded, and pressing OK does not send the outline signal either.
    QCOMPARE(finished.first().first().value<FillTextColorPalette>(), pairs);
    QCOMPARE(outlines.count(), 0);
}

void tst_PaletteDialogs::unnamedTextColour()
{
    FillTextColorPaletteDialogImpl dialog;
    const QColor unnamed(0x21, 0x43, 0x65);
    dialog.setFillTextColorPalette({qMakePair(QColor(Qt::white), unnamed)});
    const int names = namedColorNames().size();
    auto *text = dialog.findChild<QComboBox *>(QStringLiteral("textColorNameCB"));
    auto *fill = dialog.findChild<QComboBox *>(QStringLiteral("fillColorNameCB"));
    // Each combo box gets an extra entry for its own colour: the text box grows by one for the
    // unnamed colour, while the fill box keeps its plain list because white has a name.
    QCOMPARE(text->count(), names + 1);
    QCOMPARE(text->currentText(), colorToText(unnamed));
    QCOMPARE(fill->count(), names);
    QCOMPARE(fill->currentText(), colorToText(QColor(Qt::white)));
}

void tst_PaletteDialogs::sampleShowsThePair()
{
    FillTextColorPaletteDialogImpl dialog;
    dialog.setFillTextColorPalette({qMakePair(QColor(Qt::darkBlue), QColor(Qt::yellow))});
    auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("sampleLE"));
    QCOMPARE(sample->text(), QStringLiteral("ABCDEFG...012345"));
    // QPalette stores colours per group, so a colour set for the active group alone would
    // disappear from the sample once the window lost focus or was disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(sample->palette().color(group, QPalette::Base), QColor(Qt::darkBlue));
        QCOMPARE(sample->palette().color(group, QPalette::Text), QColor(Qt::yellow));
    }
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("colorListView"));
    // Column 4 repeats the sample inside the list, with the fill behind the text colour.
    QCOMPARE(tree->topLevelItem(0)->background(4).color(), QColor(Qt::darkBlue));
    QCOMPARE(tree->topLevelItem(0)->foreground(4).color(), QColor(Qt::yellow));

    // Picking a fill name recolours the current entry and the sample's background.
    tree->setCurrentItem(tree->topLevelItem(0));
    auto *fill = dialog.findChild<QComboBox *>(QStringLiteral("fillColorNameCB"));
    activateEntry(fill, namedColorNames().indexOf(QStringLiteral("orange")));
    QCOMPARE(sample->palette().color(QPalette::Base), colorFromName(QStringLiteral("orange")));
    QCOMPARE(dialog.fillTextColorPalette().first().first, colorFromName(QStringLiteral("orange")));
}

void tst_PaletteDialogs::emptyPairPalette()
{
    FillTextColorPaletteDialogImpl dialog;
    dialog.setFillTextColorPalette({});
    auto *text = dialog.findChild<QComboBox *>(QStringLiteral("textColorNameCB"));
    // Without a current entry the choice changes the sample but adds no pair, so the result
    // further down stays empty.
    activateEntry(text, namedColorNames().indexOf(QStringLiteral("red")));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("sampleLE"))->palette().color(QPalette::Text),
             colorFromName(QStringLiteral("red")));
    QSignalSpy finished(&dialog, &FillTextColorPaletteDialogImpl::fillTextColorDialogFinished);
    dialog.okClicked();
    QVERIFY(finished.first().first().value<FillTextColorPalette>().isEmpty());
}

void tst_PaletteDialogs::pairOpenerReachesTheParent()
{
    PaletteOwner owner;
    const FillTextColorPalette pairs{qMakePair(QColor(Qt::red), QColor(Qt::white)),
                                     qMakePair(QColor(Qt::green), QColor(Qt::black))};
    // The return value is the palette passed in, available at once while the dialog is still open.
    // The edited pairs arrive later through the parent's slot.
    QCOMPARE(openFillTextColorPaletteDialog(&owner, QStringLiteral("Fill/text color palette"), pairs), pairs);
    QPointer<FillTextColorPaletteDialogImpl> dialog = owner.findChild<FillTextColorPaletteDialogImpl *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Fill/text color palette"));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(owner.pairLists, QList<FillTextColorPalette>({pairs}));
    // The first dialog must be gone before the second one opens, or findChild() could return the
    // wrong one.
    TestSupport::flushDeletions();
    QVERIFY(!dialog);

    // A cancelled dialog reports nothing.
    openFillTextColorPaletteDialog(&owner, QStringLiteral("x"), pairs);
    dialog = owner.findChild<FillTextColorPaletteDialogImpl *>();
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    // The one list is the result of the earlier OK; the cancelled dialog must not add another.
    QCOMPARE(owner.pairLists.size(), 1);
}

// The .moc include after this line is needed because the Q_OBJECT classes are defined in a source
// file and not in a header.
TW_TEST_MAIN(tst_PaletteDialogs)
#include "tst_palettedialogs.moc"
