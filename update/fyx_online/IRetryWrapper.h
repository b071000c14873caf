#pragma once

class IRetryWrapper
{
public:
    virtual ~IRetryWrapper() = default;
    virtual int Run() = 0;
    virtual void Cancel() = 0;
    virtual const char* GetName() const = 0;
};
