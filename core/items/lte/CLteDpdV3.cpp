#include "items/lte/CLteDpdV3.h"

namespace {

// Version 3's records, commands and limits.
struct SLteDpdV3Form {
    using Record = QUIL_LteDpdRecordV3;
    using ReadRequest = QUIL_LteDpdReadRequestV3;
    using ReadResponse = QUIL_LteDpdReadResponseV3;
    using WriteRequest = QUIL_LteDpdWriteRequestV3;
    using WriteStatus = QUIL_LteDpdWriteStatusV3;
    static constexpr int kSlots = CLteDpdV3::kRouteSlots;
    static constexpr int kVariants = CLteDpdV3::kVariants;
    static constexpr int kBatch = QUIL_LTE_DPD_V3_BATCH;
    static constexpr bool kLogsBandTests = true;
    static int Read(QuilContext ctx, const ReadRequest* request, ReadResponse* response)
    {
        return QuilCore_LTE_GetDpdV3(ctx, CQuilDeviceCall::kDefaultTimeoutMs, request, response);
    }
    static int Write(QuilContext ctx, const WriteRequest* request, WriteStatus* status)
    {
        return QuilCore_LTE_SetDpdV3(ctx, CQuilDeviceCall::kDefaultTimeoutMs, request, status);
    }
};

}  // namespace

CLteDpdV3::CLteDpdV3()
    : CLteDpdV2(SNoRecords{}), m_v3(std::make_unique<SStore<QUIL_LteDpdRecordV3>>(kRouteSlots, kVariants))
{
}

CLteDpdV3::CLteDpdV3(SNoRecords) : CLteDpdV2(SNoRecords{}) {}

CLteDpdV3::~CLteDpdV3() = default;

int CLteDpdV3::UploadFromFlash()
{
    return UploadTx<SLteDpdV3Form>(*m_v3);
}

int CLteDpdV3::DownloadToFlash()
{
    return DownloadTx<SLteDpdV3Form>(*m_v3);
}

int CLteDpdV3::ReadFromFile(TIniFile* file)
{
    return ReadTx<SLteDpdV3Form>(file, *m_v3);
}

int CLteDpdV3::WriteToFile(TIniFile* file)
{
    return WriteTx<SLteDpdV3Form>(file, *m_v3);
}

bool CLteDpdV3::IsAnyDpdSectionExist(TIniFile* file)
{
    return IsAnyTxSection(file, kVariants);
}

QByteArray CLteDpdV3::GetRecordBytes(int routeId, int variant) const
{
    return m_v3 ? m_v3->Bytes(routeId, variant) : QByteArray();
}

bool CLteDpdV3::IsRecordPresent(int routeId, int variant) const
{
    return m_v3 && m_v3->Has(routeId, variant);
}

bool CLteDpdV3::SetRecordPart(int routeId, int variant, const QByteArray& part)
{
    return m_v3 && m_v3->SetPart(routeId, variant, part);
}
