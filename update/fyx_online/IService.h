#pragma once
// One call of a web operation: fills the request from the caller's inputs, calls through the
// retry wrapper, reads the answer into the caller's outputs and writes the trace lines.
#include "fyx_online/IRetryWrapper.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class CKitRenewConnection;
struct RUXINSTANCE;
class xsd__base64Binary;

class SrvInitException : public std::runtime_error
{
public:
    SrvInitException() : std::runtime_error("Service init exception") {}
};

// An owned copy of caller bytes, sent as an xsd:base64Binary field.
class CByteCopy
{
public:
    CByteCopy(const void* data, int size);
    ~CByteCopy();
    xsd__base64Binary* Holder() { return m_holder.get(); }

private:
    std::vector<unsigned char> m_bytes;
    std::unique_ptr<xsd__base64Binary> m_holder;
};

class IService
{
public:
    IService(RUXINSTANCE* instance, CKitRenewConnection* connection, std::string name);
    virtual ~IService();

    virtual void Prepare() = 0;
    virtual int Invoke();
    virtual int OnResult() = 0;
    virtual int OnFailure(int soapError);
    virtual int Cancel();
    virtual void OnAttach() {}
    virtual void OnFinish() {}
    virtual void PrintSoapStatus(int soapError);
    virtual int RetryWithService(IService* substitute, int soapError);

    const std::string& Name() const { return m_name; }

protected:
    // A service of the same class with the same inputs on another connection.
    virtual IService* MakeSubstitute(CKitRenewConnection* connection) = 0;
    // Binds the retry wrapper to a connection.
    virtual void Bind(CKitRenewConnection* connection) = 0;
    // The answer carried less than its size field announced: the call counts as failed, like
    // a reply whose values do not read as their types, and nothing is copied.
    int FailShortAnswer();
    // A missing result record: nothing is read from it.
    int FailMissingResult();
    // "%s Failed" line, returns the code.
    int TraceFailed(int code);
    // The result of a record that carries only its returnCode (none when the record is missing).
    int PlainResult(const int* returnCode);
    // label, then the first four bytes (fewer when shorter) as "0x%02x ", then "\n".
    static void TraceFourBytes(const char* label, const void* data, int size);

    CKitRenewConnection* m_pSoap;
    RUXINSTANCE* m_pInstance;
    std::unique_ptr<IRetryWrapper> m_soapConnect;
    std::string m_name;
    // A substitute on the fallback connection never starts another switch.
    bool m_isSubstitute = false;
};
