#include "items/gsm/CGsmWCoeffV5.h"

#include <cstring>
#include <memory>

#include "common/TIniFile.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/gsm/CGsmWCoeffLists.h"
#include "items/gsm/GsmItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr std::uint16_t kBothSets = QUIL_GSM_RX_CAL_V5_W_SET0 | QUIL_GSM_RX_CAL_V5_W_SET1;
const char* const kWCoeffV5Sections[CGsmWCoeffV5::kSetCount] = {gsm_item_texts::kWCoeffSection,
                                                                gsm_item_texts::kWCoeffRxdSection};

}  // namespace

CGsmWCoeffV5::CGsmWCoeffV5() = default;

CGsmWCoeffV5::~CGsmWCoeffV5() = default;

bool CGsmWCoeffV5::IsAnyWCoeffSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    return file != nullptr && (file->SectionExists(kWCoeffSection) || file->SectionExists(kWCoeffRxdSection));
}

int CGsmWCoeffV5::ReadSets(QUIL_GsmRxCalV5_Cnf* cnf)
{
    std::memset(cnf, 0, sizeof(*cnf));
    QUIL_GsmRxCalV5_GetReq req{};
    req.content = QUIL_GSM_RX_CAL_V5_CONTENT_W_COEFFICIENT;
    req.wSetMask = kBothSets;
    return QUIL_Rf_GetRxCalDataV5_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &req, cnf);
}

int CGsmWCoeffV5::UploadFromFlash()
{
    m_message.clear();
    for (bool& valid : m_isSetValid)
        valid = false;
    auto cnf = std::make_unique<QUIL_GsmRxCalV5_Cnf>();
    const int result = ReadSets(cnf.get());
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    m_isDataValid = true;
    for (bool& valid : m_isSetValid)
        valid = true;
    std::memcpy(m_sets, cnf->wSets, sizeof(m_sets));
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeffV5::DownloadToFlash()
{
    using namespace gsm_item_texts;
    if (const int code = BeginDownload())
        return code;
    if (!m_isSetValid[0] || !m_isSetValid[1]) {
        auto cnf = std::make_unique<QUIL_GsmRxCalV5_Cnf>();
        const int result = ReadSets(cnf.get());
        if (result != 0) {
            m_message = QLatin1String(kPartialUpdateMessage) + CQuilDeviceCall::ErrorText(result);
            return EQuilAppStatusCode_General_CommandFailed;
        }
        std::memcpy(m_targetCopy, cnf->wSets, sizeof(m_targetCopy));
        for (int set = 0; set < kSetCount; ++set) {
            if (!m_isSetValid[set])
                m_sets[set] = m_targetCopy[set];
        }
    }
    CCalDataIntegritySentry sentry;
    auto req = std::make_unique<QUIL_GsmRxCalV5_SetReq>();
    req->one = 1;
    req->wSetMask = kBothSets;
    std::memcpy(req->wSets, m_sets, sizeof(req->wSets));
    const int result = QUIL_Rf_SetRxCalDataV5_r(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, req.get());
    if (result != 0) {
        m_message = CQuilDeviceCall::ErrorText(result);
        return EQuilAppStatusCode_General_CommandFailed;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeffV5::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    m_message.clear();
    m_isDataValid = false;
    for (bool& valid : m_isSetValid)
        valid = false;
    if (const int code = CheckFile(file))
        return code;
    if (!IsAnyWCoeffSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    m_isDataValid = true;
    for (int set = 0; set < kSetCount; ++set) {
        // Only a set whose section is there counts as held: the other keeps the target's
        // coefficients on a download instead of going out as zeros.
        m_isSetValid[set] = HasSection(file, kWCoeffV5Sections[set]);
        std::int16_t image[CGsmWCoeffLists::kCount];
        std::int16_t real[CGsmWCoeffLists::kCount];
        CGsmWCoeffLists::Read(file, kWCoeffV5Sections[set], kWImageKey, image);
        CGsmWCoeffLists::Read(file, kWCoeffV5Sections[set], kWRealKey, real);
        for (int k = 0; k < CGsmWCoeffLists::kCount; ++k) {
            m_sets[set].entries[k].image = image[k];
            m_sets[set].entries[k].real = real[k];
        }
    }
    return EQuilAppStatusCode_Success;
}

int CGsmWCoeffV5::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    for (int set = 0; set < kSetCount; ++set) {
        std::int16_t image[CGsmWCoeffLists::kCount];
        std::int16_t real[CGsmWCoeffLists::kCount];
        for (int k = 0; k < CGsmWCoeffLists::kCount; ++k) {
            image[k] = m_sets[set].entries[k].image;
            real[k] = m_sets[set].entries[k].real;
        }
        m_rfCapSet.WriteGsmRfChipId(file, kWCoeffV5Sections[set]);
        CGsmWCoeffLists::Write(file, kWCoeffV5Sections[set], kWImageKey, image);
        CGsmWCoeffLists::Write(file, kWCoeffV5Sections[set], kWRealKey, real);
    }
    return EQuilAppStatusCode_Success;
}
