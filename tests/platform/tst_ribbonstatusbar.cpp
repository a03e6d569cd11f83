/*
 * Checks the ribbon status bar, its switch group and the slider pane through their public calls.
 * Cases that need real layout or clicks in the bar use StatusFixture, which shows a window with
 * the bar installed; the value cases use a pane on its own, prepared by setUpZoomSlider(). Clicks
 * are sent to the child buttons, and signal spies count what comes back. A spy is created after
 * the set-up, so that only the changes under test are counted.
 */
#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "platform/ribbon/RibbonMainWindow.h"
#include "platform/ribbon/RibbonSliderPane.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::RibbonKit;

namespace {

// A shown window with a ribbon status bar installed, as the window's managers install it.
struct StatusFixture
{
    StatusFixture()
    {
        window.resize(900, 300);
        // QMainWindow::statusBar() creates a plain bar when there is none, so the type of the bar
        // decides here and not whether one exists. The window owns the bar it is given.
        if (!qobject_cast<RibbonStatusBar *>(window.statusBar()))
            window.setStatusBar(new RibbonStatusBar);
        status = qobject_cast<RibbonStatusBar *>(window.statusBar());
        window.show();
    }

    RibbonMainWindow window;
    RibbonStatusBar *status = nullptr;
};

// The zoom slider as the camera commands set it up.
void setUpZoomSlider(RibbonSliderPane &pane)
{
    pane.setScrollButtons(true);
    // Set before the position, which is held within this range.
    pane.setRange(10, 200);
    pane.setSingleStep(10);
    pane.setMaximumWidth(130);
    pane.setSliderPosition(100);
}

// Finds a step button by its label and returns null if there is none. The minus label is the sign
// U+2212 and not the hyphen from the keyboard, so a change of label in the pane has to be made
// here too.
QToolButton *statusStepButton(const RibbonSliderPane &pane, bool plus)
{
    for (QToolButton *button : pane.findChildren<QToolButton *>()) {
        if (button->text() == (plus ? QStringLiteral("+") : QStringLiteral("\u2212")))
            return button;
    }
    return nullptr;
}

} // namespace

class tst_RibbonStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void actionsBecomeButtons();
    void buttonsFollowTheirActions();
    void switchGroupKeepsActionOrder();
    void sliderRangeAndValue_data();
    void sliderRangeAndValue();
    void stepButtonsMoveBySingleStep();
    void blockedPaneMirrorsWithoutFeedback();
};

void tst_RibbonStatusBar::actionsBecomeButtons()
{
    StatusFixture f;
    // Declared after the fixture and so destroyed before it: each action can still take itself out
    // of a living status bar.
    QAction arrange(QStringLiteral("Auto-&Arrange"));
    QAction rotate(QStringLiteral("Rotate/Tilt"));
    QAction links(QStringLiteral("Create Links"));
    f.status->addAction(&arrange);
    QToolButton *rotateButton = f.status->addPermanentAction(&rotate);
    f.status->addPermanentAction(&links);
    QVERIFY(rotateButton);
    QCOMPARE(f.status->buttonForAction(&rotate), rotateButton);
    QCOMPARE(rotateButton->defaultAction(), &rotate);
    QVERIFY(f.status->isPermanentAction(&rotate));
    QVERIFY(!f.status->isPermanentAction(&arrange));
    QVERIFY(f.status->buttonForAction(&arrange));
    // Adding a permanent action twice keeps one button.
    QCOMPARE(f.status->addPermanentAction(&rotate), rotateButton);
    QCOMPARE(f.status->actions().count(&rotate), 1);
    QCOMPARE(f.status->addPermanentAction(nullptr), nullptr);

    // Permanent buttons sit at the right, after the ordinary ones.
    QTRY_VERIFY(rotateButton->isVisible());
    QVERIFY(f.status->buttonForAction(&arrange)->x() < rotateButton->x());
    QVERIFY(rotateButton->x() < f.status->buttonForAction(&links)->x());

    QSignalSpy triggered(&rotate, &QAction::triggered);
    // The click goes to the button and the spy listens to the action, which proves the two are
    // joined.
    QTest::mouseClick(rotateButton, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);

    f.status->removeAction(&rotate);
    // Removing the action must also drop its button from the lookup and its permanent mark.
    QCOMPARE(f.status->buttonForAction(&rotate), nullptr);
    QVERIFY(!f.status->isPermanentAction(&rotate));
}

void tst_RibbonStatusBar::buttonsFollowTheirActions()
{
    StatusFixture f;
    QAction arrange(QStringLiteral("Auto-&Arrange"));
    arrange.setCheckable(true);
    f.status->addAction(&arrange);
    QToolButton *button = f.status->buttonForAction(&arrange);
    QTRY_VERIFY(button->isVisible());
    // Visibility follows the action, as the gate that shows auto-arrange expects.
    arrange.setVisible(false);
    // Hiding is checked at once, while showing gets time, since the layout may need the event loop
    // for it.
    QVERIFY(!button->isVisible());
    arrange.setVisible(true);
    QTRY_VERIFY(button->isVisible());
    arrange.setChecked(true);
    QVERIFY(button->isChecked());
    arrange.setEnabled(false);
    QVERIFY(!button->isEnabled());
    // An action hidden before it is added starts hidden.
    QAction hidden(QStringLiteral("Hidden"));
    hidden.setVisible(false);
    f.status->addAction(&hidden);
    // Gives a delayed show the chance to happen, so that the check below would catch it.
    QCoreApplication::processEvents();
    QVERIFY(!f.status->buttonForAction(&hidden)->isVisible());
}

