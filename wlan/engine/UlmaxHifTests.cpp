// Host-interface (HIF) tests: the loopback parameter block, test data, status, UDMA actions and
// MCU self-tests; the access point by its commands, every other type by driver commands.
#include "wlan/engine/ULMAX.h"

#include "zvbdevice/ZvbWire.h"

#include <arpa/inet.h>
#include <cstring>
#include <vector>

using namespace zvbroute;

namespace {

constexpr int kHifDataMax = 16380;  // bytes of one test data block
constexpr int kHifReadBackMax = 16384;

}  // namespace

int ULMAX::HifSetWords(std::initializer_list<std::pair<int, int>> words)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    for (const auto& w : words)
        Test().m_HifParameters[w.first] = std::uint32_t(w.second);
    return 1;
}

int ULMAX::PLOX_HIFTestSetRepeatTime(int iRepeatTime) { return HifSetWords({{2, iRepeatTime}}); }
int ULMAX::PLOX_HIFTestSetUseDefaultPattern(int v) { return HifSetWords({{3, v}}); }
int ULMAX::PLOX_HIFTestSetUSBParameter(int BulkOutNum, int BulkInNum)
{
    return HifSetWords({{4, BulkOutNum}, {5, BulkInNum}});
}
int ULMAX::PLOX_HIFTestSetAggParameter(int AggPacketNumber, int RXAggEnable, int RXAggpktLmt, int RXAggLmt,
                                       int RXAggpTO)
{
    return HifSetWords({{6, AggPacketNumber}, {10, RXAggEnable}, {7, RXAggpktLmt}, {8, RXAggLmt}, {9, RXAggpTO}});
}

