#pragma once
// The body a call frame runs, taken by reference. The frames (SimCallFrame.h, SimRatCallFrame.h
// and the frames of the command families) are compiled once, out of line: as templates they were
// compiled again for every command with its lambda, several hundred copies of the same checks and
// journal texts, which made the simulated target the longest compilation of both builds. Only the
// short forwarding function below is made per body.
//
// A TSimCallBody refers to the callable it was made from and does not own it: it is a parameter
// of the frame functions, made from a lambda of the calling command, and lives as long as the
// call. Nothing keeps one beyond that.
#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class TSimCallBody;

template <typename Result, typename... Args>
class TSimCallBody<Result(Args...)> {
public:
    template <typename Body,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<Body>, TSimCallBody> &&
                                          std::is_invocable_r_v<Result, Body&, Args...>>>
    TSimCallBody(Body&& body)  // NOLINT(google-explicit-constructor): a lambda is passed as it is
        : m_body(const_cast<void*>(static_cast<const void*>(__builtin_addressof(body)))),
          m_call(&Call<std::remove_reference_t<Body>>)
    {
    }

    Result operator()(Args... args) const { return m_call(m_body, std::forward<Args>(args)...); }

private:
    // One function per body. A captureless lambda in its place would be three (its call, its
    // conversion to a function pointer and the static function behind that), and the
    // simulated target has about 1700 bodies; the builtin spares an addressof instantiation
    // per body type too.
    template <typename Body>
    static Result Call(void* target, Args... args)
    {
        return (*static_cast<Body*>(target))(std::forward<Args>(args)...);
    }

    void* m_body;
    Result (*m_call)(void*, Args...);
};
