/*
 * Checks a link editing form from both sides: what it shows for a stored link, and what the host
 * receives after an edit. A test that starts from a stored link puts it straight into the host's
 * members and then calls refresh(), so the writes list holds only what the widget asked for. Edits
 * are made by mouse clicks, by setting field values or by calling a handler, and are read back
 * from the host. The host answers its setters synchronously, so the widget is refreshed while it
 * is still in the middle of a write.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/links/HyperlinkEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace Orvan::OrvanUtil;

namespace {

// A host as the hyperlink idea editor is: it stores the link, records every write and
// refreshes the widget synchronously from inside its setters.
class RecordingLinkHost : public HyperlinkEditWidget
{
public:
    // Only the idea link flag varies between tests; the other two base class flags are fixed at
    // true.
    RecordingLinkHost(bool ideaLinks = true)
        : HyperlinkEditWidget(true, ideaLinks, true)
    {
    }

    // The member is stored before the handler runs, so a title() call made during the refresh
    // gives the new title. The URL and contained setters keep the same order.
    void setTitle(const QString &title) override
    {
        m_title = title;
        writes << QStringLiteral("title");
        handleTitleChanged(title);
    }
    QString title() const override { return m_title; }
    void setURL(const QUrl &url) override
    {
        m_url = url;
        writes << QStringLiteral("url");
        handleUrlChanged(url);
    }
    QUrl url() const override { return m_url; }
    void setFileContained(bool contained) override
    {
        m_contained = contained;
        writes << QStringLiteral("contained");
        handleFileContainedChanged(contained);
    }
    bool fileContained() const override { return m_contained; }
    bool fileCanBeContained() const override { return true; }
    bool isLocked() const override { return m_locked; }
    // Unlike the other setters, this one calls no handler: the widget is not told about new bytes.
    void setFileBlob(const QByteArray &bytes) override
    {
        m_blob = bytes;
        writes << QStringLiteral("blob");
    }
    QByteArray fileBlob() const override { return m_blob; }
    QString defaultFolder() const override { return QString(); }
    QString documentFileName() const override { return QString(); }
    QMap<QUuid, QString> ideas() const override { return m_ideas; }
    void launch() override { ++launches; }

    const LinkEditForm &controls() const { return form(); }

    // The members are public so that a test can place a stored link without the setters, which
    // would add to writes and refresh the widget.
    QString m_title;
    QUrl m_url;
    bool m_contained = false;
    bool m_locked = false;
    QByteArray m_blob;
    QMap<QUuid, QString> m_ideas;
    // Setter names in call order. Comparing the whole list also catches an extra, missing or
    // reordered write.
    QStringList writes;
    int launches = 0;
};

// Fixed ids, so that a data row can build a "#{id}" link to the same idea that the test body puts
// into the map.
const QUuid kKnownIdea(QStringLiteral("{6f1c2a3e-1111-4a5b-9c0d-aaaaaaaaaaaa}"));
const QUuid kOtherIdea(QStringLiteral("{0a000000-2222-4a5b-9c0d-bbbbbbbbbbbb}"));

} // namespace

// Each test builds its own host, so no link, lock or recorded write carries over to the next one.
class tst_HyperlinkEdit : public QObject
{
    Q_OBJECT

private slots:
    void typedAddressIsStoredAsWebLink_data();
    void typedAddressIsStoredAsWebLink();
    void storedLinkShowsItsKindAndPage_data();
    void storedLinkShowsItsKindAndPage();
    void kindButtonDropsLinkAndContainedFile();
    void ideaChoiceReachesHostOnlyThroughSetSafe();
    void refillingIdeasKeepsEachOnce();
    void containingAWebLinkOnlyWarns();
    void lockedLinkCannotBeEdited();
};

void tst_HyperlinkEdit::typedAddressIsStoredAsWebLink_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("bare host gets the prefix") << "example.org" << "http://example.org";
    // The address already begins with "http", so it is stored as typed, query included.
    QTest::newRow("https stays") << "https://example.org/a?b=c" << "https://example.org/a?b=c";
    // The test of the first four characters is case-sensitive.
    QTest::newRow("capitals get the prefix") << "HTTP://x" << "http://HTTP://x";
}

void tst_HyperlinkEdit::typedAddressIsStoredAsWebLink()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    RecordingLinkHost host;
    host.refresh();
    QTest::mouseClick(host.controls().webTypeRB, Qt::LeftButton);
    QVERIFY(host.controls().webTypeRB->isChecked());
    host.controls().addressLE->setText(typed);
    // setText() does not emit editingFinished(), which normally follows Return or loss of focus,
    // so the signal is sent by hand.
    emit host.controls().addressLE->editingFinished();
    // Comparing parsed URLs ignores spelling that QUrl normalises, such as capitals in the host.
    QCOMPARE(host.url(), QUrl(stored, QUrl::TolerantMode));
}

void tst_HyperlinkEdit::storedLinkShowsItsKindAndPage_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("ideaLinks");
    // Object names, not labels: the test looks up both the button and the field with findChild(),
    // so they must match the names set in the form.
    QTest::addColumn<QString>("checkedButton");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("fieldText");

    const QString known = kKnownIdea.toString();
    // This id is never put into the host's map, so the link has the form of an idea link but
    // matches no idea.
    const QString unknown = QUuid(QStringLiteral("{99999999-3333-4a5b-9c0d-cccccccccccc}")).toString();
    // The file field shows the local path without the scheme.
    QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")) << true
                          << "fileTypeRB" << int(LinkEditForm::FilePage) << "fileNameLE" << "/tmp/notes.txt";
    QTest::newRow("web keeps full text") << QUrl(QStringLiteral("https://example.org/x")) << true
                                         << "webTypeRB" << int(LinkEditForm::HttpPage) << "addressLE"
                                         << "https://example.org/x";
    // The scheme is cut off here, while the web row above keeps it.
    QTest::newRow("mail") << QUrl(QStringLiteral("mailto:ann@example.org")) << true << "mailTypeRB"
                          << int(LinkEditForm::MailtoPage) << "emailAddressLE" << "ann@example.org";
    QTest::newRow("known idea") << QUrl(QLatin1Char('#') + known) << true << "ideaTypeRB"
                                << int(LinkEditForm::IdeaPage) << "ideaCB" << "Known idea";
    // The expected text comes from QUrl::toString() too, so the row does not depend on how QUrl
    // writes the braces of the id.
    QTest::newRow("unknown idea is other") << QUrl(QLatin1Char('#') + unknown) << true << "otherTypeRB"
                                           << int(LinkEditForm::UrlPage) << "urlPathLE"
                                           << QUrl(QLatin1Char('#') + unknown).toString();
    // The same URL as in the "known idea" row; only the constructor flag differs, and it alone
    // moves the link to the other page.
    QTest::newRow("idea without idea links is other")
        << QUrl(QLatin1Char('#') + known) << false << "otherTypeRB" << int(LinkEditForm::UrlPage)
        << "urlPathLE" << QUrl(QLatin1Char('#') + known).toString();
    QTest::newRow("double slash shows empty") << QUrl(QStringLiteral("//")) << true << "otherTypeRB"
                                              << int(LinkEditForm::UrlPage) << "urlPathLE" << "";
    QTest::newRow("ftp is other") << QUrl(QStringLiteral("ftp://files.example.org/a")) << true
                                  << "otherTypeRB" << int(LinkEditForm::UrlPage) << "urlPathLE"
                                  << "ftp://files.example.org/a";
}

void tst_HyperlinkEdit::storedLinkShowsItsKindAndPage()
{
    QFETCH(QUrl, url);
    QFETCH(bool, ideaLinks);
    QFETCH(QString, checkedButton);
    QFETCH(int, page);
    QFETCH(QString, fieldName);
    QFETCH(QString, fieldText);

    RecordingLinkHost host(ideaLinks);
    // Two ideas, so the combo box has to select the right one; a single entry could be current by
    // default.
    host.m_ideas = {{kKnownIdea, QStringLiteral("Known idea")}, {kOtherIdea, QStringLiteral("Other idea")}};
    host.m_url = url;
    host.refresh();

    auto *button = host.findChild<QRadioButton *>(checkedButton);
    QVERIFY(button);
    QVERIFY(button->isChecked());
    QCOMPARE(host.controls().stack->currentIndex(), page);
    // For "ideaCB" the lookup of a line edit gives null, because that field is a combo box, and
    // its current text is compared instead.
    if (auto *field = host.findChild<QLineEdit *>(fieldName))
        QCOMPARE(field->text(), fieldText);
    else
        QCOMPARE(host.findChild<QComboBox *>(fieldName)->currentText(), fieldText);
    // Reading never writes back.
    QVERIFY(host.writes.isEmpty());
}

void tst_HyperlinkEdit::kindButtonDropsLinkAndContainedFile()
{
    RecordingLinkHost host;
    // A path, a query and a fragment together, so that a leftover of any of them would make the
    // URL differ from an empty one.
    host.m_url = QUrl(QStringLiteral("file:notes.txt?x=1#frag"));
    host.m_contained = true;
    host.m_blob = "contained bytes";
    host.refresh();
    // The host is not locked here, so a lock is not what makes the name read-only.
    QVERIFY(host.controls().fileNameLE->isReadOnly());

    QTest::mouseClick(host.controls().mailTypeRB, Qt::LeftButton);
    QCOMPARE(host.url(), QUrl());
    QVERIFY(!host.fileContained());
    QVERIFY(host.fileBlob().isEmpty());
    // The link goes first, then the flag, then the bytes. While the URL handler runs, the host
    // therefore still reports a contained file and its bytes.
    QCOMPARE(host.writes, QStringList({"url", "contained", "blob"}));
    // The URL write refreshes the widget with an empty link that names no kind; the page just
    // chosen has to survive that.
    QCOMPARE(host.controls().stack->currentIndex(), int(LinkEditForm::MailtoPage));
    QVERIFY(host.controls().fileNameLE->text().isEmpty());
    QVERIFY(host.controls().emailAddressLE->text().isEmpty());
}

void tst_HyperlinkEdit::ideaChoiceReachesHostOnlyThroughSetSafe()
{
    RecordingLinkHost host;
    host.m_ideas = {{kKnownIdea, QStringLiteral("Known idea")}, {kOtherIdea, QStringLiteral("Other idea")}};
    host.m_url = QUrl(QLatin1Char('#') + kKnownIdea.toString());
    host.refresh();

    QComboBox *list = host.controls().ideaCB;
    // The entry is found by its id, so the test does not depend on the order of the list.
    list->setCurrentIndex(list->findData(kOtherIdea));
    // The choice stays in the form until setSafe() hands it over.
    QVERIFY(host.writes.isEmpty());

    host.controls().titleLE->setText(QStringLiteral("See also"));
    host.setSafe();
    QCOMPARE(host.title(), QStringLiteral("See also"));
    // The fragment is the id with its braces but without the "#".
    QCOMPARE(host.url().fragment(), kOtherIdea.toString());
    QVERIFY(host.url().scheme().isEmpty());
    QVERIFY(!host.fileContained());
}

void tst_HyperlinkEdit::refillingIdeasKeepsEachOnce()
{
    RecordingLinkHost host;
    host.m_ideas = {{kKnownIdea, QStringLiteral("Known idea")}, {kOtherIdea, QStringLiteral("Other idea")}};
    host.refresh();
    // The list is filled a second time with the same ideas: it must be replaced, giving 2 entries
    // and not 4.
    host.handleIdeasChanged();
    QCOMPARE(host.controls().ideaCB->count(), 2);
    QVERIFY(host.controls().ideaTypeRB->isEnabled());

    host.m_ideas.clear();
    host.handleIdeasChanged();
    QCOMPARE(host.controls().ideaCB->count(), 0);
    // With no idea to link to, the kind cannot be chosen.
    QVERIFY(!host.controls().ideaTypeRB->isEnabled());
}

void tst_HyperlinkEdit::containingAWebLinkOnlyWarns()
{
    RecordingLinkHost host;
    host.m_url = QUrl(QStringLiteral("http://example.org"));
    host.refresh();
    // setChecked() does not emit clicked(), so the handler is called directly, with the box
    // already ticked as after a real click.
    host.controls().fileContainedCB->setChecked(true);
    host.fileContainedClicked();
    // The tick is taken back, so the box agrees again with the host, whose flag never changed.
    QVERIFY(!host.controls().fileContainedCB->isChecked());
    QVERIFY(host.writes.isEmpty());
    QCOMPARE(host.url(), QUrl(QStringLiteral("http://example.org")));
}

void tst_HyperlinkEdit::lockedLinkCannotBeEdited()
{
    RecordingLinkHost host;
    host.m_url = QUrl(QStringLiteral("mailto:ann@example.org"));
    host.m_locked = true;
    host.refresh();
    QVERIFY(host.controls().emailAddressLE->isReadOnly());
    QVERIFY(host.controls().titleLE->isReadOnly());
    QVERIFY(!host.controls().hyperlinkTypeBG->isEnabled());

    // Changing the member tells the widget nothing; the handler call below makes it unlock its
    // fields.
    host.m_locked = false;
    host.handleIsLockedChanged(QUuid(), false);
    QVERIFY(!host.controls().emailAddressLE->isReadOnly());
    QVERIFY(host.controls().hyperlinkTypeBG->isEnabled());
}

TW_TEST_MAIN(tst_HyperlinkEdit)
#include "tst_hyperlinkedit.moc"
