#pragma once
// Writes a V7 record into an LTE page's model, each value as text at its member's
// trait.defaultValue. A path the model lacks stops the writing: the answer is the empty model
// with the failed group's message, so a half-written model never reaches a page.
#include <string>

#include <QJsonObject>

#include "QuilCoreLteRx.h"
#include "items/multirat/SAptProfileRecord.h"
#include "items/multirat/SPathLossV7Records.h"

class CLteDataModelResponseBuilderV7 {
public:
    // The APT profile page: the PA control level, the ten PA levels (all of them, whatever the
    // control level says), the 64 sub-band PA gains and power-detector values with their 8
    // temperature offsets per PA mode, the normal temperature index as stored, the coupler
    // losses and the 64 UL frequencies.
    std::string GetAptDataModelV7(QJsonObject model, SAptProfileRecord record) const;
    // The report rows of the normal-mode RSRP/RSRQ page: "measureCC" ("1st" to "5th") names
    // request group 2 to 6; its "mimo" of "4x4" sends the rows to the four-path group2, anything
    // else to group1. The model is changed in place.
    void RsrpRsrqRxResultUpdateV7(QJsonObject& model, const ERfTestResultGetMixRxRpt_CaMode_V5& report) const;

    // The RX path-loss page of a type-1 route (rows captioned by the power mode's supported gain
    // states from the capability) or of a type-2 route's selected frequency entry, path and gain
    // mode; the error model names the step that failed.
    std::string GetType1PathLossDataModelV7(QJsonObject model, const SPathLossType1Record& record) const;
    std::string GetType2PathLossDataModelV7(QJsonObject model, const SPathLossType2Record& record) const;
};
