#pragma once
// The serial channel with its port primitives routed through the maker's COM-IO library
// (libQzvCommIO.so from the module's own folder, else the standard search); each primitive
// falls back to the operating system when the library or its entry point is missing.
#include "TremoComm/Rs232Channel.h"

namespace tremo {

class CommIoRs232Channel : public Rs232Channel {
public:
    static constexpr const char* kLibraryName = "libQzvCommIO.so";

    CommIoRs232Channel(int comNumber, int baudRate, int flowControl, int rxReadTimeout);
    ~CommIoRs232Channel() override;

    // Whether the library was loaded by the last construction.
    static bool LibraryLoaded();

protected:
    QzvHandle OpenComPort(int comNumber) override;
    void CloseComPort(QzvHandle& handle) override;
    bool WritePort(QzvHandle h, const void* data, std::uint32_t size, std::uint32_t* written) override;
    bool ReadPort(QzvHandle h, void* data, std::uint32_t size, std::uint32_t* read) override;
    bool SetCommState(QzvHandle h, const QzvDcb& dcb) override;
    bool SetCommTimeouts(QzvHandle h, const QzvCommTimeouts& timeouts) override;
    bool GetCommState(QzvHandle h, QzvDcb& dcb) override;
    bool GetCommTimeouts(QzvHandle h, QzvCommTimeouts& timeouts) override;
    bool PurgeComm(QzvHandle h, std::uint32_t flags) override;
    bool ClearCommError(QzvHandle h, std::uint32_t* errors, QzvComStat* status) override;
    bool SetupComm(QzvHandle h, std::uint32_t rxSize, std::uint32_t txSize) override;
    bool GetCommModemStatus(QzvHandle h, std::uint32_t* status) override;

private:
    void* m_library = nullptr;
};

}  // namespace tremo
