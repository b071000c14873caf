#pragma once
// The process-wide object of a core: class CMyCore : public CRatCore, public TCoreInstance<CMyCore>
// gives CMyCore::GetInstance(). The core's constructor is protected; the object is built on first
// use and, at process exit, waits for the core's worker before any member of the core goes (the
// worker uses them all and calls the core's own rules).
template <typename TCore>
class TCoreInstance {
public:
    static TCore* GetInstance()
    {
        static SInstance instance;
        return &instance;
    }

private:
    struct SInstance final : TCore {
        ~SInstance() override { this->WaitForWorker(); }
    };
};
