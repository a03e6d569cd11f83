#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QPicture>
#include <QPixmap>
#include <QProcess>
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

// A writer brings in a source: a reference record copied from another program is pasted onto
// the map as a reference idea beside the essay, and saved with the record's fields.
class tst_Citing : public QObject
{
    Q_OBJECT
private slots:
    void copiedRecordBecomesAReferenceIdea();

private:
    Journey *m_journey = nullptr;
    QString m_window;
};

void tst_Citing::copiedRecordBecomesAReferenceIdea()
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
}

TW_TEST_MAIN(tst_Citing)
#include "tst_citing.moc"
