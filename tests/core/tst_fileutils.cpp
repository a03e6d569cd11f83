/*
 * Runs the path, file name, copy and text functions of Orvan::Util against real files in a
 * temporary folder. Qt Test calls init before each test function and each data row, so the folder
 * is new each time and no test sees files left by another. Set-up and checks go through writeRaw
 * and readRaw instead of the functions under test, so a fault in those cannot hide itself. A slot
 * ending in _data fills a table, and the slot with the same name without _data then runs once per
 * row. Tests of failing writes hold a FileSizeLimit in an inner block and check afterwards that
 * the old contents survived.
 */
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "core/FileUtils.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestRegistry.h"

namespace Util = Orvan::Util;
using TestSupport::FileSizeLimit;

namespace {

// Returns true when the file could be opened and took all the bytes. Callers pass string literals,
// which become a QByteArray up to the first zero byte, so contents with a zero byte need an array
// with an explicit size.
bool writeRaw(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are made here, so tests can write "sub/deeper/c.txt" directly. The
    // result is not checked because the open below fails anyway if the folder is not there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file. Comparing with
// non-empty contents therefore also proves that the file exists.
QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the modification time that the update test compares. QVERIFY returns from this helper
// alone: a failure marks the test as failed, but the caller still runs on.
void setModified(const QString &path, const QDateTime &time)
{
    // The time can be set only on an open file. ReadWrite keeps the contents, while WriteOnly on
    // its own would empty the file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class tst_FileUtils : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void existence();
    void emptyFolder();
    void folderContainsAny_data();
    void folderContainsAny();
    void compoundDocumentSignature();

    void suffixes_data();
    void suffixes();
    void escapeFileName();
    void asciiFileNames_data();
    void asciiFileNames();
    void titleFromFileName_data();
    void titleFromFileName();
    void titleToFileName_data();
    void titleToFileName();
    void languageSubfolder();
    void uniqueNames();

    void removeFolder();
    void removeFolderLeavesLinkedData();
    void removeFileIfExists();
    void copyFolderKeepsExistingAndFilters();
    void updateFolderCopyReplacesOnlyOlder();
    void copyFolderSkipsLinkedFolders();
    void findFiles();

    void copyFile();
    void failedCopyKeepsDestination();
    void readAndWriteBytes();
    void failedWriteKeepsOldFile();
    void writeTextFile();
    void readTextLines();
    void readTextColumn();
    void expandPlaceholders();

private:
    // Only builds the name inside the temporary folder and creates nothing. The argument has to be
    // relative, since QTemporaryDir::filePath answers an absolute one with an empty string.
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // Owns the folder of the current test. Destroying the QTemporaryDir deletes the folder with
    // its contents, which happens at the next reset or when the test object goes away.
    QScopedPointer<QTemporaryDir> m_dir;
};

// The name is reserved by Qt Test for the step before each test. If the check below fails, the
// test function itself is not run, so tests may rely on m_dir being valid.
void tst_FileUtils::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_FileUtils::existence()
{
    QVERIFY(writeRaw(path(QStringLiteral("f.txt")), "x"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("d"))));

    // An empty path has to count as missing. QDir takes it for the current folder, so a check
    // built on QDir without its own test for empty would answer yes here.
    QVERIFY(!Util::pathExists(QString()));
    QVERIFY(!Util::isReadableFile(QString()));
    QVERIFY(!Util::folderExists(QString()));
    QVERIFY(!Util::isReadableFolder(QString()));

    QVERIFY(Util::pathExists(path(QStringLiteral("f.txt"))));
    QVERIFY(Util::pathExists(path(QStringLiteral("d"))));
    QVERIFY(!Util::pathExists(path(QStringLiteral("missing"))));
    QVERIFY(Util::isReadableFile(path(QStringLiteral("f.txt"))));
    QVERIFY(Util::folderExists(path(QStringLiteral("d"))));
    // pathExists accepts files and folders alike, while folderExists must refuse a path that
    // exists but is a file.
    QVERIFY(!Util::folderExists(path(QStringLiteral("f.txt"))));
    QVERIFY(Util::isReadableFolder(path(QStringLiteral("d"))));
    QVERIFY(!Util::isReadableFolder(path(QStringLiteral("missing"))));

    QVERIFY(Util::ensureFolderExists(path(QStringLiteral("a/b/c"))));
    QVERIFY(Util::folderExists(path(QStringLiteral("a/b/c"))));
    // f.txt is a regular file, so no folder can be made below it and the call must report failure.
    // The call above, in contrast, creates three missing levels at once.
    QVERIFY(!Util::ensureFolderExists(path(QStringLiteral("f.txt/sub"))));
}

// Takes one folder through three states in order: nothing in it, a hidden file only, then a
// visible file. Each step builds on the one before, so the steps cannot be swapped.
void tst_FileUtils::emptyFolder()
{
    const QString folder = path(QStringLiteral("e"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(Util::isEmptyFolder(folder));
    QVERIFY(writeRaw(folder + QStringLiteral("/.hidden"), "x"));
    QVERIFY(Util::isEmptyFolder(folder)); // hidden entries are not listed
    QVERIFY(writeRaw(folder + QStringLiteral("/shown"), "x"));
    QVERIFY(!Util::isEmptyFolder(folder));
    // For a null path, a missing folder and a plain file the answer is also no. A false result
    // therefore does not prove that there is a folder with something in it.
    QVERIFY(!Util::isEmptyFolder(QString()));
    QVERIFY(!Util::isEmptyFolder(path(QStringLiteral("missing"))));
    QVERIFY(!Util::isEmptyFolder(folder + QStringLiteral("/shown")));
}

// The test never creates these paths, so the expected answers follow from the path texts alone.
// The folder asked about is /data/docs in each row.
void tst_FileUtils::folderContainsAny_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("contained");

    QTest::newRow("file below") << QStringList{"/data/docs/a/b.txt"} << true;
    QTest::newRow("folder itself") << QStringList{"/data/docs"} << true;
    QTest::newRow("folder with slash") << QStringList{"/data/docs/"} << true;
    // "/data/docs2/x" begins with the characters "/data/docs", so a bare prefix comparison would
    // say yes. The match has to end at a path separator or at the end of the path.
    QTest::newRow("sibling with same prefix") << QStringList{"/data/docs2/x"} << false;
    QTest::newRow("parent") << QStringList{"/data"} << false;
    // Resolved, this path is "/data/other". It has to be cleaned before comparing, or its
    // beginning would pass for a place below the folder.
    QTest::newRow("escapes by dot-dot") << QStringList{"/data/docs/../other"} << false;
    QTest::newRow("one of several") << QStringList{"/tmp/x", "/data/docs/y"} << true;
    QTest::newRow("none") << QStringList{} << false;
}

void tst_FileUtils::folderContainsAny()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, contained);
    QCOMPARE(Util::folderContainsAny(QStringLiteral("/data/docs"), paths), contained);
}

