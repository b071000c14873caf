#include <vector>

#include "common/QuilErrorCode.h"

#include <QVariant>

#include <gtest/gtest.h>


TEST(QuilErrorCode, TableHasTwentyOneRowsInCodeOrder)
{
    const int codes[kErrorCodeTableSize] = {0, 1, 2, 3, 4, 5, 50, 51, 52, 53, 100, 101, 102, 103,
                                            200, 201, 202, 203, 204, 205, 206};
    for (int row = 0; row < kErrorCodeTableSize; ++row) {
        EXPECT_EQ(ErrorCodeTable[row].m_code, codes[row]) << "row " << row;
        EXPECT_EQ(&FindErrorCodeInfo(codes[row]), &ErrorCodeTable[row]) << "row " << row;
        EXPECT_FALSE(ErrorCodeTable[row].m_message.isEmpty());
    }
}

struct SLookupCase {
    int m_code;
    int m_level;
    const char* m_message;
    const char* m_hint;
};

void PrintTo(const SLookupCase& c, std::ostream* os)
{
    *os << "code " << c.m_code;
}

class QuilErrorCodeLookup : public ::testing::TestWithParam<SLookupCase> {};

TEST_P(QuilErrorCodeLookup, FindsRow)
{
    const SLookupCase& c = GetParam();
    const SErrorCodeInfo& info = FindErrorCodeInfo(c.m_code);
    EXPECT_EQ(info.m_level, c.m_level);
    EXPECT_EQ(info.m_message, QString::fromUtf8(c.m_message));
    EXPECT_EQ(info.m_hint, QString::fromUtf8(c.m_hint));
}

std::vector<QuilErrorCodeLookup::ParamType> RowsOfQuilErrorCodeLookup()
{
    return {
        SLookupCase{0, 0, "Operation is successful.", ""},
        SLookupCase{51, 1, "Data does not exist in this file.",
                    "Please select the file that includes the data you want to operate."},
        SLookupCase{50, 2, "File can not be operated", "Please check your file path"},
        SLookupCase{100, 2, "Failed to get data from NVRAM DB.",
                    "Getting the buffer size by its LID data has problem.\nPlease check your DB version."},
        SLookupCase{200, 1, "Rf chip ID is mismatch.",
                    "The Rf chip ID in the file does not match that in the target.\nPlease recheck the file or SW load."},
        SLookupCase{203, 2, "L1 Status code != SUCCESS ",
                    "Please recheck SW load stability and parameter setting of the command."},
        SLookupCase{204, 2, "Afc evaluation encounter problem.", "Please the input value of Frequence error and AFC DAC"},
        SLookupCase{4, 0, "Terminated by user.", ""}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuilErrorCodeLookup,
    ::testing::ValuesIn(RowsOfQuilErrorCodeLookup()));

TEST(QuilErrorCode, UnknownCodesFallBackToTheLastRowNotGeneralError)
{
    const SErrorCodeInfo& last = FindErrorCodeInfo(EQuilAppStatusCode_Target_CalibrationFlowFailed);
    EXPECT_EQ(last.m_code, 206);
    EXPECT_EQ(last.m_level, 2);
    EXPECT_EQ(last.m_message, QString::fromUtf8("Run calibration library flow failed."));
    EXPECT_TRUE(last.m_hint.isEmpty());
    for (int code : {6, 49, 54, 99, 104, 199, 207, -1, 1 << 30})
        EXPECT_EQ(&FindErrorCodeInfo(code), &last) << code;
}

TEST(QuilErrorCode, ResultRecordIsAQtValueType)
{
    SEachItemOperationResult r{QString::fromUtf8("AFC"), EQuilAppStatusCode_File_SectionNonExist, QString::fromUtf8("x")};
    const QVariant v = QVariant::fromValue(r);
    const auto back = v.value<SEachItemOperationResult>();
    EXPECT_EQ(back.m_itemName, QString::fromUtf8("AFC"));
    EXPECT_EQ(back.m_resultCode, 51);
    EXPECT_EQ(back.m_message, QString::fromUtf8("x"));
    EXPECT_EQ(SEachItemOperationResult().m_resultCode, 0);
    EXPECT_GT(qMetaTypeId<QVector<SEachItemOperationResult>>(), 0);
}
