#pragma once
#include <exception>

namespace tremo {

// A failure of the second-generation block ring; what() is the code's name.
class SharedMemoryError : public std::exception {
public:
    enum Code { OK = 0, UnknownError = 1, UnmatchedParameter = 2, MagicNumberIncorrect = 3, InvalidParameter = 4, OpenFailed = 5, CreateFailed = 6 };

    explicit SharedMemoryError(int code) : m_code(code) {}
    int code() const { return m_code; }
    const char* what() const noexcept override;

private:
    int m_code;
};

}  // namespace tremo
