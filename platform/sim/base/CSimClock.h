#pragma once
// The simulated target's clock for what accumulates over time (the LTE measurement reports):
// steady time in milliseconds, which tests can move forward instead of waiting.
class CSimClock {
public:
    static long long NowMs();
    static void Advance(int ms);
};
