// The target quil_test_pch exists for its precompiled header, which every test program reuses;
// a target needs one source of its own to own one.
