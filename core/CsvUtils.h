#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The program's one comma-separated dialect, shared by every reader and writer of CSV:
// comma as the only separator, double quotes around a field that needs them, an inner
// double quote written twice. A field that a spreadsheet would run as a formula is
// written with a leading "'" and read back without it, so every text survives the trip
// unchanged and none is run by the program that opens the file.
namespace Orvan {
namespace Util {

// True for a field holding a comma, a line feed, a carriage return or a double quote,
// or beginning with "-", "+" or "=".
bool csvNeedsQuoting(const QString &field);
// One line: the fields, guarded and quoted where needed, joined with ",".
QString csvJoin(const QStringList &fields);
// One line per row, each made by csvJoin.
QStringList csvFormatRows(const QList<QStringList> &rows);

// The fields of one record; an empty record gives an empty list.
QStringList csvSplitRecord(const QString &record);
// The rows of a sequence of lines; a record whose quotes are still open continues on
// the next line, with the line feed between them kept in the field.
QList<QStringList> csvParseLines(const QStringList &lines);
// Lines split at line feeds and decoded with the local 8-bit encoding.
QList<QStringList> csvParseBytes(const QByteArray &bytes);
// Every line of a text file (byte-order mark detected); empty when it cannot be read.
QList<QStringList> readCsvFile(const QString &path);
// Field number column (from 0) of every row that has one; shorter rows are skipped.
QStringList readCsvColumn(const QString &path, int column);

} // namespace Util
} // namespace Orvan
