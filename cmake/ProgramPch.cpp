// The targets quil_program_pch, quil_plain_pch, quil_plain_pch_pie, quil_cli_pch_pie,
// quil_library_pch and quil_widgets_pch exist for their precompiled headers, which the fuzz
// targets and benchmarks (those off Qt too), and the libraries and programs, reuse (see
// QuilHelpers.cmake); a target needs one source of its own to own one.