void tst_RibbonStatusBar::switchGroupKeepsActionOrder()
{
    RibbonStatusBarSwitchGroup group;
    QAction map(QStringLiteral("Map")), text(QStringLiteral("Text")), split(QStringLiteral("&Map|Text"));
    for (QAction *action : {&map, &text, &split})
        action->setCheckable(true);
    group.addAction(&map);
    group.addAction(&split);
    // Text is added last but placed before the split action, so the order must be Map, Text,
    // Map|Text and not the order of the calls.
    group.insertAction(&split, &text);
    // The group stands alone with no layout around it, so it is given its full size by hand for
    // the buttons to be laid out and clickable.
    group.resize(group.sizeHint());
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QToolButton *mapButton = group.buttonForAction(&map);
    QToolButton *textButton = group.buttonForAction(&text);
    QToolButton *splitButton = group.buttonForAction(&split);
    QVERIFY(mapButton && textButton && splitButton);
    QVERIFY(mapButton->x() < textButton->x());
    QVERIFY(textButton->x() < splitButton->x());
    QTest::mouseClick(textButton, Qt::LeftButton);
    QVERIFY(text.isChecked());
    group.removeAction(&text);
    QCOMPARE(group.buttonForAction(&text), nullptr);
}

void tst_RibbonStatusBar::sliderRangeAndValue_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    // No row ends at the starting value of 100, so each must report exactly one change. The outer
    // two test the limits: 300 becomes 200 and 0 becomes 10.
    QTest::newRow("inside") << 130 << 130;
    QTest::newRow("above the maximum") << 300 << 200;
    QTest::newRow("below the minimum") << 0 << 10;
}

void tst_RibbonStatusBar::sliderRangeAndValue()
{
    QFETCH(int, position);
    QFETCH(int, value);
    RibbonSliderPane pane;
    setUpZoomSlider(pane);
    QCOMPARE(pane.minimum(), 10);
    QCOMPARE(pane.maximum(), 200);
    QCOMPARE(pane.singleStep(), 10);
    QCOMPARE(pane.value(), 100);
    QVERIFY(pane.hasScrollButtons());
    QSignalSpy changed(&pane, &RibbonSliderPane::valueChanged);
    pane.setSliderPosition(position);
    QCOMPARE(pane.value(), value);
    QCOMPARE(pane.sliderPosition(), value);
    QCOMPARE(changed.count(), 1);
    // The signal must carry the value after limiting, not the position that was asked for.
    QCOMPARE(changed.at(0).at(0).toInt(), value);
}

void tst_RibbonStatusBar::stepButtonsMoveBySingleStep()
{
    StatusFixture f;
    auto *pane = new RibbonSliderPane;
    // Step buttons are off until asked for, so this has to be checked before the set-up turns them
    // on.
    QVERIFY(!pane->hasScrollButtons());
    setUpZoomSlider(*pane);
    f.status->addPermanentWidget(pane, 1);
    QToolButton *minus = statusStepButton(*pane, false);
    QToolButton *plus = statusStepButton(*pane, true);
    QVERIFY(minus && plus);
    QVERIFY(pane->slider());
    // The child widgets a caller keeps from taking the focus: slider and both buttons.
    QVERIFY(pane->findChildren<QWidget *>().contains(pane->slider()));
    QTRY_VERIFY(plus->isVisible());
    // The maximum width holds although the pane was added with stretch 1.
    QVERIFY(pane->width() <= 130);

    QSignalSpy changed(pane, &RibbonSliderPane::valueChanged);
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(pane->value(), 110);
    QTest::mouseClick(minus, Qt::LeftButton);
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(pane->value(), 90);
    // One step up and two down from 100 pass through 110, 100 and 90, with one signal for each
    // click.
    QCOMPARE(changed.count(), 3);
    // At the minimum a further step down must leave the value at 10.
    pane->setValue(10);
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(pane->value(), 10);

    pane->setScrollButtons(false);
    // The button found earlier is still used here, so switching the buttons off has to hide them
    // and not delete them.
    QVERIFY(!plus->isVisible());
}

void tst_RibbonStatusBar::blockedPaneMirrorsWithoutFeedback()
{
    RibbonSliderPane pane;
    setUpZoomSlider(pane);
    QSignalSpy changed(&pane, &RibbonSliderPane::valueChanged);
    {
        // Blocks the signals of the pane itself but not those of its child widgets, so the pane
        // can still follow its slider. The inner scope ends the blocking before the checks.
        const QSignalBlocker blocker(&pane);
        pane.setSliderPosition(150);
    }
    QCOMPARE(pane.value(), 150);
    QCOMPARE(changed.count(), 0);
}

TW_TEST_MAIN(tst_RibbonStatusBar)
#include "tst_ribbonstatusbar.moc"
