#pragma once
// The maker's COM-IO library as the device module uses it: seventeen entry points looked up by
// name in libQzvCommIO.so, each optional. Handles are file descriptors (-1 invalid); the
// records keep the serial API's layouts.
#include <cstddef>
#include <cstdint>

extern "C" {

typedef std::intptr_t QzvHandle;

// Port state. flags holds the bit fields below in the serial API's order.
struct QzvDcb {
    std::uint32_t DCBlength;
    std::uint32_t BaudRate;
    std::uint32_t flags;
    std::uint16_t wReserved;
    std::uint16_t XonLim;
    std::uint16_t XoffLim;
    std::uint8_t ByteSize;
    std::uint8_t Parity;
    std::uint8_t StopBits;
    char XonChar;
    char XoffChar;
    char ErrorChar;
    char EofChar;
    char EvtChar;
    std::uint16_t wReserved1;
};
static_assert(sizeof(QzvDcb) == 28, "DCB layout");
static_assert(offsetof(QzvDcb, ByteSize) == 18 && offsetof(QzvDcb, XonChar) == 21, "DCB layout");

enum QzvDcbFlag : std::uint32_t {
    kDcbBinary = 1u << 0,
    kDcbParity = 1u << 1,
    kDcbOutxCtsFlow = 1u << 2,
    kDcbOutxDsrFlow = 1u << 3,
    kDcbDtrControlMask = 3u << 4,
    kDcbDtrControlEnable = 1u << 4,
    kDcbDsrSensitivity = 1u << 6,
    kDcbTxContinueOnXoff = 1u << 7,
    kDcbOutX = 1u << 8,
    kDcbInX = 1u << 9,
    kDcbErrorChar = 1u << 10,
    kDcbNull = 1u << 11,
    kDcbRtsControlMask = 3u << 12,
    kDcbRtsControlEnable = 1u << 12,
    kDcbAbortOnError = 1u << 14,
};

struct QzvCommTimeouts {
    std::uint32_t ReadIntervalTimeout;
    std::uint32_t ReadTotalTimeoutMultiplier;
    std::uint32_t ReadTotalTimeoutConstant;
    std::uint32_t WriteTotalTimeoutMultiplier;
    std::uint32_t WriteTotalTimeoutConstant;
};
static_assert(sizeof(QzvCommTimeouts) == 20, "time-out layout");

// Status bits fCtsHold .. fTxim in bits 0..6, then the queue counts.
struct QzvComStat {
    std::uint32_t flags;
    std::uint32_t cbInQue;
    std::uint32_t cbOutQue;
};
static_assert(sizeof(QzvComStat) == 12, "status layout");

enum QzvPurgeFlag : std::uint32_t {
    kPurgeTxAbort = 0x1,
    kPurgeRxAbort = 0x2,
    kPurgeTxClear = 0x4,
    kPurgeRxClear = 0x8,
};

typedef int (*QzvCommIOInitFn)();
typedef void (*QzvCommIODeInitFn)();
typedef QzvHandle (*QzvCommIOCreateFn)(int comNumber, int flags);
typedef int (*QzvCommIOCloseHandleFn)(QzvHandle handle);
typedef int (*QzvCommIOWriteFn)(QzvHandle handle, const void* buffer, std::uint32_t size, std::uint32_t* written, void* reserved);
typedef int (*QzvCommIOReadFn)(QzvHandle handle, void* buffer, std::uint32_t size, std::uint32_t* read, void* reserved);
typedef int (*QzvCommIOClearCommErrorFn)(QzvHandle handle, std::uint32_t* errors, QzvComStat* status);
typedef int (*QzvCommIOSetupCommFn)(QzvHandle handle, std::uint32_t rxSize, std::uint32_t txSize);
typedef int (*QzvCommIOPurgeCommFn)(QzvHandle handle, std::uint32_t flags);
typedef int (*QzvCommIOGetCommTimeoutsFn)(QzvHandle handle, QzvCommTimeouts* timeouts);
typedef int (*QzvCommIOSetCommTimeoutsFn)(QzvHandle handle, const QzvCommTimeouts* timeouts);
typedef int (*QzvCommIOGetCommStateFn)(QzvHandle handle, QzvDcb* dcb);
typedef int (*QzvCommIOSetCommStateFn)(QzvHandle handle, const QzvDcb* dcb);
typedef int (*QzvCommIOGetCommModemStatusFn)(QzvHandle handle, std::uint32_t* status);
typedef int (*QzvCommIOCancelIoFn)(QzvHandle handle);
typedef std::uint32_t (*QzvCommIOGetLastErrorFn)();
typedef int (*QzvCommIGetCommPropertiesFn)(QzvHandle handle, void* properties);

}  // extern "C"
