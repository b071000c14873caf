#include "testsupport/PlantedBackup.h"

#include <QRegularExpression>

#include <algorithm>

namespace quiltest {

const QStringList& PlantedEnds()
{
    static const QStringList ends = {QString::fromUtf8("0"),      QString::fromUtf8("-1"),
                                     QString::fromUtf8("2147483647"), QString::fromUtf8("-2147483648"),
                                     QString::fromUtf8("finer"),  QString::fromUtf8("32767"),
                                     QString::fromUtf8("-32768"), QString::fromUtf8("65535"),
                                     QString::fromUtf8("255"),    QString::fromUtf8("127"),
                                     QString::fromUtf8("-128")};
    return ends;
}

QString PlantEveryNumber(const QString& backup, const QString& end)
{
    static const QRegularExpression number(QString::fromUtf8("^\\s*-?[0-9]+(\\.[0-9]+)?\\s*$"));
    QStringList kept;
    bool isMark = false;
    int planted = 0;
    for (QString line : backup.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            isMark = line.trimmed() == QLatin1String("[CalibrationBackup]") ||
                     line.trimmed() == QLatin1String("[CalibrationBackupEnd]");
        } else if (!isMark && line.contains(QLatin1Char('='))) {
            QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
            if (std::all_of(values.begin(), values.end(), [](const QString& v) { return number.match(v).hasMatch(); })) {
                for (QString& value : values) {
                    value = value.trimmed();
                    if (end != QLatin1String("finer"))
                        value = end;
                    else if (value.contains(QLatin1Char('.')))
                        value += QString::fromUtf8("0001");
                }
                line = line.section(QLatin1Char('='), 0, 0).trimmed() + QString::fromUtf8(" = ") + values.join(QLatin1Char(','));
                ++planted;
            }
        }
        if (!isMark)
            kept << line;
    }
    return planted > 0 ? kept.join(QLatin1Char('\n')) : QString();
}

bool HasSanitizerReport(const QString& errorOutput)
{
    return errorOutput.contains(QLatin1String("runtime error:")) || errorOutput.contains(QLatin1String("Sanitizer"));
}

}  // namespace quiltest