// All eight signature bytes must be at the start of the file, whatever its suffix. The five files
// cover a longer file, an exact fit, one byte too few, other leading bytes and no file at all.
void tst_FileUtils::compoundDocumentSignature()
{
    const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QVERIFY(writeRaw(path(QStringLiteral("old.doc")), signature + "rest of file"));
    QVERIFY(writeRaw(path(QStringLiteral("exact.doc")), signature));
    // Seven of the eight bytes match and then the file ends, so a short read must count as no
    // match.
    QVERIFY(writeRaw(path(QStringLiteral("short.doc")), signature.left(7)));
    // The blank after \x04 matters to the compiler: a hex escape takes in each hex digit that
    // follows, and the "a" of "and" would be one.
    QVERIFY(writeRaw(path(QStringLiteral("zip.docx")), "PK\x03\x04 and more"));
    QVERIFY(Util::isCompoundDocumentFile(path(QStringLiteral("old.doc"))));
    QVERIFY(Util::isCompoundDocumentFile(path(QStringLiteral("exact.doc"))));
    QVERIFY(!Util::isCompoundDocumentFile(path(QStringLiteral("short.doc"))));
    QVERIFY(!Util::isCompoundDocumentFile(path(QStringLiteral("zip.docx"))));
    QVERIFY(!Util::isCompoundDocumentFile(path(QStringLiteral("missing.doc"))));
}

// The last dot divides the name: "a.b.c" gives "c" and "a.b". In "name." the dot is removed
// although the suffix is empty, so "name." and "name" give the same two results and cannot be told
// apart afterwards.
void tst_FileUtils::suffixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("withoutSuffix");

    QTest::newRow("several dots") << "a.b.c" << "c" << "a.b";
    QTest::newRow("ends with dot") << "name." << "" << "name";
    QTest::newRow("no dot") << "name" << "" << "name";
    // A leading dot divides like any other, so a hidden file's whole name is its suffix and
    // nothing remains in front.
    QTest::newRow("only suffix") << ".hidden" << "hidden" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_FileUtils::suffixes()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, withoutSuffix);
    QCOMPARE(Util::fileSuffix(name), suffix);
    QCOMPARE(Util::removeFileSuffix(name), withoutSuffix);
}

