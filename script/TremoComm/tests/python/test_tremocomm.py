"""TremoComm from Python: the module surface, and a script against the simulated handset on a
pseudo-terminal and through a relaying process. Run by ctest with PYTHONPATH naming the build's
python folder and TREMO_BIN_DIR its programs."""
import atexit
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import TremoComm

BIN_DIR = os.environ.get("TREMO_BIN_DIR", "")
# The handsets' claims on their links' places lie in the runtime folder: one of the tests' own.
RUNTIME = tempfile.mkdtemp(prefix="tremo-runtime-")
os.environ["XDG_RUNTIME_DIR"] = RUNTIME
atexit.register(shutil.rmtree, RUNTIME, True)
SIMHANDSET = os.path.join(BIN_DIR, "tremo-simhandset")
RELAYPEER = os.path.join(BIN_DIR, "tremo-relaypeer")
COM = 42


def wait_for(condition, timeout=10.0):
    """Polls a condition until it holds or the time-out passes; returns its last answer."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.01)


def read_line(process, timeout=10.0):
    ready, _, _ = select.select([process.stdout], [], [], timeout)
    if not ready:
        raise AssertionError("no line from %s" % process.args[0])
    return process.stdout.readline().decode().strip()


def ap_primitive_keys(key1, key2):
    return bytes([key1 & 0xFF, key1 >> 8, key2 & 0xFF, key2 >> 8])


class ModuleSurfaceTest(unittest.TestCase):
    def test_constants_and_types(self):
        self.assertEqual(TremoComm.__doc__, "Tremo Communication Python Service")
        self.assertEqual((TremoComm.protocol.zhq, TremoComm.protocol.tst), (0, 1))
        self.assertEqual((TremoComm.mode.rs232, TremoComm.mode.ipc), (0, 1))
        self.assertEqual(TremoComm.dut.__name__, "Device")
        self.assertEqual(TremoComm.DutMessage.__doc__, "TremoComm.DeviceMessage")
        self.assertEqual(TremoComm.create.__doc__, "Create DUT communication object.")
        for t in (TremoComm.dut, TremoComm.DutMessage):
            with self.assertRaises(TypeError):
                t()

    def test_send_command_codes(self):
        device = TremoComm.create()
        data = bytearray(b"\x01\x02\x03")
        cases = [
            ((0, b"", 0), 0),
            ((0, 5, 0), 9002),
            (("x", b"", 0), 9001),
            ((1, b"ab", 3), 9003),
            ((1, data, 3), 0),
        ]
        for arguments, expected in cases:
            self.assertEqual(device.send_command(*arguments), expected, arguments)
        data.extend(b"\x04")  # no view is left behind
        self.assertEqual(len(data), 4)

    def test_take_arguments_and_empty_queues(self):
        device = TremoComm.create()
        with self.assertRaises(TypeError):
            device.get_modem_message("a", 1)
        self.assertIsNone(device.get_modem_message(1, 0xFFFFFFFF))
        self.assertIsNone(device.get_ap_message(1, 2))

    def test_connect_defaults_to_usb_and_auto(self):
        # Each form connects with "mode=usb;comport=auto": with no port found the COM-IO channel
        # opens COM0, which fails, so start fails (2).
        script = (
            "import TremoComm\n"
            "d = TremoComm.create()\n"
            "print(d.connect(), d.connect(''), d.connect(5))\n")
        with tempfile.TemporaryDirectory() as sysfs:
            env = dict(os.environ, TREMO_SYSFS_ROOT=sysfs, TREMO_LOG_MASK="4", QUIL_COM0="/nonexistent")
            out = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, timeout=60).stdout.decode()
        self.assertIn("2 2 2", out)
        self.assertEqual(out.count("[COMM IO RS232 Channel] Open Port COM0"), 3)


class HandsetFixture(unittest.TestCase):
    """A simulated handset on a pty, found as COM42 through a fake sysfs tree."""

    script_lines = [
        "on ap 0102 reply-ap 02010403AA",
        "on ap 0102 reply-modem 0000000044005500",
        "on modem 7777 reply-modem 0000000066007700 BEEF",
    ]

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        self.link = os.path.join(root, "tremo-handset")
        self.journal = os.path.join(root, "journal.txt")
        script = os.path.join(root, "script.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(self.script_lines) + "\n")
        # USB interface 2 of the maker's product 3 (a row of the port patterns).
        usb = os.path.join(root, "sys", "devices", "usb1", "1-1")
        interface = os.path.join(usb, "1-1:1.2")
        os.makedirs(interface)
        for name, value in (("idVendor", "3f1a"), ("idProduct", "0a03")):
            with open(os.path.join(usb, name), "w") as f:
                f.write(value + "\n")
        with open(os.path.join(interface, "bInterfaceNumber"), "w") as f:
            f.write("02\n")
        tty = os.path.join(root, "sys", "class", "tty", "tremo-handset")
        os.makedirs(tty)
        os.symlink(interface, os.path.join(tty, "device"))
        self.env_backup = dict(os.environ)
        os.environ["TREMO_SYSFS_ROOT"] = os.path.join(root, "sys")
        os.environ["QUIL_COM%d" % COM] = self.link
        self.handset = subprocess.Popen(
            [SIMHANDSET, "--link", self.link, "--script", script, "--journal", self.journal] + self.handset_arguments(),
            stdout=subprocess.PIPE)
        self.assertEqual(read_line(self.handset), "PORT " + self.link)

    def handset_arguments(self):
        return []

    def tearDown(self):
        self.handset.send_signal(signal.SIGTERM)
        self.handset.wait(timeout=10)
        self.handset.stdout.close()
        os.environ.clear()
        os.environ.update(self.env_backup)
        self.dir.cleanup()

    def journal_lines(self):
        try:
            with open(self.journal) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def journal_has(self, prefix):
        return any(line.startswith(prefix) for line in self.journal_lines())

    def exchange(self, device):
        self.assertEqual(device.send_command(1, b"\x01\x02\x55\x5A", 4), 0)
        # The AP command as it crossed the wire, escaped.
        self.assertTrue(wait_for(lambda: self.journal_has("ap 0102555A wire 550004660102")))
        wire = [l for l in self.journal_lines() if l.startswith("ap 0102555A")][-1].split(" wire ")[1]
        self.assertEqual(wire, "5500046601025A015A5A3B")
        ap = wait_for(lambda: device.get_ap_message(0x0102, 0x0304))
        self.assertIsNotNone(ap)
        self.assertEqual((ap.src, ap.localbuffer_size, ap.peerbuffer_size), (0, 5, 0))
        self.assertEqual(ap.localbuffer, bytearray(b"\x02\x01\x04\x03\xAA"))
        self.assertEqual(ap.peerbuffer, bytearray())
        modem = wait_for(lambda: device.get_modem_message(0x44, 0xFFFFFFFF))
        self.assertIsNotNone(modem)
        self.assertEqual((modem.src, modem.dest, modem.sap, modem.message_id, modem.message), (0x21, 0x22, 0x23, 0x24, 0x21))
        self.assertIsNone(device.get_modem_message(0x44, 0xFFFFFFFF))


class HandsetScriptTest(unittest.TestCase):
    """A script line the handset cannot take is told with its file, line and why, and left out."""

    def test_every_line_that_is_no_rule_is_told_and_left_out(self):
        cases = [
            ("onn ap 03 reply-ap 04", "'onn' is not a known word"),
            ("on app 03 reply-ap 04", "'app' is not a known side (ap or modem)"),
            ("on ap 0x3 reply-ap 04", "'0x3' is no command prefix"),
            ("on ap 03 replyap 04", "'replyap' is not a known reply"),
            ("on ap 03 reply-ap 4", "'4' is not hex bytes"),
            ("on modem 03 reply-modem 04 BEEFZ", "'BEEFZ' is not hex bytes"),
            ("on ap 03 reply-ap", "the rule gives no reply bytes"),
            ("on ap", "the rule names no command prefix"),
            # A NUL is shown, and the warning goes on after it.
            ("on ap 0\x001 reply-ap 04", "'0\\x001' is no command prefix (hex bytes or *)"),
        ]
        with tempfile.TemporaryDirectory() as root:
            script = os.path.join(root, "script.txt")
            good = ["# a comment", "on ap 0102 reply-ap 02010403AA", "", "  # indented", "on modem * reply-text ready"]
            with open(script, "w") as f:
                f.write("\n".join(good + [line for line, _ in cases]) + "\n")
            handset = subprocess.Popen([SIMHANDSET, "--link", os.path.join(root, "port"), "--script", script],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                self.assertTrue(read_line(handset).startswith("PORT "))
            finally:
                handset.send_signal(signal.SIGTERM)
                _, err = handset.communicate(timeout=10)
            told = err.decode().splitlines()
            self.assertEqual(len(told), len(cases), told)
            for number, ((line, why), said) in enumerate(zip(cases, told), start=len(good) + 1):
                self.assertEqual(said[:said.index(why)] if why in said else said,
                                 "tremo-simhandset: %s: line %d: " % (script, number), line)
                self.assertTrue(said.endswith("; ignored"), said)
                self.assertNotIn("\0", said)


OTHER_UID = 65534


def other_user_unavailable():
    """Empty when the test can act as another user (uid 65534), else why not."""
    if os.geteuid() != 0:
        return "acting as another user (uid 65534) needs the tests to run as root"
    if not shutil.which("setpriv"):
        return "setpriv (util-linux) is not installed"
    return ""


class HandsetLinkTest(unittest.TestCase):
    """The port's link goes only where nothing stands or over a killed handset's, and only that
    link is removed again."""

    def serve(self, link, prefix=()):
        handset = subprocess.Popen(list(prefix) + [SIMHANDSET, "--link", link], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        try:
            out, err = handset.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            handset.kill()
            out, err = handset.communicate()
        return handset.returncode, out.decode(), err.decode()

    def killed_handsets_link(self, link):
        """Leaves the link a handset made at link when it was killed; its target."""
        handset = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE)
        try:
            self.assertEqual(read_line(handset), "PORT " + link)
        finally:
            handset.kill()
            handset.wait(timeout=10)
            handset.stdout.close()
        self.assertTrue(os.path.islink(link))
        return os.readlink(link)

    def test_a_link_to_a_live_terminal_no_handset_made_is_refused_and_kept(self):
        # A person's own link to a terminal of theirs (or one to a terminal that is gone) was no
        # handset's: it is never replaced, nor removed when a handset ends.
        master, slave = os.openpty()
        try:
            with tempfile.TemporaryDirectory() as root:
                for target in (os.ttyname(slave), "/dev/pts/999999"):
                    link = os.path.join(root, "port")
                    os.symlink(target, link)
                    code, out, err = self.serve(link)
                    self.assertEqual((code, out), (1, ""), target)
                    self.assertEqual(err, "tremo-simhandset: --link %s cannot be made: a link to %s is there, "
                                          "not this handset's\n" % (link, target))
                    self.assertEqual(os.readlink(link), target)
                    os.unlink(link)
        finally:
            os.close(master)
            os.close(slave)

    def test_a_running_handsets_place_is_never_taken_while_it_replugs_or_after_its_link_went(self):
        with tempfile.TemporaryDirectory() as root:
            link = os.path.join(root, "port")
            first = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE)
            try:
                self.assertEqual(read_line(first), "PORT " + link)
                # Unplugged: its link is gone for 300 ms, then a new one comes.
                first.send_signal(signal.SIGUSR1)
                self.assertTrue(wait_for(lambda: not os.path.lexists(link)))
                code, out, err = self.serve(link)
                self.assertEqual((code, out), (1, ""))
                self.assertIn(err, ("tremo-simhandset: --link %s cannot be made: a running handset serves this link\n"
                                    % link, "tremo-simhandset: --link %s cannot be made: a link to %s is there, "
                                    "not this handset's\n" % (link, os.readlink(link) if os.path.lexists(link) else "")))
                self.assertEqual(read_line(first), "PORT " + link)
                port = os.readlink(link)
                # Someone removed its link: the place stays the running handset's.
                os.unlink(link)
                code, out, err = self.serve(link)
                self.assertEqual((code, out), (1, ""))
                self.assertEqual(err, "tremo-simhandset: --link %s cannot be made: a running handset serves this "
                                      "link\n" % link)
                self.assertFalse(os.path.lexists(link))
                os.symlink(port, link)
            finally:
                first.send_signal(signal.SIGTERM)
                first.wait(timeout=10)
                first.stdout.close()

    def test_no_other_user_can_claim_a_place_first(self):
        why = other_user_unavailable()
        if why:
            self.skipTest(why)
        with tempfile.TemporaryDirectory() as root:
            os.chmod(root, 0o755)
            link = os.path.join(root, "port")
            # What another user could bind of old: the abstract name of the place. It means nothing.
            squat = "import socket, sys, time\ns = socket.socket(socket.AF_UNIX)\n" \
                    "s.bind(b'\\0tremo-simhandset/0/' + sys.argv[1].encode())\nprint('bound', flush=True)\n" \
                    "time.sleep(60)\n"
            squatter = subprocess.Popen(["setpriv", "--reuid=%d" % OTHER_UID, "--regid=%d" % OTHER_UID,
                                         "--clear-groups", sys.executable, "-c", squat, os.path.realpath(link)],
                                        stdout=subprocess.PIPE)
            try:
                self.assertEqual(read_line(squatter), "bound")
                handset = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE)
                try:
                    self.assertEqual(read_line(handset), "PORT " + link)
                finally:
                    handset.send_signal(signal.SIGTERM)
                    handset.wait(timeout=10)
                    handset.stdout.close()
                    handset.stderr.close()
            finally:
                squatter.kill()
                squatter.wait(timeout=10)
                squatter.stdout.close()
            # Nor stop the handset by making the folder of the claims first (as after sudo -E): it
            # is passed over for the user's own, said once, and the handset serves.
            # Nor by holding the folder the user's own claim folder is in (whose name that user may
            # change).
            runtime = os.path.join(root, "runtime")
            os.makedirs(os.path.join(runtime, "tremo-simhandset"))
            os.chmod(runtime, 0o700)
            os.chown(os.path.join(runtime, "tremo-simhandset"), OTHER_UID, OTHER_UID)
            holder = os.path.join(root, "their-runtime")
            os.makedirs(os.path.join(holder, "tremo-simhandset"), mode=0o700)
            os.chmod(holder, 0o755)
            os.chown(holder, OTHER_UID, OTHER_UID)
            told = {runtime: "the claim folder %s is passed over: it belongs to another user (uid %d)"
                             % (os.path.join(runtime, "tremo-simhandset"), OTHER_UID),
                    holder: "the claim folder %s is passed over: the folder %s above it is refused: it belongs to "
                            "another user (uid %d)" % (os.path.join(holder, "tremo-simhandset"), holder, OTHER_UID)}
            for env in ({"XDG_RUNTIME_DIR": runtime}, {"XDG_RUNTIME_DIR": holder}, {}):
                handset = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                           env=dict({k: v for k, v in os.environ.items() if k != "XDG_RUNTIME_DIR"},
                                                    **env))
                try:
                    self.assertEqual(read_line(handset), "PORT " + link, env)
                finally:
                    handset.send_signal(signal.SIGTERM)
                    handset.wait(timeout=10)
                    handset.stdout.close()
                    err = handset.stderr.read().decode()
                    handset.stderr.close()
                self.assertEqual(err, "tremo-simhandset: %s\n" % told[env["XDG_RUNTIME_DIR"]] if env else "", env)
                self.assertFalse(os.path.lexists(link))

    def test_a_link_the_user_put_at_a_killed_handsets_place_is_refused_and_kept(self):
        # The terminal is opened before the handset, so the killed handset's is another one.
        master, slave = os.openpty()
        try:
            with tempfile.TemporaryDirectory() as root:
                link = os.path.join(root, "port")
                self.assertNotEqual(self.killed_handsets_link(link), os.ttyname(slave))
                os.unlink(link)
                os.symlink(os.ttyname(slave), link)
                code, out, err = self.serve(link)
                self.assertEqual((code, out), (1, ""))
                self.assertEqual(err, "tremo-simhandset: --link %s cannot be made: a link to %s is there, "
                                      "not this handset's\n" % (link, os.ttyname(slave)))
                self.assertEqual(os.readlink(link), os.ttyname(slave))
        finally:
            os.close(master)
            os.close(slave)

    def test_a_place_that_is_taken_or_cannot_hold_a_link_is_refused_and_kept(self):
        with tempfile.TemporaryDirectory() as root:
            kept = os.path.join(root, "kept.txt")
            with open(kept, "w") as f:
                f.write("keep-me\n")
            folder = os.path.join(root, "folder")
            os.makedirs(os.path.join(folder, "inside"))
            someones = os.path.join(root, "someones-link")
            os.symlink(kept, someones)
            # A dangling link, but to no pseudo-terminal: not a handset's either.
            dangling = os.path.join(root, "dangling-link")
            missing = os.path.join(root, "missing.txt")
            os.symlink(missing, dangling)
            cases = [
                (dangling, "a link to %s is there, not this handset's" % missing),
                (kept, "a file is there"),
                (folder, "a folder is there"),
                (someones, "a link to %s is there, not this handset's" % kept),
                (os.path.join(root, "no-such-folder", "port"), "No such file or directory"),
                ("/proc/quil-no-such.l", "No such file or directory"),
            ]
            for link, why in cases:
                code, out, err = self.serve(link)
                self.assertEqual((code, out), (1, ""), link)
                self.assertEqual(err, "tremo-simhandset: --link %s cannot be made: %s\n" % (link, why))
            with open(kept) as f:
                self.assertEqual(f.read(), "keep-me\n")
            self.assertTrue(os.path.isdir(os.path.join(folder, "inside")))
            self.assertEqual(os.readlink(someones), kept)
            self.assertEqual(os.readlink(dangling), missing)

    def test_a_running_handsets_link_is_refused_and_kept(self):
        # Also by a handset in another network namespace, which shares the file system only.
        prefixes = [[]]
        if os.geteuid() == 0 and shutil.which("unshare") and subprocess.run(["unshare", "-n", "true"]).returncode == 0:
            prefixes.append(["unshare", "-n"])
        else:
            print("skipped a handset in another network namespace: it needs root, unshare and namespaces")
        with tempfile.TemporaryDirectory() as root:
            link = os.path.join(root, "port")
            first = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE)
            try:
                self.assertEqual(read_line(first), "PORT " + link)
                port = os.readlink(link)
                for prefix in prefixes:
                    code, out, err = self.serve(link, prefix)
                    self.assertEqual((code, out), (1, ""), prefix)
                    self.assertEqual(err, "tremo-simhandset: --link %s cannot be made: a link to %s is there, "
                                          "not this handset's\n" % (link, port))
                    self.assertEqual(os.readlink(link), port)
            finally:
                first.send_signal(signal.SIGTERM)
                first.wait(timeout=10)
                first.stdout.close()

    def test_a_killed_handsets_link_is_taken_over(self):
        # Run again after SIGKILL, a handset is mostly given the pseudo-terminal the killed one
        # had, so its link points at the new handset's own port; or another program has that
        # pseudo-terminal by now (here the test's own).
        master, slave = os.openpty()
        with tempfile.TemporaryDirectory() as root:
            link = os.path.join(root, "port")
            self.killed_handsets_link(link)
            for run in range(4):
                handset = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE)
                try:
                    self.assertEqual(read_line(handset), "PORT " + link, handset.stderr.read1().decode()
                                     if handset.poll() is not None else run)
                    self.assertTrue(os.readlink(link).startswith("/dev/pts/"))
                finally:
                    handset.kill()
                    handset.wait(timeout=10)
                    handset.stdout.close()
                    handset.stderr.close()
                self.assertTrue(os.path.islink(link))
        os.close(master)
        os.close(slave)

    def test_at_the_end_its_own_link_goes_and_what_took_its_place_stays(self):
        with tempfile.TemporaryDirectory() as root:
            link = os.path.join(root, "port")
            # The link a killed handset left, to a pseudo-terminal that is gone, is taken over.
            self.killed_handsets_link(link)
            other = os.path.join(root, "other-port")
            # Nothing in its place, a file, another link (to a port of another number).
            for replacement in (None, "file", "link"):
                handset = subprocess.Popen([SIMHANDSET, "--link", link], stdout=subprocess.PIPE)
                try:
                    self.assertEqual(read_line(handset), "PORT " + link)
                    self.assertTrue(os.readlink(link).startswith("/dev/pts/"))
                    if replacement:
                        os.unlink(link)
                    if replacement == "file":
                        with open(link, "w") as f:
                            f.write("keep-me\n")
                    elif replacement == "link":
                        os.symlink(other, link)
                finally:
                    handset.send_signal(signal.SIGTERM)
                    handset.wait(timeout=10)
                    handset.stdout.close()
                self.assertEqual(handset.returncode, 0)
                self.assertEqual(os.path.lexists(link), replacement is not None, replacement)
                if replacement == "file":
                    with open(link) as f:
                        self.assertEqual(f.read(), "keep-me\n")
                    os.unlink(link)
                elif replacement == "link":
                    self.assertEqual(os.readlink(link), other)


class MarkedScriptHandsetTest(HandsetFixture):
    """A script saved with a UTF-8 byte-order mark keeps its first rule."""

    script_lines = ["\ufeff" + HandsetFixture.script_lines[0]] + HandsetFixture.script_lines[1:]

    def test_the_first_rule_answers(self):
        device = TremoComm.create()
        self.assertEqual(device.connect("mode=rs232;comport=%d" % COM), 0)
        self.exchange(device)
        device.disconnect()


class HandsetOverPtyTest(HandsetFixture):
    def test_search_port_finds_the_handset(self):
        self.assertEqual(TremoComm.create().search_port(), COM)

    def test_rs232_script_sends_and_receives(self):
        device = TremoComm.create()
        self.assertEqual(device.connect("device=sp;mode=rs232;comport=auto"), 0)
        self.exchange(device)
        # A modem command travels with its payload raw.
        self.assertEqual(device.send_command(0, b"\x77\x77\x55", 3), 0)
        peer = wait_for(lambda: device.get_modem_message(0x66, 0x77))
        self.assertIsNotNone(peer)
        self.assertEqual(peer.peerbuffer, bytearray(b"\xBE\xEF"))
        self.assertTrue(self.journal_has("modem 777755 wire 550003D0777755"))
        self.assertEqual(device.disconnect(), 0)

    def test_default_connect_goes_through_the_com_io_library_with_the_handshake(self):
        commio_journal = os.path.join(self.dir.name, "commio.txt")
        os.environ["QZV_COMMIO_JOURNAL"] = commio_journal
        device = TremoComm.create()
        self.assertEqual(device.connect(), 0)
        self.assertTrue(wait_for(lambda: self.journal_has("handshake")))
        self.exchange(device)
        self.assertEqual(device.disconnect(), 0)
        with open(commio_journal) as f:
            self.assertIn("QzvCommIOCreate COM%d open" % COM, f.read())

    def test_script_follows_a_port_that_is_removed_and_made_again(self):
        device = TremoComm.create()
        self.assertEqual(device.connect("mode=rs232;comport=%d" % COM), 0)
        self.exchange(device)
        self.handset.send_signal(signal.SIGUSR1)
        self.assertEqual(read_line(self.handset), "PORT " + self.link)
        self.assertTrue(wait_for(lambda: self.journal_has("replugged")))
        self.assertEqual(device.disconnect(), 0)
        self.assertEqual(device.connect("mode=rs232;comport=%d" % COM), 0)
        self.exchange(device)
        device.disconnect()


class FlowControlledHandsetTest(HandsetFixture):
    def handset_arguments(self):
        return ["--flow", "2", "--interleave"]

    def test_escaping_mode_2_with_interleaved_frames(self):
        device = TremoComm.create()
        self.assertEqual(device.connect("mode=rs232;flowcontrol=2;comport=%d" % COM), 0)
        self.assertEqual(device.send_command(1, b"\x01\x02\x11\x13", 4), 0)
        self.assertTrue(wait_for(lambda: self.journal_has("ap 01021113")))
        self.assertIsNotNone(wait_for(lambda: device.get_ap_message(0x0102, 0x0304)))
        # The interleaved 0xA5 frame arrives as an AP primitive without local bytes: never taken.
        self.assertIsNone(device.get_ap_message(0, 0xFFFFFFFF))
        device.disconnect()


class FaultyHandsetTest(HandsetFixture):
    def handset_arguments(self):
        return ["--fault", "bad-checksum"]

    def test_frames_with_a_bad_checksum_make_no_message(self):
        device = TremoComm.create()
        self.assertEqual(device.connect("mode=rs232;comport=%d" % COM), 0)
        self.assertEqual(device.send_command(1, b"\x01\x02", 2), 0)
        # The AP reply went out before the modem reply on the same port: once the modem message
        # is here, the AP frame has been read and dropped.
        self.assertIsNotNone(wait_for(lambda: device.get_modem_message(0x44, 0xFFFFFFFF)))
        self.assertIsNone(device.get_ap_message(0x0102, 0xFFFFFFFF))
        device.disconnect()


class RelayTest(HandsetFixture):
    def test_relay_script_exchanges_messages_with_a_peer_process(self):
        suffix = "%d_%d" % (os.getpid(), int(time.monotonic() * 1000))
        to_module, from_module = "RELAY_RX_" + suffix, "RELAY_TX_" + suffix
        peer = subprocess.Popen([RELAYPEER, self.link, to_module, from_module], stdout=subprocess.PIPE)
        try:
            self.assertEqual(read_line(peer), "READY")
            device = TremoComm.create()
            self.assertEqual(device.connect("mode=relay;tx=%s;rx=%s" % (from_module, to_module)), 0)
            self.exchange(device)
            device.disconnect()
            del device
        finally:
            peer.send_signal(signal.SIGTERM)
            peer.wait(timeout=10)
            peer.stdout.close()


if __name__ == "__main__":
    unittest.main()
