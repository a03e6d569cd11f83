/*
 * Checks galleries that draw their items from a shared group: the group owns the list, captions
 * and data, while each gallery keeps its own current index and scroll position. Adding to or
 * clearing the group therefore shows in both the gallery on the page and the one in its pop-up. A
 * press by mouse or key sends itemPressed with the item itself, so a receiver can read its data
 * whichever gallery was used. The size stage of the ribbon group decides how many columns the
 * gallery on the page shows, and from that follow its rows and scrolling.
 */
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUuid>
#include <QWidgetAction>

#include "platform/ribbon/OfficePopupMenu.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonMainWindow.h"
#include "platform/ribbon/RibbonPage.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::RibbonKit;
using Size = RibbonControlSizeDefinition;

namespace {

// One flat colour, so a test can sample any pixel and know what to expect.
QPixmap galleryTestPixmap(const QColor &color, const QSize &size = QSize(72, 56))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// A shown window whose page holds a gallery control of six 72×56 items, with the pop-up menu
// holding a second gallery on the same items, built as a map's shape gallery is.
struct GalleryFixture
{
    // Sets up the items first, then the control and the pop-up gallery, which both receive the
    // same group. The window is shown last, when the control has been put on the page.
    GalleryFixture()
    {
        window.resize(1200, 300);
        RibbonGroup *group = window.ribbonBar()->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Shapes"));
        items = new RibbonGalleryGroup(&window);
        items->setSize(QSize(72, 56));
        for (int i = 0; i < 6; ++i) {
            RibbonGalleryItem *item = items->addItem(QString(), galleryTestPixmap(Qt::darkGray));
            item->setToolTip(QStringLiteral("Style, %1").arg(i + 1));
            // A fresh identifier for each item, so that comparing data tells the items apart
            // although their pictures are alike.
            item->setData(Qt::UserRole, QUuid::createUuid().toString());
        }
        control = new RibbonGalleryControl;
        // One count for each stage, read by stage number: 8 belongs to GroupLarge and 2 to
        // GroupSmall. The array needs at least StageCount entries.
        const int counts[] = {8, 4, 2, 4};
        for (int stage = 0; stage < Size::StageCount; ++stage) {
            // Minimum and maximum are the same, so a stage has exactly one possible number of
            // columns.
            control->sizeDefinition(Size::GroupSize(stage))->setMinimumItemCount(counts[stage]);
            control->sizeDefinition(Size::GroupSize(stage))->setMaximumItemCount(counts[stage]);
        }
        gallery = control->gallery();
        gallery->setTransparent(false);
        gallery->setBorderVisible(true);
        gallery->setGalleryGroup(items);
        gallery->setCurrentIndex(0);
        popup = new OfficePopupMenu(&window);
        // The returned action is the one that opens the pop-up, which a test triggers directly.
        popupAction = gallery->setPopupMenu(popup);
        popupAction->setText(QStringLiteral("&Styles"));
        popupGallery = new RibbonGallery;
        // Two columns would need at least 144, so 107 is only a lower limit; the expanding policy
        // lets the gallery grow with the pop-up.
        popupGallery->setMinimumSize(107, 168);
        popupGallery->resize(107, 168);
        popupGallery->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        popupGallery->setGalleryGroup(items);
        popupGallery->setCurrentIndex(0);
        popup->addWidget(popupGallery);
        group->addControl(control);
        window.show();
    }

    // Held by value; the pointers below are borrowed from the widgets it holds.
    RibbonMainWindow window;
    RibbonGalleryGroup *items = nullptr;
    RibbonGalleryControl *control = nullptr;
    RibbonGallery *gallery = nullptr;
    OfficePopupMenu *popup = nullptr;
    QAction *popupAction = nullptr;
    RibbonGallery *popupGallery = nullptr;
};

} // namespace

// Tests without a visible widget use a bare group; the others build the whole fixture anew.
class tst_RibbonGallery : public QObject
{
    Q_OBJECT
private slots:
    void itemsCarryTheirData();
    void transparentColourIsCutOut();
    void clearingEmptiesEveryGallery();
    void pressingAnItemSignalsIt();
    void keyboardPressesTheFocusedItem();
    void popupHoldsASecondGalleryOnTheSameItems();
    void controlStagesSetTheItemsPerRow_data();
    void controlStagesSetTheItemsPerRow();
    void scrollButtonsStepByRow();
};

