#pragma once

#include "wlan/fft/CFftCapture.h"

#include <cstdint>
#include <functional>
#include <string>

class ULMAX;

// The capture settings and the start and stop of a capture, without widgets: the engine's own
// instance serves ZVB_SetFFTSettings and ZVB_StartFFTCapture, and the capture window keeps one
// for its controls. Both drive the engine's capture model, whose single thread runs the chip
// family's capture loop.
class CFftCaptureSession
{
public:
    CFftCaptureSession(ULMAX* engine, CFftCapture& model);
    // A capture still running ends (and its thread is joined) before the session goes.
    ~CFftCaptureSession();
    CFftCaptureSession(const CFftCaptureSession&) = delete;
    CFftCaptureSession& operator=(const CFftCaptureSession&) = delete;

    // Stores one capture setting (actions 0-17); 1 in every case.
    int SetFFTSettings(int action, const int* value, int, const void* bssid, int);
    // Starts (non-zero) the chip family's capture thread, or stops the capture and saves its
    // samples to the capture file (zero); 1.
    int StartFFTCapture(int bStart);
    // Starts the capture thread of the chip's family; false when none was started (a capture
    // runs already, or the family's thread is not built).
    bool StartCaptureThread();
    // The engine-path save: the capture is stopped first, then the ".adc" files and the
    // capture-done file of the device settings are written; false when either was not (told).
    bool SaveAdcData();

    // The default family's capture loop (runs on the capture thread).
    void CaptureThreadHalmType();
    // The twelve-bank families' loop: Korv polls through the newer spectrum operation, Surn
    // (surn true) through the older one.
    void CaptureThreadKorvType(bool surn);

    // The register-driven families' start after the window's receiver set-up: the family's
    // set-up, then its thread (Nauv/Kimb, Lisk/Dosk, Wemp); false when none was started.
    bool StartRegisterCaptureThread();
    // The register-driven families' set-ups before their thread starts (1 each): Nauv and
    // Kimb, Lisk and Dosk, Wemp.
    int PrepareCaptureNauv();
    int PrepareCaptureLisk();
    int PrepareCaptureWemp();
    // The register-driven families' loop: programs RBISTCR0 and the capture addresses, polls
    // until the chip is done (each poll 200 ms, all of one pass within CaptureTimeoutMs) and
    // reads the capture memory.
    void CaptureThreadRegisterType(CFftCapture::ERegisterFamily family);

    // The device's current system bandwidth code.
    int SystemBwCode() const;
    // The centre frequency (MHz) of the device's current channel.
    int ChannelCentreMHz() const;
    // The capture-done file of the device settings ("C:iCapFile_done.txt" in the output folder
    // by default).
    std::string CaptureDoneFile() const;

    int m_iTrigger = 0, m_i160M = 0, m_iWFSelect = 0, m_iFFTSize = 0, m_iDomain = 0, m_iOnce = 0, m_iEvt = 0,
        m_iNode = 0, m_iCaptureStopLen = 0, m_iCaptureStopCycle = 0, m_iTriggerBand = 0, m_iMacTriggerEvt = 0,
        m_iFFTSaveIQ = 0, m_iTriggerPhy = 0, m_iCaptureSource = 0, m_iCaptureDelay = 0, m_bNoNeedGraph = 0,
        m_bUserStop = 0, m_iDeviceType = -1, m_iFFTOverUSB = 0;
    // Selects the Wemp family's PHY trigger-source programming.
    int m_bPhyTriggerSetup = 1;
    std::uint8_t m_BSSID[6] = {};
    // How long (ms) one capture's status polls may run before the capture counts as failed
    // (setting "CaptureTimeoutMs").
    int m_iCaptureTimeoutMs = 30000;

    // Called on the capture thread after a read that is to be drawn, and when the thread ends
    // (only when m_bNoNeedGraph is 0); a window hands them on to its own thread.
    std::function<void()> m_onCaptureRead;
    std::function<void()> m_onCaptureEnded;

private:
    void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The steps of the register-driven families' loop.
    struct SRegisterRun;
    void CapturePause(int ms);
    bool WaitCaptureReady(const SRegisterRun& run, int& polls);
    bool CaptureControl(const SRegisterRun& run, unsigned& control);
    bool ProgramCaptureControl(const SRegisterRun& run, bool haveControl, unsigned control, std::uint32_t& offset);
    void ProgramPhyTrigger(unsigned cr);
    bool RunCapture(const SRegisterRun& run, std::uint32_t offset, int& polls);
    void ReadRegisterCapture(const SRegisterRun& run);
    bool RegisterCapturePass(const SRegisterRun& run);

    ULMAX* m_pEngine;
    CFftCapture& m_model;
};
