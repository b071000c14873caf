// The OID layer of CSerialOID: the command table and the set, query and chip-ID flows.
#include "wlan/ctp/CSerialOID.h"

#include "wlan/ctp/CtpTrace.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

std::uint32_t OidLoad32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

void OidStore32(std::uint8_t* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t OidEventLength(const std::uint8_t* event)
{
    return std::uint32_t(event[0] | (event[1] << 8));
}

constexpr std::uint32_t kOidTableSize = 10;

}  // namespace

const CSerialOID::SOidEntry CSerialOID::arOidCMDMapTable[10] = {
    {0x01010102, "OID_802_3_CURRENT_ADDRESS", 0xC1, &CSerialOID::PreBasicConfig, nullptr, &CSerialOID::PostMacAddress},
    {0xFFA0C801, "OID_IPC_MCR_RW", 0xC0, nullptr, nullptr, nullptr},
    {0xFFA0C803, "OID_IPC_EEPROM_RW", 0xC5, nullptr, nullptr, nullptr},
    {0xFFA0C901, "OID_IPC_TEST_MODE", 0x01, nullptr, &CSerialOID::PreModeTest, nullptr},
    {0xFFA0C903, "OID_CUSTOM_TEST_RX_STATUS", 0xC8, nullptr, nullptr, nullptr},
    {0xFFA0C906, "OID_IPC_ABORT_TEST_MODE", 0x01, nullptr, &CSerialOID::PreModeNormal, nullptr},
    {0xFFA0C911, "OID_CUSTOM_QZV_WIFI_TEST", 0x01, &CSerialOID::PreParamRead, &CSerialOID::PreParamWrite, nullptr},
    {0xFFA0C913, "OID_IPC_ICAP_TEST_MODE", 0x01, nullptr, &CSerialOID::PreModeIcap, nullptr},
    {0xFFA0C915, "OID_CUSTOM_TEST_ICAP_MODE", 0xED, &CSerialOID::PreCaptureStatus, &CSerialOID::PreCaptureSetup, nullptr},
    {0xFFA0C917, "OID_CUSTOM_TEST_ICAP_DUMP_DATA", 0xED, &CSerialOID::PreCaptureData, nullptr, nullptr},
};

int CSerialOID::CheckTableOrder(const SOidEntry* table, int count)
{
    for (int i = 1; i < count; ++i) {
        if (table[i].oid < table[i - 1].oid) {
            CtpTrace("ERROR: Incorrect order in arOidCMDMapTable: [%d] %s (0x%x) after [%d] %s (0x%x)\n", i, table[i].name,
                     table[i].oid, i - 1, table[i - 1].name, table[i - 1].oid);
            return 0;
        }
    }
    return 1;
}

int CSerialOID::getCMDID(std::uint32_t oid, std::uint8_t* cmdId, const SOidEntry** entry)
{
    int low = 0;
    int high = int(kOidTableSize) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const std::uint32_t at = arOidCMDMapTable[mid].oid;
        if (at == oid) {
            CtpTrace("getCMDID : CMD ID is 0x%x\n", arOidCMDMapTable[mid].cmdId);
            if (cmdId)
                *cmdId = arOidCMDMapTable[mid].cmdId;
            if (entry)
                *entry = &arOidCMDMapTable[mid];
            return 0;
        }
        if (at < oid)
            low = mid + 1;
        else
            high = mid - 1;
    }
    CtpTrace("getCMDID : No CMD ID found\n");
    return -1;
}

int CSerialOID::EnumAdapter(std::vector<AdapterName>& list)
{
    char name[129];
    char description[129];
    std::snprintf(name, sizeof name, "COM%d_INF", m_port);
    std::snprintf(description, sizeof description, "WiFi Adapter on COM%d", m_port);
    // The texts are ASCII: widening is byte by byte.
    list.push_back({std::wstring(name, name + std::strlen(name)),
                    std::wstring(description, description + std::strlen(description))});
    CtpTrace("Enum %d adapters", int(list.size()));
    return int(list.size());
}

std::uint8_t* CSerialOID::PreBuild(SendDataReq& request, std::uint32_t expected, bool checkPointer, std::uint32_t size,
                                   const char* outOfMemory)
{
    std::uint8_t* buffer = cnmMemAlloc(size);
    if (!buffer) {
        CtpTrace("%s", outOfMemory);
        return nullptr;
    }
    if (request.length != expected || (checkPointer && !request.payload)) {
        CtpTrace("WARNING: Invalid data length or Null data pointer\n");
        cnmMemFree(buffer);
        return nullptr;
    }
    return buffer;
}

