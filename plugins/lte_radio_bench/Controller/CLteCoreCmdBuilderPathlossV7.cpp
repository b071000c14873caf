#include "Controller/CLteCoreCmdBuilderV7.h"

#include "framework/v7/RxPathlossV7Fields.h"

SPathLossType1Record CLteCoreCmdBuilderV7::GetType1PathLossCmdV7(QJsonObject page, SPathLossType1Record record) const
{
    return rx_pathloss_v7::MergeType1(page, record);
}

SPathLossType2Record CLteCoreCmdBuilderV7::GetType2PathLossCmdV7(QJsonObject page, SPathLossType2Record record) const
{
    return rx_pathloss_v7::MergeType2(page, record);
}
