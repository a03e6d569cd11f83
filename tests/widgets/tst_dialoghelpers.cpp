/*
 * Tries the dialog helpers and looks at what they hand back. showLongMessage() does not return
 * until its dialog is closed, so whatever answers it must be set up beforehand. openFontDialog()
 * returns with the dialog open, and the test then accepts or rejects it and reads the result from
 * slots on a receiver widget. The same receiver records the mouse events made by
 * simulateMouseEvent().
 */
#include "framework/dialogs/LongMessageDialogImpl.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/DialogHelpers.h"

#include <QFontDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Orvan::UIUtil;

namespace {

// Notes what reaches it: fonts chosen, rejections, and mouse events.
class HelperReceiver : public QWidget
{
    Q_OBJECT
public:
    QList<QFont> fonts;
    int rejections = 0;
    // Holds copies, because an event object need not outlive the handler it was passed to.
    QList<QMouseEvent> mouseEvents;

public slots:
    // These must be slots with exactly these signatures, since the tests name them through SLOT()
    // strings that are looked up at run time.
    void fontChosen(const QFont &font) { fonts.append(font); }
    void fontDialogRejected() { ++rejections; }

protected:
    // Does not call the base class, whose version passes a double click on to mousePressEvent()
    // and would have it recorded twice.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mouseEvents.append(*event); }
    void mousePressEvent(QMouseEvent *event) override { mouseEvents.append(*event); }
};

} // namespace

class tst_DialogHelpers : public QObject
{
    Q_OBJECT
private slots:
    void longMessageAnswersTheButton();
    void longMessageParts_data();
    void longMessageParts();
    void fontDialogReportsChoice();
    void fontDialogReportsRejection();
    void simulatedMouseEvent();
};

void tst_DialogHelpers::longMessageAnswersTheButton()
{
    // Must exist before the call below, which blocks until someone answers. It presses No while
    // the default button is Yes, so the returned value cannot be the default by chance.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    const int answer = showLongMessage(nullptr, QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Text"),
                                       QStringLiteral("A <b>long</b> text"), QStringLiteral("Go on?"),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Title"));
    QCOMPARE(answer, int(QMessageBox::No));
}

void tst_DialogHelpers::longMessageParts_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("informative");
    QTest::newRow("icon and informative line") << int(QMessageBox::Warning) << "Really?";
    QTest::newRow("neither") << int(QMessageBox::NoIcon) << "";
}

void tst_DialogHelpers::longMessageParts()
{
    QFETCH(int, icon);
    QFETCH(QString, informative);
    // The lambda writes these while the dialog is open. They stay valid because the function is
    // still waiting in showLongMessage() at that time.
    bool iconShown = false;
    bool informativeShown = false;
    bool seen = false;
    // Looks at the dialog while it runs, then closes it with OK.
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<LongMessageDialogImpl *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        iconShown = !dialog->messageTypeIconPL->isHidden();
        informativeShown = !dialog->questionTL->isHidden();
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    const int answer = showLongMessage(nullptr, QMessageBox::Icon(icon), QStringLiteral("T"), QStringLiteral("m"),
                                       QStringLiteral("long"), informative, QMessageBox::Ok, QMessageBox::Ok);
    // Checked first because the row "neither" expects both flags to be false, which is also how
    // they start: without this it would pass with no dialog inspected.
    QVERIFY(seen);
    QCOMPARE(answer, int(QMessageBox::Ok));
    QCOMPARE(iconShown, icon != QMessageBox::NoIcon);
    QCOMPARE(informativeShown, !informative.isEmpty());
}

void tst_DialogHelpers::fontDialogReportsChoice()
{
    HelperReceiver receiver;
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    // The receiver is both the dialog's parent and the target of the slots; findChild() below
    // relies on the first.
    openFontDialog(&receiver, QStringLiteral("Title Font"), font, &receiver, SLOT(fontChosen(QFont)),
                   SLOT(fontDialogRejected()));
    // A QPointer turns null when its object is deleted, which the last check of the test depends
    // on.
    QPointer<QFontDialog> dialog = receiver.findChild<QFontDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Title Font"));
    QCOMPARE(dialog->currentFont().family(), font.family());
    // The slot has to run within this call, as the counts are read with no event loop in between.
    dialog->accept();
    QCOMPARE(receiver.fonts.size(), 1);
    QCOMPARE(receiver.fonts.first().family(), font.family());
    QCOMPARE(receiver.rejections, 0);
    // The dialog must not outlive its answer. A deferred deletion would stay pending here, where
    // no event loop runs, so it is carried out by hand.
    TestSupport::flushDeletions();
    QVERIFY(!dialog);
}

void tst_DialogHelpers::fontDialogReportsRejection()
{
    HelperReceiver receiver;
    // The slot for a chosen font may be null, for a caller that wants to hear of a rejection
    // alone.
    openFontDialog(&receiver, QStringLiteral("Font"), QFont(), &receiver, nullptr, SLOT(fontDialogRejected()));
    QPointer<QFontDialog> dialog = receiver.findChild<QFontDialog *>();
    QVERIFY(dialog);
    dialog->reject();
    QCOMPARE(receiver.rejections, 1);
    QVERIFY(receiver.fonts.isEmpty());
    TestSupport::flushDeletions();
    QVERIFY(!dialog);
}

void tst_DialogHelpers::simulatedMouseEvent()
{
    HelperReceiver receiver;
    receiver.resize(200, 100);
    // The two events differ in type, position, button and modifiers, so an argument that is
    // dropped or fixed shows up. They must arrive before the call returns, since they are counted
    // directly afterwards.
    simulateMouseEvent(&receiver, QEvent::MouseButtonDblClick, QPoint(50, 25), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    simulateMouseEvent(&receiver, QEvent::MouseButtonPress, QPoint(7, 8), Qt::RightButton, Qt::RightButton,
                       Qt::ShiftModifier);
    QCOMPARE(receiver.mouseEvents.size(), 2);
    const QMouseEvent &first = receiver.mouseEvents.at(0);
    QCOMPARE(first.type(), QEvent::MouseButtonDblClick);
    QCOMPARE(first.pos(), QPoint(50, 25));
    QCOMPARE(first.button(), Qt::LeftButton);
    QCOMPARE(first.buttons(), Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(receiver.mouseEvents.at(1).modifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    QCOMPARE(receiver.mouseEvents.at(1).button(), Qt::RightButton);
    // Without a receiver the call has to return quietly; getting past this line is the whole
    // check.
    simulateMouseEvent(nullptr, QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

TW_TEST_MAIN(tst_DialogHelpers)
#include "tst_dialoghelpers.moc"
