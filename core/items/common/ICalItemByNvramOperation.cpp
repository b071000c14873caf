#include "items/common/ICalItemByNvramOperation.h"

#include <vector>

#include "items/common/CQuilDeviceCall.h"

namespace {

// Record 1 of every LID, in the given order.
struct SRecordOneList {
    template <typename List>
    explicit SRecordOneList(const List& lids)
    {
        for (CNvramLidBuffer* lid : lids) {
            names.push_back(lid ? lid->Lid() : nullptr);
            indexes.push_back(1);
            sizes.push_back(lid ? lid->Size() : 0);
            buffers.push_back(lid ? lid->Data() : nullptr);
        }
    }
    SNvramRecordList List() const
    {
        return SNvramRecordList{static_cast<std::int32_t>(names.size()), names.data(), indexes.data(), sizes.data(),
                                buffers.data()};
    }

    std::vector<const char*> names;
    std::vector<std::uint16_t> indexes;
    std::vector<std::int32_t> sizes;
    std::vector<std::uint8_t*> buffers;
};

}  // namespace

ICalItemByNvramOperation::ICalItemByNvramOperation(QObject* parent) : IGeneralOperation(parent) {}

ICalItemByNvramOperation::~ICalItemByNvramOperation() = default;

int ICalItemByNvramOperation::FailWith(int code, int result, EMessageForm form)
{
    m_message = form == EMessageForm::ResultPrefixed ? CQuilDeviceCall::ResultMessage(result)
                                                     : CQuilDeviceCall::ErrorText(result);
    return code;
}

int ICalItemByNvramOperation::FailCommand(int quilResult, EMessageForm form)
{
    return FailWith(EQuilAppStatusCode_General_CommandFailed, quilResult, form);
}

int ICalItemByNvramOperation::StandardNvramUpload(const std::vector<CNvramLidBuffer*>& lids, EMessageForm form)
{
    BeginUpload();
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, form);
    // The list is built after InitLidBuffer so that it sees the buffers just allocated.
    const SRecordOneList records(lids);
    result = m_nvramMan.ReadNvram(records.List());
    if (result != 0)
        return FailCommand(result, form);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, form);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int ICalItemByNvramOperation::StandardNvramDownload(std::initializer_list<CNvramLidBuffer*> lids, EMessageForm form)
{
    if (const int code = BeginDownload())
        return code;
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, form);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, form);
    const SRecordOneList records(lids);
    result = m_nvramMan.WriteNvram(records.List());
    if (result != 0)
        return FailCommand(result, form);
    return EQuilAppStatusCode_Success;
}

int ICalItemByNvramOperation::MergingNvramDownload(const std::vector<CNvramLidBuffer*>& current,
                                                   const std::vector<CNvramLidBuffer*>& written, EMessageForm form)
{
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, form);
    result = ReadRecords(current);
    if (result != 0)
        return FailCommand(result, form);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, form);
    result = WriteRecords(written);
    if (result != 0)
        return FailCommand(result, form);
    return EQuilAppStatusCode_Success;
}

int ICalItemByNvramOperation::ReadRecords(const std::vector<CNvramLidBuffer*>& lids)
{
    const SRecordOneList records(lids);
    return m_nvramMan.ReadNvram(records.List());
}

int ICalItemByNvramOperation::WriteRecords(const std::vector<CNvramLidBuffer*>& lids)
{
    const SRecordOneList records(lids);
    return m_nvramMan.WriteNvram(records.List());
}
