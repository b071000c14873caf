/*
 * Turns V7 path-loss records of type 1 and type 2 into page models by handing them to the
 * rx_pathloss_v7 functions; type 1 also needs gain information, chosen by the page's selection.
 */
#include "Controller/CLteDataModelResponseBuilderV7.h"

#include "framework/v7/RxPathlossV7Fields.h"
#include "capability/CLteCapability.h"

std::string CLteDataModelResponseBuilderV7::GetType1PathLossDataModelV7(QJsonObject model,
                                                                      const SPathLossType1Record& record) const
{
    // An HPM selection asks the capability for index 0, any other for index 1.
    const bool hpm = rx_pathloss_v7::ReadSelection(model).hpm;
    CLteCapability capability;
    return rx_pathloss_v7::Type1Model(model, record, capability.GetSupportRxGainInfoV7(hpm ? 0 : 1));
}

std::string CLteDataModelResponseBuilderV7::GetType2PathLossDataModelV7(QJsonObject model,
                                                                      const SPathLossType2Record& record) const
{
    return rx_pathloss_v7::Type2Model(model, record);
}
