#include "Controller/LteTempCoeffIni.h"

#include <algorithm>

#include "common/TIniFile.h"
#include "Controller/LteLogging.h"


namespace lte_temp_coeff {

namespace {

bool HasSection(TIniFile* file, const QByteArray& section)
{
    return file != nullptr && file->SectionExists(section.constData());
}

const char* SupportText(bool has)
{
    return has ? "Support" : "Not support";
}

}  // namespace

ESection CheckSection(TIniFile* target, TIniFile* const adc[kAdcFiles], int band, const QByteArray& section,
                      QString* message)
{
    const bool inTarget = HasSection(target, section);
    bool inAdc[kAdcFiles];
    int adcCount = 0;
    for (int i = 0; i < kAdcFiles; ++i) {
        inAdc[i] = HasSection(adc[i], section);
        adcCount += inAdc[i] ? 1 : 0;
    }
    if (adcCount == 0)
        return ESection::NotSupported;
    if (inTarget && adcCount == kAdcFiles)
        return ESection::Fine;
    QString text = QStringLiteral("Band") + QString::number(band) + QStringLiteral(" section: [") +
                   QString::fromLatin1(section) +
                   QStringLiteral("] is inconsistent in [Target INI] and [ADC0~ADC7 INI].\n") +
                   QStringLiteral("\nTarget INI: ") + QLatin1String(SupportText(inTarget));
    for (int i = 0; i < kAdcFiles; ++i)
        text += QStringLiteral("\nADC%1      : ").arg(i) + QLatin1String(SupportText(inAdc[i]));
    *message = text;
    return ESection::Inconsistent;
}

bool ReadNumbers(TIniFile* file, const QString& fileLabel, const QByteArray& section, const QByteArray& key,
                 const char* defaultText, int count, bool upTo, std::vector<float>* values, QString* message)
{
    values->clear();
    const std::string text = file != nullptr ? file->ReadString(section.constData(), key.constData(), defaultText)
                                             : std::string(defaultText);
    // Room for more than any list may hold, so an overlong list is seen as such.
    constexpr int kRoom = 64;
    float parsed[kRoom] = {};
    const int n = file != nullptr ? file->ParseFloatList(text.c_str(), parsed, kRoom) : 0;
    const bool isDefault = file == nullptr || !file->KeyExists(section.constData(), key.constData());
    if (!isDefault && (n > count || (!upTo && n < count))) {
        *message = QStringLiteral("The list [%1] under the section[%2] in the %3 file holds %4 values, %5%6 expected.")
                       .arg(QString::fromLatin1(key), QString::fromLatin1(section), fileLabel)
                       .arg(n)
                       .arg(upTo ? QStringLiteral("at most ") : QString())
                       .arg(count);
        return false;
    }
    // A default longer than the list (the RX lists' 21 zeros) gives the list's values; a list
    // of a fixed length is filled up to it only from a default.
    values->assign(parsed, parsed + std::min(n, count));
    if (!upTo)
        values->resize(std::size_t(count), 0.0f);
    return true;
}

std::string FormatList(const std::vector<float>& values)
{
    QString text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0)
            text += QLatin1Char(',');
        text += QString::number(double(values[i]), 'f', 5);
    }
    return text.toStdString();
}

QString AdcLabel(int index)
{
    return QStringLiteral("ADC") + QString::number(index);
}

QByteArray Key(const char* format, int number)
{
    return QString::asprintf(format, number).toLatin1();
}

}  // namespace lte_temp_coeff
