"""The simulated handset driven by the serial client people script with (pyserial): it takes
its commands again after garbage, a new client meets a fresh reader, it never waits on a client
that does not read, and SIGTERM or SIGINT end it in any state. Frames are built and read here by
the line's rules (0x55, big-endian length, type, escaped bytes, XOR checksum), not by the
handset's code. Run by ctest with TREMO_BIN_DIR naming the build's programs."""
import os
import select
import signal
import subprocess
import tempfile
import time
import unittest

import serial

SIMHANDSET = os.path.join(os.environ.get("TREMO_BIN_DIR", ""), "tremo-simhandset")


def wait_for(condition, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.01)


def ap_command(payload):
    """An AP command frame as the host sends it: every byte after the 0x55 escaped."""
    plain = bytes([0x55, len(payload) >> 8, len(payload) & 0xFF, 0x66]) + payload
    checksum = 0
    for b in plain:
        checksum ^= b
    wire = bytearray([0x55])
    for b in plain[1:] + bytes([checksum]):
        wire += {0x55: b"\x5a\x01", 0x5a: b"\x5a\x5a"}.get(b, bytes([b]))
    return bytes(wire)


class HandsetFrames:
    """Reads the handset's 0x55 frames from its byte stream: 5A 5A is 5A and 5A 01 is A5 outside
    the raw payloads of types 0xD0 and up; the length counts the type and the payload."""

    def __init__(self):
        self.pending = bytearray()

    def feed(self, data):
        self.pending += data
        frames = []
        while True:
            start = self.pending.find(0x55)
            if start < 0:
                self.pending.clear()
                return frames
            del self.pending[:start]
            frame, used = self._one()
            if frame is None:
                return frames
            frames.append(frame)
            del self.pending[:used]

    def _one(self):
        data, i, plain = self.pending, 1, bytearray([0x55])

        def take(raw):
            nonlocal i
            if i >= len(data):
                return None
            b = data[i]
            i += 1
            if raw or b != 0x5A:
                return b
            if i >= len(data):
                return None
            n = data[i]
            i += 1
            return {0x5A: 0x5A, 0x01: 0xA5}.get(n, -1)

        for _ in range(3):
            b = take(False)
            if b is None:
                return None, 0
            plain.append(b)
        length, kind = (plain[1] << 8) | plain[2], plain[3]
        for _ in range(length - 1):
            b = take(kind >= 0xD0)
            if b is None:
                return None, 0
            plain.append(b)
        b = take(False)
        if b is None:
            return None, 0
        checksum = 0
        for x in plain:
            checksum ^= x
        return (kind, bytes(plain[4:]), checksum == b), i


# The AP primitive the script's one rule answers with: local 02010403AA, no peer bytes.
AP_ANSWER = bytes([5, 0, 0, 0]) + bytes.fromhex("02010403AA")


class HandsetCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.handset = None
        self.start_handset()

    def start_handset(self, script_text=b"on ap 0102 reply-ap 02010403AA\n", link=True):
        """A handset of its own (the one before it ended), with the one rule, a link (or, without
        one, self.link is the port it prints) and a journal."""
        self.stop_handset()
        self.root = root = tempfile.mkdtemp(dir=self.dir.name)
        self.link = os.path.join(root, "port")
        self.journal = os.path.join(root, "journal.txt")
        self.script = script = os.path.join(root, "handset.txt")
        with open(script, "wb") as f:
            f.write(script_text)
        self.handset = subprocess.Popen([SIMHANDSET] + (["--link", self.link] if link else []) +
                                        ["--script", script, "--journal", self.journal],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        ready, _, _ = select.select([self.handset.stdout], [], [], 10)
        self.assertTrue(ready, "the handset printed no PORT line")
        printed = self.handset.stdout.readline().decode().strip()
        if link:
            self.assertEqual(printed, "PORT " + self.link)
        else:
            self.assertRegex(printed, r"^PORT /dev/pts/[0-9]+$")
            self.link = printed[len("PORT "):]

    def stop_handset(self):
        """Ends the handset; what it wrote on stderr."""
        if self.handset is None:
            return b""
        if self.handset.poll() is None:
            self.handset.kill()
        _, err = self.handset.communicate()
        self.handset = None
        return err

    def tearDown(self):
        self.stop_handset()
        self.dir.cleanup()

    def journal_lines(self):
        try:
            with open(self.journal) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def journal_has(self, prefix):
        return any(line.startswith(prefix) for line in self.journal_lines())

    def open_port(self, **settings):
        return serial.Serial(self.link, 115200, timeout=0.2, **settings)

    def answers(self, port, want, timeout=5.0):
        """The AP answers read within the time-out, until want of them came."""
        frames, found = HandsetFrames(), []
        deadline = time.monotonic() + timeout
        while len(found) < want and time.monotonic() < deadline:
            # What is there, or the next byte: a read of more would wait out the port's time-out.
            found += [f for f in frames.feed(port.read(max(1, port.in_waiting))) if f[0] == 0x60]
        return found


class GarbageTest(HandsetCase):
    """An unescaped 0x55 never stands inside a frame outside a modem command's raw payload: after
    stray bytes the next command is answered, and the journal says what was dropped."""

    def test_a_command_after_stray_bytes_is_answered(self):
        cases = [
            # A text that begins with "U": its next two bytes name a frame longer than any command.
            (b"Upload done\r\n", "bad header 55706C"),
            # A frame begun, then a new one.
            (b"\x55\x00\x05\x66\x01", "frame cut short by a new frame 5500056601"),
            (b"\x55", "frame cut short by a new frame 55"),
            (b"\x55\x00\x05\x5a", "frame cut short by a new frame 5500055A"),
            # A modem command's payload is raw (a 0x55 there is data): only the time-out ends it.
            (b"\x55\x00\x10\xd0\x01\x02", "frame timed out 550010D00102"),
        ]
        with self.open_port() as port:
            for stray, told in cases:
                port.write(stray)
                if told.startswith("frame timed out"):
                    self.assertTrue(wait_for(lambda: self.journal_has(told)), (stray, self.journal_lines()))
                port.write(ap_command(b"\x01\x02"))
                got = self.answers(port, 1)
                self.assertEqual(got, [(0x60, AP_ANSWER, True)], (stray, self.journal_lines()))
                self.assertTrue(self.journal_has(told), (stray, self.journal_lines()))

    def test_a_client_that_opens_the_port_meets_a_fresh_reader(self):
        # A client leaves a modem command half sent (its payload raw, where 0x55 is data); each
        # client after it is answered at once, well within the inter-byte time-out.
        with self.open_port() as port:
            port.write(b"\x55\x00\x40\xd0\x01\x02")
            port.flush()
        for client in range(3):
            self.assertTrue(wait_for(lambda: sum(l == "client left" for l in self.journal_lines()) > client),
                            self.journal_lines())
            with self.open_port() as port:
                port.write(ap_command(b"\x01\x02"))
                self.assertEqual(self.answers(port, 1, timeout=2), [(0x60, AP_ANSWER, True)], client)
                if client < 2:
                    port.write(b"\x55\x00\x40\xd0\x01\x02")


    def test_every_open_meets_a_fresh_reader_and_one_hello_at_once(self):
        # A client leaves half a modem command that claims 64 raw bytes and the next opens at once:
        # its command is a command, not the payload's rest, and it is greeted once.
        port = self.open_port()
        self.addCleanup(port.close)
        for round in range(20):
            port.write(bytes.fromhex("550040D04141"))
            port.flush()
            port.close()
            port.open()
            port.write(ap_command(b"\x01\x02"))
            frames, got = HandsetFrames(), []
            deadline = time.monotonic() + 2
            while not any(f[0] == 0x60 for f in got) and time.monotonic() < deadline:
                got += frames.feed(port.read(max(1, port.in_waiting)))
            self.assertEqual([f for f in got if f[0] == 0x60], [(0x60, AP_ANSWER, True)], (round, self.journal_lines()))
            self.assertEqual([f[0] for f in got], [0xD5, 0x60], round)


    def test_an_idle_port_writes_no_frame_timed_out_line(self):
        with self.open_port() as port:
            # Idle for longer than the inter-byte time-out: nothing was begun, nothing times out.
            time.sleep(0.7)
            port.write(ap_command(b"\x01\x02"))
            self.assertEqual(self.answers(port, 1), [(0x60, AP_ANSWER, True)])
        self.assertFalse(self.journal_has("frame timed out"), self.journal_lines())

    def test_a_command_of_the_largest_size_is_taken_and_a_larger_one_is_not(self):
        # (payload bytes, answered): the largest a header may name is 8192.
        with self.open_port(write_timeout=5) as port:
            for size, answered in ((8192, True), (8193, False)):
                with self.subTest(size):
                    port.write(ap_command(b"\x01\x02" + bytes(size - 2)))
                    port.write(ap_command(b"\x01\x02"))
                    got = self.answers(port, 2 if answered else 1)
                    self.assertEqual(got, [(0x60, AP_ANSWER, True)] * (2 if answered else 1), self.journal_lines()[-3:])
                    self.assertEqual(self.journal_has("bad header 55%04X" % size), not answered)


class NextClientTest(HandsetCase):
    """A client that leaves with commands unanswered and answers unread, and the next that opens
    the port and writes at once: the next one reads answers to its own commands only, whether it
    opens at once, about 100 ms later, or while the handset is stopped (so it reads nothing of
    what the leaver sent before the next client's commands are there too).
    QUIL_SIMHANDSET_NEXT_CLIENT_FULL=1 runs hundreds of rounds."""

    TAGS = 16
    FULL = bool(os.environ.get("QUIL_SIMHANDSET_NEXT_CLIENT_FULL"))
    # (kind, gap in seconds between one client's close and the next's open, rounds)
    ROUNDS = (("at once", 0.0, 200 if FULL else 12), ("handset stopped", 0.0, 200 if FULL else 12),
              ("later", 0.1, 20 if FULL else 2))

    def setUp(self):
        super().setUp()
        # One rule a tag: the answer to command 10 <tag> carries the tag, so whose it is shows.
        self.start_handset(b"".join(b"on ap 10%02X reply-ap %02X%02X\n" % (t, t, t) for t in range(self.TAGS)))

    @staticmethod
    def tags_of(frames):
        return [f[1][4] if f[0] == 0x60 and f[2] and len(f[1]) == 6 else ("other", f) for f in frames if f[0] != 0xD5]

    def until(self, port, tag, count):
        """The tags of the answers read until count answers of tag came (5 s at most)."""
        frames, got = HandsetFrames(), []
        deadline = time.monotonic() + 5
        while got.count(tag) < count and time.monotonic() < deadline:
            got += self.tags_of(frames.feed(port.read(max(1, port.in_waiting))))
        return got

    def stop(self):
        os.kill(self.handset.pid, signal.SIGSTOP)
        os.waitpid(self.handset.pid, os.WUNTRACED)

    def test_each_client_reads_only_answers_to_its_own_commands(self):
        rounds = 0
        for kind, gap, count in self.ROUNDS:
            for _ in range(count):
                leaver, comer = (2 * rounds) % self.TAGS, (2 * rounds + 1) % self.TAGS
                rounds += 1
                stopped = kind == "handset stopped"
                with self.open_port() as port:
                    # One command answered and read, then many left to answer as it goes.
                    port.write(ap_command(bytes([0x10, leaver])))
                    self.assertEqual(self.until(port, leaver, 1), [leaver])
                    if stopped:
                        self.stop()
                    port.write(ap_command(bytes([0x10, leaver])) * 300)
                    port.flush()
                time.sleep(gap)
                with self.open_port() as port:
                    port.write(ap_command(bytes([0x10, comer])) * 2)
                    if stopped:
                        os.kill(self.handset.pid, signal.SIGCONT)
                    self.assertEqual(self.until(port, comer, 2), [comer, comer], (kind, rounds, self.journal_lines()[-4:]))


class PortLinkTest(HandsetCase):
    """Each client that opens the link has a pseudo-terminal of its own: the link moves on to a
    fresh one as soon as a client has opened it, and only while the link is the handset's."""

    def test_the_link_moves_on_once_a_client_opened_it(self):
        first = os.readlink(self.link)
        with self.open_port() as port:
            port.write(ap_command(b"\x01\x02"))
            self.assertEqual(self.answers(port, 1), [(0x60, AP_ANSWER, True)])
            # Moved before the answer was written: a client that comes next cannot share this one's.
            second = os.readlink(self.link)
            self.assertNotEqual(second, first)
            self.assertTrue(self.journal_has("port %s for the next client" % second), self.journal_lines())
        # Someone's own link put in its place is kept: the next client's port (opened by its own
        # path) is served, and the link is not moved over theirs, nor anything left beside it.
        os.unlink(self.link)
        os.symlink(os.devnull, self.link)
        with serial.Serial(second, 115200, timeout=0.2) as port:
            port.write(ap_command(b"\x01\x02"))
            self.assertEqual(self.answers(port, 1), [(0x60, AP_ANSWER, True)])
        self.assertEqual(os.readlink(self.link), os.devnull)
        self.assertEqual(sorted(os.listdir(self.root)), ["handset.txt", "journal.txt", "port"])
        self.assertTrue(self.journal_has("the link cannot move on (it is no longer this handset's): the clients "
                                         "that come share " + second), self.journal_lines())
        self.handset.send_signal(signal.SIGTERM)
        self.assertEqual(self.handset.wait(timeout=10), 0)
        self.assertEqual(os.readlink(self.link), os.devnull)

    def test_without_a_link_the_clients_take_turns_on_the_one_port(self):
        self.start_handset(link=False)
        for client in range(3):
            with self.open_port() as port:
                port.write(ap_command(b"\x01\x02"))
                self.assertEqual(self.answers(port, 1), [(0x60, AP_ANSWER, True)], client)
            self.assertTrue(wait_for(lambda: sum(l == "client left" for l in self.journal_lines()) > client),
                            self.journal_lines())


class ScriptWarningTest(HandsetCase):
    def test_a_control_byte_or_del_in_a_warning_is_shown_escaped(self):
        self.start_handset(b"on\x7f ap 0102 reply-ap 02\non ap 0102 reply-ap 02\x01\n")
        err = self.stop_handset().decode()
        self.assertEqual(err.splitlines(), [
            "tremo-simhandset: %s: line 1: 'on\\x7F' is not a known word (a rule starts with 'on'); ignored" % self.script,
            "tremo-simhandset: %s: line 2: '02\\x01' is not hex bytes; ignored" % self.script])


class JournalTest(HandsetCase):
    def test_a_journal_replaced_by_a_fifo_is_told_once_and_stops_nothing(self):
        # The handset journals its port just after it prints it: a journal replaced before that
        # line came would be made again by it.
        self.assertTrue(wait_for(lambda: self.journal_has("port ")), self.journal_lines())
        os.unlink(self.journal)
        os.mkfifo(self.journal)  # nobody reads it: an open that waited would wait for good
        with self.open_port() as port:
            for _ in range(3):
                port.write(ap_command(b"\x01\x02"))
                self.assertEqual(self.answers(port, 1), [(0x60, AP_ANSWER, True)])
        self.handset.send_signal(signal.SIGTERM)
        try:
            self.handset.wait(timeout=3)
        except subprocess.TimeoutExpired:
            self.fail("the handset did not end on SIGTERM")
        self.assertEqual(self.stop_handset().decode(),
                         "tremo-simhandset: the journal %s cannot be written: it is not a regular file\n" % self.journal)


class UnreadAnswersTest(HandsetCase):
    """A serial line does not push back: a client that writes before it reads is never made to
    wait, and what its queue cannot take is dropped whole and counted."""

    COMMANDS = 9362  # 65,534 bytes of AP commands

    def test_a_client_that_writes_everything_before_reading(self):
        with self.open_port(write_timeout=15) as port:
            port.write(ap_command(b"\x01\x02") * self.COMMANDS)
            port.flush()
            self.assertTrue(wait_for(lambda: sum(l.startswith("ap 0102") for l in self.journal_lines())
                                     == self.COMMANDS, timeout=30))
            got = self.answers(port, self.COMMANDS, timeout=3)
            self.assertTrue(got)
            # Frames are dropped whole: every one that arrives is one answer, checksum and all.
            self.assertEqual(set(got), {(0x60, AP_ANSWER, True)})
            self.assertLess(len(got), self.COMMANDS)
        # Dropping is told when it starts and counted when it ends, never per frame.
        told = [l for l in self.journal_lines() if l.startswith("dropping answers") or l.startswith("dropped ")]
        self.assertTrue(told)
        self.assertEqual(told[0], "dropping answers: the client does not read them")
        self.assertTrue(all(a[:8] != b[:8] for a, b in zip(told, told[1:])), told[:4])
        self.assertTrue(wait_for(lambda: any(l.startswith("dropped ") and l.endswith(
            " bytes of answers the client did not read") for l in self.journal_lines())), self.journal_lines())
        # The next client is answered as the first was.
        self.assertTrue(wait_for(lambda: self.journal_has("client left")))
        with self.open_port() as port:
            port.write(ap_command(b"\x01\x02"))
            self.assertEqual(self.answers(port, 1), [(0x60, AP_ANSWER, True)])


class SignalTest(HandsetCase):
    """SIGTERM and SIGINT end the handset within a second whatever it is doing."""

    def flood(self, port):
        port.write(ap_command(b"\x01\x02") * UnreadAnswersTest.COMMANDS)
        port.flush()
        self.assertTrue(wait_for(lambda: self.journal_has("dropping answers"), timeout=30))

    def ends(self, signum):
        self.handset.send_signal(signum)
        try:
            self.handset.wait(timeout=3)
        except subprocess.TimeoutExpired:
            self.fail("the handset did not end on signal %d" % signum)
        self.assertEqual(self.handset.returncode, 0)
        self.assertFalse(os.path.lexists(self.link))

    def test_sigterm_and_sigint_end_it_in_any_state(self):
        def idle():
            self.ends(signum)

        def mid_frame():
            with self.open_port() as port:
                port.write(b"\x55\x00\x05\x66")
                self.ends(signum)

        def answers_unread():
            with self.open_port(write_timeout=15) as port:
                self.flood(port)
                self.ends(signum)

        def client_left_without_reading():
            with self.open_port(write_timeout=15) as port:
                self.flood(port)
            self.ends(signum)

        for signum in (signal.SIGTERM, signal.SIGINT):
            for state in (idle, mid_frame, answers_unread, client_left_without_reading):
                with self.subTest(signal=signal.Signals(signum).name, state=state.__name__):
                    self.start_handset()
                    state()


class RelayPeerTest(HandsetCase):
    """The relaying peer holds the handset's port; once the handset has gone it ends, saying why,
    rather than reading the dead port over and over."""

    def test_it_ends_saying_why_when_the_handset_goes(self):
        suffix = "%d_%d" % (os.getpid(), time.monotonic_ns())
        peer = subprocess.Popen([os.path.join(os.path.dirname(SIMHANDSET), "tremo-relaypeer"), self.link,
                                 "PEER_RX_" + suffix, "PEER_TX_" + suffix], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        self.addCleanup(lambda: peer.poll() is None and peer.kill())
        ready, _, _ = select.select([peer.stdout], [], [], 10)
        self.assertTrue(ready and peer.stdout.readline() == b"READY\n")
        self.handset.send_signal(signal.SIGTERM)
        self.handset.wait(timeout=10)
        try:
            _, err = peer.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            self.fail("the relaying peer did not end when the handset went")
        self.assertEqual(peer.returncode, 1)
        lines = err.decode().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], r"^tremo-relaypeer: the handset on .* is gone \(.*\); ending$")


if __name__ == "__main__":
    unittest.main()
