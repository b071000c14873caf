#include "Controller/CNrTestOperations.h"

#include "framework/v7/RfTestOperation.h"

const char* CNrTestOperations::GetNrTestStatusDescription(std::uint32_t status)
{
    static const char* const kTexts[] = {
        "NL1TST_CNF_STATUS_SUCCESS",
        "NL1TST_CNF_STATUS_FREQ_MISMATCH.\n\nDetails: Frequency cannot be exactly mapped to NR-ARFCN.",
        "NL1TST_CNF_STATUS_CELL_NOT_EXIST.\n\nDetails: Cell SSB can't be detected.",
        "NL1TST_CNF_STATUS_MB_MIB_DECODE_ERROR.\n\nDetails: Cell PBCH can't be detected.",
        "NL1TST_CNF_STATUS_SCELL_NOT_EXIST.\n\nDetails: SCell SSB can't be detected.",
    };
    return status < sizeof kTexts / sizeof kTexts[0] ? kTexts[status] : "Not found status descrption";
}

int CNrTestOperations::RunWithStatus(const char* name, int ordinal,
                                     const std::function<int(std::uint32_t* status)>& call, QString* message)
{
    std::uint32_t status = 0;
    const int code = RunRfTestOperation({name, ordinal, ERfFailureText::kPlainText}, [&] { return call(&status); },
                                        message);
    if (status != 0) {
        *message = QStringLiteral("Status error code (") + QString::number(status) + QStringLiteral(") :") +
                   QString::fromLatin1(GetNrTestStatusDescription(status));
        return kStatusError;
    }
    return code;
}
