#pragma once
// Common ground of the general-item and MEID tests: the connected test base (the items find
// their context in the connection control), with every capability cache emptied before each
// connect, and the profiles of the phones the tests use.
#include <cstdint>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QString>

#include "QuilCore.h"
#include "testsupport/CConnectedTest.h"

// A little-endian 16-bit field of a record's bytes.
inline std::int16_t Int16At(const QByteArray& bytes, int offset)
{
    std::int16_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

namespace general_items_test {

// A smart phone with one LTE-capable modem, the built-in NVRAM database and no multi-RAT extras.
inline constexpr const char kPhoneProfile[] = R"INI(
[Target]
Name = General items test phone
Modems = 1

[Modem0]
ServiceType = 1
Rats = GSM, WCDMA, LTE
SoftwareVersion0 = TEST.SW.1
)INI";

// A phone whose only modem is a C2K modem.
inline constexpr const char kC2kProfile[] = R"INI(
[Target]
Name = General items test C2K phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1
)INI";

class CGeneralItemsTestBase : public CConnectedTest {
protected:
    // The file's text with every number of its values 1, but for the keys that name what the
    // values belong to (chip IDs, versions, counts).
    static QByteArray OnesForValues(const QByteArray& text)
    {
        QByteArray out;
        for (const QByteArray& line : text.split('\n')) {
            const int eq = line.indexOf('=');
            const QByteArray key = eq < 0 ? QByteArray() : line.left(eq).toLower();
            const bool keep = eq < 0 || line.startsWith('[') || key.contains("chip id") || key.contains("version") ||
                              key.contains("count");
            if (keep) {
                out += line + '\n';
                continue;
            }
            QByteArray value = line.mid(eq + 1);
            QByteArray ones;
            for (int i = 0; i < value.size();) {
                const bool start = (value[i] >= '0' && value[i] <= '9') || (value[i] == '-' && i + 1 < value.size() &&
                                                                           value[i + 1] >= '0' && value[i + 1] <= '9');
                if (!start) {
                    ones += value[i++];
                    continue;
                }
                ++i;
                while (i < value.size() && ((value[i] >= '0' && value[i] <= '9') || value[i] == '.'))
                    ++i;
                ones += '1';
            }
            out += line.left(eq + 1) + ones + '\n';
        }
        return out;
    }

    // Each profile's target is asked anew, also for what a reconnect keeps (multi-RAT, C2K).
    void ConnectWith(const std::string& profile)
    {
        ResetCapabilityCaches();
        CConnectedTest::ConnectWith(profile);
    }

    // The same, on a target that remembers nothing yet (a state folder of its own).
    void ConnectFresh(const std::string& profile)
    {
        UseStateFolder(TempPath(QString::fromUtf8("state-fresh%1").arg(++m_freshStates)));
        ConnectWith(profile);
    }

    int m_freshStates = 0;
};

}  // namespace general_items_test
