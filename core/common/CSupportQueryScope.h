#pragma once
// Support and capability queries that failed, as opposed to those the target answered.
//
// "Not supported" (result 4) is an answer, and so is "not in the database" for a LID look-up:
// the item is simply not offered. Any other failure (a time-out, a lost connection) leaves the
// answer unknown, and an operation that decides from such queries what to read or write must
// not take it for "not supported". Such an operation opens a scope around its queries on its
// thread; the query helpers record their failures into the innermost open scope of the thread
// (nothing is recorded where no scope is open).
#include <QString>
#include <QStringList>

class CSupportQueryScope {
public:
    CSupportQueryScope();
    ~CSupportQueryScope();
    CSupportQueryScope(const CSupportQueryScope&) = delete;
    CSupportQueryScope& operator=(const CSupportQueryScope&) = delete;

    // One text per failed query: "<query> failed: <result>".
    const QStringList& Failures() const { return m_failures; }

    // The result of a support or capability query: 0 and 4 (not supported) are answers, any
    // other result is recorded as a failure. Returns result.
    static int Check(const char* query, int result);
    // The same for a look-up whose "not found" answers (the given results) are answers too.
    static int Check(const char* query, int result, int notFound1, int notFound2 = 0);
    // The same for QuilCore_IsFunctionSupported asked about `function`: a failure is recorded as
    // the probe's own, "QuilCore_IsFunctionSupported(<function>) failed: <result>", since the
    // function asked about was never called.
    static int CheckSupport(const char* function, int result);
    static void Record(const char* query, int result);

    // Every failure since the capability caches were last emptied, whichever scope (or none) was
    // open: a cache keeps what it made of a failed query, so every later reader of it depends on
    // that failure too, not only the operation that happened to ask first.
    static QStringList Remembered();
    static void Forget();

private:
    QStringList m_failures;
    CSupportQueryScope* m_outer = nullptr;
};
