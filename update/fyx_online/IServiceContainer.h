#pragma once
// Owns one service at a time and runs it.
class IService;

class IServiceContainer
{
public:
    explicit IServiceContainer(IService* service = nullptr);
    virtual ~IServiceContainer();

    virtual void Reset(IService* next);
    virtual int Run();
    virtual int Cancel();

private:
    IService* m_srv;
};