void tst_RibbonGallery::itemsCarryTheirData()
{
    RibbonGalleryGroup group;
    QSignalSpy changed(&group, &RibbonGalleryGroup::changed);
    group.setSize(QSize(48, 48));
    QCOMPARE(group.size(), QSize(48, 48));
    RibbonGalleryItem *star = group.addItem(QStringLiteral("Star"), galleryTestPixmap(Qt::red, QSize(48, 48)));
    RibbonGalleryItem *list = group.addItem(QStringLiteral("List"), galleryTestPixmap(Qt::blue, QSize(48, 48)));
    QCOMPARE(group.itemCount(), 2);
    QCOMPARE(group.item(1), list);
    QCOMPARE(group.item(2), nullptr);
    QCOMPARE(list->index(), 1);
    QCOMPARE(list->galleryGroup(), &group);
    QCOMPARE(star->caption(), QStringLiteral("Star"));
    QVERIFY(!star->icon().isNull());
    // Setting the size and adding two items make three changes.
    QCOMPARE(changed.count(), 3);

    star->setData(Qt::UserRole, 3);
    star->setData(Qt::UserRole + 1, QStringLiteral("extra"));
    QCOMPARE(star->data(Qt::UserRole).toInt(), 3);
    // Without a role, data() reads Qt::UserRole, hence the same 3.
    QCOMPARE(star->data().toInt(), 3);
    QCOMPARE(star->data(Qt::UserRole + 1).toString(), QStringLiteral("extra"));
    QVERIFY(!list->data().isValid());
    // Without a tool tip of its own an item shows its caption.
    QCOMPARE(list->toolTip(), QStringLiteral("List"));
    list->setToolTip(QStringLiteral("Simple list"));
    QCOMPARE(list->toolTip(), QStringLiteral("Simple list"));

    group.removeItem(0);
    QCOMPARE(group.itemCount(), 1);
    // Indexes close up after a removal: the second item moves from 1 to 0.
    QCOMPARE(list->index(), 0);
}

// The same picture is added twice, with and without a colour to cut out, so the difference can
// only come from that argument.
void tst_RibbonGallery::transparentColourIsCutOut()
{
    RibbonGalleryGroup group;
    group.setSize(QSize(16, 16));
    QPixmap pixmap = galleryTestPixmap(Qt::magenta, QSize(16, 16));
    RibbonGalleryItem *keyed = group.addItem(QString(), pixmap, Qt::magenta);
    RibbonGalleryItem *plain = group.addItem(QString(), pixmap);
    const QImage keyedImage = keyed->icon().pixmap(16, 16).toImage();
    const QImage plainImage = plain->icon().pixmap(16, 16).toImage();
    // The cut-out colour becomes fully transparent, which is alpha 0.
    QCOMPARE(qAlpha(keyedImage.pixel(8, 8)), 0);
    QCOMPARE(QColor(plainImage.pixel(8, 8)), QColor(Qt::magenta));
}

// The galleries start with different current items, 3 and 0, and both must drop to -1 when their
// shared group is cleared.
void tst_RibbonGallery::clearingEmptiesEveryGallery()
{
    GalleryFixture f;
    f.gallery->setCurrentIndex(3);
    QCOMPARE(f.gallery->currentItem(), f.items->item(3));
    f.items->clear();
    QCOMPARE(f.items->itemCount(), 0);
    QCOMPARE(f.gallery->currentIndex(), -1);
    QCOMPARE(f.gallery->currentItem(), nullptr);
    QCOMPARE(f.popupGallery->currentIndex(), -1);
    // The point lies well inside the widget, so -1 means that no item is left there.
    QCOMPARE(f.gallery->indexAt(QPoint(10, f.gallery->height() / 2)), -1);
    // An index beyond the items is no current item.
    f.gallery->setCurrentIndex(0);
    QCOMPARE(f.gallery->currentIndex(), -1);
}

