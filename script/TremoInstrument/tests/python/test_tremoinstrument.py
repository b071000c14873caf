"""TremoInstrument from Python, run by TremoRuntime against the simulated instrument library:
the module's surface, the records each method sends (read back from the simulator's journal),
the results it builds, and arguments that raise before any library call. PYTHONPATH names the
folder of quilsimctl, which hands over the simulator's journal."""
import os
import struct
import sys
import unittest

import quilsimctl
import TremoInstrument

# The first two instruments of the process, made before any test runs.
FIRST = TremoInstrument.create_instrument()
SECOND = TremoInstrument.create_instrument()

LIB = "QUILInstrumentLibrary_"
PROFILE = """
[Instrument]
SemLimits = -13, -13, -25, -25
SemPeakOffsetsLower = -50, -45, -40, -30
SemPeakOffsetsUpper = -49.5, -44.5, -39.5, -29.5
SemPass = 0
AcpRelativePowers = -40.5, -40.25, -42, -42.5, -50, -51
EvmFigures = 1.5, 0.02, 1.25, 0.75, -40
WaveformCellIds = 17, 201
RfPortCount = 4
TxPortMapping = 1, 2, 3, 4, 1, 2, 3, 4
RxPortMapping = 2, 2, 3, 3, 4, 4, 1, 1
"""


def library_calls():
    """The instrument library's calls since the journal was emptied: (name, result, detail dict)."""
    calls = []
    for function, result, detail in quilsimctl.journal():
        if function.startswith(LIB):
            fields = dict(pair.split("=", 1) for pair in detail.split(";") if "=" in pair)
            calls.append((function[len(LIB):], result, fields))
    return calls


def record_of(call):
    return bytes.fromhex(call[2]["record"])


def et_config(carriers=1, power=23.5):
    config = TremoInstrument.EtTuningConfig()
    config.carrier_count = carriers
    config.band = 3
    config.ul_frequency = [19300, 19500][:carriers]
    config.ul_band_width = [20000, 10000][:carriers]
    config.ul_rb_length = [100, 50][:carriers]
    config.dl_frequency = 1300
    config.is_edge_rb_left = True
    config.target_power = power
    config.enable_test_CCA = carriers == 2
    return config


class InstrumentTestCase(unittest.TestCase):
    def setUp(self):
        os.environ.pop("QUIL_SIM_FAULTS", None)
        self.assertIsNone(quilsimctl.load_profile_text(PROFILE))
        quilsimctl.clear_journal()

    def tearDown(self):
        os.environ.pop("QUIL_SIM_FAULTS", None)

    def connected(self):
        instrument = TremoInstrument.create_instrument()
        config = TremoInstrument.InstrumentConfig()
        config.init_lte = True
        self.assertEqual(instrument.initialize(config), 0)
        self.assertEqual(instrument.connect(), 0)
        quilsimctl.clear_journal()
        return instrument



