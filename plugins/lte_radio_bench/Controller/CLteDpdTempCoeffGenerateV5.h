#pragma once
// Temperature coefficients of the DPD sections of an LTE target file of modem generation V5
// (DPD capability version 3): from the eight ADC calibration files, the PA gain compensation
// list of each temperature step, in the high mode only. Band support first (remembered), then
// the generation over the remembered bands.
#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Controller/LteTempCoeffIni.h"

class TIniFile;

class CLteDpdTempCoeffGenerateV5 {
public:
    // A DPD route: type 0 or another ("CCA"); CA index 0 the band's first section form, c >= 1
    // the "Route CA<c-1>" form.
    struct SDpdRoute {
        int band = 0;
        int route = 0;
        int type = 0;
        int caIndex = 0;
    };
    // The DPD route table; the default reads the LTE capability. False: it failed.
    using Source = std::function<bool(std::vector<SDpdRoute>*)>;
    static constexpr int kRoutesPerRow = 6;

    CLteDpdTempCoeffGenerateV5();
    explicit CLteDpdTempCoeffGenerateV5(Source source);

    // 0, 205 (no DPD route table) or 53 (a section in some files only); the bands found.
    int GetDpdSupportBand(TIniFile* target, TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], QStringList* bands);
    bool GetDpdTempCoefficent(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target);
    int Generate(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target);

    QString GetLastMessage() const { return m_message; }
    QStringList RememberedBands() const { return m_bands; }
    static QByteArray Section(int band, int type, int caIndex);

private:
    struct SRow {
        int band = 0;
        std::vector<SDpdRoute> routes;
    };
    bool BuildDpdBandTable(std::vector<SRow>* rows);
    bool CalculatePaGainOffsets(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], const QByteArray& section);
    bool CalculatePaGain(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target, const QByteArray& section);

    Source m_source;
    QString m_message;
    QStringList m_bands;           // the supported bands of the last support step
    QStringList m_routeBands;      // every band of the DPD route table, in order
    float m_offset[lte_temp_coeff::kAdcFiles] = {};
};
