/*
 * Puts the input into a temporary file, has the table code list its sheet names and import sheet 0
 * into a small table, and then writes that table out. Exceptions of type Exception from the two
 * reading calls are accepted; one from the writing is not caught.
 */
#include "core/Exception.h"
#include "fuzz/FuzzGuiApplication.h"
#include "tables/model/Table.h"

#include <KZip>

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryFile>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

namespace {

// A1 points at string 0 in kStrings and at style 0 in kStyles. B1 holds a formula shared over
// B1:B2, and B2 has only an empty element that relies on it.
const char *const kSheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\" s=\"0\"><v>0</v></c>"
                           "<c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\">A1*2</f><v>1</v></c></row>"
                           "<row r=\"2\"><c r=\"B2\"><f t=\"shared\"/></c></row></sheetData></worksheet>";
const char *const kStyles = "<styleSheet><fonts><font><b/><sz val=\"11\"/></font></fonts><fills><fill><patternFill>"
                            "<fgColor indexed=\"5\"/></patternFill></fill></fills><cellXfs><xf fontId=\"0\" fillId=\"0\" "
                            "applyFont=\"1\" applyFill=\"1\"/></cellXfs></styleSheet>";
const char *const kStrings = "<sst><si><t>a</t></si></sst>";
const char *const kWorkbook = "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
// The id is the one the sheet in kWorkbook names, and the target, taken from xl/, leads to the
// sheet member written below.
const char *const kRels = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

} // namespace

// The first byte chooses: the rest as a whole file, or as one member of an otherwise valid
// workbook (sheet, styles, shared strings, workbook, relationships).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    // A first byte of 8 gives 8 % 6 = 2, so the payload replaces the styles and the other four
    // members stay valid.
    const int choice = data[0] % 6;
    QByteArray archive;
    if (choice == 0) {
        archive = bytes;
    } else {
        QBuffer out(&archive);
        KZip writer(&out);
        if (!writer.open(QIODevice::WriteOnly))
            return 0;
        writer.writeFile(QStringLiteral("xl/worksheets/sheet1.xml"), choice == 1 ? bytes : QByteArray(kSheet));
        writer.writeFile(QStringLiteral("xl/styles.xml"), choice == 2 ? bytes : QByteArray(kStyles));
        writer.writeFile(QStringLiteral("xl/sharedStrings.xml"), choice == 3 ? bytes : QByteArray(kStrings));
        writer.writeFile(QStringLiteral("xl/workbook.xml"), choice == 4 ? bytes : QByteArray(kWorkbook));
        writer.writeFile(QStringLiteral("xl/_rels/workbook.xml.rels"), choice == 5 ? bytes : QByteArray(kRels));
        // Closing writes the zip's central directory; before that the archive cannot be read.
        writer.close();
    }
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(archive);
    // Closing flushes the bytes but keeps the file: it is removed when the object is destroyed, so
    // its path serves both reads.
    file.close();

    using Orvan::TableLib::Table;
    try {
        Table::xlsxSheetNames(file.fileName());
    } catch (const Orvan::Util::Exception &) {
        // Refusing a workbook is a correct answer.
    }
    Table table(QUuid(), nullptr, QSize(2, 2));
    try {
        table.importXlsxSheet(file.fileName(), 0);
    } catch (const Orvan::Util::Exception &) {
    }
    // Whatever was read must write out.
    table.toXml();
    return 0;
}