bool CSerialOID::PreModeSwitch(SendDataReq& request, std::uint32_t mode)
{
    if (request.length != 0) {
        CtpTrace("WARNING: The Set Test Mode OID has invalid (none zero) buf length.\n");
        return false;
    }
    std::uint8_t* buffer = PreBuild(request, 0, false, 12, "WARNING: Out of mem resouce for CMD Test CTRL\n");
    if (!buffer)
        return false;
    buffer[0] = 0;
    OidStore32(buffer + 4, mode);
    request.payload = buffer;
    request.length = 12;
    return true;
}

bool CSerialOID::PreModeTest(SendDataReq& request)
{
    return PreModeSwitch(request, 1);
}

bool CSerialOID::PreModeNormal(SendDataReq& request)
{
    return PreModeSwitch(request, 0);
}

bool CSerialOID::PreModeIcap(SendDataReq& request)
{
    return PreModeSwitch(request, 2);
}

bool CSerialOID::PreCopy(SendDataReq& request, std::uint32_t expected, std::uint32_t size, std::uint32_t copied)
{
    std::uint8_t* buffer = PreBuild(request, expected, true, size, "WARNING: Out of mem resouce for CMD Test CTRL in RF test\n");
    if (!buffer)
        return false;
    buffer[0] = 1;
    std::memcpy(buffer + 4, request.payload, copied);
    request.payload = buffer;
    request.length = std::uint16_t(size);
    return true;
}

bool CSerialOID::PreParamWrite(SendDataReq& request)
{
    return PreCopy(request, 8, 12, 8);
}

bool CSerialOID::PreParamRead(SendDataReq& request)
{
    // The same record as a write, with the action byte 2.
    if (!PreCopy(request, 8, 12, 8))
        return false;
    const_cast<std::uint8_t*>(request.payload)[0] = 2;
    return true;
}

bool CSerialOID::PreCaptureSetup(SendDataReq& request)
{
    return PreCopy(request, 4100, 88, 84);
}

bool CSerialOID::PreCaptureStatus(SendDataReq& request)
{
    return PreCopy(request, 68, 88, 68);
}

bool CSerialOID::PreCaptureData(SendDataReq& request)
{
    return PreCopy(request, 560, 88, 84);
}

bool CSerialOID::PreBasicConfig(SendDataReq& request)
{
    std::uint8_t* buffer = cnmMemAlloc(12);
    if (!buffer) {
        CtpTrace("WARNING: Out of mem resouce for CMD Basic Configre\n");
        return false;
    }
    request.payload = buffer;
    request.length = 12;
    return true;
}

bool CSerialOID::PostMacAddress(const std::uint8_t* event, void* buffer, std::uint32_t length, std::uint32_t* written)
{
    std::uint32_t count = 6;
    if (length < 6) {
        CtpTrace("ERROR: Buff len (%d) < MAC address length", int(length));
        count = length;
    }
    const std::uint32_t available = OidEventLength(event) - kEventHeaderSize;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::memset(out, 0, count);
    std::memcpy(out, event + kEventHeaderSize, count < available ? count : available);
    if (written)
        *written = 6;
    return true;
}

bool CSerialOID::TxDataQueued(std::uint8_t seq)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_pTxQ)
        return false;
    const TFCB* node = m_pTxQ->data.head;
    for (std::uint32_t i = 0; node && i < m_pTxQ->data.count; ++i, node = node->next) {
        if (node->frame && node->frame[7] == seq)
            return true;
    }
    return false;
}

int CSerialOID::WaitTxDone(std::uint8_t seq, const char* const texts[3], std::uint32_t cmdId)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(5000);
    bool acknowledged = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !m_txDoneEvent.Wait(int(left))) {
            CtpTrace("%s", texts[0]);
            return 0;
        }
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_pTxQ || !m_pTxQ->done.count) {
            CtpTrace("ERROR: TX Done Q is empty when tx done event\n");
            return 0;
        }
        // A command whose caller gave up on it can complete while this one still waits behind
        // it in the TX data queue: that completion is not this command's. It is discarded (the
        // lookup traces it) and the wait goes on, within the same 5000 ms.
        const TFCB* head = m_pTxQ->done.head;
        if (TxDataQueued(seq) && !(head->eTxState == 2 && head->seq > seq)) {
            findTxDoneBySeq(seq);
            continue;
        }
        TFCB* done = findTxDoneBySeq(seq);
        if (!done) {
            if (cmdId > 0xFF)
                CtpTrace(texts[1], seq);
            else
                CtpTrace(texts[1], cmdId, seq);
            return 0;
        }
        acknowledged = done->retry == 0;
        done->eTxState = 0;
        break;
    }
    if (!acknowledged) {
        CtpTrace(texts[2], cmdId);
        return 0;
    }
    return 1;
}

