#pragma once

#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/gui/CGraph.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class ULMAX;

// The expected noise power (dB) of each bin of a golden unit's 512-point spectrum, bin 256 at
// the centre.
extern const double g_goldenNoisePower[512];

// The capture window over the engine's capture model: node, trigger and length choices, the
// spectrum or time plot and the settings calls of the engine. Each widget's object name is its
// control number ("1000" is "Start Capture").
class CFftGraph : public QDialog
{
public:
    CFftGraph(ULMAX* engine, QWidget* parent = nullptr);
    ~CFftGraph() override;

    // Fills the lists, applies the settings file and draws the first plot.
    void OnInitDialog();
    // Stores one capture setting; 1 in every case.
    int SetFFTSettings(int action, const int* value, int, const void* bssid, int);
    // Starts (non-zero) or stops a capture; 1.
    int StartFFTCapture(int bStart);
    CFftGraph* SetWFSelectMask(int mask);

    // The plot builder.
    void RefreshGraph();
    void UpdateFftGraph(const SFftPoint* items, double power, int count);
    int UpdateFrequenyTimeDomain_N(int n);
    // The 512-point build of the Korv and Wemp paths.
    void UpdateFrequenyTimeDomain();
    void CreateDefaultGraph();

    // The control of a number (null when the dialog has none of it).
    QWidget* Control(int id) const;
    CFftCapture& Model() { return m_model; }
    // The window size that shows the plot and every control without scrolling.
    QSize FullSize() const;
    CGraph* Graph() { return m_pGraph.get(); }
    const FunctionParams* Params() const { return m_lpfs.get(); }
    // The selected index of a combo, -1 clamped to 0 so that it never indexes outside a list.
    static int ClampedIndex(const QComboBox* combo);
    // The node kind of a node list text: 0 ADC, 3..8 DLPF..Thermal, 1 any other.
    static int NodeType(const std::string& text);

    // Dialog and capture state (the model holds the sample buffers and spectra).
    int m_iDomain = 0, m_iTimeStart = 0, m_iTimeEnd = 0, m_iGoldenUnit = 0, m_iGoldenUnitIOutput = 0,
        m_iGoldenUnitQOutput = 0, m_iTrigger = 0, m_i160M = 0, m_iShowWFAll = 0, m_iWFSelect = 0,
        m_iFFTSize = 0, m_iGoldenShow = 0, m_iOnce = 0, m_iEvt = 0, m_iNode = 0, m_iCaptureStopLen = 0,
        m_iCaptureStopCycle = 0, m_iTriggerBand = 0, m_iMacTriggerEvt = 0, m_iFFTSaveIQ = 0,
        m_iTriggerPhy = 0, m_iCaptureSource = 0, m_iCaptureDelay = 0, m_iFftGraphState = 0,
        m_bNoNeedGraph = 0, m_bPlatformStarted = 0, m_iDeviceType = -1;
    std::uint8_t m_BSSID[6] = {};
    // Where the Q series of the last time build starts.
    std::size_t m_qOffset = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void BuildControls();
    // The size that shows everything, cut to the screen.
    void FitToScreen();
    QComboBox* Combo(int id) const;
    QCheckBox* Check(int id) const;
    void SetShown(const std::vector<int>& ids, int flag);
    void OnDomainChanged();
    void OnNodeChanged();
    void OnStartCaptureClicked();
    void OnPlatformStartClicked();
    int SystemBwCode() const;
    bool IsFamily(const char* family) const { return m_model.IsFamily(family); }

    ULMAX* m_pEngine;
    CFftCapture& m_model;
    std::map<int, QWidget*> m_controls;
    QWidget* m_plotArea = nullptr;
    QScrollArea* m_panel = nullptr;
    QWidget* m_typeGroup = nullptr;
    std::unique_ptr<CGraph> m_pGraph;
    std::unique_ptr<FunctionParams> m_lpfs;
    std::vector<SFftPoint> m_FreqPlot;
    std::vector<SFftPoint> m_TimeItemsKorv;
    const SFftPoint* m_pPlotItems = nullptr;
};

// Lets the device layer show and release dialogs of this kind; a host that runs a QApplication
// calls it once.
void ZvbRegisterFftDialog();
