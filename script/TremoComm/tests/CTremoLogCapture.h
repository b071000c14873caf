#pragma once
// Collects the module log's lines while alive (the log's callback), from any thread.
#include <string>
#include <vector>

class CTremoLogCapture {
public:
    CTremoLogCapture();
    ~CTremoLogCapture();
    CTremoLogCapture(const CTremoLogCapture&) = delete;
    CTremoLogCapture& operator=(const CTremoLogCapture&) = delete;

    std::vector<std::string> Lines() const;
    int CountContaining(const std::string& fragment) const;
    bool HasContaining(const std::string& fragment) const { return CountContaining(fragment) > 0; }
    void Clear();

private:
    static void Collect(const char* text, int level, int, int);
};
