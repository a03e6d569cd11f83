// The probes that tell a file's kind before it is opened look at each file through one
// open: a folder of many files, or a file on a slow disk, costs one open a probe. The opens
// are counted by the system (inotify), so nothing in the probes is there for the test.

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/BibliographicImporters.h"
#include "persistence/import/BookmarkImporter.h"
#include "persistence/import/CSVImporter.h"
#include "persistence/import/HTMLImporter.h"
#include "persistence/import/InspirationImporter.h"
#include "persistence/import/MindGeniusImporter.h"
#include "persistence/import/MindManagerImporter.h"
#include "persistence/import/MindViewImporter.h"
#include "persistence/import/PictureImporters.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using namespace Orvan::Persistence;

namespace {

// Counts the opens of one file from the moment it is made. Reads and closes are watched too:
// the system merges an event into the same one queued just before it, so that two opens with
// nothing between them would count as one.
class OpenCounter
{
public:
    explicit OpenCounter(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS | IN_CLOSE);
    }
    ~OpenCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenCounter(const OpenCounter &) = delete;
    OpenCounter &operator=(const OpenCounter &) = delete;

    bool isWatching() const { return m_fd >= 0 && m_watch >= 0; }
    // The opens since the last call.
    int opens()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                count += (event->mask & IN_OPEN) ? 1 : 0;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
    int m_watch = -1;
};

using Probe = bool (*)(const QString &);

} // namespace

class tst_FileProbes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachProbeOpensTheFileOnce_data();
    void eachProbeOpensTheFileOnce();

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    QTemporaryDir m_dir;
    QString m_native;
    QString m_zip;
    QString m_text;
};

void tst_FileProbes::initTestCase()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    QVERIFY(m_dir.isValid());

    Orvan::Document::DocumentObj document(nullptr);
    document.initializeStructure();
    Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document.documentNode(), 0,
                                       Orvan::UIUtil::Vec2D(0, 0))
        ->setTitle(QStringLiteral("Plan"));
    const std::unique_ptr<DocExporter> exporter(createDocExporter(1, QString()));
    QByteArray saved;
    exporter->exportToBuffer(&saved, QStringLiteral("plan.ovk"), &document);
    QVERIFY(saved.contains("<Orvan"));
    m_native = TestSupport::writeTempFile(m_dir, QStringLiteral("plan.ovk"), saved);

    m_zip = m_dir.filePath(QStringLiteral("map.zip"));
    QVERIFY(writeZipFixture(m_zip, {{QStringLiteral("Document.xml"), "<ap:Map xmlns:ap=\"x\"/>"},
                                    {QStringLiteral("MindViewData"), "<map/>"}}));
    m_text = TestSupport::writeTempFile(m_dir, QStringLiteral("notes.txt"), "TY  - BOOK\nTI  - Notes\nER  - \n");
}

void tst_FileProbes::cleanupTestCase()
{
    m_services.reset();
    m_sandbox.reset();
}

void tst_FileProbes::eachProbeOpensTheFileOnce_data()
{
    QTest::addColumn<quintptr>("probe");
    // The one of the three files below the probe takes, if any.
    QTest::addColumn<QString>("takes");
    const struct
    {
        const char *name;
        Probe probe;
        const char *takes;
    } probes[] = {
        {"RIS", &RISImporter::isRISFile, "notes.txt"},
        {"SVG", &SVGImporter::isSVGFile, ""},
        {"image", &ImageImporter::isImageFile, ""},
        {"Inspiration", &InspirationImporter::isInspirationFile, ""},
        {"MindView", &MindViewImporter::isMindViewFile, "map.zip"},
        {"MindGenius", &MindGeniusImporter::isMindGeniusFile, ""},
        {"MindManager", &MindManagerImporter::isMindManagerFile, "map.zip"},
        {"protected MindManager", &MindManagerImporter::isProtectedMindManagerFile, ""},
        {"native", &XMLDocImporter::isSupportedFile, "plan.ovk"},
        {"bookmarks", &BookmarkImporter::isBookmarkFile, ""},
        {"HTML", &HTMLImporter::isHTMLFile, ""},
        {"EndNote XML", &EndNoteXMLImporter::isEndNoteXMLFile, ""},
        {"PubMed XML", &PubMedXMLImporter::isPubMedXMLFile, ""},
        {"Microsoft XML bibliography", &MSXmlBibliographyImporter::isMSXmlBibliographyFile, ""},
        {"CSV", &CSVImporter::isCSVFile, ""},
    };
    for (const auto &probe : probes)
        QTest::newRow(probe.name) << quintptr(probe.probe) << QString::fromLatin1(probe.takes);
}

void tst_FileProbes::eachProbeOpensTheFileOnce()
{
    QFETCH(quintptr, probe);
    QFETCH(QString, takes);
    const auto accepts = reinterpret_cast<Probe>(probe);
    // The files each probe meets: its own kind, and the kinds it must refuse.
    for (const QString &path : {m_native, m_zip, m_text}) {
        const QString name = QFileInfo(path).fileName();
        OpenCounter counter(path);
        QVERIFY(counter.isWatching());
        QCOMPARE(accepts(path), name == takes);
        const int opens = counter.opens();
        QVERIFY2(opens <= 1, qPrintable(QStringLiteral("%1 opened %2 times").arg(name).arg(opens)));
    }
}

TW_TEST_MAIN(tst_FileProbes)
#include "tst_fileprobes.moc"
