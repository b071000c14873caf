// The target quil_program_pch exists for its precompiled header, which the fuzz targets and
// benchmarks that run on Qt reuse; a target needs one source of its own to own one.