class ModuleSurfaceTest(unittest.TestCase):
    def test_names_and_documentation(self):
        self.assertEqual(TremoInstrument.__doc__, "Tremo Instrument Python Service")
        self.assertEqual(TremoInstrument.create_instrument.__doc__, "create instrument object.")
        types = [
            (TremoInstrument.Instrument, "TremoInstrument.PyInstrument"),
            (TremoInstrument.InstrumentConfig, "TremoInstrument.InstrumentConfig"),
            (TremoInstrument.EtTuningConfig, "TremoInstrument.EtTuningConfig"),
            (TremoInstrument.EtTuningResult, "TremoInstrument.EtTuningResultType"),
            (TremoInstrument.EtTuningSemResult, "TremoInstrument.EtTuningSemResultType"),
            (TremoInstrument.EtTuningAcpResult, "TremoInstrument.EtTuningAcpResultType"),
            (TremoInstrument.EtTuningEvmResult, "TremoInstrument.PyLteNsftEvmResultType"),
        ]
        for type_, name in types:
            self.assertEqual(type_.__doc__, name)
            self.assertEqual("%s.%s" % (type_.__module__, type_.__qualname__), name)


    def test_new_objects_and_member_documentation(self):
        config = TremoInstrument.InstrumentConfig()
        self.assertEqual((config.device_type, config.device_wcdma, config.device_tdscdma, config.device_lte), (0, 0, 0, 0))
        self.assertEqual((config.init_gge, config.init_wcdma, config.init_tdscdma, config.init_lte, config.init_c2k),
                         (False,) * 5)
        self.assertEqual(config.config_file, "")
        self.assertEqual(TremoInstrument.InstrumentConfig.device_wcdma.__doc__, "device_type_wcdma")
        self.assertEqual(TremoInstrument.InstrumentConfig.device_tdscdma.__doc__, "device_type_td")
        et = TremoInstrument.EtTuningConfig()
        self.assertEqual((et.ul_frequency, et.ul_band_width, et.ul_rb_length), ([], [], []))
        self.assertEqual((et.carrier_count, et.band, et.dl_frequency, et.target_power), (0, 0, 0, 0.0))
        self.assertEqual(TremoInstrument.EtTuningSemResult.cPass.__doc__, "c pass")
        self.assertEqual(TremoInstrument.EtTuningAcpResult.dRel_Low_Power_Utra2.__doc__, "rel low power utra2")
        for type_ in (TremoInstrument.Instrument, TremoInstrument.EtTuningResult, TremoInstrument.EtTuningSemResult):
            with self.assertRaises(TypeError):
                type_()
        with self.assertRaises(TypeError):
            TremoInstrument.InstrumentConfig(1)
        with self.assertRaises(TypeError):
            class Derived(TremoInstrument.EtTuningConfig):
                pass

    def test_methods_in_table_order(self):
        names = [name for name, value in TremoInstrument.Instrument.__dict__.items() if callable(value)]
        self.assertEqual(names[:13], [
            "initialize", "connect", "disconnect", "initial_lte_et_tuning", "fetch_lte_et_tuning_result",
            "fetch_lte_et_gc_search_result", "lte_et_gc_search_presetting", "lte_get_rf_port_mapping",
            "lte_switch_rf_port_ex", "lte_config_cableloss_ex", "initial_lte_et_gc_search", "wcdma_afc_presetting",
            "lte_get_waveform_cellid"])
        self.assertEqual(TremoInstrument.Instrument.lte_get_rf_port_mapping.__doc__, "LTE get rf  port.")
        self.assertEqual(TremoInstrument.Instrument.initial_lte_et_tuning.__doc__, "Initial LTE ET tunning.")


class InstanceTest(InstrumentTestCase):
    def test_the_first_two_instruments_are_instances_0_and_1(self):
        # Neither is initialised: the library answers "not initialised" for each.
        self.assertEqual(FIRST.connect(), 4)
        self.assertEqual(SECOND.disconnect(), 4)
        calls = library_calls()
        self.assertEqual([(c[0], c[1], c[2]["instance"]) for c in calls],
                         [("Connect", 4, "0"), ("Disconnect", 4, "1")])

    def test_initialize_creates_the_instance_then_sends_the_84_byte_record(self):
        instrument = TremoInstrument.create_instrument()
        config = TremoInstrument.InstrumentConfig()
        config.device_type = 1
        config.device_wcdma = 16
        config.device_lte = 1
        config.init_gge = True
        config.init_wcdma = True
        config.init_lte = True
        config.init_c2k = True
        config.config_file = "bench.cfg"
        self.assertEqual(instrument.initialize(config), 0)
        calls = library_calls()
        self.assertEqual([(c[0], c[1]) for c in calls], [("CreateInstance", 0), ("Initialize", 0)])
        self.assertEqual(calls[0][2]["instance"], calls[1][2]["instance"])
        self.assertEqual(calls[1][2]["size"], "84")
        self.assertEqual(calls[1][2]["config"], "bench.cfg")
        self.assertEqual(calls[1][2]["idle"], "0")
        expected = struct.pack("<IIiB3xiB3xiB3xiB3x12xB3x20xII", 0, 0, 1, 1, 16, 1, 0, 0, 1, 1, 1, 0, 0)
        self.assertEqual(len(expected), 84)
        self.assertEqual(record_of(calls[1]), expected)

    def test_initialize_needs_testers_that_serve_the_rats(self):
        self.assertIsNone(quilsimctl.load_profile_text("[Testers]\nTester0 = Box\nTester0Rats = GSM\n"))
        instrument = TremoInstrument.create_instrument()
        config = TremoInstrument.InstrumentConfig()
        config.init_lte = True
        self.assertEqual(instrument.initialize(config), 2)
        self.assertEqual(instrument.connect(), 4)
        config.init_lte = False
        config.init_gge = True
        self.assertEqual(instrument.initialize(config), 0)
        self.assertEqual(instrument.connect(), 0)

    def test_a_long_library_message_with_format_characters_is_harmless(self):
        instrument = TremoInstrument.create_instrument()
        config = TremoInstrument.InstrumentConfig()
        config.config_file = "%s%n%x" * 3000
        self.assertEqual(instrument.initialize(config), 0)
        self.assertEqual(library_calls()[-1][2]["config"], config.config_file)

    def test_calls_need_an_initialised_connected_instance(self):
        instrument = TremoInstrument.create_instrument()
        self.assertEqual(instrument.connect(), 4)
        config = TremoInstrument.InstrumentConfig()
        self.assertEqual(instrument.initialize(config), 0)
        self.assertEqual(instrument.initial_lte_et_tuning(512, et_config()), 5)
        self.assertEqual(instrument.connect(), 0)
        self.assertEqual(instrument.initial_lte_et_tuning(512, et_config()), 0)
        self.assertEqual(instrument.disconnect(), 0)
        self.assertEqual(instrument.disconnect(), 5)
        self.assertEqual(instrument.lte_switch_rf_port_ex(0, 1), 5)

    def test_faults_of_the_environment_decide_calls(self):
        instrument = self.connected()
        os.environ["QUIL_SIM_FAULTS"] = LIB + "LteInitEtGcSearch=7@2"
        self.assertEqual(instrument.initial_lte_et_gc_search(512, et_config()), 0)
        self.assertEqual(instrument.initial_lte_et_gc_search(512, et_config()), 7)
        self.assertEqual(library_calls()[-1][2], {"fault": "injected"})


