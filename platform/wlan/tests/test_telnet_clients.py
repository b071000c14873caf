"""The fake access point driven by the clients a person scripts a telnet session with: Python's
telnetlib and a plain socket. Every line end of RFC 854 and of what clients send ends a line,
IAC IAC is the data byte 0xFF, and sessions are served at once. Run by ctest with ZVB_BIN_DIR
naming the build's programs."""
import os
import select
import socket
import subprocess
import time
import unittest
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import telnetlib

FAKEAP = os.path.join(os.environ.get("ZVB_BIN_DIR", ""), "zvb-fakeap")
USER, PASSWORD = b"tulep", b"pw-of-the-ap"
LINE_ENDS = {"CR LF": b"\r\n", "CR NUL": b"\r\0", "CR": b"\r", "LF": b"\n"}


class FakeApCase(unittest.TestCase):
    def setUp(self):
        self.ap = subprocess.Popen([FAKEAP, "--address", "127.0.0.1", "--port", "0", "--user", USER.decode(),
                                    "--password", PASSWORD.decode()], stdout=subprocess.PIPE)
        ready, _, _ = select.select([self.ap.stdout], [], [], 10)
        self.assertTrue(ready, "the access point printed no listening line")
        line = self.ap.stdout.readline().decode().split()
        self.assertEqual(line[0], "listening")
        self.port = int(line[1].rsplit(":", 1)[1])

    def tearDown(self):
        self.ap.terminate()
        self.ap.wait(timeout=10)
        self.ap.stdout.close()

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
                for command, answer in ((b"ated", b"ated: test daemon started\r\n"),
                                        (b"x y", b"sh: x y: not found\r\n"), (b"", b"")):
                    session.write(command + end)
                    self.assertEqual(self.expect(session, b"# "), command + b"\r\n" + answer + b"# ")

    def test_a_line_end_split_between_two_writes_is_one(self):
        with self.telnet() as session:
            self.log_in(session)
            # CR now, its LF with the next line: one line end, then the next command.
            session.write(b"ated\r")
            self.expect(session, b"ated: test daemon started\r\n# ")
            session.write(b"\nx\r\n")
            self.assertEqual(self.expect(session, b"# "), b"x\r\nsh: x: not found\r\n# ")

    def test_iac_iac_is_the_data_byte_255(self):
        with self.telnet() as session:
            self.log_in(session)
            # telnetlib doubles the 0xFF as telnet carries it (x IAC IAC y z), and undoubles the answer.
            session.write(b"x\xffyz\r\n")
            self.assertEqual(self.expect(session, b"# "), b"x\xffyz\r\nsh: x\xffyz: not found\r\n# ")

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