// Each reserved character becomes a two-letter code between underscores, for example "/" becomes
// "_SL_". The letters a to m keep the characters apart, so a wrong code is easy to place. The
// underscore in "l_m" stays as it is, which means an escaped name cannot be turned back with
// certainty.
void tst_FileUtils::escapeFileName()
{
    QCOMPARE(Util::escapeFileName(QStringLiteral("a'b`c\\d/e:f*g?h<i>j\"k|l_m")),
             QStringLiteral("a_SQ_b_QU_c_BS_d_SL_e_CO_f_AS_g_QM_h_LT_i_GT_j_DQ_k_BA_l_m"));
    QCOMPARE(Util::escapeFileName(QStringLiteral("plain name.txt")), QStringLiteral("plain name.txt"));
}

// Both functions get the same text. They differ in the dot: a file name keeps it, as in
// "my_file.v2", while a base name turns it into an underscore, as in "my_file_v2".
void tst_FileUtils::asciiFileNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("blanks") << "my file.v2" << "my_file.v2" << "my_file_v2";
    QTest::newRow("reserved") << "a/b?" << "a_SL_b_QM_" << "a_SL_b_QM_";
    // The literal is split before "ber" because b is a hex digit and would otherwise be read as
    // part of the \x9c escape. Accented letters fall back to their base letter.
    QTest::newRow("accents") << QString::fromUtf8("Caf\xc3\xa9 \xc3\x9c""ber") << "Cafe_Uber" << "Cafe_Uber";
    // The letter with the stroke has no decomposition into a base letter and a mark, so it turns
    // into "x". The accented o and z do have one and keep their base letters, which gives "xodz".
    QTest::newRow("outside latin-1") << QString::fromUtf8("\xc5\x81\xc3\xb3""d\xc5\xba") << "xodz" << "xodz";
    QTest::newRow("chinese") << QString::fromUtf8("\xe4\xb8\xad.txt") << "x.txt" << "x_txt";
    // In a QString this character takes two QChars, a surrogate pair. Handling the text one QChar
    // at a time would give "xx" instead of "x".
    QTest::newRow("emoji is one character") << QString::fromUtf8("\xf0\x9f\x98\x80") << "x" << "x";
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << "a_b_c" << "a_b_c";
    QTest::newRow("latin-1 symbol") << QString::fromUtf8("5\xc2\xb0") << "5x" << "5x";
}

void tst_FileUtils::asciiFileNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, baseName);
    QCOMPARE(Util::toAsciiFileName(text), name);
    QCOMPARE(Util::toAsciiFileBaseName(text), baseName);
}

// Underscores and dashes become blanks, runs of blanks shrink to one, the ends are trimmed and one
// final dot is dropped.
void tst_FileUtils::titleFromFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("keepTrailingDigits");
    QTest::addColumn<QString>("title");

    QTest::newRow("separators become blanks") << "My_great-idea." << true << "My great idea";
    QTest::newRow("white space simplified") << "  two   words__here " << true << "two words here";
    QTest::newRow("digits kept") << "Chapter_12" << true << "Chapter 12";
    // With the flag off, "Chapter_12" loses the 12 and also the blank left in front of it, so the
    // title is "Chapter" without a trailing blank.
    QTest::newRow("digits dropped, blanks removed") << "Chapter_12" << false << "Chapter";
    // Dropping the digits would leave just "a" here and nothing at all in the next row, so in both
    // cases the name stays whole even though the flag asks for removal.
    QTest::newRow("almost only digits kept") << "a12" << false << "a12";
    QTest::newRow("only digits kept") << "2024" << false << "2024";
    QTest::newRow("only one dot removed") << "etc.." << true << "etc.";
}

void tst_FileUtils::titleFromFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, keepTrailingDigits);
    QFETCH(QString, title);
    QCOMPARE(Util::titleFromFileName(name, keepTrailingDigits), title);
}

// A colon inside the title becomes a dash, but one at the end leaves no dash behind. Punctuation
// is trimmed only at the ends: "(Draft) notes..." loses its first bracket and its dots, while the
// bracket after "Draft" stays.
void tst_FileUtils::titleToFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("colon") << "Plan: 2024" << "Plan- 2024";
    QTest::newRow("both ends trimmed") << " (Draft) notes... " << "Draft) notes";
    QTest::newRow("trailing colon trimmed") << "Summary:" << "Summary";
    // A title made of punctuation alone gives an empty name, so callers must be ready to supply
    // one themselves.
    QTest::newRow("nothing left") << " ?! " << "";
}