std::uint8_t* CSerialOID::WaitReply(std::uint8_t seq, std::uint32_t oid, bool chipId)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_receiveRequestEvent.Set();
        if (!m_rxDataEvent.Wait(1000))
            continue;
        if (!chipId)
            CtpTrace("Check for Query CMD response\n");
        std::uint8_t* event = nullptr;
        bool queued = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            if (m_pRxQ && m_pRxQ->data.count) {
                queued = true;
                if (RFB* match = findEventBySeq(m_pRxQ->data, seq)) {
                    event = match->event;
                    match->rxType = 0;
                    match->event = nullptr;
                }
                if (m_pRxQ->data.count)
                    ageEvents(m_pRxQ->data, seq);
            }
        }
        if (event)
            return event;
        if (queued) {
            if (chipId)
                CtpTrace("WARN: No seq. matched in this RX for GetChipID");
            else
                CtpTrace("WARN: No matched Seq. No. in this RX done for Query OID: 0x%x\n", oid);
        }
    }
    if (!chipId)
        CtpTrace("WARN: No Resp Event received for Query OID: 0x%x\n", oid);
    return nullptr;
}

int CSerialOID::SetOID(CAdapter*, std::uint32_t oid, const void* payload, std::uint32_t length)
{
    CtpDebug("CSerialOID::SetOID");
    std::uint8_t cmdId = 0;
    const SOidEntry* entry = nullptr;
    if (getCMDID(oid, &cmdId, &entry) != 0) {
        CtpTrace("WARNING: Not Supported Set OID\n");
        return 0;
    }
    CtpTrace("Set OID: 0x%x, Corresponding CMD ID: 0x%x\n", oid, cmdId);
    SendDataReq request {cmdId, m_cmdSeq++, 1, std::uint16_t(length), static_cast<const std::uint8_t*>(payload)};
    if (length > 0xFFFF - kHeaderSize) {
        CtpTrace("WARNING: Invalid data length or Null data pointer\n");
        return 0;
    }
    std::uint8_t* built = nullptr;
    if (entry->setPre) {
        if (!(this->*entry->setPre)(request)) {
            CtpTrace("WARNING: Preprocess fail in Set OID 0x%x\n", oid);
            return 0;
        }
        built = const_cast<std::uint8_t*>(request.payload);
    }
    const int queued = processSendDataReq(request);
    if (built)
        cnmMemFree(built);
    if (queued != 0) {
        CtpTrace("WARNING: Set OID Failed in sending tx req\n");
        return 0;
    }
    static const char* const kTexts[3] = {"WARNING: TX Done for Set OID CMD Timeout\n",
                                          "WARNING: Set CMD (0x%x) Seq. no (0x%x) is not found in TxDoneQ\n",
                                          "WARNING: Send Set CMD failed. CMD ID 0x%x\n"};
    return WaitTxDone(request.seq, kTexts, cmdId);
}

