/*
 * Checks the CSV helpers in both directions: fields to lines, records to fields, physical lines to
 * rows, and bytes or a file to rows. Most tests take their cases from the _data slot of the same
 * name, which Qt Test runs first and whose rows arrive through QFETCH. The expected texts fix one
 * exact format of quotes and guarding apostrophes, and the round trip ties writer and reader
 * together, so a change on one side needs its match on the other.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/CsvUtils.h"
#include "tests/support/TestRegistry.h"

namespace Util = Orvan::Util;

using CsvRows = QList<QStringList>;

namespace {

// A partial write counts as failure too, since the count from write() must equal the size. The
// QFile destructor closes the file on return, so a reader can open the path straight afterwards.
bool csvTestWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_Csv : public QObject
{
    Q_OBJECT
private slots:
    void join_data();
    void join();
    void split_data();
    void split();
    void everyTextSurvivesTheRoundTrip();
    void recordsContinueOverLines_data();
    void recordsContinueOverLines();
    void parseBytes();
    void readFileAndColumn();
};

void tst_Csv::join_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain fields") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("a,b");
    QTest::newRow("comma quoted") << QStringList{QStringLiteral("a"), QStringLiteral("b,c")}
                                  << QStringLiteral("a,\"b,c\"");
    // Unquoted, the reader would take the leading quote for an opening one.
    QTest::newRow("inner quote quoted and doubled") << QStringList{QStringLiteral("x\"y"), QStringLiteral("\"q")}
                                                     << QStringLiteral("\"x\"\"y\",\"\"\"q\"");
    QTest::newRow("comma and quotes") << QStringList{QStringLiteral("say \"hi\", then")}
                                      << QStringLiteral("\"say \"\"hi\"\", then\"");
    QTest::newRow("line feed and carriage return") << QStringList{QStringLiteral("a\nb"), QStringLiteral("c\r")}
                                                   << QStringLiteral("\"a\nb\",\"c\r\"");
    // The guard is an apostrophe put before the text, and the quotes go round the guarded result:
    // =SUM(A1) turns into '=SUM(A1) and is then quoted.
    QTest::newRow("formula guarded and quoted") << QStringList{QStringLiteral("=SUM(A1)")}
                                                << QStringLiteral("\"'=SUM(A1)\"");
    QTest::newRow("plus and minus texts") << QStringList{QStringLiteral("+x"), QStringLiteral("-cmd")}
                                          << QStringLiteral("\"'+x\",\"'-cmd\"");
    // A leading sign alone does not bring the guard: -1 and +2.5 are numbers and get quotes only,
    // while +x and -cmd above get both.
    QTest::newRow("numbers quoted, not guarded") << QStringList{QStringLiteral("-1"), QStringLiteral("+2.5")}
                                                 << QStringLiteral("\"-1\",\"+2.5\"");
    QTest::newRow("at sign and tab guarded") << QStringList{QStringLiteral("@cmd"), QStringLiteral("\tx")}
                                             << QStringLiteral("'@cmd,'\tx");
    // A text that already looks guarded gets a second apostrophe, so that the reader, which takes
    // one off, returns '=x again. In 'plain no formula character follows, so nothing is added.
    QTest::newRow("typed apostrophe kept") << QStringList{QStringLiteral("'=x"), QStringLiteral("'plain")}
                                           << QStringLiteral("''=x,'plain");
    QTest::newRow("empty fields") << QStringList{QString(), QStringLiteral("a"), QString()} << QStringLiteral(",a,");
    QTest::newRow("no fields") << QStringList() << QString();
}

void tst_Csv::join()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QCOMPARE(Util::csvJoin(fields), line);
    // The parentheses round the braced list are needed, because the preprocessor splits macro
    // arguments at commas inside braces.
    QCOMPARE(Util::csvFormatRows({fields, fields}), (QStringList{line, line}));
}

void tst_Csv::split_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("fields");

    // A quote opens a quoted field only at the field's start, so the one inside x"y stays plain
    // text.
    QTest::newRow("quoted comma, inner quote") << QStringLiteral("a,\"b,c\",x\"y")
                                               << QStringList{QStringLiteral("a"), QStringLiteral("b,c"),
                                                              QStringLiteral("x\"y")};
    QTest::newRow("doubled quote") << QStringLiteral("\"a\"\"b\"") << QStringList{QStringLiteral("a\"b")};
    QTest::newRow("trailing comma") << QStringLiteral("a,") << QStringList{QStringLiteral("a"), QString()};
    QTest::newRow("empty record") << QString() << QStringList();
    QTest::newRow("quote written unquoted") << QStringLiteral("\"abc") << QStringList{QStringLiteral("abc")};
    // Splitting one record leaves the carriage return in the last field; csvParseBytes is the call
    // that handles such line ends.
    QTest::newRow("carriage return kept") << QStringLiteral("a,b\r")
                                          << QStringList{QStringLiteral("a"), QStringLiteral("b\r")};
    // One apostrophe comes off, and only before a text the writer would have guarded: ''=y gives
    // '=y, not =y.
    QTest::newRow("guard taken off") << QStringLiteral("'=SUM(A1),\"'+x\",''=y")
                                     << QStringList{QStringLiteral("=SUM(A1)"), QStringLiteral("+x"),
                                                    QStringLiteral("'=y")};
    // The writer leaves -1 unguarded, so an apostrophe in front of it must belong to the text
    // itself.
    QTest::newRow("apostrophe before harmless text kept") << QStringLiteral("'abc,'-1")
                                                          << QStringList{QStringLiteral("'abc"), QStringLiteral("'-1")};
}

void tst_Csv::split()
{
    QFETCH(QString, record);
    QFETCH(QStringList, fields);
    QCOMPARE(Util::csvSplitRecord(record), fields);
}

void tst_Csv::everyTextSurvivesTheRoundTrip()
{
    const CsvRows rows{
        {QStringLiteral("5\" disk"), QStringLiteral("a,b"), QStringLiteral("=SUM(A1)"), QStringLiteral("-1")},
        {QStringLiteral("two\nlines"), QStringLiteral("\"quoted\""), QStringLiteral("'=typed"), QStringLiteral("@x")},
        {QString(), QStringLiteral("end\r"), QStringLiteral("\"\n\""), QStringLiteral("+")},
    };
    // Row ends and line feeds inside fields are the same character here, so the split below cuts
    // the field "two\nlines" in half. csvParseLines has to notice the open quote and join the
    // halves again for the rows to match.
    const QString text = Util::csvFormatRows(rows).join(QLatin1Char('\n'));
    QCOMPARE(Util::csvParseLines(text.split(QLatin1Char('\n'))), rows);
}

void tst_Csv::recordsContinueOverLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<CsvRows>("rows");

    QTest::newRow("open quote continues") << QStringList{QStringLiteral("x,\"b"), QStringLiteral("c\",y")}
                                          << CsvRows{{QStringLiteral("x"), QStringLiteral("b\nc"), QStringLiteral("y")}};
    QTest::newRow("unbalanced quote keeps the rest")
        << QStringList{QStringLiteral("a"), QStringLiteral("\"open"), QStringLiteral("more")}
        << CsvRows{{QStringLiteral("a")}, {QStringLiteral("open\nmore")}};
    // An empty line gives a row without fields, not a row with one empty field.
    QTest::newRow("empty line is an empty row") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}
                                                << CsvRows{{QStringLiteral("a")}, {}, {QStringLiteral("b")}};
}

void tst_Csv::recordsContinueOverLines()
{
    QFETCH(QStringList, lines);
    QFETCH(CsvRows, rows);
    QCOMPARE(Util::csvParseLines(lines), rows);
}

void tst_Csv::parseBytes()
{
    // The final line feed ends the last row and adds no empty one; the next check shows that a
    // last row without it still counts.
    QCOMPARE(Util::csvParseBytes("a,b\n\"c\nd\"\n"),
             (CsvRows{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c\nd")}}));
    QCOMPARE(Util::csvParseBytes("a\nlast"), (CsvRows{{QStringLiteral("a")}, {QStringLiteral("last")}}));
    QCOMPARE(Util::csvParseBytes(QByteArray()), CsvRows());
    // Line ends of a spreadsheet's clipboard text, also inside a quoted cell.
    QCOMPARE(Util::csvParseBytes("a,b\r\n\"c\r\nd\",e\r\n"),
             (CsvRows{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c\nd"), QStringLiteral("e")}}));
}

void tst_Csv::readFileAndColumn()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    // The bytes begin with a UTF-8 byte order mark, which must not end up in the first field. The
    // second record has a single field on purpose, for the column test below.
    QVERIFY(csvTestWriteFile(path, "\xef\xbb\xbf" "name,word\nshort\n\"caf\xc3\xa9\",\"multi\nline\"\n"));

    QCOMPARE(Util::readCsvFile(path),
             (CsvRows{{QStringLiteral("name"), QStringLiteral("word")},
                      {QStringLiteral("short")},
                      {QStringLiteral("caf\u00e9"), QStringLiteral("multi\nline")}}));
    // Columns count from 0. The record with only "short" has no column 1 and is left out instead
    // of giving an empty text, so positions in the result need not match row numbers.
    QCOMPARE(Util::readCsvColumn(path, 1), (QStringList{QStringLiteral("word"), QStringLiteral("multi\nline")}));
    QCOMPARE(Util::readCsvColumn(path, -1), QStringList());
    QCOMPARE(Util::readCsvFile(dir.filePath(QStringLiteral("missing.csv"))), CsvRows());
}

TW_TEST_GUILESS_MAIN(tst_Csv)
#include "tst_csv.moc"
