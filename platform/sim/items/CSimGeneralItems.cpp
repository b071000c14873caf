#include "sim/items/CSimGeneralItems.h"

#include <cstring>

#include "sim/nvram/CSimNvram.h"
#include "sim/base/CSimProfile.h"
#include "sim/base/CSimTarget.h"
#include "QuilCore.h"

namespace {

const char kGeneralItemsSection[] = "GeneralItems";
constexpr int kImeiDigits = 15;
constexpr int kImeiBcdBytes = 8;

bool ParseNumber(const QString& text, qint64 min, qint64 max, qint64* value)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // Ids are easier to read in hexadecimal, so "0x" is accepted everywhere.
    const qint64 parsed = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                              ? trimmed.mid(2).toLongLong(&ok, 16)
                              : trimmed.toLongLong(&ok, 10);
    if (!ok || parsed < min || parsed > max)
        return false;
    *value = parsed;
    return true;
}

QString GeneralItemsKeyError(const QString& key, const QString& problem)
{
    return QStringLiteral("[%1] %2 %3").arg(QString::fromLatin1(kGeneralItemsSection), key, problem);
}

bool IsDigits(const QByteArray& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

CSimGeneralItems::SSettings CSimGeneralItems::DefaultSettings()
{
    SSettings settings;
    // Two blocks of different sizes, so that a tool that mixes up ids or lengths is caught.
    SSelfCalItem txDc;
    txDc.id = 0x0101;
    txDc.length = 8;
    txDc.name = "RF_SELF_CAL_TX_DC";
    txDc.reportedLength = 8;
    SSelfCalItem rxIq;
    rxIq.id = 0x0102;
    rxIq.length = 16;
    rxIq.name = "RF_SELF_CAL_RX_IQ";
    rxIq.reportedLength = 16;
    settings.selfCalItems << txDc << rxIq;
    return settings;
}

bool CSimGeneralItems::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* error)
{
    SSettings out = DefaultSettings();
    const QString section = QString::fromLatin1(kGeneralItemsSection);
    auto fail = [&](const QString& key, const QString& problem) {
        if (error)
            *error = GeneralItemsKeyError(key, problem);
        return false;
    };

    const QString records = profile.Value(section, QStringLiteral("ImeiRecords"));
    if (!records.isEmpty()) {
        qint64 value = 0;
        if (!ParseNumber(records, 0, 65535, &value))
            return fail(QStringLiteral("ImeiRecords"),
                        QStringLiteral("expects a whole number from 0 to 65535, not '%1'").arg(records.trimmed()));
        out.imeiRecords = static_cast<int>(value);
    }

    const QString rfics = profile.Value(section, QStringLiteral("TadcRfics"));
    if (!rfics.isEmpty()) {
        qint64 value = 0;
        if (!ParseNumber(rfics, 0, 255, &value))
            return fail(QStringLiteral("TadcRfics"),
                        QStringLiteral("expects a whole number from 0 to 255, not '%1'").arg(rfics.trimmed()));
        out.tadcRfics = static_cast<int>(value);
    }

    const QStringList items = profile.Values(section, QStringLiteral("SelfCalItem"));
    if (!items.isEmpty()) {
        out.selfCalItems.clear();
        for (const QString& entry : items) {
            const QStringList parts = entry.split(QLatin1Char(','));
            if (entry.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
                continue;
            if (parts.size() < 3 || parts.size() > 4)
                return fail(QStringLiteral("SelfCalItem"),
                            QStringLiteral("expects 'id, name, length[, reported length]', not '%1'").arg(entry.trimmed()));
            SSelfCalItem item;
            qint64 value = 0;
            if (!ParseNumber(parts.at(0), 0, 65535, &value))
                return fail(QStringLiteral("SelfCalItem"),
                            QStringLiteral("has an id outside 0 to 65535: '%1'").arg(parts.at(0).trimmed()));
            item.id = static_cast<std::uint16_t>(value);
            item.name = parts.at(1).trimmed().toUtf8();
            if (item.name.isEmpty() || item.name.size() >= QUIL_MMRF_SELFCAL_NAME_SIZE)
                return fail(QStringLiteral("SelfCalItem"), QStringLiteral("needs a name of 1 to 63 bytes: '%1'")
                                                               .arg(parts.at(1).trimmed()));
            if (!ParseNumber(parts.at(2), 0, 65535, &value))
                return fail(QStringLiteral("SelfCalItem"),
                            QStringLiteral("has a length outside 0 to 65535: '%1'").arg(parts.at(2).trimmed()));
            item.length = static_cast<std::uint16_t>(value);
            item.reportedLength = item.length;
            if (parts.size() == 4) {
                if (!ParseNumber(parts.at(3), 0, 65535, &value))
                    return fail(QStringLiteral("SelfCalItem"),
                                QStringLiteral("has a reported length outside 0 to 65535: '%1'")
                                    .arg(parts.at(3).trimmed()));
                item.reportedLength = static_cast<int>(value);
            }
            for (const SSelfCalItem& other : out.selfCalItems)
                if (other.id == item.id)
                    return fail(QStringLiteral("SelfCalItem"),
                                QStringLiteral("lists id 0x%1 twice").arg(item.id, 4, 16, QLatin1Char('0')));
            if (out.selfCalItems.size() >= QUIL_MMRF_SELFCAL_MAX_ITEMS)
                return fail(QStringLiteral("SelfCalItem"),
                            QStringLiteral("lists more than %1 blocks").arg(QUIL_MMRF_SELFCAL_MAX_ITEMS));
            out.selfCalItems << item;
        }
    }

    const QString meid = profile.Value(section, QStringLiteral("Meid"));
    if (!meid.isEmpty()) {
        const QByteArray bytes = meid.trimmed().toUtf8();
        if (bytes.size() > 14)
            return fail(QStringLiteral("Meid"), QStringLiteral("holds at most 14 characters, not '%1'").arg(meid.trimmed()));
        out.meid = bytes;
    }
    const QString esn = profile.Value(section, QStringLiteral("Esn"));
    if (!esn.isEmpty()) {
        const QByteArray bytes = esn.trimmed().toUtf8();
        if (bytes.size() > 8)
            return fail(QStringLiteral("Esn"), QStringLiteral("holds at most 8 characters, not '%1'").arg(esn.trimmed()));
        out.esn = bytes;
    }

    *settings = out;
    return true;
}

bool CSimGeneralItems::ImeiCheckDigit(const QByteArray& imei, int* digit)
{
    if ((imei.size() != 14 && imei.size() != 15) || !IsDigits(imei))
        return false;
    // Luhn over the 14 body digits: every second digit from the left is doubled.
    int sum = 0;
    for (int i = 0; i < 14; ++i) {
        int d = imei.at(i) - '0';
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    *digit = (10 - sum % 10) % 10;
    return true;
}

int CSimGeneralItems::ComposeImei(const QUIL_IMEI_Record& record, std::uint8_t* buffer, int bufferSize, bool checksum,
                                  QString* detail)
{
    if (buffer == nullptr || bufferSize < QUIL_IMEI_NVRAM_RECORD_MIN_SIZE) {
        *detail = QStringLiteral("record=%1").arg(bufferSize);
        return buffer == nullptr ? QUIL_CORE_INVALID_ARGUMENT : QUIL_CORE_BUFFER_TOO_SMALL;
    }
    const void* end = std::memchr(record.imei, 0, sizeof(record.imei));
    if (end == nullptr) {
        *detail = QStringLiteral("imei=unterminated");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QByteArray digits(record.imei, static_cast<int>(static_cast<const char*>(end) - record.imei));
    *detail = QStringLiteral("imei=") + QString::fromLatin1(digits) + QStringLiteral(";checksum=%1").arg(checksum ? 1 : 0);
    if (!IsDigits(digits) || digits.size() > kImeiDigits || digits.size() < kImeiDigits - (checksum ? 1 : 0))
        return QUIL_CORE_INVALID_ARGUMENT;
    if (checksum) {
        int digit = 0;
        ImeiCheckDigit(digits, &digit);
        digits = digits.left(14) + static_cast<char>('0' + digit);
    }
    std::uint8_t bcd[kImeiBcdBytes];
    std::memset(bcd, 0xFF, sizeof(bcd));
    for (int i = 0; i < kImeiDigits; ++i) {
        const std::uint8_t d = static_cast<std::uint8_t>(digits.at(i) - '0');
        std::uint8_t& byte = bcd[i / 2];
        byte = (i % 2 == 0) ? static_cast<std::uint8_t>((byte & 0xF0) | d) : static_cast<std::uint8_t>((byte & 0x0F) | (d << 4));
    }
    std::memcpy(buffer, bcd, sizeof(bcd));
    buffer[8] = record.svn;
    buffer[9] = record.reserved17;
    *detail += QStringLiteral(";stored=") + QString::fromLatin1(digits);
    return QUIL_CORE_OK;
}

int CSimGeneralItems::DecomposeImei(QUIL_IMEI_Record* record, const std::uint8_t* buffer, int bufferSize,
                                    QString* detail)
{
    if (record == nullptr || buffer == nullptr || bufferSize < QUIL_IMEI_NVRAM_RECORD_MIN_SIZE) {
        *detail = QStringLiteral("record=%1").arg(bufferSize);
        return (record == nullptr || buffer == nullptr) ? QUIL_CORE_INVALID_ARGUMENT : QUIL_CORE_BUFFER_TOO_SMALL;
    }
    QByteArray digits;
    for (int i = 0; i < kImeiDigits; ++i) {
        const std::uint8_t byte = buffer[i / 2];
        const int nibble = (i % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
        if (nibble == 0x0F)
            break;  // filler: the record holds fewer digits (an erased record holds none)
        if (nibble > 9) {
            *detail = QStringLiteral("nibble=%1;position=%2").arg(nibble).arg(i);
            return QUIL_CORE_ERROR;
        }
        digits.append(static_cast<char>('0' + nibble));
    }
    QUIL_IMEI_Record out{};
    std::memcpy(out.imei, digits.constData(), static_cast<std::size_t>(digits.size()));
    out.svn = buffer[8];
    out.reserved17 = buffer[9];
    *record = out;
    *detail = QStringLiteral("imei=") + QString::fromLatin1(digits);
    return QUIL_CORE_OK;
}

int CSimGeneralItems::ImeiRecordCount(CSimTarget& target, const SSettings& settings)
{
    if (settings.imeiRecords != kImeiRecordsFromDatabase)
        return settings.imeiRecords;
    const SSimNvramLid* lid = CSimNvram::Instance().Database(target.Profile()).Find(QString::fromLatin1(kImeiLid));
    return lid ? lid->recordCount : 1;
}

QString CSimGeneralItems::ModemRecordName(CSimTarget& target, const QString& folder, const QString& name)
{
    return folder + QStringLiteral("/md%1/").arg(target.ActiveModem()) + name;
}

QByteArray CSimGeneralItems::LoadModemBlock(CSimTarget& target, const QString& name, int size)
{
    QByteArray data;
    if (target.State().ReadRecord(ModemRecordName(target, QStringLiteral("items"), name), &data) && data.size() == size)
        return data;
    data = QByteArray(size, '\0');
    target.State().KeepServed(ModemRecordName(target, QStringLiteral("items"), name), data);
    return data;
}

QByteArray CSimGeneralItems::LoadModemBlock(CSimTarget& target, const QString& name, const QByteArray& fresh)
{
    QByteArray data;
    if (target.State().ReadRecord(ModemRecordName(target, QStringLiteral("items"), name), &data) &&
        data.size() == fresh.size())
        return data;
    target.State().KeepServed(ModemRecordName(target, QStringLiteral("items"), name), fresh);
    return fresh;
}

bool CSimGeneralItems::StoreModemBlock(CSimTarget& target, const QString& name, const QByteArray& data)
{
    return target.State().WriteRecord(ModemRecordName(target, QStringLiteral("items"), name), data);
}

QUIL_C2K_MeidRecord CSimGeneralItems::InitialMeidRecord(const SSettings& settings)
{
    QUIL_C2K_MeidRecord record{};
    std::memcpy(record.meid, settings.meid.constData(), static_cast<std::size_t>(qMin(settings.meid.size(), 14)));
    std::memcpy(record.esn, settings.esn.constData(), static_cast<std::size_t>(qMin(settings.esn.size(), 8)));
    return record;
}

QByteArray CSimGeneralItems::LoadC2kBlock(CSimTarget& target, const SSettings& settings, int bandClass, int dataId,
                                          int size)
{
    const QString name = ModemRecordName(target, QStringLiteral("c2k"), QStringLiteral("bc%1_id%2").arg(bandClass).arg(dataId));
    QByteArray data;
    if (target.State().ReadRecord(name, &data) && data.size() == size)
        return data;
    data = QByteArray(size, '\0');
    if (dataId == QUIL_C2K_DATA_ID_MEID && bandClass == 0 && size == static_cast<int>(sizeof(QUIL_C2K_MeidRecord))) {
        const QUIL_C2K_MeidRecord record = InitialMeidRecord(settings);
        data = QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
    }
    target.State().KeepServed(name, data);
    return data;
}

bool CSimGeneralItems::StoreC2kBlock(CSimTarget& target, int bandClass, int dataId, const QByteArray& data)
{
    const QString name = ModemRecordName(target, QStringLiteral("c2k"), QStringLiteral("bc%1_id%2").arg(bandClass).arg(dataId));
    return target.State().WriteRecord(name, data);
}
