#pragma once
// Scope object: while one exists, the target records which calibration data are written.
// Construction starts the recording, destruction stops it, each with the newest call the
// target supports; a target that supports none simply writes without recording. Neither end
// reports a result, so the guard never fails.
class CCalDataIntegritySentry {
public:
    static constexpr int kTimeoutMs = 10000;

    CCalDataIntegritySentry();
    ~CCalDataIntegritySentry();
    CCalDataIntegritySentry(const CCalDataIntegritySentry&) = delete;
    CCalDataIntegritySentry& operator=(const CCalDataIntegritySentry&) = delete;
};