class EtRecordTest(InstrumentTestCase):
    def test_records_carry_the_carriers_given_and_zeros_beyond(self):
        instrument = self.connected()
        cases = [
            (1, 512, struct.pack("<HHBxH2H2i2BHB3xfB3x", 512, 0, 1, 3, 19300, 0, 20000, 0, 100, 0, 1300, 1, 23.5, 0)),
            (2, 256, struct.pack("<HHBxH2H2i2BHB3xfB3x", 256, 0, 2, 3, 19300, 19500, 20000, 10000, 100, 50, 1300, 1,
                                 23.5, 1)),
        ]
        for carriers, item, expected in cases:
            quilsimctl.clear_journal()
            self.assertEqual(instrument.initial_lte_et_tuning(item, et_config(carriers)), 0)
            calls = library_calls()
            self.assertEqual(calls[0][0], "LteInitEtTuning")
            self.assertEqual(len(record_of(calls[0])), 36)
            self.assertEqual(record_of(calls[0]), expected, carriers)

    def test_entries_are_cut_to_the_field_width(self):
        instrument = self.connected()
        config = et_config()
        config.ul_frequency = [65536 + 19300]
        config.ul_band_width = [2 ** 32 + 20000]
        config.ul_rb_length = [256 + 100]
        self.assertEqual(instrument.initial_lte_et_gc_search(2048, config), 0)
        record = record_of(library_calls()[0])
        self.assertEqual(struct.unpack_from("<H", record, 8)[0], 19300)
        self.assertEqual(struct.unpack_from("<i", record, 12)[0], 20000)
        self.assertEqual(record[20], 100)

    def test_the_library_checks_the_record(self):
        instrument = self.connected()
        bad_carriers = et_config()
        bad_carriers.carrier_count = 3
        cases = [(1024, et_config()), (512, bad_carriers), (512, et_config(power=40.0))]
        for item, config in cases:
            self.assertEqual(instrument.initial_lte_et_tuning(item, config), 2)

    def test_arguments_that_do_not_fit_raise_without_a_library_call(self):
        instrument = self.connected()
        too_many = et_config()
        too_many.ul_frequency = [1, 2, 3]
        text_entry = et_config()
        text_entry.ul_band_width = ["20000"]
        float_entry = et_config()
        float_entry.ul_rb_length = [1.5]
        no_list = et_config()
        no_list.ul_frequency = None
        bad_file = TremoInstrument.InstrumentConfig()
        bad_file.config_file = 5
        cases = [
            (instrument.initialize, ("config",), TypeError),
            (instrument.initialize, (et_config(),), TypeError),
            (instrument.initialize, (bad_file,), TypeError),
            (instrument.connect, (1,), TypeError),
            (instrument.initial_lte_et_tuning, ("512", et_config()), TypeError),
            (instrument.initial_lte_et_tuning, (512, TremoInstrument.InstrumentConfig()), TypeError),
            (instrument.initial_lte_et_tuning, (512, too_many), ValueError),
            (instrument.fetch_lte_et_tuning_result, (512, text_entry), TypeError),
            (instrument.fetch_lte_et_gc_search_result, (512, float_entry), TypeError),
            (instrument.initial_lte_et_gc_search, (512, no_list), TypeError),
            (instrument.lte_get_rf_port_mapping, (1,), TypeError),
            (instrument.lte_switch_rf_port_ex, (1, 70000), OverflowError),
            (instrument.lte_config_cableloss_ex, ("1", 2, True), TypeError),
            (instrument.wcdma_afc_presetting, ("10700", -60.0), TypeError),
            (instrument.lte_et_gc_search_presetting, (1, 2, 3), TypeError),
            (instrument.lte_get_waveform_cellid, (3, None), TypeError),
        ]
        for method, arguments, error in cases:
            with self.assertRaises(error, msg="%s%r" % (method.__name__, arguments)):
                method(*arguments)
        self.assertEqual(library_calls(), [])