void tst_FileUtils::titleToFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(Util::titleToFileName(title), name);
}

// The order of the mkpath calls is the point. With only "pt" present, "pt_BR" falls back to the
// bare language. Once "pt_BR" exists, the exact folder wins.
void tst_FileUtils::languageSubfolder()
{
    const QString root = path(QStringLiteral("lang"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/pt")));
    // A folder that is found comes back with native separators and a closing one. The fallback
    // cases below return the root exactly as it was passed, without a closing separator.
    QCOMPARE(Util::languageSubfolder(root, QStringLiteral("pt_BR")),
             QDir::toNativeSeparators(root + QStringLiteral("/pt/")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/pt_BR")));
    QCOMPARE(Util::languageSubfolder(root, QStringLiteral("pt_BR")),
             QDir::toNativeSeparators(root + QStringLiteral("/pt_BR/")));
    QCOMPARE(Util::languageSubfolder(root, QStringLiteral("de_CH")), root);
    // "p" is the beginning of the existing folder "pt", yet must not match it, because codes are
    // compared whole.
    QCOMPARE(Util::languageSubfolder(root, QStringLiteral("p")), root);
    QCOMPARE(Util::languageSubfolder(path(QStringLiteral("missing")), QStringLiteral("pt")),
             path(QStringLiteral("missing")));
    QVERIFY(Util::languageSubfolder(QString(), QStringLiteral("pt")).isEmpty());
}

void tst_FileUtils::uniqueNames()
{
    // The two functions treat a missing folder differently: uniqueFileNameIn gives an empty name,
    // while uniqueFolderNameIn, called below, creates the parent with all its levels.
    QVERIFY(Util::uniqueFileNameIn(path(QStringLiteral("missing"))).isEmpty());

    const QString fileName = Util::uniqueFileNameIn(m_dir->path());
    // QUuid turns text that it cannot parse into the null id, so this proves that the name is a
    // well-formed UUID.
    QVERIFY(!QUuid(fileName).isNull());
    QVERIFY(fileName.startsWith(QLatin1Char('{')) && fileName.endsWith(QLatin1Char('}')));
    // The name is only proposed. Nothing is created under it, which is left to the caller.
    QVERIFY(!QFileInfo::exists(path(fileName)));

    const QString parent = path(QStringLiteral("new/parent"));
    const QString folderName = Util::uniqueFolderNameIn(parent);
    QVERIFY(Util::folderExists(parent));
    QVERIFY(!QUuid(folderName).isNull());
    QVERIFY(!QFileInfo::exists(parent + QLatin1Char('/') + folderName));
}

// The files lie on three levels, so the root can disappear only if the sub-folders are emptied and
// removed before it.
void tst_FileUtils::removeFolder()
{
    const QString root = path(QStringLiteral("tree"));
    QVERIFY(writeRaw(root + QStringLiteral("/a.txt"), "a"));
    QVERIFY(writeRaw(root + QStringLiteral("/sub/b.txt"), "b"));
    QVERIFY(writeRaw(root + QStringLiteral("/sub/deeper/c.txt"), "c"));
    Util::removeFolder(root);
    QVERIFY(!QFileInfo::exists(root));

    // Hidden entries are not listed, so a folder holding one stays (with the hidden entry).
    const QString hidden = path(QStringLiteral("hidden"));
    QVERIFY(writeRaw(hidden + QStringLiteral("/.keep"), "k"));
    QVERIFY(writeRaw(hidden + QStringLiteral("/visible.txt"), "v"));
    Util::removeFolder(hidden);
    QVERIFY(QFileInfo::exists(hidden + QStringLiteral("/.keep")));
    QVERIFY(!QFileInfo::exists(hidden + QStringLiteral("/visible.txt")));

    Util::removeFolder(path(QStringLiteral("missing"))); // nothing happens
}

// Covers a link in two places: as an entry inside the folder being removed, and as the path handed
// to removeFolder itself. In both the link must go and the folder it points to must keep its data.
void tst_FileUtils::removeFolderLeavesLinkedData()
{
    const QString outside = path(QStringLiteral("precious"));
    QVERIFY(writeRaw(outside + QStringLiteral("/data.txt"), "keep me"));
    const QString root = path(QStringLiteral("cache"));
    QVERIFY(writeRaw(root + QStringLiteral("/tmp.txt"), "t"));
    QVERIFY(QFile::link(outside, root + QStringLiteral("/linked")));
    QVERIFY(QFile::link(outside, path(QStringLiteral("link-to-precious"))));

    Util::removeFolder(root);
    // This also proves that the link was deleted, since a folder that still holds an entry cannot
    // be removed.
    QVERIFY(!QFileInfo::exists(root));
    QCOMPARE(readRaw(outside + QStringLiteral("/data.txt")), QByteArray("keep me"));

    Util::removeFolder(path(QStringLiteral("link-to-precious")));
    // isSymLink looks at the link itself. A plain exists check follows it and would also say no
    // for a link that remained but had lost its target.
    QVERIFY(!QFileInfo(path(QStringLiteral("link-to-precious"))).isSymLink());
    QCOMPARE(readRaw(outside + QStringLiteral("/data.txt")), QByteArray("keep me"));
}

// A missing file counts as success, because what the caller wants is already so. A folder under
// that name is refused and gives false.
void tst_FileUtils::removeFileIfExists()
{
    const QString file = path(QStringLiteral("f.txt"));
    QVERIFY(Util::removeFileIfExists(file));
    QVERIFY(writeRaw(file, "x"));
    QVERIFY(Util::removeFileIfExists(file));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));
    QVERIFY(!Util::removeFileIfExists(path(QStringLiteral("folder"))));
}

void tst_FileUtils::copyFolderKeepsExistingAndFilters()
{
    const QString source = path(QStringLiteral("src"));
    const QString destination = path(QStringLiteral("dst"));
    QVERIFY(writeRaw(source + QStringLiteral("/one.shape"), "new one"));
    // The capitals check that the filter "*.shape" ignores case, also on file systems that tell
    // cases apart.
    QVERIFY(writeRaw(source + QStringLiteral("/TWO.SHAPE"), "two"));
    QVERIFY(writeRaw(source + QStringLiteral("/readme.txt"), "readme"));
    // The folder "sub" does not match the filter itself but must still be entered, so filters
    // apply to files and not to folders.
    QVERIFY(writeRaw(source + QStringLiteral("/sub/three.shape"), "three"));
    QVERIFY(writeRaw(destination + QStringLiteral("/one.shape"), "user's own"));

    QVERIFY(Util::copyFolder(source, destination, {QStringLiteral("*.shape")}));
    // A file that is already there is left alone, and skipping it still counts as success.
    QCOMPARE(readRaw(destination + QStringLiteral("/one.shape")), QByteArray("user's own"));
    QCOMPARE(readRaw(destination + QStringLiteral("/TWO.SHAPE")), QByteArray("two"));
    QCOMPARE(readRaw(destination + QStringLiteral("/sub/three.shape")), QByteArray("three"));
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("/readme.txt")));

    // Without filters each file qualifies, so the second run adds readme.txt, which the first had
    // passed over.
    QVERIFY(Util::copyFolder(source, destination));
    QCOMPARE(readRaw(destination + QStringLiteral("/readme.txt")), QByteArray("readme"));
}

