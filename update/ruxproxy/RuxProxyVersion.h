#pragma once
// The proxy's own version, which names its self-update on the update service.
constexpr int kRuxProxyVersion[4] = {1, 0, 0, 0};
