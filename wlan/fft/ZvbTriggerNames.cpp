#include "wlan/fft/ZvbTriggerNames.h"

// Band 1 repeats band 0's events in the same order; "Reserved" holds the place of band 0's
// "cck_abort", which band 1 does not have.
const char* const g_IcapTriggerNames[kIcapTriggerCount] = {
    "band0_intcap_trig_stop", "band0_rdd_sc_pass_is_n1", "band0_rdd_sc_pass_is_p1",
    "band0_rdd_det_edge_smaller_0", "band0_rdd_det_edge_larger_0", "band0_rdd_det_pulse_is_1",
    "band0_agc_bfagc_apply", "band0_agc_acid_hit", "band0_rxtd_nbid_hit", "band0_agc_state_is_6",
    "band0_agc_pop_trig", "cck_abort", "band0_rxtd_ltfsync_abort", "band0_sig_err", "band0_rx_fcs_err",
    "band0_rxtd_pd", "band0_rx_ebf_en", "band0_rx_mu_ppdu",
    "band1_intcap_trig_stop", "band1_rdd_sc_pass_is_n1", "band1_rdd_sc_pass_is_p1",
    "band1_rdd_det_edge_smaller_0", "band1_rdd_det_edge_larger_0", "band1_rdd_det_pulse_is_1",
    "band1_agc_bfagc_apply", "band1_agc_acid_hit", "band1_rxtd_nbid_hit", "band1_agc_state_is_6",
    "band1_agc_pop_trig", "Reserved", "band1_rxtd_ltfsync_abort", "band1_sig_err", "band1_rx_fcs_err",
    "band1_rxtd_pd", "band1_rx_ebf_en", "band1_rx_mu_ppdu",
    "band0_debug_mon_15_0", "band1_debug_mon_15_0",
};
