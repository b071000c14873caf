"""The fake access point driven by the clients a person scripts a telnet session with: Python's
telnetlib and a plain socket. Every line end of RFC 854 and of what clients send ends a line,
IAC IAC is the data byte 0xFF, and sessions are served at once. Run by ctest with ZVB_BIN_DIR
naming the build's programs."""
import os
import select
import socket
import subprocess
import tempfile
import time
import unittest
import warnings

from peer_process import end_by_sigterm

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import telnetlib

FAKEAP = os.path.join(os.environ.get("ZVB_BIN_DIR", ""), "zvb-fakeap")
USER, PASSWORD = b"tulep", b"pw-of-the-ap"
LINE_ENDS = {"CR LF": b"\r\n", "CR NUL": b"\r\0", "CR": b"\r", "LF": b"\n"}


class FakeApCase(unittest.TestCase):
    def setUp(self):
        self.ap = None
        self.start()

    def start(self, *args):
        """(Re)starts the fake with args beside its log-in."""
        self.stop()
        self.ap = subprocess.Popen([FAKEAP, "--address", "127.0.0.1", "--port", "0", "--user", USER.decode(),
                                    "--password", PASSWORD.decode()] + list(args), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        ready, _, _ = select.select([self.ap.stdout], [], [], 10)
        self.assertTrue(ready, "the access point printed no listening line")
        line = self.ap.stdout.readline().decode().split()
        self.assertEqual(line[0], "listening")
        self.port = int(line[1].rsplit(":", 1)[1])

    def stop(self):
        """Ends the fake by SIGTERM (within 10 s); what it wrote on stderr."""
        if not self.ap:
            return b""
        process, self.ap = self.ap, None
        return end_by_sigterm(process, "the fake")

    def tearDown(self):
        self.stop()

    def telnet(self):
        return telnetlib.Telnet("127.0.0.1", self.port, timeout=5)

    def expect(self, session, text, timeout=3):
        got = session.read_until(text, timeout)
        self.assertTrue(got.endswith(text), "%r never came; got %r" % (text, got))
        return got

    def log_in(self, session, end=b"\r\n"):
        self.expect(session, b"login: ")
        session.write(USER + end)
        self.expect(session, b"Password: ")
        session.write(PASSWORD + end)
        return self.expect(session, b"# ")


class LineEndTest(FakeApCase):
    def test_every_line_end_ends_a_line(self):
        for name, end in LINE_ENDS.items():
            with self.subTest(name), self.telnet() as session:
                self.assertIn(b"BusyBox built-in shell", self.log_in(session, end))
                # telnetlib refuses the fake's echo (DONT ECHO): the answer alone comes back.
                for command, answer in ((b"ated", b"ated: test daemon started\r\n"),
                                        (b"x y", b"sh: x y: not found\r\n"), (b"", b"")):
                    session.write(command + end)
                    self.assertEqual(self.expect(session, b"# "), answer + b"# ")

    def test_a_line_end_split_between_two_writes_is_one(self):
        with self.telnet() as session:
            self.log_in(session)
            # CR now, its LF with the next line: one line end, then the next command.
            session.write(b"ated\r")
            self.expect(session, b"ated: test daemon started\r\n# ")
            session.write(b"\nx\r\n")
            self.assertEqual(self.expect(session, b"# "), b"sh: x: not found\r\n# ")

    def test_iac_iac_is_the_data_byte_255(self):
        with self.telnet() as session:
            self.log_in(session)
            # telnetlib doubles the 0xFF as telnet carries it (x IAC IAC y z), and undoubles the answer.
            session.write(b"x\xffyz\r\n")
            self.assertEqual(self.expect(session, b"# "), b"sh: x\xffyz: not found\r\n# ")

    def test_a_raw_socket_log_in_with_lf(self):
        with socket.create_connection(("127.0.0.1", self.port), timeout=5) as raw:
            seen = b""

            def until(text):
                nonlocal seen
                deadline = time.monotonic() + 3
                while text not in seen and time.monotonic() < deadline:
                    chunk = raw.recv(4096)
                    if not chunk:
                        break
                    seen += chunk
                self.assertIn(text, seen)
                seen = seen[seen.index(text) + len(text):]

            until(b"login: ")
            raw.sendall(USER + b"\n")
            until(b"Password: ")
            raw.sendall(PASSWORD + b"\n")
            until(b"BusyBox built-in shell\r\n# ")


IAC, WILL, WONT, DO, DONT, SB, SE = 255, 251, 252, 253, 254, 250, 240
ECHO, SGA, TTYPE, NAWS, BINARY = 1, 3, 24, 31, 0


class RawSession:
    """A plain socket that answers no option unless told to, and reads what comes back."""

    def __init__(self, case, port):
        self.case = case
        self.raw = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.seen = b""

    def until(self, text):
        deadline = time.monotonic() + 3
        while text not in self.seen and time.monotonic() < deadline:
            chunk = self.raw.recv(4096)
            if not chunk:
                break
            self.seen += chunk
        self.case.assertIn(text, self.seen)
        got, self.seen = self.seen[:self.seen.index(text) + len(text)], self.seen[self.seen.index(text) + len(text):]
        return got

    def log_in(self):
        # What the fake opens with: WILL ECHO, WILL SGA, DO TTYPE.
        self.case.assertEqual(self.until(b"login: "), bytes([IAC, WILL, ECHO, IAC, WILL, SGA, IAC, DO, TTYPE]) +
                              b"fake-ap login: ")
        self.raw.sendall(USER + b"\r\n" + PASSWORD + b"\r\n")
        self.until(b"BusyBox built-in shell\r\n# ")

    def close(self):
        self.raw.close()


class OptionTest(FakeApCase):
    """Telnet options as RFC 854 and RFC 1143 have them, through a raw socket and telnetlib."""

    def raw(self):
        session = RawSession(self, self.port)
        self.addCleanup(session.close)
        session.log_in()
        return session

    def test_what_it_does_not_do_is_refused_and_an_answer_to_its_own_offer_gets_none(self):
        # (sent, answer): refusals for what it does not do; nothing for a request that asks for
        # the state an option already has (no loop); its own options taken as offered.
        cases = [(bytes([IAC, WILL, NAWS]), bytes([IAC, DONT, NAWS])),
                 (bytes([IAC, DO, BINARY]), bytes([IAC, WONT, BINARY])),
                 (bytes([IAC, WILL, BINARY]), bytes([IAC, DONT, BINARY])),
                 (bytes([IAC, WONT, NAWS]), b""),
                 (bytes([IAC, DONT, BINARY]), b""),
                 (bytes([IAC, DO, ECHO, IAC, DO, SGA, IAC, WONT, TTYPE]), b""),
                 (bytes([IAC, DO, ECHO]), b""),
                 # A terminal type refused at first and offered later is taken, once.
                 (bytes([IAC, WILL, TTYPE]), bytes([IAC, DO, TTYPE])),
                 (bytes([IAC, WILL, TTYPE]), b""),
                 (bytes([IAC, WILL, SGA]), bytes([IAC, DO, SGA])),
                 (bytes([IAC, WILL, SGA]), b"")]
        session = self.raw()
        for sent, answer in cases:
            with self.subTest(sent):
                session.raw.sendall(sent + b"x\r\n")
                self.assertEqual(session.until(b"# "), answer + b"x\r\nsh: x: not found\r\n# ")

    def test_dont_echo_stops_the_echo_and_do_echo_brings_it_back(self):
        session = self.raw()
        # (sent before the line, the answer, whether the line is echoed)
        cases = [(bytes([IAC, DO, ECHO]), b"", True),  # the offer taken: echo as before
                 (bytes([IAC, DONT, ECHO]), bytes([IAC, WONT, ECHO]), False),
                 (b"", b"", False),
                 (bytes([IAC, DO, ECHO]), bytes([IAC, WILL, ECHO]), True)]
        for sent, answer, echoed in cases:
            with self.subTest(sent):
                session.raw.sendall(sent + b"x\r\n")
                self.assertEqual(session.until(b"# "),
                                 answer + (b"x\r\n" if echoed else b"") + b"sh: x: not found\r\n# ")

    def test_are_you_there_erase_character_and_erase_line(self):
        with self.telnet() as session:
            self.log_in(session)
            session.get_socket().sendall(bytes([IAC, 246]))
            self.expect(session, b"[Yes]\r\n")
            # EC takes back the X, EL the whole line typed before it.
            session.get_socket().sendall(b"atedX" + bytes([IAC, 247]) + b"\r\n")
            self.assertEqual(self.expect(session, b"# "), b"ated: test daemon started\r\n# ")
            session.get_socket().sendall(b"rm -rf" + bytes([IAC, 248]) + b"ated\r\n")
            self.assertEqual(self.expect(session, b"# "), b"ated: test daemon started\r\n# ")

    def test_a_subnegotiation_is_read_to_its_iac_se(self):
        session = self.raw()
        # Its bytes (a lone SE, IAC IAC, a CR LF among them) are the option's, not a command line.
        session.raw.sendall(bytes([IAC, SB, TTYPE, 0]) + b"vt\r\n" + bytes([SE, IAC, IAC]) + b"x" +
                            bytes([IAC, SE]) + b"ated\r\n")
        self.assertEqual(session.until(b"# "), b"ated\r\nated: test daemon started\r\n# ")


class KernelLogFileTest(unittest.TestCase):
    def test_a_log_that_is_no_regular_file_is_refused_at_once_in_one_line(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        fifo = os.path.join(folder.name, "log")
        os.mkfifo(fifo)  # nobody writes it: an open that waited would wait for good
        # /dev/zero never ends: a read of it whole would grow without bound.
        for path, why in ((fifo, "it is not a regular file"), ("/dev/zero", "it is not a regular file"),
                          (folder.name, "it is a folder, not a file")):
            with self.subTest(path):
                done = subprocess.run([FAKEAP, "--address", "127.0.0.1", "--port", "0", "--log", path],
                                      capture_output=True, timeout=20)
                self.assertEqual((done.returncode, done.stdout), (2, b""))
                self.assertEqual(done.stderr.decode(), "zvb-fakeap: cannot read %s: %s\n" % (path, why))


class TranscriptTest(FakeApCase):
    def test_a_transcript_replaced_by_a_fifo_is_told_once_and_stops_nothing(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        transcript = os.path.join(folder.name, "transcript.txt")
        self.start("--transcript", transcript)
        os.unlink(transcript)
        os.mkfifo(transcript)  # nobody reads it: an open that waited would wait for good
        with self.telnet() as session:
            self.log_in(session)
            for _ in range(3):
                session.write(b"ated\r\n")
                self.expect(session, b"ated: test daemon started\r\n# ")
        self.assertEqual(self.stop().decode(), "zvb-fakeap: cannot write the transcript %s: it is not a regular file\n"
                         % transcript)


class SessionsAtOnceTest(FakeApCase):
    def test_a_client_is_served_while_others_idle_or_do_not_read(self):
        # One idles at its log-in; one sends commands and never reads their echo.
        idle = self.telnet()
        self.expect(idle, b"login: ")
        deaf = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        deaf.setblocking(False)
        sent = 0
        line = USER + b"\r\n" + PASSWORD + b"\r\n" + b"a command whose echo nobody reads\r\n" * 64
        while sent < 64 * 1024 * 1024:
            try:
                sent += deaf.send(line)
            except BlockingIOError:
                break
        try:
            for _ in range(2):
                with self.telnet() as session:
                    self.log_in(session)
                    session.write(b"ated\r\n")
                    self.expect(session, b"ated: test daemon started\r\n# ")
        finally:
            idle.close()
            deaf.close()


if __name__ == "__main__":
    unittest.main()
