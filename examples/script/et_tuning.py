"""LTE ET tuning with a radio test instrument: initialise and connect it, read the RF port of
logical port 0, measure the spectrum emission mask (SEM) and the adjacent channel power (ACP) of
one carrier, print them and disconnect.

    TremoRuntime examples/script/et_tuning.py [band] [target power in dBm]
"""
import sys

import TremoInstrument

MEASURE_ACP = 256
MEASURE_SEM = 512


def check(what, result):
    if result != 0:
        print("%s failed: %d" % (what, result))
        sys.exit(1)


band = int(sys.argv[1]) if len(sys.argv) > 1 else 3
power = float(sys.argv[2]) if len(sys.argv) > 2 else 23.0

instrument = TremoInstrument.create_instrument()
config = TremoInstrument.InstrumentConfig()
config.init_lte = True
config.device_lte = 0
check("initialize", instrument.initialize(config))
check("connect", instrument.connect())
print("RF port of logical port 0: TX %d, RX %d"
      % (instrument.lte_get_rf_port_mapping(0, 0), instrument.lte_get_rf_port_mapping(0, 1)))

et = TremoInstrument.EtTuningConfig()
et.carrier_count = 1
et.band = band
et.ul_frequency = [19575]
et.ul_band_width = [20000]
et.ul_rb_length = [100]
et.dl_frequency = 1575
et.target_power = power

check("SEM tuning", instrument.initial_lte_et_tuning(MEASURE_SEM, et))
sem = instrument.fetch_lte_et_tuning_result(MEASURE_SEM, et).result
print("SEM pass flag: %d" % sem.cPass)
print("SEM peak power lower (dBm): %s" % ", ".join("%.2f" % v for v in sem.dAbsPeakPowerLower))
print("SEM peak power upper (dBm): %s" % ", ".join("%.2f" % v for v in sem.dAbsPeakPowerUpper))

check("ACP tuning", instrument.initial_lte_et_tuning(MEASURE_ACP, et))
acp = instrument.fetch_lte_et_tuning_result(MEASURE_ACP, et).result
print("ACP carrier power: %.2f dBm" % acp.dCarrierPower)
print("ACP E-UTRA lower/upper: %.2f / %.2f dBc" % (acp.dRel_Low_Power_Eutra, acp.dRel_Upper_Power_Eutra))
print("ACP UTRA1 lower/upper: %.2f / %.2f dBc" % (acp.dRel_Low_Power_Utra1, acp.dRel_Upper_Power_Utra1))
print("ACP UTRA2 lower/upper: %.2f / %.2f dBc" % (acp.dRel_Low_Power_Utra2, acp.dRel_Upper_Power_Utra2))

check("disconnect", instrument.disconnect())
