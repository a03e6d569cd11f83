#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QPicture>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using TestSupport::Journey;

namespace {

// An essay of one idea with its text and the reference list linked below it.
bool writeEssay(const QString &path)
{
    using namespace Orvan;
    DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::instance();
    Document::DocumentObj *document = loader->newEmptyDocument();
    Document::IdeaNode *essay = TestSupport::addTitledIdea(document, QStringLiteral("Essay"));
    essay->setText(QStringLiteral("<p>Maps help readers.</p>"));
    Document::IdeaNode *list = Document::IdeaNode::addIdea(Document::IdeaNodeTypes::Bib, document->documentNode(), 0,
                                                           UIUtil::Vec2D(0, 300));
    list->setTitle(QStringLiteral("References"));
    TestSupport::linkIdeas(document, essay, list);
    const bool written = loader->writeDocument(document, 0, DocMan::DocumentManagerSingleton::NativeDocument, path,
                                               true, QPicture(), QPixmap(), QString());
    delete document;
    return written;
}

// The first record of the RIS file bibutils wrote.
QByteArray firstRisRecord()
{
    QFile file(qEnvironmentVariable("TW_APP_FIXTURES") + QStringLiteral("/scopus.ris"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text = file.readAll();
    if (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 3);
    const int end = text.indexOf("ER  - ");
    return end < 0 ? QByteArray() : text.left(end + 6) + '\n';
}

} // namespace

// A writer cites a source: a reference record copied from another program is pasted onto the
// map as a reference idea, cited twice in the essay's text through the reference dialog, and
// the essay sent to Word, where LibreOffice shows both citations and the reference list.
class tst_Citing : public QObject
{
    Q_OBJECT
private slots:
    void pastedReferenceIsCitedInTheWordFile();

private:

    Journey *m_journey = nullptr;
    QString m_window;
};

void tst_Citing::pastedReferenceIsCitedInTheWordFile()
{
    Journey j(QStringLiteral("citing"));
    m_journey = &j;
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    // The classic window reaches its commands from its menus by keys alone.
    QVERIFY(j.writeSettings({QStringLiteral("showribbon\\Type=Bool"), QStringLiteral("showribbon\\Value=false")}));
    const QString essay = j.documentPath(QStringLiteral("essay.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(writeEssay(essay));
    }
    QVERIFY(j.start({essay}));
    m_window = j.waitForWindow(QStringLiteral("essay\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the essay does not open");

    // The record copied in another program lands on the map as a reference idea.
    const QByteArray record = firstRisRecord();
    QVERIFY(!record.isEmpty());
    const QString recordFile = j.documentPath(QStringLiteral("record.ris.txt"));
    QVERIFY(TestSupport::writeFile(recordFile, record));
    QProcess holder;
    holder.setProcessEnvironment(x.environment());
    holder.start(qEnvironmentVariable("TW_CLIPBOARD_HOLDER"), {recordFile});
    QVERIFY(holder.waitForReadyRead(20000));
    QVERIFY(j.focus(m_window));
    const QRect frame = x.windowGeometry(m_window);
    QVERIFY(x.click(m_window, QPoint(frame.width() - 60, frame.height() - 60)));
    QVERIFY(x.keys({QStringLiteral("ctrl+v")}));
    QVERIFY2(!j.waitForWindow(QStringLiteral("essay\\.twvd\\* - ")).isEmpty(), "the paste changes nothing");
    // Saved, the document holds the reference idea with the record's fields.
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("essay\\.twvd - ")).isEmpty());
    j.shot(QStringLiteral("pasted"));
    for (const char *field : {"Okaf90", "What concept maps does for readers of all ages: study 1", "Journal of Thinking"})
        QTRY_VERIFY2_WITH_TIMEOUT(TestSupport::programFileBytes(essay).contains(field), field, 20000);
    holder.kill();
    holder.waitForFinished();

    // With nothing selected, the essay, the upper idea of its colour, opens in its own
    // editor; its patch runs on into its link, so it is aimed at just below its top.
    QVERIFY(x.click(m_window, QPoint(frame.width() - 60, frame.height() - 60)));
    QVector<QRect> ideas;
    QTRY_VERIFY_WITH_TIMEOUT((ideas = j.findPatches(m_window, QColor(0xfd, 0x8a, 0x5e), 200, false)).size() == 2,
                             20000);
    const QStringList before = x.windows(QStringLiteral("."));
    QVERIFY(x.click(m_window, QPoint(ideas.first().center().x(), ideas.first().top() + 15), 1, 2));
    const QString editor = j.waitForNewWindow(before, QStringLiteral("^Essay"));
    QVERIFY2(!editor.isEmpty(), "the essay's editor does not open");

    // Cited twice at the end of its text: "Add Ref" on the editor's tool bar, the list of
    // bibliographic references, a double click on the pasted one.
    QVERIFY(j.focus(editor));
    QVERIFY(x.keys({QStringLiteral("ctrl+End")}));
    for (const QString &words : {QStringLiteral(" Shown by "), QStringLiteral(" and again by ")}) {
        QVERIFY(x.type(words));
        const QStringList open = x.windows(QStringLiteral("."));
        QVERIFY(x.click(editor, QPoint(93, 97)));
        const QString dialog = j.waitForNewWindow(open, QStringLiteral("^Reference Selection"));
        QVERIFY2(!dialog.isEmpty(), "\"Add Ref\" opens no dialog");
        QVERIFY(j.focus(dialog));
        QVERIFY(x.keys({QStringLiteral("alt+b")}));
        QVERIFY(j.waitForStill(dialog, QRect(0, 0, 300, 150)));
        j.shot(QStringLiteral("reference-selection"));
        QVERIFY(x.click(dialog, QPoint(50, 112), 1, 2));
        QVERIFY(j.waitForNoWindow(QStringLiteral("^Reference Selection")));
        QVERIFY(j.focus(editor));
    }
    j.shot(QStringLiteral("cited-twice"));
    // Sent to Word from the document's window: LibreOffice shows both citations and the list.
    const QString word = j.documentPath(QStringLiteral("essay.docx"));
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("Microsoft Word 2007 Document"), word));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(word).size() > 0, 60000);
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is missing");
    QString error;
    const QString text =
        TestSupport::officeFileText(word, &error, nullptr, j.besideShots(QStringLiteral("read-docx"))).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    // The document's style is the indexed one: numbered citations and a numbered list.
    QVERIFY2(text.contains(QStringLiteral("Shown by [1] and again by [1]")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("References [1] C. Okafor and P. Tanaka, What concept maps does for readers of "
                                          "all ages: study 1")),
             qPrintable(text));

    // The bibliography style switched on the document settings' Bibliography page (Edit menu,
    // "Document Settings...", fourth from its foot), kept when the document is saved, and the
    // Word file written again still holds both citations and the list.
    const QRegularExpression styleAttribute(QStringLiteral("refstyle=\"(\\w+)\""));
    const QString styleBefore = styleAttribute.match(QString::fromUtf8(TestSupport::programFileBytes(essay))).captured(1);
    QVERIFY(j.focus(m_window));
    QVERIFY(j.keysAndWaitForChange(m_window, {QStringLiteral("alt+e")}, QRect(0, 25, 300, 300)));
    QVERIFY(x.keys({QStringLiteral("End"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up"),
                    QStringLiteral("Up"), QStringLiteral("Return")}));
    const QString settings = j.waitForWindow(QStringLiteral("Document Settings"));
    QVERIFY2(!settings.isEmpty(), "the document settings do not open");
    QVERIFY(j.waitForStill(settings, QRect(0, 0, 150, 550)));
    // The page buttons stand in a column at the dialog's left; Bibliography is the fifth.
    QVERIFY(j.clickAndWaitForChange(settings, QPoint(76, 355), QRect(160, 0, 400, 120)));
    QVERIFY(x.keys({QStringLiteral("alt+c"), QStringLiteral("Down")}));
    QVERIFY(j.waitForStill(settings, QRect(160, 80, 600, 60)));
    j.shot(QStringLiteral("bibliography-style"));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("Document Settings")));
    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QString styleAfter;
    QTRY_VERIFY_WITH_TIMEOUT(!(styleAfter = styleAttribute.match(QString::fromUtf8(TestSupport::programFileBytes(essay)))
                                                .captured(1))
                                  .isEmpty()
                                 && styleAfter != styleBefore,
                             20000);
    const QString again = j.documentPath(QStringLiteral("essay-restyled.docx"));
    QVERIFY(m_journey->saveAs(m_window, QStringLiteral("Microsoft Word 2007 Document"), again));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(again).size() > 0, 60000);
    const QString restyled =
        TestSupport::officeFileText(again, &error, nullptr, j.besideShots(QStringLiteral("read-restyled-docx")))
            .simplified();
    QVERIFY2(restyled.contains(QStringLiteral("Shown by (Okafor and Tanaka, 1990) and again by (Okafor and Tanaka, 1990)")),
             qPrintable(restyled + error));
    QVERIFY2(restyled.contains(QStringLiteral("References Okafor, Chidi; Tanaka, Petr (1990). What concept maps does for "
                                              "readers of all ages: study 1.")),
             qPrintable(restyled));
}

TW_TEST_MAIN(tst_Citing)
#include "tst_citing.moc"