void tst_RibbonGallery::pressingAnItemSignalsIt()
{
    GalleryFixture f;
    QTRY_VERIFY(f.gallery->isVisible());
    QSignalSpy pressed(f.gallery, &RibbonGallery::itemPressed);
    // Item rectangles are in the gallery's own coordinates, the same ones that indexAt and the
    // mouse events use.
    const QRect second = f.gallery->itemRect(1);
    QVERIFY(second.isValid());
    QCOMPARE(f.gallery->indexAt(second.center()), 1);
    QTest::mouseClick(f.gallery, Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(pressed.count(), 1);
    auto *item = pressed.at(0).at(0).value<RibbonGalleryItem *>();
    QCOMPARE(item, f.items->item(1));
    QCOMPARE(item->data().toString(), f.items->item(1)->data().toString());
    // A press also makes the item current.
    QCOMPARE(f.gallery->currentIndex(), 1);

    // Outside the items (the frame, the buttons) nothing is pressed.
    QTest::mouseClick(f.gallery, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(pressed.count(), 1);
    // The point is that of an item, so only the button makes the difference.
    QTest::mouseClick(f.gallery, Qt::RightButton, Qt::NoModifier, second.center());
    QCOMPARE(pressed.count(), 1);
}

void tst_RibbonGallery::keyboardPressesTheFocusedItem()
{
    GalleryFixture f;
    QSignalSpy pressed(f.gallery, &RibbonGallery::itemPressed);
    // The keyboard starts from the current item, so Right goes from 2 to 3.
    f.gallery->setCurrentIndex(2);
    QTest::keyClick(f.gallery, Qt::Key_Right);
    QTest::keyClick(f.gallery, Qt::Key_Return);
    // Moving with the arrow sends nothing; only Return has been counted.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<RibbonGalleryItem *>(), f.items->item(3));
    // At the last item Right stays there.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(f.gallery, Qt::Key_Right);
    // Ten steps from 3 would run far past the end, so the item pressed must be the last, 5. Space
    // presses just as Return does.
    QTest::keyClick(f.gallery, Qt::Key_Space);
    QCOMPARE(pressed.at(1).at(0).value<RibbonGalleryItem *>(), f.items->item(5));
}

void tst_RibbonGallery::popupHoldsASecondGalleryOnTheSameItems()
{
    GalleryFixture f;
    QCOMPARE(f.gallery->popupMenu(), f.popup);
    QCOMPARE(f.gallery->popupAction(), f.popupAction);
    QCOMPARE(f.popupAction->text(), QStringLiteral("&Styles"));
    QCOMPARE(f.popupGallery->galleryGroup(), f.gallery->galleryGroup());
    // The pop-up carries the gallery inside a widget action, as menus do with widgets.
    QCOMPARE(qobject_cast<QWidgetAction *>(f.popup->actions().value(0))->defaultWidget(), f.popupGallery);

    // The pop-up button's action opens the pop-up over the gallery, at least as wide.
    QTRY_VERIFY(f.gallery->isVisible());
    f.popupAction->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(f.popup));
    QVERIFY(f.popup->width() >= f.gallery->width());
    QTRY_VERIFY(f.popupGallery->isVisible());

    // Pressing an item in the pop-up names the same item and ends the pop-up.
    QSignalSpy pressed(f.popupGallery, &RibbonGallery::itemPressed);
    const QRect fifth = f.popupGallery->itemRect(4);
    // The fifth item has to lie fully in view, or the click at its centre would miss it.
    QVERIFY(f.popupGallery->rect().contains(fifth));
    QTest::mouseClick(f.popupGallery, Qt::LeftButton, Qt::NoModifier, fifth.center());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<RibbonGalleryItem *>(), f.items->item(4));
    QTRY_VERIFY(!f.popup->isVisible());

    // Items added later show in both.
    f.items->addItem(QString(), galleryTestPixmap(Qt::black));
    // The fixture has six items, so the added one has index 6.
    QVERIFY(f.popupGallery->itemRect(6).isValid());
    QVERIFY(f.gallery->itemRect(6).isValid());
}

void tst_RibbonGallery::controlStagesSetTheItemsPerRow_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("columns");
    QTest::newRow("large") << int(Size::GroupLarge) << 8;
    QTest::newRow("medium") << int(Size::GroupMedium) << 4;
    QTest::newRow("small") << int(Size::GroupSmall) << 2;
}

void tst_RibbonGallery::controlStagesSetTheItemsPerRow()
{
    QFETCH(int, stage);
    QFETCH(int, columns);
    GalleryFixture f;
    QCOMPARE(f.control->stageRowSpan(Size::GroupSize(stage)), 3);
    const int width = f.control->stageSizeHint(Size::GroupSize(stage)).width();
    QCOMPARE(width, f.gallery->widthForColumns(columns));
    // For 8 columns of 72 the width must be from 576 to below 648: the frame and buttons take less
    // than one more column.
    QVERIFY(width >= columns * 72);
    QVERIFY(width < (columns + 1) * 72);
    // The stage is set on the group, and the control has to follow.
    f.control->parentGroup()->setCurrentSize(Size::GroupSize(stage));
    QCOMPARE(f.gallery->columnCount(), columns);
    // The column count is checked at once, but the width is polled because the layout may settle
    // later.
    QTRY_COMPARE(f.control->width(), width);
}

// Two columns and six items make three rows, numbered from 0, so the first visible row can go from
// 0 to 2.
void tst_RibbonGallery::scrollButtonsStepByRow()
{
    GalleryFixture f;
    f.control->parentGroup()->setCurrentSize(Size::GroupSmall);
    QTRY_COMPARE(f.gallery->columnCount(), 2);
    QTRY_VERIFY(f.gallery->isVisible());
    QCOMPARE(f.gallery->firstVisibleRow(), 0);
    // findChildren lists direct children in the order they were added, so up and down are told
    // apart by position alone. A change in that order would break this test.
    const QList<QToolButton *> buttons = f.gallery->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 3);
    QToolButton *up = buttons.at(0);
    QToolButton *down = buttons.at(1);
    QVERIFY(!up->isEnabled());
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(f.gallery->firstVisibleRow(), 1);
    // Item 2 is the first of the second row; its rectangle has moved with the scrolling and still
    // leads back to it.
    QCOMPARE(f.gallery->indexAt(f.gallery->itemRect(2).center()), 2);
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(f.gallery->firstVisibleRow(), 2);
    // Six items in rows of two: the third row is the last one.
    QVERIFY(!down->isEnabled());
    // A row past the end is held at the last one, 2.
    f.gallery->scrollToRow(10);
    QCOMPARE(f.gallery->firstVisibleRow(), 2);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(f.gallery->firstVisibleRow(), 1);
}

// The .moc file has to come after the Q_OBJECT class declared above.
TW_TEST_MAIN(tst_RibbonGallery)
#include "tst_ribbongallery.moc"