// The newer file wins. For stale.txt the source is a day newer and replaces the copy; for
// edited.txt the copy is a day newer and stays. A file the destination lacks is copied with its
// sub-folder.
void tst_FileUtils::updateFolderCopyReplacesOnlyOlder()
{
    const QString source = path(QStringLiteral("src"));
    const QString destination = path(QStringLiteral("dst"));
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(writeRaw(source + QStringLiteral("/stale.txt"), "fresh"));
    QVERIFY(writeRaw(source + QStringLiteral("/edited.txt"), "shipped"));
    QVERIFY(writeRaw(source + QStringLiteral("/sub/missing.txt"), "missing"));
    QVERIFY(writeRaw(destination + QStringLiteral("/stale.txt"), "stale"));
    QVERIFY(writeRaw(destination + QStringLiteral("/edited.txt"), "user edit"));
    // The times must be set after all the writing, as each write would move them to the present
    // again. A full day between them keeps coarse file system clocks from blurring the order.
    setModified(source + QStringLiteral("/stale.txt"), now);
    setModified(destination + QStringLiteral("/stale.txt"), now.addDays(-1));
    setModified(source + QStringLiteral("/edited.txt"), now.addDays(-1));
    setModified(destination + QStringLiteral("/edited.txt"), now);

    QVERIFY(Util::updateFolderCopy(source, destination));
    QCOMPARE(readRaw(destination + QStringLiteral("/stale.txt")), QByteArray("fresh"));
    QCOMPARE(readRaw(destination + QStringLiteral("/edited.txt")), QByteArray("user edit"));
    QCOMPARE(readRaw(destination + QStringLiteral("/sub/missing.txt")), QByteArray("missing"));
}

