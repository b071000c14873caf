#pragma once
// Temperature coefficients of the TPC and RX path-loss sections of an LTE target file of modem
// generation V3, from eight calibration files made at the eight temperature-sensor steps (ADC0
// to ADC7, ADC3 the reference). First the band support step (which bands all nine files hold
// consistently, remembered), then the generation over the remembered bands, written key by key
// into the target file object (saving it is the caller's business).
#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Controller/LteTempCoeffIni.h"

class TIniFile;

class CLteTempCoeffGenerateV3 {
public:
    // A TX route: kind bit k (0 to 3) for each TPC section kind; CA index 0 the band's first
    // section form, c >= 1 the "Route CA<c-1>" form.
    struct STxRoute {
        int band = 0;
        int route = 0;
        int caIndex = 0;
        int kindMask = 0;
    };
    // An RX route: type 1 (CA index as for TX) or 2 ("Route NCCA<c>").
    struct SRxRoute {
        int band = 0;
        int route = 0;
        int caIndex = 0;
        int routeType = 0;
    };
    // Where the generator reads the target's routes and bands; the default reads the LTE
    // capability (the RX routes of the generation's form). False: the capability failed.
    struct SSource {
        std::function<bool(std::vector<STxRoute>*)> txRoutes;
        std::function<bool(std::vector<SRxRoute>*)> rxRoutes;
        std::function<bool(std::vector<int>*)> supportBands;
    };

    CLteTempCoeffGenerateV3();
    explicit CLteTempCoeffGenerateV3(SSource source);
    virtual ~CLteTempCoeffGenerateV3();

    // 0, 205 (no route table) or 53 (a section in some files only); the bands found.
    virtual int GetTxSupportBand(TIniFile* target, TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], QStringList* bands);
    virtual int GetRxSupportBand(TIniFile* target, TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], QStringList* bands);
    virtual bool GetTxTempCoefficent(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target);
    virtual bool GetRxTempCoefficent(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target);
    // TX, then RX when TX succeeded: 0 when both did, else 1.
    int Generate(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target);

    QString GetLastMessage() const { return m_message; }
    QStringList RememberedTxBands() const { return m_txBands; }
    QStringList RememberedRxBands() const { return m_rxBands; }

    static QByteArray TxSection(int band, int kind, int caIndex);
    static QByteArray RxSection(int band, int routeType, int caIndex);  // empty for other types

protected:
    // The capability's routes: RX routes of the V3 or the V5 form.
    static SSource CapabilitySourceOf(bool v5);

    struct SLimits {
        int txRoutesPerRow;
        int rxRoutesPerRow;
    };
    virtual SLimits Limits() const { return {4, 6}; }
    virtual const char* ClassName() const { return "CLteTempCoeffGenerateV3"; }

private:
    template <typename Route>
    struct SRow {
        int band = 0;
        std::vector<Route> routes;
    };
    bool BuildTxBandTable(std::vector<SRow<STxRoute>>* rows);
    bool BuildRxBandTable(std::vector<SRow<SRxRoute>>* rows);
    bool IsCapabilitySupportBand(int band, const std::vector<int>& supported, bool supportKnown) const;

    bool CalculatePaGainOffsets(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], const QByteArray& section);
    bool CalculatePdGainOffsets(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], const QByteArray& section);
    // Writes the eight steps of the three modes of one kind of list (PA gain or power detector).
    bool WriteCompensation(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target,
                           const QByteArray& section, const char* const keys[3], const double offsets[][3]);
    bool CalculatePaGain(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target, const QByteArray& section);
    bool CalculatePdGain(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target, const QByteArray& section);
    bool CalculateRx(TIniFile* adcFiles[lte_temp_coeff::kAdcFiles], TIniFile* target, const QByteArray& section,
                     bool ncca);
    bool SumRxLoss(TIniFile* file, int adc, const QByteArray& section, bool ncca, float* sum);

    SSource m_source;
    QString m_message;
    QStringList m_txBands;
    QStringList m_rxBands;
    double m_paGainOffset[lte_temp_coeff::kAdcFiles][3] = {};  // high, middle, low
    double m_pdGainOffset[lte_temp_coeff::kAdcFiles][3] = {};
};
