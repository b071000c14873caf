/*
 * Keeps an event's state, a robust mutex and a condition variable in shared memory, so that
 * threads of several processes can signal and wait on it. The process that created the region
 * initialises them and publishes a ready mark; the others wait for that mark before they touch the
 * mutex. Set, Reset and Poke change or announce state under the mutex, and Wait checks the same
 * state under it before each sleep.
 */
#include "winapi/SharedEvent.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <pthread.h>
#include <thread>

namespace tremo {

namespace {

constexpr std::uint32_t kEventReady = 0x45564E54;

// Laid out directly in the shared region, so every process that maps it must agree on this layout.
// The zero-filled region reads as not ready.
struct EventState {
    std::atomic<std::uint32_t> ready;
    std::uint32_t manualReset;
    std::uint32_t signalled;
    pthread_mutex_t mutex;
    pthread_cond_t cond;
};

// EOWNERDEAD means the lock was obtained but its last owner died holding it. It must be marked
// consistent before the unlock, or the mutex becomes unusable for everyone.
bool LockEvent(EventState* state)
{
    const int result = pthread_mutex_lock(&state->mutex);
    if (result == EOWNERDEAD)
        return pthread_mutex_consistent(&state->mutex) == 0;
    return result == 0;
}

}  // namespace

bool SharedEvent::Open(const std::string& name, bool manualReset)
{
    if (!m_region.Open(name, sizeof(EventState), SharedRegion::Mode::CreateOrOpen))
        return false;
    auto* state = static_cast<EventState*>(m_region.Data());
    if (m_region.Created()) {
        pthread_mutexattr_t mattr;
        pthread_mutexattr_init(&mattr);
        pthread_mutexattr_setpshared(&mattr, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&mattr, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&state->mutex, &mattr);
        pthread_mutexattr_destroy(&mattr);
        pthread_condattr_t cattr;
        pthread_condattr_init(&cattr);
        pthread_condattr_setpshared(&cattr, PTHREAD_PROCESS_SHARED);
        // Wait computes its deadline on this same clock, so changes to the wall clock do not
        // stretch or cut a wait.
        pthread_condattr_setclock(&cattr, CLOCK_MONOTONIC);
        pthread_cond_init(&state->cond, &cattr);
        pthread_condattr_destroy(&cattr);
        // The creator's choice holds; a later opener's manualReset argument has no effect.
        state->manualReset = manualReset ? 1 : 0;
        state->signalled = 0;
        // Stored last, since a peer may lock the mutex as soon as it sees this value.
        state->ready.store(kEventReady);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (state->ready.load() != kEventReady && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (state->ready.load() != kEventReady) {
        m_region.Close();
        return false;
    }
    return true;
}

void SharedEvent::Set()
{
    auto* state = static_cast<EventState*>(m_region.Data());
    if (!state || !LockEvent(state))
        return;
    state->signalled = 1;
    pthread_cond_broadcast(&state->cond);
    pthread_mutex_unlock(&state->mutex);
}

void SharedEvent::Reset()
{
    auto* state = static_cast<EventState*>(m_region.Data());
    if (!state || !LockEvent(state))
        return;
    state->signalled = 0;
    pthread_mutex_unlock(&state->mutex);
}

// Taking the mutex matters: a waiter is then either before its stop check or already asleep, so a
// flag set before the Poke is not missed.
void SharedEvent::Poke()
{
    auto* state = static_cast<EventState*>(m_region.Data());
    if (!state || !LockEvent(state))
        return;
    pthread_cond_broadcast(&state->cond);
    pthread_mutex_unlock(&state->mutex);
}

SharedEvent::WaitResult SharedEvent::Wait(int timeoutMs, const std::atomic<bool>* stop)
{
    auto* state = static_cast<EventState*>(m_region.Data());
    if (!state)
        return kTimeout;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    if (timeoutMs >= 0) {
        deadline.tv_sec += timeoutMs / 1000;
        // For 1500 ms from a tv_nsec of 700000000, the sum is 1200000000, which carries to 2 more
        // seconds and 200000000 ns.
        deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
    }
    if (!LockEvent(state))
        return kTimeout;
    WaitResult result = kTimeout;
    for (;;) {
        // Stop wins over a signal and leaves the event set for another waiter.
        if (stop && stop->load()) {
            result = kStopped;
            break;
        }
        // Tested again after every wake-up. Set wakes all waiters, but on an auto-reset event the
        // first to get the mutex clears it and the rest sleep on.
        if (state->signalled) {
            if (!state->manualReset)
                state->signalled = 0;
            result = kSignalled;
            break;
        }
        const int rc = timeoutMs < 0 ? pthread_cond_wait(&state->cond, &state->mutex)
                                     : pthread_cond_timedwait(&state->cond, &state->mutex, &deadline);
        if (rc == EOWNERDEAD)
            pthread_mutex_consistent(&state->mutex);
        else if (rc == ETIMEDOUT)
            break;
    }
    pthread_mutex_unlock(&state->mutex);
    return result;
}

}  // namespace tremo
