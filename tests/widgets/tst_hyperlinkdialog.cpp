/*
 * Drives the link dialog through a client that keeps title, address and ideas in plain members.
 * The client opens the dialog, a test edits the fields reached through form() and presses a
 * button, and the result is read from what the dialog passed to setTitle() and setURL(). Only an
 * accepted round may reach those setters; closing, cancelling or a missing title must leave the
 * client as it was. Changes also travel the other way, through signals of the object that
 * notifier() returns.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/links/HyperlinkEditDialog.h"
#include "widgets/links/HyperlinkEditDialogClient.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

using namespace Orvan::OrvanUtil;

namespace {

// A client as the text editor's link dialog is; it counts what the dialog hands over.
class RecordingDialogClient : public QObject, public HyperlinkEditDialogClient
{
    Q_OBJECT
public:
    QString title() const override { return m_title; }
    QUrl url() const override { return m_url; }
    bool fileContained() const override { return false; }
    QByteArray fileBlob() const override { return QByteArray(); }
    QMap<QUuid, QString> ideas() const override { return m_ideas; }
    // Stays false throughout, so in these tests a lock can reach the dialog only through
    // isLockedChanged().
    bool isLocked() const override { return false; }
    void setTitle(const QString &title) override
    {
        m_title = title;
        // Counted here and not in setURL(), so that an accepted round, which sets both title and
        // address, adds one and not two.
        ++applied;
    }
    void setURL(const QUrl &url) override { m_url = url; }
    void setFileContained(const bool &) override {}
    void setFileBlob(const QByteArray &) override {}
    QString defaultFolder() const override { return QString(); }
    QString documentFileName() const override { return QString(); }
    // The function is const, but the dialog needs a non-const QObject to connect to, and the
    // client itself is the one that sends the signals.
    QObject *notifier() const override { return const_cast<RecordingDialogClient *>(this); }

    QString m_title;
    QUrl m_url;
    QMap<QUuid, QString> m_ideas;
    int applied = 0;

signals:
    void titleChanged(const QString &text);
    void isLockedChanged(const QUuid &uuid, bool locked);
};

// Zebra has the smaller id, so a list in the order of the map's keys would begin with Zebra. Only
// sorting by text puts Apple first.
const QUuid kZebraIdea(QStringLiteral("{00000001-1111-4a5b-9c0d-aaaaaaaaaaaa}"));
const QUuid kAppleIdea(QStringLiteral("{00000002-2222-4a5b-9c0d-bbbbbbbbbbbb}"));

} // namespace

class tst_HyperlinkDialog : public QObject
{
    Q_OBJECT

private slots:
    void okWithEmptyTitleTakesAddress();
    void cancelAndCloseApplyNothing();
    void emptyTitleKeepsDialogOpen();
    void ideasAreListedByTextAndChoiceNamesTitle();
    void kindButtonDiscardsWholeTarget();
    void notifierUpdatesOpenDialog();
};

void tst_HyperlinkDialog::okWithEmptyTitleTakesAddress()
{
    QWidget parent;
    RecordingDialogClient client;
    // The last argument is true just here, in the one test that runs the dialog through
    // execDialog(); the others pass false and call show().
    client.openDialog(true, false, true, &parent, true);
    client.refreshDialog();
    HyperlinkEditDialog *dialog = client.dialog();
    // Clicked like a user would, because the click must also bring up the page with the address
    // field.
    QTest::mouseClick(dialog->form().webTypeRB, Qt::LeftButton);
    QCOMPARE(dialog->form().stack->currentIndex(), int(LinkEditForm::HttpPage));
    dialog->form().addressLE->setText(QStringLiteral("example.org/docs"));

    // Queued beforehand, since execDialog() does not return until the dialog is closed.
    QTimer::singleShot(0, dialog->okButton(), &QPushButton::click);
    QCOMPARE(client.execDialog(), 1);
    QCOMPARE(client.applied, 1);
    QCOMPARE(client.m_title, QStringLiteral("example.org/docs"));
    QCOMPARE(client.m_url, QUrl(QStringLiteral("http://example.org/docs")));
}

void tst_HyperlinkDialog::cancelAndCloseApplyNothing()
{
    QWidget parent;
    RecordingDialogClient client;
    client.m_title = QStringLiteral("Home");
    client.m_url = QUrl(QStringLiteral("mailto:ann@example.org"));
    client.openDialog(true, false, true, &parent, false);
    // The same dialog object serves all three rounds below: accepted, closed by the window, and
    // cancelled.
    HyperlinkEditDialog *dialog = client.dialog();

    // An accepted round first, so that a stale result cannot apply later closes.
    dialog->show();
    dialog->okButton()->click();
    QCOMPARE(client.applied, 1);

    client.refreshDialog();
    dialog->show();
    // Edited so that a wrongly applied close would show in the address as well as in the count.
    dialog->form().emailAddressLE->setText(QStringLiteral("bob@example.org"));
    dialog->close();
    QCOMPARE(client.applied, 1);

    dialog->show();
    dialog->form().titleLE->setText(QStringLiteral("Edited"));
    dialog->cancelButton()->click();
    QCOMPARE(client.applied, 1);
    // Neither the address from the closed round nor the title from the cancelled one has reached
    // the client.
    QCOMPARE(client.m_url, QUrl(QStringLiteral("mailto:ann@example.org")));
    // Cancel threw the edits away.
    QCOMPARE(dialog->form().titleLE->text(), QStringLiteral("Home"));
}

void tst_HyperlinkDialog::emptyTitleKeepsDialogOpen()
{
    QWidget parent;
    RecordingDialogClient client;
    client.openDialog(true, false, true, &parent, false);
    HyperlinkEditDialog *dialog = client.dialog();
    dialog->show();
    // No address is typed for this kind, so there is nothing that could take the place of the
    // empty title, and OK must be refused.
    QTest::mouseClick(dialog->form().otherTypeRB, Qt::LeftButton);
    dialog->okButton()->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(client.applied, 0);
    // The test has no pointer to the message box, so it searches the top-level windows by type and
    // title.
    auto warningShown = [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox *>(window) && window->windowTitle() == QLatin1String("Title required"))
                return true;
        return false;
    };
    // Retries while events are processed, because the box may appear only after the click has
    // returned.
    QTRY_VERIFY(warningShown());
}

void tst_HyperlinkDialog::ideasAreListedByTextAndChoiceNamesTitle()
{
    QWidget parent;
    RecordingDialogClient client;
    client.m_ideas = {{kZebraIdea, QStringLiteral("Zebra")}, {kAppleIdea, QStringLiteral("Apple")}};
    client.m_title = QStringLiteral("[Zebra]");
    // A link to an idea is a URL with nothing but a fragment, which holds the idea's id; this one
    // must preselect Zebra.
    client.m_url = QUrl(QLatin1Char('#') + kZebraIdea.toString());
    client.openDialog(true, false, true, &parent, false);
    HyperlinkEditDialog *dialog = client.dialog();
    QComboBox *list = dialog->form().ideaCB;

    QCOMPARE(list->itemText(0), QStringLiteral("Apple"));
    QCOMPARE(list->itemText(1), QStringLiteral("Zebra"));
    QVERIFY(dialog->form().ideaTypeRB->isChecked());
    QCOMPARE(list->currentText(), QStringLiteral("Zebra"));
    // The title of such a link is the idea's text in square brackets, so it cannot be edited by
    // hand.
    QVERIFY(dialog->form().titleLE->isReadOnly());
    QCOMPARE(dialog->form().titleLE->text(), QStringLiteral("[Zebra]"));

    // Choosing another idea rewrites the title at once, before OK is pressed.
    list->setCurrentIndex(0);
    QCOMPARE(dialog->form().titleLE->text(), QStringLiteral("[Apple]"));
    dialog->show();
    dialog->okButton()->click();
    QCOMPARE(client.m_url.fragment(), kAppleIdea.toString());
    QVERIFY(client.m_url.scheme().isEmpty());
    QCOMPARE(client.m_title, QStringLiteral("[Apple]"));
}

void tst_HyperlinkDialog::kindButtonDiscardsWholeTarget()
{
    QWidget parent;
    RecordingDialogClient client;
    client.m_title = QStringLiteral("Mail");
    // Query and fragment are there to be lost. Going to another kind and back must drop the entire
    // old target; if parts survived, the result would be bob's address with "?subject=hi#part"
    // still attached.
    client.m_url = QUrl(QStringLiteral("mailto:ann@example.org?subject=hi#part"));
    client.openDialog(true, false, true, &parent, false);
    HyperlinkEditDialog *dialog = client.dialog();
    QTest::mouseClick(dialog->form().fileTypeRB, Qt::LeftButton);
    QTest::mouseClick(dialog->form().mailTypeRB, Qt::LeftButton);
    dialog->form().emailAddressLE->setText(QStringLiteral("bob@example.org"));
    dialog->show();
    dialog->okButton()->click();
    QCOMPARE(client.m_url, QUrl(QStringLiteral("mailto:bob@example.org")));
}

void tst_HyperlinkDialog::notifierUpdatesOpenDialog()
{
    QWidget parent;
    RecordingDialogClient client;
    client.openDialog(true, false, true, &parent, false);
    HyperlinkEditDialog *dialog = client.dialog();
    // The dialog has not been shown yet, so updates must reach it even while it is hidden.
    emit client.titleChanged(QStringLiteral("Renamed"));
    QCOMPARE(dialog->form().titleLE->text(), QStringLiteral("Renamed"));
    // The client's isLocked() still answers false, so the dialog must go by the value in the
    // signal. It then blocks both the title and the choice of kind.
    emit client.isLockedChanged(QUuid(), true);
    QVERIFY(dialog->form().titleLE->isReadOnly());
    QVERIFY(!dialog->form().hyperlinkTypeBG->isEnabled());
}

TW_TEST_MAIN(tst_HyperlinkDialog)
#include "tst_hyperlinkdialog.moc"