class FetchTest(InstrumentTestCase):
    SEM_LOWER = [23.5 - 50, 23.5 - 45, 23.5 - 40, 23.5 - 30]
    SEM_UPPER = [23.5 - 49.5, 23.5 - 44.5, 23.5 - 39.5, 23.5 - 29.5]
    ACP = [23.5, -40.5, -40.25, -42, -42.5, -50, -51]
    EVM = [1.5, 0.02, 1.25, 0.75, -40]

    def check_sem(self, sem):
        self.assertIsInstance(sem, TremoInstrument.EtTuningSemResult)
        self.assertEqual(sem.cPass, 0)
        self.assertEqual(sem.dAbsPeakPowerLower, self.SEM_LOWER)
        self.assertEqual(sem.dAbsPeakPowerUpper, self.SEM_UPPER)
        self.assertEqual(sem.dDeltaLimitLower, [l - p for l, p in zip([-13, -13, -25, -25], self.SEM_LOWER)])
        self.assertEqual(sem.dDeltaLimitUpper, [l - p for l, p in zip([-13, -13, -25, -25], self.SEM_UPPER)])

    def check_acp(self, acp):
        self.assertIsInstance(acp, TremoInstrument.EtTuningAcpResult)
        self.assertEqual([acp.dCarrierPower, acp.dRel_Low_Power_Eutra, acp.dRel_Upper_Power_Eutra,
                          acp.dRel_Low_Power_Utra1, acp.dRel_Upper_Power_Utra1, acp.dRel_Low_Power_Utra2,
                          acp.dRel_Upper_Power_Utra2], self.ACP)

    def check_evm(self, evm):
        self.assertIsInstance(evm, TremoInstrument.EtTuningEvmResult)
        self.assertEqual([evm.dRMS_EVM, evm.dFreq_Error_Ppm, evm.dMagnitude_Error, evm.dPhase_Error_Deg,
                          evm.dIq_Offset_dB], self.EVM)

    def test_tuning_gives_sem_for_512_and_acp_otherwise(self):
        instrument = self.connected()
        self.assertEqual(instrument.initial_lte_et_tuning(512, et_config(2)), 0)
        for item, check in [(512, self.check_sem), (256, self.check_acp), (2048, self.check_acp)]:
            result = instrument.fetch_lte_et_tuning_result(item, et_config(2))
            self.assertIsInstance(result, TremoInstrument.EtTuningResult)
            self.assertEqual((result.measureItem, result.carrierCount), (item, 2))
            check(result.result)
        self.assertEqual([c[1] for c in library_calls()], [0, 0, 0, 0])

    def test_gc_search_gives_sem_acp_and_evm(self):
        instrument = self.connected()
        self.assertEqual(instrument.initial_lte_et_gc_search(256, et_config()), 0)
        for item, check in [(512, self.check_sem), (256, self.check_acp), (2048, self.check_evm)]:
            result = instrument.fetch_lte_et_gc_search_result(item, et_config())
            self.assertEqual((result.measureItem, result.carrierCount), (item, 0))
            check(result.result)
        # No measurement of another item: the library refuses it and the result is None.
        result = instrument.fetch_lte_et_gc_search_result(1024, et_config())
        self.assertIsNone(result.result)
        self.assertEqual(library_calls()[-1][1], 2)

    def test_a_fetch_without_its_initial_call_finds_no_measurement(self):
        instrument = self.connected()
        result = instrument.fetch_lte_et_tuning_result(512, et_config())
        self.assertEqual(library_calls()[-1][1], 6)
        self.assertEqual((result.result.cPass, result.result.dAbsPeakPowerLower, result.carrierCount), (0, [0.0] * 4, 0))

    def test_the_pass_flag_follows_the_limits_without_a_profile_value(self):
        self.assertIsNone(quilsimctl.load_profile_text(PROFILE.replace("SemPass = 0", "")))
        instrument = self.connected()
        self.assertEqual(instrument.initial_lte_et_tuning(512, et_config()), 0)
        # The last segment's peak (-6.5 dBm) lies above its limit (-25 dBm).
        self.assertEqual(instrument.fetch_lte_et_tuning_result(512, et_config()).result.cPass, 0)
        self.assertEqual(instrument.fetch_lte_et_tuning_result(512, et_config(power=-20.0)).result.cPass, 1)


