#pragma once
// A pseudo-terminal for serial tests: the test holds the master, the channel opens the slave
// as COM n (QUIL_COM<n>).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class CPtyPair {
public:
    explicit CPtyPair(int comNumber);
    ~CPtyPair();
    CPtyPair(const CPtyPair&) = delete;
    CPtyPair& operator=(const CPtyPair&) = delete;

    const std::string& SlavePath() const { return m_slavePath; }
    int Master() const { return m_master; }
    void Write(const std::vector<std::uint8_t>& bytes);
    // Reads until the bytes read so far contain the sequence or the time-out passes; returns
    // everything read.
    std::vector<std::uint8_t> ReadUntil(const std::vector<std::uint8_t>& sequence, int timeoutMs = 5000);
    // Reads what arrives within the time.
    std::vector<std::uint8_t> ReadFor(int ms);

    static bool Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle);

private:
    int m_master = -1;
    int m_comNumber;
    std::string m_slavePath;
};
