#pragma once
// A named shared-memory object as the module's peers see it: POSIX shared memory
// "/tremo-<uid>-<name>", created 0600, so two users never share one: an object of that name that
// is there already is used only when it is the user's own and nobody else may use it (another
// user may make one first, to read what passes or to stop the conversation). A companion object counts
// the processes that hold it open; the last one to close removes both, so a name that nobody
// holds starts afresh, as a named kernel object does.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tremo {

class SharedRegion {
public:
    enum class Mode { CreateOrOpen, OpenExisting };
    enum class Failure { None, Missing, TooSmall, Foreign, System };

    SharedRegion() = default;
    ~SharedRegion() { Close(); }
    SharedRegion(const SharedRegion&) = delete;
    SharedRegion& operator=(const SharedRegion&) = delete;

    // Maps size bytes of the object; a new object is zero-filled.
    bool Open(const std::string& name, std::size_t size, Mode mode);
    void Close();

    void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    bool Created() const { return m_created; }
    Failure LastFailure() const { return m_failure; }
    // Why the last Open failed: the object's name and the reason (its owner, its mode...).
    const std::string& LastError() const { return m_error; }

    // The system name of a module object name.
    static std::string SystemName(const std::string& name);
    // Why the open object fd (named systemName) is not the user's alone (another user owns it,
    // others may use it), naming it and its owner; empty when it is.
    static std::string ForeignObject(int fd, const std::string& systemName);

private:
    bool OpenLife(const std::string& lifeName, bool create, std::string& foreign);

    std::string m_name;
    void* m_data = nullptr;
    std::size_t m_size = 0;
    void* m_life = nullptr;
    bool m_created = false;
    Failure m_failure = Failure::None;
    std::string m_error;
    bool m_nameForeign = false;  // the object of m_name is another's, left in place
};

}  // namespace tremo
