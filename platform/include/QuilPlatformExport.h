#pragma once
// Symbol visibility of the outside APIs: the stand-ins export them, callers import them.
#define QUIL_API_EXPORT __attribute__((visibility("default")))