int CSerialOID::QueryFlow(std::uint32_t oid, const void* input, std::uint32_t inputLength, void* output,
                          std::uint32_t outputLength, std::uint32_t* written, bool wholeReply)
{
    std::uint8_t cmdId = 0;
    const SOidEntry* entry = nullptr;
    if (getCMDID(oid, &cmdId, &entry) != 0) {
        CtpTrace("WARNING: Not Supported Query OID\n");
        return 0;
    }
    CtpTrace("Query OID: 0x%x, Corresponding CMD ID: 0x%x\n", oid, cmdId);
    if (inputLength > 0xFFFF - kHeaderSize) {
        CtpTrace("WARNING: Invalid data length or Null data pointer\n");
        return 0;
    }
    SendDataReq request {cmdId, m_cmdSeq++, 0, std::uint16_t(inputLength), static_cast<const std::uint8_t*>(input)};
    std::uint8_t* built = nullptr;
    if (entry->queryPre) {
        if (!(this->*entry->queryPre)(request)) {
            CtpTrace("WARNING: Preprocess fail in Query OID 0x%x\n", oid);
            return 0;
        }
        built = const_cast<std::uint8_t*>(request.payload);
    }
    const int queued = processSendDataReq(request);
    if (built) {
        cnmMemFree(built);
        CtpDebug("cnmMemFree in queryOID!!");
    }
    if (queued != 0) {
        CtpTrace("WARNING: Query OID Failed in sending tx req\n");
        return 0;
    }
    static const char* const kTexts[3] = {"WARNING: TX Done for Query OID CMD Timeout\n",
                                          "WARNING: Query CMD (0x%x) Seq. no (0x%x) is not found in TxDoneQ\n",
                                          "WARNING: Send  Query CMD failed.  CMD ID 0x%x\n"};
    if (!WaitTxDone(request.seq, kTexts, cmdId))
        return 0;
    CtpTrace("Waiting for Query CMD response\n");
    std::uint8_t* event = WaitReply(request.seq, oid, false);
    if (!event)
        return 0;
    int result = 1;
    if (entry->queryPost) {
        result = (this->*entry->queryPost)(event, output, outputLength, written) ? 1 : 0;
    } else {
        const std::uint32_t length = OidEventLength(event);
        std::uint32_t count = length - kEventHeaderSize;
        if (!wholeReply)
            CtpTrace("GetRxStat len=%d evtlen=%d buflen=%d", int(length), int(kEventHeaderSize), int(outputLength));
        // A reply longer than the caller's buffer is cut to it.
        if (count > outputLength) {
            CtpTrace("ERROR: Received size: %d, Buf size: %d", int(count), int(outputLength));
            count = outputLength;
        }
        if (count && output)
            std::memcpy(output, event + kEventHeaderSize, count);
        if (written)
            *written = count;
    }
    cnmMemFree(event);
    return result;
}

int CSerialOID::QueryOID(CAdapter*, std::uint32_t oid, void* buffer, std::uint32_t length, std::uint32_t* written)
{
    CtpDebug("CSerialOID::QueryOID");
    CtpDebug("CSerialOID::QueryOID   +++");
    const int result = QueryFlow(oid, buffer, length, buffer, length, written, false);
    CtpDebug("CSerialOID::QueryOID   ---");
    return result;
}

int CSerialOID::QueryOIDRxStat(CAdapter*, std::uint32_t oid, const void* input, std::uint32_t inputLength,
                               std::uint32_t* written, void* output, std::uint32_t outputLength)
{
    CtpDebug("CSerialOID::QueryOIDRxStat");
    CtpDebug("CSerialOID::QueryOIDRxStat   +++");
    const int result = QueryFlow(oid, input, inputLength, output, outputLength, written, true);
    CtpDebug("CSerialOID::QueryOIDRxStat   ---");
    return result;
}

int CSerialOID::GetChipID(std::uint32_t* chipId, const std::wstring&)
{
    CtpDebug("CSerialOID::GetChipID");
    std::uint32_t value = 0;
    if (chipId)
        *chipId = 0;
    const std::uint8_t zeros[4] = {};
    SendDataReq request {0x53, m_cmdSeq++, 0, 4, zeros};
    int ok = 0;
    if (processSendDataReq(request) != 0) {
        CtpTrace("WARNING: Get ChipID Failed in sending tx req\n");
    } else {
        static const char* const kTexts[3] = {"WARNING: TX Done for Get Chip ID CMD Timeout\n",
                                              "WARNING: Get Chip ID CMD Seq. no (0x%x) is not found in TxDoneQ\n",
                                              "WARNING: Send Get ChipID CMD failed\n"};
        // A command ID above one byte selects the texts' single-argument form.
        if (WaitTxDone(request.seq, kTexts, 0x100)) {
            if (std::uint8_t* event = WaitReply(request.seq, 0, true)) {
                if (OidEventLength(event) >= kEventHeaderSize + 4)
                    value = OidLoad32(event + kEventHeaderSize);
                cnmMemFree(event);
                CtpTrace("Chip ID:0x%x", value);
                ok = 1;
            }
        }
    }
    if (!ok) {
        CtpTrace("Get Chip ID failed");
        return 0;
    }
    if (chipId)
        *chipId = value;
    return 1;
}