class SmallRecordTest(InstrumentTestCase):
    def test_presetting_record(self):
        instrument = self.connected()
        self.assertEqual(instrument.lte_et_gc_search_presetting(-2, 12345, True, False), 0)
        call = library_calls()[0]
        self.assertEqual(call[0], "LteEtGcSearchPresetting")
        self.assertEqual(record_of(call), struct.pack("<hHIBB2x", -2, 0, 0, 1, 0))

    def test_afc_record(self):
        instrument = self.connected()
        self.assertEqual(instrument.wcdma_afc_presetting(10700, -60.5), 0)
        self.assertEqual(instrument.wcdma_afc_presetting(10700, 12.0), 2)
        calls = library_calls()
        self.assertEqual(calls[0][2]["size"], "16")
        self.assertEqual(record_of(calls[0]), struct.pack("<IId", 10700, 0, -60.5))

    def test_cell_id_record_and_answers(self):
        instrument = self.connected()
        self.assertEqual(instrument.lte_get_waveform_cellid(3, 0x0101), 201)
        self.assertEqual(instrument.lte_get_waveform_cellid(3, 0), 17)
        self.assertEqual(instrument.lte_get_waveform_cellid(3, 2), -1)
        self.assertEqual(record_of(library_calls()[0]), bytes([3, 0, 1, 0]))
        os.environ["QUIL_SIM_FAULTS"] = LIB + "LteGetWaveformCellId=9"
        self.assertEqual(instrument.lte_get_waveform_cellid(3, 0), -1)

    def test_cable_loss_answers_minus_one_whatever_the_library_says(self):
        instrument = self.connected()
        self.assertEqual(instrument.lte_config_cableloss_ex(2, 150, True), -1)
        self.assertEqual(instrument.lte_config_cableloss_ex(9, 150, False), -1)
        calls = library_calls()
        self.assertEqual([c[1] for c in calls], [0, 2])
        self.assertEqual((calls[0][2]["port"], calls[0][2]["loss"], calls[0][2]["direction"]), ("2", "150", "1"))

    def test_rf_port_mapping_and_switch(self):
        instrument = self.connected()
        self.assertEqual(instrument.lte_get_rf_port_mapping(2, 0), 3)
        self.assertEqual(instrument.lte_get_rf_port_mapping(2, 1), 3)
        self.assertEqual(instrument.lte_get_rf_port_mapping(0, 1), 2)
        self.assertEqual(instrument.lte_switch_rf_port_ex(2, 4), 0)
        self.assertEqual(instrument.lte_get_rf_port_mapping(2, 0), 4)
        self.assertEqual(instrument.lte_switch_rf_port_ex(2, 5), 2)
        # 16-bit values are widened without sign.
        self.assertEqual(instrument.lte_get_rf_port_mapping(-1, 0), -2)
        self.assertEqual(library_calls()[-1][2]["port"], "65535")


def main():
    result = unittest.main(exit=False, verbosity=2).result
    if result.wasSuccessful():
        print("TremoInstrument tests passed")


if __name__ == "__main__":
    main()