int ULMAX::PLOX_HIFTestSetStartLoopback(int StartLength, int EndLength)
{
    static const char* const kName = "ULMAX::PLOX_HIFTestSetStartLoopback";
    PrintMessage(3, "==> %s %d %d\n", kName, StartLength, EndLength);
    if (!HifSetWords({{0, StartLength}, {1, EndLength}}))
        return 0;
    const std::uint32_t* block = Test().m_HifParameters;
    int result;
    if (m_iDeviceType == 2) {
        std::uint8_t payload[44];
        for (int i = 0; i < 11; ++i)
            zvbwire::StoreBe32(payload + 4 * i, block[i]);
        result = SendControlCommand(0x1524, payload, 44, nullptr, nullptr);
    } else {
        std::vector<std::uint32_t> words(block, block + 11);
        unsigned length = 44;
        result = m_Device.SendCMDToDriver(0x223688, 59, words.data(), &length);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_HIFTestSetStopLoopback()
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return m_iDeviceType == 2 ? SendControlCommand(0x1525, nullptr, 0, nullptr, nullptr) : DriverCommand(60, {});
}

int ULMAX::PLOX_HIFTestSetTxRxData(unsigned char* pTXData, unsigned int TXDataLen, unsigned char* pRXData,
                                   int RXDataLen)
{
    static const char* const kName = "ULMAX::PLOX_HIFTestSetTxRxData";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!pTXData) {
        PrintMessage(3, "==>%s pTXData is NULL, return FALSE\n", kName);
        return 0;
    }
    // Blocks longer than their room, or RX data announced but not given, are refused.
    if (TXDataLen > unsigned(kHifDataMax) || RXDataLen < 0 || RXDataLen > kHifDataMax ||
        (!pRXData && RXDataLen > 0 && m_iDeviceType == 2)) {
        PrintMessage(3, "==>%s TX length %u / RX length %d refused\n", kName, TXDataLen, RXDataLen);
        return 0;
    }
    auto block = [](const unsigned char* data, unsigned length) {
        std::vector<std::uint8_t> b(4 + length);
        std::memcpy(b.data(), &length, 4);
        if (length)
            std::memcpy(b.data() + 4, data, length);
        return b;
    };
    int result;
    if (m_iDeviceType == 2) {
        std::vector<std::uint8_t> tx = block(pTXData, TXDataLen);
        result = SendControlCommand(0x1527, tx.data(), int(tx.size()), nullptr, nullptr);
        if (result) {
            std::vector<std::uint8_t> rx = block(pRXData, unsigned(RXDataLen));
            result = SendControlCommand(0x1528, rx.data(), int(rx.size()), nullptr, nullptr);
        }
    } else {
        std::vector<std::uint8_t> tx = block(pTXData, TXDataLen);
        unsigned length = unsigned(tx.size());
        m_Device.SendCMDToDriver(0x223688, 64, tx.data(), &length);
        result = 1;
        if (pRXData) {
            std::vector<std::uint8_t> rx = block(pRXData, unsigned(RXDataLen));
            length = unsigned(rx.size());
            result = m_Device.SendCMDToDriver(0x223688, 62, rx.data(), &length);
        } else {
            PrintMessage(3, "==>%s pRXData is NULL!!!\n", kName);
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_HIFTestGetTxRxData(unsigned char* a1, int* a2, unsigned char* a3, float* a4)
{
    static const char* const kName = "ULMAX::PLOX_HIFTestGetTxRxData";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int* rxLength = reinterpret_cast<int*>(a4);
    if (!a1 || !a2 || !a3 || !a4) {
        PrintMessage(3, "==>%s some parameters is NULL, return FALSE\n", kName);
        return 0;
    }
    if (m_iDeviceType == 2) {
        std::vector<std::uint8_t> reply(kHifReadBackMax, 0);
        int length = kHifReadBackMax;
        const int result = SendControlCommand(0x1529, nullptr, 0, reply.data(), &length);
        // Each length is checked against what the reply holds before its bytes are copied.
        std::uint32_t word;
        std::memcpy(&word, reply.data(), 4);
        const std::uint32_t txLength = ntohl(word);
        if (length < 8 || txLength > std::uint32_t(length - 8)) {
            PrintMessage(3, "%s TX length %u beyond the reply of %d bytes\n", kName, txLength, length);
            return 0;
        }
        std::memcpy(a1, reply.data() + 4, txLength);
        std::memcpy(&word, reply.data() + 4 + txLength, 4);
        const std::uint32_t rxLength32 = ntohl(word);
        if (rxLength32 > std::uint32_t(length) - 8 - txLength) {
            PrintMessage(3, "%s RX length %u beyond the reply of %d bytes\n", kName, rxLength32, length);
            return 0;
        }
        std::memcpy(a3, reply.data() + 8 + txLength, rxLength32);
        *a2 = int(txLength);
        *rxLength = int(rxLength32);
        return result;
    }
    // Driver level: the back-end's read-back, TX then RX.
    return m_Device.HIFTestGetTxRxData(a1, a2, a3, rxLength);
}

int ULMAX::PLOX_HIFTestGetStatus(int* a1, int* a2, int* a3, float* a4, int* a5, int* a6)
{
    static const char* const kName = "ULMAX::PLOX_HIFTestGetStatus";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    std::uint32_t status[7] = {};
    int result;
    if (m_iDeviceType == 2) {
        int length = sizeof status;
        SendControlCommand(0x1526, nullptr, 0, status, &length);
        result = int(status[0]);
    } else {
        unsigned length = sizeof status;
        if (!m_Device.SendCMDToDriver(0x223688, 61, status, &length)) {
            PrintMessage(3, "%s SendCMDToDriver fail\n", kName);
            return 2;
        }
        result = int(status[0]);
    }
    int* const outs[6] = {a1, a2, a3, reinterpret_cast<int*>(a4), a5, a6};
    for (int i = 0; i < 6; ++i)
        if (outs[i])
            *outs[i] = int(status[i + 1]);
    PrintMessage(3,
                 "==> %s  FailReason %d,pTxPktCount %d,pRxPktCount %d,pTxByteCount %d,pRxByteCount %d,pLastBulkIn %d,\n",
                 kName, int(status[1]), int(status[2]), int(status[3]), int(status[4]), int(status[5]),
                 int(status[6]));
    return result;
}

int ULMAX::PLOX_UDMAAction(unsigned char Action)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (m_iDeviceType == 2) {
        const std::uint32_t word = Action;
        return SendControlCommand(0x152A, &word, 4, nullptr, nullptr);
    }
    return DriverCommand(77, {Action});
}

int ULMAX::PLOX_MCUTest(int TestID)
{
    static const char* const kName = "ULMAX::PLOX_MCUTest";
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    m_EtherQA.bATEMode = 1;
    std::int32_t reply = -1;
    int length = 4;
    const int result = SendControlCommand(0x2102, &TestID, 4, &reply, &length);
    m_EtherQA.bATEMode = 0;
    PrintMessage(3, "<== %s ret %d return_data 0x%08x \n", kName, result, unsigned(reply) & 0xFFFFu);
    return result;
}