void tst_FileUtils::copyFolderSkipsLinkedFolders()
{
    const QString source = path(QStringLiteral("src"));
    QVERIFY(writeRaw(source + QStringLiteral("/a.txt"), "a"));
    // A link back to the tree itself would copy forever if followed.
    QVERIFY(QFile::link(source, source + QStringLiteral("/loop")));
    const QString destination = path(QStringLiteral("dst"));
    QVERIFY(QDir().mkpath(destination));
    // Leaving out the link is not a failure, so the result is still true.
    QVERIFY(Util::copyFolder(source, destination));
    QVERIFY(QFileInfo::exists(destination + QStringLiteral("/a.txt")));
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("/loop")));
}

// Names are sorted without regard to case: b.TXT comes before Sub, although a capital S sorts
// ahead of a small b by character code.
void tst_FileUtils::findFiles()
{
    const QString root = path(QStringLiteral("find"));
    QVERIFY(writeRaw(root + QStringLiteral("/b.TXT"), "x"));
    QVERIFY(writeRaw(root + QStringLiteral("/A.txt"), "x"));
    QVERIFY(writeRaw(root + QStringLiteral("/c.png"), "x"));
    QVERIFY(writeRaw(root + QStringLiteral("/.hidden.txt"), "x"));
    QVERIFY(writeRaw(root + QStringLiteral("/Sub/d.txt"), "x"));
    QVERIFY(writeRaw(root + QStringLiteral("/z/e.txt"), "x"));
    // If this link were followed, the files of the root would turn up again below Sub/loop, so the
    // exact lists below also prove that it is skipped.
    QVERIFY(QFile::link(root, root + QStringLiteral("/Sub/loop")));

    const QStringList txt{QStringLiteral("*.txt")};
    QCOMPARE(Util::findFiles(root, txt, false),
             (QStringList{root + QStringLiteral("/A.txt"), root + QStringLiteral("/b.TXT")}));
    // Files of a sub-folder stand where the sub-folder stands in the listing.
    QCOMPARE(Util::findFiles(root, txt, true),
             (QStringList{root + QStringLiteral("/A.txt"), root + QStringLiteral("/b.TXT"),
                          root + QStringLiteral("/Sub/d.txt"), root + QStringLiteral("/z/e.txt")}));
    // No patterns means no filtering. The three are A.txt, b.TXT and c.png; the hidden file and
    // the folders do not count.
    QCOMPARE(Util::findFiles(root, QStringList(), false).size(), 3);
    // A file needs to match just one pattern, and "a.*" finds A.txt. The result follows the names
    // and not the order of the patterns, or c.png would come first.
    QCOMPARE(Util::findFiles(root, {QStringLiteral("*.png"), QStringLiteral("a.*")}, false),
             (QStringList{root + QStringLiteral("/A.txt"), root + QStringLiteral("/c.png")}));

    // With this current folder the relative path "find" does lead to the files, so the empty
    // result comes from its being relative. The setting outlasts this test, but path() gives
    // absolute names and does not depend on it.
    QDir::setCurrent(m_dir->path());
    QVERIFY(Util::findFiles(QStringLiteral("find"), txt, true).isEmpty());
    QVERIFY(Util::findFiles(path(QStringLiteral("missing")), txt, true).isEmpty());
}

void tst_FileUtils::copyFile()
{
    const QString source = path(QStringLiteral("in.bin"));
    // The cast keeps the low byte of i * 7, so index 37 gives 259 and is stored as 3. As 7 is odd,
    // each run of 256 bytes holds all the byte values, zero included.
    QByteArray content(300000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    QVERIFY(writeRaw(source, content));

    // Both arguments name the same file in different spellings. Opening the destination for
    // writing before noticing that would empty the source, so the contents are compared
    // afterwards.
    QVERIFY(Util::copyFile(source, path(QStringLiteral("./in.bin"))));
    QCOMPARE(readRaw(source), content);

    const QString destination = path(QStringLiteral("out.bin"));
    QVERIFY(writeRaw(destination, "old"));
    QVERIFY(Util::copyFile(source, destination));
    QCOMPARE(readRaw(destination), content);

    const QString unicode = path(QString::fromUtf8("\xc5\x81\xc3\xb3""d\xc5\xba.bin"));
    QVERIFY(Util::copyFile(source, unicode));
    QCOMPARE(readRaw(unicode), content);

    // The expected warning must be announced before the call that prints it. If it does not
    // appear, Qt Test fails the test, so this checks the message as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to copy .*missing.bin to .*, "
                                                                         "unknown reason code \\d+\\.$")));
    QVERIFY(!Util::copyFile(path(QStringLiteral("missing.bin")), destination));
    QCOMPARE(readRaw(destination), content);
}

