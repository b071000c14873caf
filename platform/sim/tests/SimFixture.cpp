#include "SimFixture.h"

namespace {

void OnStageNames(const char* const* names, std::uint32_t mask)
{
    SCallbackRecord& record = CSimFixture::Record();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.mask = mask;
    record.names.clear();
    for (int i = 0; i < 32; ++i) {
        if (mask & (1u << i))
            record.names.emplace_back(names[i]);
    }
    record.threads.push_back(std::this_thread::get_id());
}

void OnStageProgress(int stage, int progress)
{
    SCallbackRecord& record = CSimFixture::Record();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.progress.emplace_back(stage, progress);
    record.threads.push_back(std::this_thread::get_id());
}

void OnTrace(const char* trace, void* context)
{
    SCallbackRecord& record = CSimFixture::Record();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.traces.emplace_back(trace, context);
    record.threads.push_back(std::this_thread::get_id());
}

void FillCommon(std::uint32_t* baud, std::int32_t* timeout, QUIL_Connect_Ptrs* ptrs, int* stopFlag)
{
    baud[0] = 9;
    baud[1] = 255;
    *timeout = 120000;
    ptrs->stage_names_cb = &OnStageNames;
    ptrs->stage_progress_cb = &OnStageProgress;
    ptrs->target_log_cb = &OnTrace;
    ptrs->target_log_ctx = &CSimFixture::Record();
    ptrs->stop_flag = stopFlag;
}

}  // namespace

void SCallbackRecord::Clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    mask = 0;
    names.clear();
    progress.clear();
    threads.clear();
    traces.clear();
    messages.clear();
}

SCallbackRecord& CSimFixture::Record()
{
    static SCallbackRecord record;
    return record;
}

void CSimFixture::SetUp()
{
    CQuilTest::SetUp();
    Record().Clear();
}

std::unique_ptr<SConnectRequest> CSimFixture::SpRequest()
{
    auto request = std::make_unique<SConnectRequest>();
    QUIL_SP_Connect_Request& sp = request->sp;
    FillCommon(sp.input.baudrate, &sp.input.ms_connect_timeout, &sp.ptrs, &request->stopFlag);
    sp.input.usb_enable = 1;
    sp.input.byte57 = 1;
    sp.ptrs.boot_arg = &request->bootArg;
    sp.ptrs.boot_arg_ptrs = &request->bootPtrs;
    request->bootPtrs.challenge_cb1 = &LinkAuth_AnswerChallenge;
    request->bootPtrs.challenge_cb2 = &LinkAuth_ReleaseAnswer;
    return request;
}

std::unique_ptr<SConnectRequest> CSimFixture::FpRequest()
{
    auto request = std::make_unique<SConnectRequest>();
    QUIL_FP_Connect_Request& fp = request->fp;
    FillCommon(fp.input.baudrate, &fp.input.ms_connect_timeout, &fp.ptrs, &request->stopFlag);
    fp.input.usb_enable = 1;
    fp.input.in_quil_mode = 1;
    fp.input.protocol = 1;
    return request;
}

int CSimFixture::ConnectSp(SConnectRequest& request)
{
    return QuilConn_Connect("SP Connection Module", &request.sp, &request.result);
}

int CSimFixture::ConnectFp(SConnectRequest& request)
{
    return QuilConn_Connect("FP Connection Module", &request.fp, &request.result);
}

QuilContext CSimFixture::Connect()
{
    auto request = SpRequest();
    const int result = ConnectSp(*request);
    EXPECT_EQ(result, QUIL_CONN_OK);
    EXPECT_NE(request->context, nullptr);
    return request->context;
}

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}
