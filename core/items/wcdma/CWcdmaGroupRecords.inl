// Template definitions of CWcdmaGroupRecords.h.
#include <cstring>
#include <memory>

#include <QDebug>

template <typename Form>
std::uint8_t* CWcdmaGroupPacker::RegionOf(typename Form::Record& record, EWcdmaGroupRegion region, int* recordSize)
{
    switch (region) {
    case kWcdmaRegionMain:
        *recordSize = static_cast<int>(sizeof(typename Form::PathLossBand));
        return reinterpret_cast<std::uint8_t*>(record.main);
    case kWcdmaRegionDiversity:
        *recordSize = static_cast<int>(sizeof(typename Form::PathLossBand));
        return reinterpret_cast<std::uint8_t*>(record.diversity);
    case kWcdmaRegionTpc:
    default:
        *recordSize = QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE;
        return &record.tpc[0][0];
    }
}

template <typename Form>
CWcdmaGroupPacker::SResult CWcdmaGroupPacker::Write(QuilContext ctx, int timeoutMs, EWcdmaGroupRegion region,
                                                    const std::vector<std::vector<int>>& groups, const Fill& fill)
{
    SResult result;
    // Records of 8 to 19 KB live on the heap, never on a worker's stack.
    auto record = std::make_unique<typename Form::Record>();
    for (const std::vector<int>& group : groups) {
        if (group.empty() || static_cast<int>(group.size()) > Form::kBands)
            continue;  // callers cut the groups; a group that does not fit is never sent half-built
        std::memset(record.get(), 0, sizeof(*record));
        record->head[0] = 1;
        record->head[1 + region] = static_cast<std::uint8_t>(group.size());
        int recordSize = 0;
        std::uint8_t* regionStart = RegionOf<Form>(*record, region, &recordSize);
        for (std::size_t i = 0; i < group.size(); ++i)
            fill(group[i], regionStart + i * static_cast<std::size_t>(recordSize));
        result.quilResult = Form::Set(ctx, timeoutMs, record.get());
        if (result.quilResult != 0)
            break;
    }
    return result;
}

template <typename Form>
CWcdmaGroupPacker::SResult CWcdmaGroupPacker::Read(QuilContext ctx, int timeoutMs, EWcdmaGroupRegion region,
                                                   const std::vector<std::vector<int>>& groups, const Take& take)
{
    SResult result;
    auto response = std::make_unique<typename Form::Record>();
    for (const std::vector<int>& group : groups) {
        if (group.empty() || static_cast<int>(group.size()) > Form::kBands)
            continue;
        typename Form::ReadReq request{};
        request.count[region] = static_cast<std::uint8_t>(group.size());
        std::uint8_t* list = region == kWcdmaRegionMain ? request.mainBands
                             : region == kWcdmaRegionDiversity ? request.divBands
                                                               : request.tpcBands;
        for (std::size_t i = 0; i < group.size(); ++i)
            list[i] = static_cast<std::uint8_t>(group[i]);
        std::memset(response.get(), 0, sizeof(*response));
        result.quilResult = Form::Get(ctx, timeoutMs, &request, response.get());
        if (result.quilResult != 0)
            break;
        int recordSize = 0;
        const std::uint8_t* regionStart = RegionOf<Form>(*response, region, &recordSize);
        const int count = response->head[region] < Form::kBands ? response->head[region] : Form::kBands;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* record = regionStart + static_cast<std::size_t>(i) * static_cast<std::size_t>(recordSize);
            const int band = record[0];
            if (band < 1 || band > QUIL_WCDMA_MAX_BAND) {
                // The band byte is the target's word: it never indexes the band table unchecked.
                qWarning().noquote() << QStringLiteral("WCDMA grouped read: record %1 names band %2; ignored")
                                            .arg(i)
                                            .arg(band);
                result.ignoredBands.push_back(band);
                continue;
            }
            take(band, record);
        }
    }
    return result;
}