// The copy starts normally and breaks off when the file size limit is reached. The old destination
// must then still be complete, which rules out writing over it in place.
void tst_FileUtils::failedCopyKeepsDestination()
{
    const QString source = path(QStringLiteral("big.bin"));
    const QString destination = path(QStringLiteral("copy.bin"));
    // Both files are prepared before the limit exists, because this one is itself larger than 4096
    // bytes.
    QVERIFY(writeRaw(source, QByteArray(200000, 'n')));
    QVERIFY(writeRaw(destination, "previous copy"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to copy ")));
    {
        FileSizeLimit limit(4096);
        // Without a limit in force the copy would succeed and the test would say nothing about
        // failure.
        QVERIFY(limit.isActive());
        QVERIFY(!Util::copyFile(source, destination));
    }
    QCOMPARE(readRaw(destination), QByteArray("previous copy"));
}

void tst_FileUtils::readAndWriteBytes()
{
    const QString file = path(QStringLiteral("bytes.bin"));
    QVERIFY(Util::writeFileBytes(file, "0123456789"));
    QCOMPARE(Util::readFileBytes(file), QByteArray("0123456789"));
    QCOMPARE(Util::readFileBytes(file, 4), QByteArray("0123"));
    // The new contents are shorter than the old ones. Without truncation the file would read
    // "ab23456789".
    QVERIFY(Util::writeFileBytes(file, "ab"));
    QCOMPARE(Util::readFileBytes(file), QByteArray("ab"));
    QVERIFY(Util::readFileBytes(path(QStringLiteral("missing"))).isEmpty());
    // Parent folders are not created by writeFileBytes, in contrast to the helper writeRaw.
    QVERIFY(!Util::writeFileBytes(path(QStringLiteral("no/such/folder/f.bin")), "x"));
}

void tst_FileUtils::failedWriteKeepsOldFile()
{
    const QString bytesFile = path(QStringLiteral("settings.bin"));
    const QString textFile = path(QStringLiteral("settings.txt"));
    QVERIFY(writeRaw(bytesFile, "old settings"));
    QVERIFY(writeRaw(textFile, "old text"));
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        // Both writes are 100000 bytes long against a limit of 4096, so they fail part of the way
        // through and not at opening.
        QVERIFY(!Util::writeFileBytes(bytesFile, QByteArray(100000, 'x')));
        QVERIFY(!Util::writeTextFile(textFile, QString(100000, QLatin1Char('y'))));
    }
    QCOMPARE(readRaw(bytesFile), QByteArray("old settings"));
    QCOMPARE(readRaw(textFile), QByteArray("old text"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2); // no temporary files left

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown text encoding")));
    // An unknown encoding has to be refused before the old file is touched, as the contents
    // checked next show.
    QVERIFY(!Util::writeTextFile(textFile, QStringLiteral("new"), QStringLiteral("no-such-codec")));
    QCOMPARE(readRaw(textFile), QByteArray("old text"));
}

void tst_FileUtils::writeTextFile()
{
    const QString file = path(QStringLiteral("text.txt"));
    // The two non-ASCII letters take two bytes each in UTF-8 and one in Latin-1, so the same text
    // is 8 or 6 bytes long and a wrong encoding shows up. The literal is split because e is a hex
    // digit.
    const QString text = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f""e\n");
    QVERIFY(Util::writeTextFile(file, text));
    QCOMPARE(readRaw(file), text.toUtf8());
    QVERIFY(Util::writeTextFile(file, text, QStringLiteral("UTF-8"), true));
    QCOMPARE(readRaw(file), QByteArray("\xef\xbb\xbf") + text.toUtf8());
    QVERIFY(Util::writeTextFile(file, text, QStringLiteral("ISO-8859-1")));
    QCOMPARE(readRaw(file), text.toLatin1());
    // The line break that ends the text does not start another, empty line, so exactly one line
    // comes back.
    QCOMPARE(Util::readTextLines(file, -1, QStringLiteral("ISO-8859-1")), QStringList{text.trimmed()});
}

void tst_FileUtils::readTextLines()
{
    const QString file = path(QStringLiteral("lines.txt"));
    // Mixes both kinds of line end. The carriage return must go, the empty third line must stay,
    // and the last line counts although no line break follows it.
    QVERIFY(writeRaw(file, "one\r\ntwo\n\nfour"));
    QCOMPARE(Util::readUtf8TextLines(file, -1),
             (QStringList{QStringLiteral("one"), QStringLiteral("two"), QString(), QStringLiteral("four")}));
    QCOMPARE(Util::readTextLines(file, 2), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // Zero asks for no lines, while a negative count such as -1 means no limit.
    QVERIFY(Util::readTextLines(file, 0).isEmpty());
    QVERIFY(Util::readTextLines(path(QStringLiteral("missing")), -1).isEmpty());

    // A byte-order mark wins over the encoding asked for.
    const QString winter = QString::fromUtf8("\xc3\xa9t\xc3\xa9\nhiver");
    QByteArray utf16le("\xff\xfe", 2);
    for (const QChar c : winter) {
        // Little-endian order puts the low byte first: the accented e, 0x00E9, is written as E9
        // 00.
        utf16le += char(c.unicode() & 0xff);
        utf16le += char(c.unicode() >> 8);
    }
    QVERIFY(writeRaw(file, utf16le));
    QCOMPARE(Util::readTextLines(file, -1, QStringLiteral("ISO-8859-1")),
             (QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9"), QStringLiteral("hiver")}));
}

void tst_FileUtils::readTextColumn()
{
    const QString file = path(QStringLiteral("table.txt"));
    QVERIFY(writeRaw(file, "a\tb\tc\n\t\tx\ty\nonly\n"));
    // Empty fields do not count as columns. The second line starts with two tabs, so its column 0
    // is "x" and its column 1 is "y".
    QCOMPARE(Util::readTextColumn(file, 0), (QStringList{"a", "x", "only"}));
    // The line "only" has no column 1 and is left out instead of adding an empty entry, so
    // positions in the result are not line numbers.
    QCOMPARE(Util::readTextColumn(file, 1), (QStringList{"b", "y"}));
    QCOMPARE(Util::readTextColumn(file, 2), (QStringList{"c"}));
    QCOMPARE(Util::readTextColumn(file, 1, 1), (QStringList{"b"}));
    QVERIFY(Util::readTextColumn(file, -1).isEmpty());
}

void tst_FileUtils::expandPlaceholders()
{
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.1.0017"));
    // The user name is expected from this environment variable, and setting it makes the result
    // the same on any machine.
    qputenv("USERNAME", "ada");

    QCOMPARE(Util::expandPlaceholders(QStringLiteral("no placeholders at all")),
             QStringLiteral("no placeholders at all"));
    // The full version keeps its text "3.1.0017", while the last part on its own is printed as a
    // number, so 0017 becomes 17.
    QCOMPARE(Util::expandPlaceholders(QStringLiteral("%APPNAME% %APPVERSION% %APPVERSIONMAJOR%.%APPVERSIONMINOR%"
                                                     ".%APPVERSIONPACHLEVEL%")),
             QStringLiteral("Thinkweave 3.1.0017 3.1.17"));
    // Names have to match letter for letter, including case in the next check. A placeholder that
    // is not known stays in the text with its percent signs.
    QCOMPARE(Util::expandPlaceholders(QStringLiteral("%APPVERSIONPATCHLEVEL%")),
             QStringLiteral("%APPVERSIONPATCHLEVEL%"));
    QCOMPARE(Util::expandPlaceholders(QStringLiteral("%appname%")), QStringLiteral("%appname%"));
    QCOMPARE(Util::expandPlaceholders(QStringLiteral("%USERHOME%/%USERNAME%/%APPNAME%")),
             QDir::homePath() + QStringLiteral("/ada/Thinkweave"));
    QCOMPARE(Util::expandPlaceholders(QStringLiteral("%APPDIRPATH%")), QCoreApplication::applicationDirPath());
    QCOMPARE(Util::expandPlaceholders(QStringLiteral("%USERDOCUMENTS%")),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included after it, as the next line does.
TW_TEST_GUILESS_MAIN(tst_FileUtils)
#include "tst_fileutils.moc"
