#include "Controller/MultiRatTexts.h"

#include <algorithm>

#include "Controller/MultiRatLogging.h"

namespace multirat {

const QStringList& RatNames()
{
    static const QStringList names = {QStringLiteral("GSM"),     QStringLiteral("TDSCDMA"), QStringLiteral("C2K"),
                                      QStringLiteral("WCDMA"),   QStringLiteral("LTE_TDD"), QStringLiteral("LTE_FDD"),
                                      QStringLiteral("NR")};
    return names;
}

const QStringList& BandNames()
{
    static const QStringList names = {
        QStringLiteral("GSM400"),          QStringLiteral("GSM850"),          QStringLiteral("GSM900"),
        QStringLiteral("DCS1800"),         QStringLiteral("PCS1900"),         QStringLiteral("1900-1920MHz(a)"),
        QStringLiteral("2010-2025MHz(a)"), QStringLiteral("1850-1910MHz(b)"), QStringLiteral("1930-1990MHz(b)"),
        QStringLiteral("1910-1930MHz(c)"), QStringLiteral("2570-2620MHz(d)"), QStringLiteral("1880-1920MHz(f)"),
        QStringLiteral("2300-2400MHz(e)")};
    return names;
}

namespace {

QString OutsideBandTable(int index)
{
    qCWarning(lcMultiRat) << "A band index outside the band-name table:" << index;
    return QStringLiteral("Band index %1").arg(index);
}

}  // namespace

QString GsmBandName(int index)
{
    return index >= 0 && index < kGsmBandNames ? BandNames().at(index) : OutsideBandTable(index);
}

QString TdscdmaBandName(int index)
{
    return index >= 0 && index < kTdscdmaBandNames ? BandNames().at(kGsmBandNames + index) : OutsideBandTable(index);
}

QString TasBandText(const QString& ratText, int band)
{
    if (ratText == QLatin1String("GSM"))
        return GsmBandName(band);
    if (ratText == QLatin1String("TDSCDMA"))
        return TdscdmaBandName(band);
    return QStringLiteral("Band %1").arg(band);
}

QString TasStateText(int state)
{
    return QStringLiteral("TAS-%1").arg(state);
}

QStringList TasStateList(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << TasStateText(i);
    return list;
}

QString TasPairText(int first, int second)
{
    return QStringLiteral("(TAS-%1, TAS-%2)").arg(first).arg(second);
}

const QStringList& MipiPortNames()
{
    static const QStringList names = {QStringLiteral("MIPI 0"), QStringLiteral("MIPI 1"), QStringLiteral("MIPI 2"),
                                      QStringLiteral("MIPI 3"), QStringLiteral("MIPI 4"), QStringLiteral("MIPI 5"),
                                      QStringLiteral("MIPI 6"), QStringLiteral("MIPI 7")};
    return names;
}

const QStringList& MipiTypeNames()
{
    static const QStringList names = {QStringLiteral("MIPI_RW"), QStringLiteral("EXTRW_1BYTE"),
                                      QStringLiteral("EXTRW_2BYTE"), QStringLiteral("EXTRW_3BYTE"),
                                      QStringLiteral("EXTRW_4BYTE")};
    return names;
}

int MipiPortIndexOfByte(std::uint8_t port)
{
    const auto index = static_cast<std::int8_t>(static_cast<std::uint8_t>(port - 3));
    return std::clamp<int>(index, 0, 7);
}

}  // namespace multirat

unsigned char GetRatIndexByStr(const QString& ratStr)
{
    qCDebug(lcMultiRat).noquote() << "GetRatIndexByStr--> ratStr" << ratStr;
    const int index = multirat::RatNames().indexOf(ratStr);
    const unsigned char rat = index < 0 ? 0 : static_cast<unsigned char>(index);
    qCDebug(lcMultiRat).noquote() << "GetRatIndexByStr--> rat_idx" << rat;
    return rat;
}
