#pragma once

#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/CFftCaptureSession.h"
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

    // The capture settings and start shared with the engine path (declared before the names
    // that refer into it).
    CFftCaptureSession m_session;
    // Dialog state; the capture settings are the session's, the buffers and spectra the model's.
    int m_iTimeStart = 0, m_iTimeEnd = 0, m_iGoldenUnit = 0, m_iGoldenUnitIOutput = 0, m_iGoldenUnitQOutput = 0,
        m_iShowWFAll = 0, m_iGoldenShow = 0, m_bPlatformStarted = 0;
    int &m_iDomain = m_session.m_iDomain, &m_iTrigger = m_session.m_iTrigger, &m_i160M = m_session.m_i160M,
        &m_iWFSelect = m_session.m_iWFSelect, &m_iFFTSize = m_session.m_iFFTSize, &m_iOnce = m_session.m_iOnce,
        &m_iEvt = m_session.m_iEvt, &m_iNode = m_session.m_iNode, &m_iCaptureStopLen = m_session.m_iCaptureStopLen,
        &m_iCaptureStopCycle = m_session.m_iCaptureStopCycle, &m_iTriggerBand = m_session.m_iTriggerBand,
        &m_iMacTriggerEvt = m_session.m_iMacTriggerEvt, &m_iFFTSaveIQ = m_session.m_iFFTSaveIQ,
        &m_iTriggerPhy = m_session.m_iTriggerPhy, &m_iCaptureSource = m_session.m_iCaptureSource,
        &m_iCaptureDelay = m_session.m_iCaptureDelay, &m_bNoNeedGraph = m_session.m_bNoNeedGraph,
        &m_iDeviceType = m_session.m_iDeviceType;
    std::uint8_t (&m_BSSID)[6] = m_session.m_BSSID;
    std::atomic<int>& m_iFftGraphState;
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
    // The register-driven families' start: the receiver and capture switch set up, then the
    // family's set-up and thread.
    void StartRegisterCapture();
    // The WF0/WF1 check boxes into m_iWFFISelect (0, 1 or 2 for both; neither keeps it).
    void GetWFFISelect();
    void OnPlatformStartClicked();
    // The save of "Save ADC Data": the user picks the file.
    void OnSaveAdcDataClicked();
    // The capture thread's end actions on the window's thread.
    void OnCaptureEnded();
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
