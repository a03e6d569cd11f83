#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace Util {

// Number styles of heading and caption numbers. The key texts are stored in files.
enum NumberStyle : int {
    NumberStyleArabic = 0,
    NumberStyleAlphaLower = 1,
    NumberStyleAlphaUpper = 2,
    NumberStyleRomanLower = 3,
    NumberStyleRomanUpper = 4,
    NumberStyleUnknown = 5
};

QString formatNumberInStyle(int style, int n);
int parseNumberInStyle(int style, const QString &text);

int numberStyleFromChar(char c);
// The zero character for a value outside the table.
char numberStyleChar(int style);
QStringList numberStyleExamples();

// "unknown" for a value outside the table.
QString numberStyleToKey(int style);
// 5 for an unknown key.
int numberStyleFromKey(const QString &key);
QString numberStyleDescription(int style);
QVector<int> numberStyleValues();
// 5 when no example text matches.
int numberStyleFromSample(const QString &sample);

} // namespace Util
} // namespace Orvan
