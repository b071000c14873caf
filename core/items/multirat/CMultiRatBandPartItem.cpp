#include "items/multirat/CMultiRatBandPartItem.h"

#include <cstring>

#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/MultiRatIndex.h"

CMultiRatBandPartItem::CMultiRatBandPartItem(unsigned ratIndex, const SLayout& layout, int modes)
    : m_ratIndex(ratIndex),
      m_layout(layout),
      m_modes(modes),
      m_rows(static_cast<std::size_t>(modes) * kBands * layout.partCount * layout.recordSize)
{
}

CMultiRatBandPartItem::~CMultiRatBandPartItem() = default;

int CMultiRatBandPartItem::SlotOf(int part) const
{
    for (int k = 0; k < m_layout.partCount; ++k)
        if (m_layout.storageOrder[k] == part)
            return k;
    return 0;
}

unsigned char* CMultiRatBandPartItem::RecordAt(int mode, int bandIndex, int part)
{
    const std::size_t row = (static_cast<std::size_t>(mode) * kBands + static_cast<std::size_t>(bandIndex)) *
                            m_layout.partCount * m_layout.recordSize;
    return m_rows.data() + row + static_cast<std::size_t>(SlotOf(part)) * m_layout.recordSize;
}

const unsigned char* CMultiRatBandPartItem::PartRecord(int mode, int bandIndex, int part) const
{
    return const_cast<CMultiRatBandPartItem*>(this)->RecordAt(mode, bandIndex, part);
}

QUIL_MmrfBandPartHeader CMultiRatBandPartItem::Header(int mode, int bandIndex, int part) const
{
    QUIL_MmrfBandPartHeader header{};
    header.ratBit = multirat_index::RatMask(m_ratIndex);
    header.band = m_lteCapObj.GetBandByIndex(static_cast<std::uint8_t>(bandIndex));
    header.part = static_cast<std::uint16_t>(part);
    header.mode = static_cast<std::uint16_t>(mode);
    return header;
}

void CMultiRatBandPartItem::ResetRow(int mode, int bandIndex)
{
    for (int part = 0; part < m_layout.partCount; ++part) {
        unsigned char* record = RecordAt(mode, bandIndex, part);
        std::memset(record, 0, static_cast<std::size_t>(m_layout.recordSize));
        const QUIL_MmrfBandPartHeader header = Header(mode, bandIndex, part);
        std::memcpy(record, &header, sizeof(header));
    }
}

void CMultiRatBandPartItem::ClearPresent()
{
    std::memset(m_present, 0, sizeof(m_present));
}

int CMultiRatBandPartItem::UploadBand(int mode, int bandIndex)
{
    for (int part = 0; part < m_layout.partCount; ++part) {
        const QUIL_MmrfBandPartHeader header = Header(mode, bandIndex, part);
        const int result = ReadPartCommand(header, RecordAt(mode, bandIndex, part));
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatBandPartItem::DownloadBand(int mode, int bandIndex)
{
    for (int part = 0; part < m_layout.partCount; ++part) {
        unsigned char* record = RecordAt(mode, bandIndex, part);
        // The header names what is written, whatever a loaded or uploaded row carried.
        const QUIL_MmrfBandPartHeader header = Header(mode, bandIndex, part);
        std::memcpy(record, &header, sizeof(header));
        const int result = WritePartCommand(record);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}
