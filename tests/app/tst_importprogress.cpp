#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/support/HeapMemory.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using TestSupport::FileCommandsFixture;

namespace {

// Enough rows in the CSV importer's own form for the reading to take more than a second; the
// sanitizers make every row cost several times as much.
#ifdef TW_ADDRESS_SANITIZER
constexpr int kRows = 12000;
#else
constexpr int kRows = 60000;
#endif

bool writeRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = "id,title\n";
    // Each line is added at its exact size: without room made first, every one copies the lot.
    bytes.reserve(kRows * 32);
    for (int row = 1; row <= kRows; ++row)
        bytes += QByteArray::number(row) + ",Row " + QByteArray::number(row) + " of the list\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

QProgressDialog *shownProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(widget)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

// What a person sees of the progress dialog while the file is read, and the press of its
// Cancel button when asked to.
class ProgressWatcher : public QObject
{
public:
    explicit ProgressWatcher(bool cancel)
        : m_cancel(cancel)
    {
        connect(&m_timer, &QTimer::timeout, this, &ProgressWatcher::look);
        m_timer.start(10);
    }

    bool seen = false;
    bool modal = false;
    QString label;
    int firstValue = -1;
    int lastValue = -1;
    int maximum = 0;
    bool cancelPressed = false;

private:
    void look()
    {
        QProgressDialog *dialog = shownProgress();
        if (!dialog)
            return;
        seen = true;
        modal = dialog->windowModality() == Qt::ApplicationModal;
        if (auto *text = dialog->findChild<QLabel *>())
            label = text->text();
        if (firstValue < 0)
            firstValue = dialog->value();
        lastValue = dialog->value();
        maximum = dialog->maximum();
        auto *cancel = dialog->findChild<QPushButton *>();
        if (m_cancel && !cancelPressed && cancel && lastValue > firstValue) {
            cancelPressed = true;
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    }

    bool m_cancel;
    QTimer m_timer;
};

} // namespace

// A large file read through File > Open shows how far the reading is, and Cancel leaves no
// half-read document behind.
class tst_ImportProgress : public QObject
{
    Q_OBJECT
private slots:
    void longReadingShowsItsProgress_data();
    void longReadingShowsItsProgress();
};

void tst_ImportProgress::longReadingShowsItsProgress_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("read to the end") << false;
}

void tst_ImportProgress::longReadingShowsItsProgress()
{
    QFETCH(bool, cancel);
    FileCommandsFixture fixture;
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("rows.csv"));
    QVERIFY(writeRows(path));
    DocWindow *window = fixture.openWindow();

    ProgressWatcher watcher(cancel);
    {
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_COMPARE(answerer.fileDialogs(), 1);
        // Cancelled, nothing failed: no message about it.
        QCOMPARE(answerer.boxTitles(), QStringList());
    }
    QVERIFY2(watcher.seen, "no progress dialog while the file was read");
    QVERIFY(watcher.modal);
    QVERIFY2(watcher.label.contains(QStringLiteral("rows.csv")), qPrintable(watcher.label));
    QVERIFY(watcher.maximum > 0);
    QVERIFY(watcher.lastValue > watcher.firstValue);
    QTRY_VERIFY(!shownProgress());
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    DocumentObj *shown = DocumentObj::toDocumentObj(fixture.registry()->docWindows().constFirst()->document());
    QVERIFY(shown);
    if (cancel) {
        QVERIFY(watcher.cancelPressed);
        // The window keeps its empty document: nothing of the file was put anywhere.
        QCOMPARE(fixture.registry()->docWindows().constFirst(), window);
        QVERIFY(shown->fileName().isEmpty());
        QVERIFY(TestSupport::DocumentContent::of(shown).ideas.size() <= 1);
    } else {
        QVERIFY(shown->fileName().endsWith(QLatin1String("rows.twvd")));
        QCOMPARE(TestSupport::DocumentContent::of(shown).ideas.size(), kRows);
    }
}

TW_TEST_MAIN(tst_ImportProgress)
#include "tst_importprogress.moc"
