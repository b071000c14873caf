#!/usr/bin/env python3
"""Stand-in of the tool-update web service KitRenewV1626, written from the wire contract alone.

It parses SOAP 1.1 and 1.2 envelopes (chunked or sized bodies), checks the action of every
request, and answers the service's operations: installer files from a folder in parts,
uploads stored by file id with their MD5 checked, version lists, log lines. A JSON scenario
changes single replies (return codes, reordered, extra or missing fields, faults with their
HTTP status, error pages, dropped connections, must-understand headers, SOAP 1.1 or
default-namespace envelopes, replies that stop half-way and never complete). Every request goes to a transaction log of JSON lines.
Each session keeps its own download and its own uploads: the session InitConnection began on a
connection (a client that sends back the cookie it sets is known by that on any connection), and
for a client that sends no cookie, its connection's, which after a lost connection the same
process on this host goes on with. What a session holds goes when the session does: at its
time-out, or at once when no client can come back to it. Every request gets an HTTP status (400
for a header or body it cannot read, 413 past its limit), every reply is valid by the service's
schema, and a fault of its own goes in the request's SOAP version.

    kitrenew_peer.py [--host 127.0.0.1] [--port 0] [--scenario FILE] [--files DIR]
                     [--uploads DIR] [--log FILE] [--watch-stdin]

Once listening it prints "PORT <n>" on its own line. With --watch-stdin it ends when standard
input closes, and each line read there starts the service afresh: a JSON object with the
"scenario" (an object), the "files" and "uploads" folders and the "log" file, all optional.
Once the new service answers, it prints "READY" (or "ERROR <reason>" for a line it cannot use).
A program that runs many checks starts the stand-in once and sends such a line before each.
"""
import argparse
import base64
import errno
import http.cookies
import hashlib
import http.server
import itertools
import json
import os
import re
import secrets
import socket
import socketserver
import stat
import struct
import sys
import tempfile
import time
import threading
import xml.etree.ElementTree as ET
import xml.parsers.expat
from xml.sax.saxutils import escape

SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
SOAP11 = "http://schemas.xmlsoap.org/soap/envelope/"
DEFAULT_NAMESPACE = "http://update.quil.invalid/KitRenewV1626/"

# Request fields per operation: name -> kind ("s" string, "b" base64, "i" int, "u" unsigned).
REQUESTS = {
    "GetSessionID": {}, "GetLastError": {}, "JustTest2": {},
    "InitConnection": {"initInfo": "s"},
    "Authenticate": {"authInfo": "b", "authInfoSize": "i"},
    "GetVersionInfoList": {},
    "DownloadRequest": {"clientDownloadInfo": "b", "clientDownloadInfoSize": "i", "hashInfo": "b", "hashInfoSize": "i"},
    "StartDownload": {"part": "i", "total": "i"},
    "DownloadComplete": {"clientDownloadInfo": "b", "clientDownloadInfoSize": "i"},
    "UploadRequest": {"clientUploadInfo": "b", "clientUploadInfoSize": "i"},
    "SendBuffer": {"fID": "u", "chunk": "b"},
    "UploadComplete": {"fID": "u", "hashInfo": "b", "hashInfoSize": "i", "clientUploadInfo": "b", "clientUploadInfoSize": "i"},
    "InstantLog": {"clientLogInfo": "b", "clientLogInfoSize": "i"},
}
# Operations whose result is one value rather than a record: name -> kind.
SCALAR_RESULTS = {"GetLastError": "i", "JustTest2": "i"}
# The largest request body taken; a longer one is answered 413.
BODY_LIMIT = 64 * 1024 * 1024
# The session cookie InitConnection sets for the clients that keep cookies; a download or an
# upload belongs to the session it was begun in.
SESSION_COOKIE = "KitRenewSession"
# How long a session waits for its client's next call before it ends, with what it holds
# (seconds; the scenario's "sessionTimeout" names another). Every call renews it.
SESSION_TIMEOUT = 600.0
# A header field line: a token, the colon right after it, then the value (RFC 9112 5.1).
FIELD_LINE = re.compile(rb"[!#$%&'*+.^_`|~0-9A-Za-z-]+:[\t\x20-\x7e\x80-\xff]*\r?\n")
# Result-record fields in table order, with their kinds.
RESULTS = {
    "InitConnection": [("returnCode", "i"), ("connString", "s")],
    "Authenticate": [("returnCode", "i"), ("exchangeInfo", "b"), ("exchangeInfoSize", "i")],
    "GetVersionInfoList": [("returnCode", "i"), ("clientVersionInfoList", "b")],
    "DownloadRequest": [("returnCode", "i")],
    "StartDownload": [("returnCode", "i"), ("chunk", "b"), ("chunkSize", "i")],
    "DownloadComplete": [("returnCode", "i")],
    "UploadRequest": [("returnCode", "i"), ("fID", "u")],
    "SendBuffer": [("returnCode", "i"), ("checkSum", "u")],
    "UploadComplete": [("returnCode", "i")],
    "InstantLog": [("returnCode", "i")],
}


class Fault(Exception):
    def __init__(self, code, reason, status, not_understood=()):
        super().__init__(reason)
        self.code, self.reason, self.status = code, reason, status
        self.not_understood = list(not_understood)


class HttpError(Exception):
    """A request whose body cannot be read: answered with its status, the connection closed."""

    def __init__(self, status, reason):
        super().__init__(reason)
        self.status, self.reason = status, reason


class OutputRefused(Exception):
    """An output file that cannot be used: one line naming it says why."""


def own_refusal(info):
    """Why what info describes is not the user's alone, or None: the words of the suite's one
    check of a place another user may reach (platform/include/QuilOwnFile.h)."""
    if info.st_uid != os.geteuid():
        return "it belongs to another user (uid %d)" % info.st_uid
    if info.st_mode & (stat.S_IWGRP | stat.S_IWOTH):
        return "others may write into it"
    return None


def folders_above_refusal(folder_fd):
    """Why a folder above the one folder_fd holds lets another user rename or replace it, or
    None: each up to "/" is the user's or root's, and sticky where others may write into it."""
    at = os.dup(folder_fd)
    try:
        while True:
            up = os.open("..", os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC, dir_fd=at)
            here, above = os.fstat(at), os.fstat(up)
            os.close(at)
            at = up
            if (here.st_dev, here.st_ino) == (above.st_dev, above.st_ino):
                return None
            if above.st_uid not in (os.geteuid(), 0):
                return "it belongs to another user (uid %d)" % above.st_uid
            if above.st_mode & (stat.S_IWGRP | stat.S_IWOTH) and not above.st_mode & stat.S_ISVTX:
                return "others may write into it and it is not sticky"
    finally:
        os.close(at)


def open_output(path):
    """The file to append a log to, opened as the suite opens every place another user may
    reach: from its folder's checked descriptor (the user's own, nobody else may write into it
    or change a folder above it), never through a link, without waiting on a reader (a FIFO in
    its place), and refused when it is no regular file or another user's or others may write it:
    the log carries the requests' secrets."""
    folder, name = os.path.split(path)
    folder = folder or "."
    try:
        folder_fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC)
    except OSError as error:
        raise OutputRefused("%s: %s" % (path, error.strerror or error)) from None
    except ValueError as error:
        raise OutputRefused("%s: %s" % (path, error)) from None
    try:
        try:
            there = os.stat(name, dir_fd=folder_fd, follow_symlinks=False)
        except OSError:
            there = None
        if there is not None and stat.S_ISDIR(there.st_mode):
            raise OutputRefused("%s: %s" % (path, os.strerror(errno.EISDIR)))
        why = own_refusal(os.fstat(folder_fd)) or folders_above_refusal(folder_fd)
        if why:
            raise OutputRefused("%s: the folder %s is refused: %s" % (path, folder, why))
        try:
            fd = os.open(name, os.O_WRONLY | os.O_APPEND | os.O_CREAT | os.O_NONBLOCK | os.O_NOFOLLOW | os.O_CLOEXEC,
                         0o600, dir_fd=folder_fd)
        except OSError as error:
            words = "it is a link" if error.errno == errno.ELOOP else error.strerror or error
            raise OutputRefused("%s: %s" % (path, words)) from None
        except ValueError as error:
            raise OutputRefused("%s: %s" % (path, error)) from None
    finally:
        os.close(folder_fd)
    info = os.fstat(fd)
    why = "it is not a regular file" if not stat.S_ISREG(info.st_mode) else own_refusal(info)
    if why:
        os.close(fd)
        raise OutputRefused("%s: %s" % (path, why))
    os.set_blocking(fd, True)
    return os.fdopen(fd, "a", encoding="utf-8")


class DoctypeFound(Exception):
    pass


class PrologDone(Exception):
    pass


class Session:
    """What one client holds: its download, its uploads by file id, its last return code."""

    def __init__(self, token=None):
        self.token = token
        self.used = time.monotonic()
        self.download = None
        self.uploads = {}
        self.last_code = 0
        # The process at the other end of its connection (loopback only), and how many
        # connections are in the session now.
        self.pid = None
        self.holders = 0

    def holds_nothing(self):
        return self.download is None and not self.uploads


# How long a new connection of a process waits for one the process lost to be seen to end.
LOST_CONNECTION_WAIT_S = 2.0


def owner_of(connection):
    """The process on this host that holds the other end of a TCP connection, or None (another
    user's process, another host, IPv6)."""
    try:
        host, port = connection.getpeername()[:2]
        local_host, local_port = connection.getsockname()[:2]
        wanted = ("%08X:%04X" % (struct.unpack("<I", socket.inet_aton(host))[0], port),
                  "%08X:%04X" % (struct.unpack("<I", socket.inet_aton(local_host))[0], local_port))
        inode = None
        with open("/proc/net/tcp") as table:
            for line in itertools.islice(table, 1, None):
                fields = line.split()
                if (fields[1], fields[2]) == wanted:
                    inode = fields[9]
                    break
    except (OSError, ValueError, IndexError):
        return None
    if not inode or inode == "0":
        return None
    target = "socket:[%s]" % inode
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            for fd in os.listdir("/proc/%s/fd" % pid):
                if os.readlink("/proc/%s/fd/%s" % (pid, fd)) == target:
                    return int(pid)
        except OSError:
            continue
    return None


def has_doctype(body):
    """Whether the document declares a DTD; only its prolog is read."""
    parser = xml.parsers.expat.ParserCreate()

    def doctype(*_):
        raise DoctypeFound()

    def element(*_):
        raise PrologDone()

    parser.StartDoctypeDeclHandler = doctype
    parser.StartElementHandler = element
    try:
        parser.Parse(body, True)
    except DoctypeFound:
        return True
    except (PrologDone, xml.parsers.expat.ExpatError):
        pass
    except LookupError:
        # An encoding the declaration names and nothing here knows.
        raise Fault("Sender", "The message's encoding is unknown", 400) from None
    return False


class Service:
    """The update service's state: installer files, uploads in progress, the scenario."""

    def __init__(self, scenario, files, uploads, log_path):
        self.scenario = scenario
        self.namespace = scenario.get("namespace", DEFAULT_NAMESPACE)
        self.files = files
        self.uploads = uploads
        self.lock = threading.Lock()
        # Told whenever a connection leaves its session (release).
        self.released = threading.Condition(self.lock)
        self.calls = {}
        # Every client's state is its session's (Session): another client's call never reaches
        # it. The sessions by cookie, and every live one.
        self.sessions = {}
        self.live = set()
        self.session_timeout = float(scenario.get("sessionTimeout", SESSION_TIMEOUT))
        self.next_fid = itertools.count(int(scenario.get("firstFileId", 1)))
        self.log_path = log_path
        self.log_file = open_output(log_path) if log_path else None
        self.log_failed = False
        self.connections = itertools.count(1)

    def log(self, entry):
        with self.lock:
            if not self.log_file or self.log_file.closed:
                return
            try:
                self.log_file.write(json.dumps(entry) + "\n")
                self.log_file.flush()
            except OSError as error:
                # A log that cannot be written (a full disk) costs the log, never the answer.
                if not self.log_failed:
                    self.log_failed = True
                    print("kitrenew_peer.py: the log %s cannot be written: %s; requests are served unlogged"
                          % (self.log_path, error.strerror or error), file=sys.stderr, flush=True)
                try:
                    self.log_file.close()
                except OSError:
                    pass

    def close(self):
        with self.lock:
            if self.log_file:
                self.log_file.close()

    def end_session(self, session):
        """With the lock held: the session and all it holds go."""
        self.live.discard(session)
        if session.token:
            self.sessions.pop(session.token, None)
        session.download, session.uploads = None, {}

    def bind(self, handler, session):
        """With the lock held: the handler's connection goes on in the session."""
        if handler.session is session:
            return
        if handler.session is not None:
            self.release(handler.session)
        handler.session = session
        session.holders += 1

    def release(self, session):
        """With the lock held: a connection left the session. A session no cookie names goes
        when it holds nothing, or when no process is known to come back to it."""
        session.holders -= 1
        if session.holders == 0 and session.token is None and (session.holds_nothing() or session.pid is None):
            self.end_session(session)
        self.released.notify_all()

    def session_of(self, tokens, handler):
        """The session of the client that sent a request: the live one a cookie of it names, else
        its connection's, else the one its process left when its connection was lost, else a new
        one of its connection."""
        self.sweep()
        with self.lock:
            session = next((self.sessions[t] for t in tokens if t in self.sessions), None)
            if session is None and handler.session in self.live:
                session = handler.session
            left = session is None and any(s.pid for s in self.live)
        pid = owner_of(handler.connection) if left else None
        with self.lock:
            if session is None and pid:
                # The connection its process lost may not have been seen to end yet (its thread
                # still reading): its session is taken once it has, within a bounded wait.
                deadline = time.monotonic() + LOST_CONNECTION_WAIT_S
                while True:
                    waiting = [s for s in self.live if s.holders == 0 and s.pid == pid]
                    held = any(s.holders > 0 and s.pid == pid and s is not handler.session for s in self.live)
                    remaining = deadline - time.monotonic()
                    if waiting or not held or remaining <= 0:
                        break
                    self.released.wait(remaining)
                session = max(waiting, key=lambda s: s.used) if waiting else None
            if session is None:
                session = Session()
                self.live.add(session)
            self.bind(handler, session)
            session.used = time.monotonic()
            return session

    def new_session(self, handler):
        session = Session(secrets.token_urlsafe(18))
        with self.lock:
            self.sessions[session.token] = session
            self.live.add(session)
            self.bind(handler, session)
        return session

    def drop_ended_sessions(self):
        """With the lock held: sessions idle past the time-out go, with all they hold, and those
        no cookie names whose process has ended; the entries of the log that say so."""
        now = time.monotonic()
        ended = []
        for session in list(self.live):
            timed_out = now - session.used > self.session_timeout
            gone = (session.token is None and session.holders == 0 and session.pid
                    and not os.path.exists("/proc/%d" % session.pid))
            if not timed_out and not gone:
                continue
            ended.append({"op": None, "event": "session timed out" if timed_out else "session's process ended",
                          "downloadLeft": len(session.download) if session.download is not None else None,
                          "uploadsLeft": len(session.uploads)})
            self.end_session(session)
        return ended

    def sweep(self):
        with self.lock:
            ended = self.drop_ended_sessions()
        for entry in ended:
            self.log(entry)

    def connection_ended(self, handler):
        with self.lock:
            if handler.session is not None:
                self.release(handler.session)
                handler.session = None

    def override(self, op):
        """The scenario's reply for this call of the operation (counted from 0), or {}."""
        with self.lock:
            index = self.calls.get(op, 0)
            self.calls[op] = index + 1
        replies = self.scenario.get("replies", {}).get(op, {})
        return replies.get(str(index), replies.get("*", {}))

    # The operations: each returns the result record's values by field name.
    def InitConnection(self, f):
        if not f.get("initInfo"):
            return {"returnCode": 7001}
        f["session"] = self.new_session(f["handler"])
        return {"returnCode": 0, "connString": self.scenario.get("connString", "session-" + f["initInfo"])}

    def Authenticate(self, f):
        if not f.get("authInfo"):
            return {"returnCode": 7002}
        exchange = self.scenario.get("exchange", "granted").encode()
        if "exchangeSize" in self.scenario:
            exchange = (b"x" * int(self.scenario["exchangeSize"]))
        return {"returnCode": 0, "exchangeInfo": exchange, "exchangeInfoSize": len(exchange)}

    def GetVersionInfoList(self, f):
        return {"returnCode": 0, "clientVersionInfoList": self.scenario.get("versions", "").encode()}

    def _installer(self, info):
        # A fixed-size name field carries NULs after the name.
        name = info.rstrip(b"\0").decode("utf-8", "replace")
        if not self.files or not name or "/" in name or name.startswith("."):
            return None
        path = os.path.join(self.files, name)
        return path if os.path.isfile(path) else None

    def GetLastError(self, f):
        with self.lock:
            return {"GetLastErrorResult": f["client"].last_code}

    def JustTest2(self, f):
        return {"JustTest2Result": 0}

    def DownloadRequest(self, f):
        path = self._installer(f.get("clientDownloadInfo") or b"")
        if not path:
            return {"returnCode": 7100}
        data = open(path, "rb").read()
        if (f.get("hashInfo") or b"").decode("ascii", "replace") == hashlib.md5(data).hexdigest():
            return {"returnCode": 7106}
        with self.lock:
            f["client"].download = data
        return {"returnCode": 0}

    def StartDownload(self, f):
        with self.lock:
            data = f["client"].download
        part, total = f.get("part", 0), f.get("total", 0)
        if data is None or total <= 0 or not 0 <= part < total:
            return {"returnCode": 7001}
        chunk = data[part * len(data) // total:(part + 1) * len(data) // total]
        return {"returnCode": 0, "chunk": chunk, "chunkSize": len(chunk)}

    def DownloadComplete(self, f):
        with self.lock:
            f["client"].download = None
        return {"returnCode": 0 if self._installer(f.get("clientDownloadInfo") or b"") else 7100}

    def UploadRequest(self, f):
        name = (f.get("clientUploadInfo") or b"").decode("utf-8", "replace")
        if not self.uploads or not name or "/" in name or name.startswith("."):
            return {"returnCode": 7005, "fID": 0}
        fid = next(self.next_fid)
        with self.lock:
            f["client"].uploads[fid] = {"name": name, "data": bytearray()}
        return {"returnCode": 0, "fID": fid}

    def SendBuffer(self, f):
        with self.lock:
            # Only the session that began an upload adds to it.
            upload = f["client"].uploads.get(f.get("fID"))
            if upload is None:
                return {"returnCode": 7001, "checkSum": 0}
            chunk = f.get("chunk") or b""
            upload["data"] += chunk
        return {"returnCode": 0, "checkSum": sum(chunk) & 0xFF}

    def UploadComplete(self, f):
        with self.lock:
            upload = f["client"].uploads.pop(f.get("fID"), None)
        if upload is None:
            return {"returnCode": 7001}
        digest = hashlib.md5(upload["data"]).hexdigest()
        if (f.get("hashInfo") or b"").decode("ascii", "replace") != digest:
            return {"returnCode": 7105}
        # Written beside its place and moved there whole: an upload the disk cannot take leaves
        # nothing behind.
        temporary = None
        try:
            target = os.path.join(self.uploads, upload["name"])
            fd, temporary = tempfile.mkstemp(dir=self.uploads, prefix=".upload-")
            with os.fdopen(fd, "wb") as out:
                out.write(upload["data"])
            os.replace(temporary, target)
            temporary = None
        except (OSError, ValueError) as error:
            reason = error.strerror if isinstance(error, OSError) and error.strerror else str(error)
            raise Fault("Sender", "The upload %r cannot be stored: %s" % (upload["name"], reason), 400)
        finally:
            if temporary:
                try:
                    os.unlink(temporary)
                except OSError:
                    pass
        return {"returnCode": 0}

    def InstantLog(self, f):
        return {"returnCode": 0}


def own_code(version, code):
    """A fault code of SOAP 1.2 as the request's version names it."""
    return {"Sender": "Client", "Receiver": "Server"}.get(code, code) if version == 1 else code


def text_of(element):
    return "".join(element.itertext())


def decode_fields(op, element):
    kinds = REQUESTS[op]
    fields = {}
    for child in element:
        name = child.tag.split("}")[-1]
        if name not in kinds:
            continue
        text = text_of(child)
        kind = kinds[name]
        if kind == "b":
            fields[name] = base64.b64decode("".join(text.split()), validate=True)
        elif kind in "iu":
            fields[name] = int(text.strip())
        else:
            fields[name] = text
    return fields


def loggable(fields):
    return {k: (v.decode("latin-1") if isinstance(v, bytes) else v) for k, v in fields.items()}


class _LineRecorder:
    """A reader that keeps the lines read through it."""

    def __init__(self, stream):
        self.stream, self.lines = stream, []

    def readline(self, *args):
        line = self.stream.readline(*args)
        self.lines.append(line)
        return line


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True
    server_version = "KitRenewPeer/1.0"
    sys_version = ""

    def setup(self):
        super().setup()
        # A connection belongs to the service it was opened on: a request a client sent on it
        # before a reset (and that is read only after it) is answered and counted there, not by
        # the fresh service of the next scenario.
        self.service = self.server.service
        self.connection_number = next(self.service.connections)
        self.session = None
        self.header_fault = None

    def parse_request(self):
        # The header's lines as they came, to judge them by RFC 9112 5.1 (the parser keeps a
        # name with white space before its colon as another name, and a line with no colon
        # ends the header for it): a header it cannot read is answered 400 and its connection
        # closed, so nothing in its body is taken for a request.
        real, recorder = self.rfile, _LineRecorder(self.rfile)
        self.rfile = recorder
        try:
            parsed = super().parse_request()
        finally:
            self.rfile = real
        if not parsed:
            return False
        bad = next((line for line in recorder.lines[:-1] if not FIELD_LINE.fullmatch(line)), None)
        if bad is not None:
            self.header_fault = "The header line %r is no field line" % bad.rstrip(b"\r\n").decode("latin-1")
        # Connection is a list of tokens in any case, over any number of lines (RFC 9110 7.6.1).
        options = {token.strip(" \t").lower() for value in self.headers.get_all("Connection") or []
                   for token in value.split(",")}
        if "close" in options or (self.request_version == "HTTP/1.0" and "keep-alive" not in options):
            self.close_connection = True
        if self.header_fault:
            self.close_connection = True
        return True

    def log_message(self, *args):
        pass

    def finish(self):
        super().finish()
        self.service.connection_ended(self)

    def read_body(self):
        codings = [c.strip().lower() for v in self.headers.get_all("Transfer-Encoding") or [] for c in v.split(",")]
        if codings and codings != ["chunked"]:
            raise HttpError(501, "Transfer-Encoding %r is not served" % ", ".join(codings))
        if codings and "Content-Length" in self.headers:
            # Both framings: the chunked one is read and the connection closed after the reply,
            # so a body framed the other way is never taken for a request.
            self.close_connection = True
        if codings:
            body = bytearray()
            while True:
                line = self.rfile.readline(1024)
                text = line.split(b";")[0].strip()
                if not text or text.strip(b"0123456789abcdefABCDEF"):
                    raise HttpError(400, "Bad chunk size %r" % text.decode("latin-1"))
                size = int(text, 16)
                if size == 0:
                    while self.rfile.readline(1024) not in (b"\r\n", b"\n", b""):
                        pass
                    return bytes(body), True
                if len(body) + size > BODY_LIMIT:
                    raise HttpError(413, "The body is longer than %d bytes" % BODY_LIMIT)
                chunk = self.rfile.read(size)
                if len(chunk) != size:
                    raise HttpError(400, "The chunk ends early")
                body += chunk
                self.rfile.readline(16)
        lengths = self.headers.get_all("Content-Length") or ["0"]
        text = lengths[0].strip()
        if len(set(lengths)) != 1 or not text.isdigit() or not text.isascii():
            raise HttpError(400, "Bad Content-Length %r" % ", ".join(lengths))
        if int(text) > BODY_LIMIT:
            raise HttpError(413, "The body is longer than %d bytes" % BODY_LIMIT)
        body = self.rfile.read(int(text))
        if len(body) != int(text):
            raise HttpError(400, "The body ends early")
        return body, False

    def media_soap_version(self):
        """The SOAP version the request's media type names (1.2 when it names none)."""
        return 1 if self.headers.get("Content-Type", "").split(";")[0].strip().lower() == "text/xml" else 2

    def header_problem(self):
        """Why the request's header is no HTTP/1.1 request the service takes, or None."""
        if self.header_fault:
            return self.header_fault
        hosts = self.headers.get_all("Host") or []
        if self.request_version != "HTTP/1.0" and len(hosts) != 1:
            return "A request names its Host once (it named it %d times)" % len(hosts)
        return None

    def session_tokens(self):
        """The values of every session cookie the request sends back. The pairs are read one by
        one (RFC 6265 5.4): a cookie of another application on this host, of any shape, or one
        of the same name another service set, hides none of them."""
        tokens = []
        for value in self.headers.get_all("Cookie") or []:
            for pair in value.split(";"):
                name, equals, token = pair.partition("=")
                if equals and name.strip(" \t") == SESSION_COOKIE:
                    tokens.append(token.strip(" \t").strip('"'))
        return tokens

    def media_parameter(self, wanted):
        """A parameter of the request's media type, its name in any case, or None."""
        for part in self.headers.get("Content-Type", "").split(";")[1:]:
            key, _, value = part.strip(" \t").partition("=")
            if key.strip(" \t").lower() == wanted:
                return value.strip(" \t").strip('"')
        return None

    def document_of(self, body):
        """The body as the XML parser is to read it: the charset the media type names decodes it
        (RFC 7303 3.2: it counts before the document's own declaration) unless a byte-order mark
        says otherwise."""
        charset = self.media_parameter("charset")
        if not charset or body.startswith((b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")):
            return body
        try:
            return body.decode(charset)
        except LookupError:
            raise Fault("Sender", "The charset %r is unknown" % charset, 400) from None
        except UnicodeDecodeError as error:
            raise Fault("Sender", "The body is no %s text: %s" % (charset, error.reason), 400) from None

    def do_POST(self):
        service = self.service
        entry = {"conn": self.connection_number, "requestLine": self.requestline,
                 "headers": [[k, v] for k, v in self.headers.items()]}
        # A body that cannot be read leaves the connection out of step: answered, then closed.
        try:
            problem = self.header_problem()
            if problem:
                raise HttpError(400, problem)
            body, chunked = self.read_body()
        except HttpError as error:
            entry.update({"op": None, "error": error.reason})
            service.log(entry)
            self.close_connection = True
            self.reply_fault(self.media_soap_version(), service.namespace,
                             {"code": "SOAP-ENV:" + own_code(self.media_soap_version(), "Sender"),
                              "reason": error.reason, "status": error.status}, {"close": True})
            return
        entry.update({"chunked": chunked, "body": body.decode("utf-8", "replace")})
        # Until the envelope says otherwise, faults go in the version the media type names.
        version = self.media_soap_version()
        try:
            document = self.document_of(body)
            # A SOAP message holds no document type declaration.
            if has_doctype(document):
                raise Fault("Sender", "The message holds a document type declaration", 400)
            root = ET.fromstring(document)
            envelope_version = {SOAP12: 2, SOAP11: 1}.get(root.tag.split("}")[0].lstrip("{"))
            if envelope_version is None:
                version = 2
                raise Fault("VersionMismatch", "Unknown envelope", 500)
            version = envelope_version
            env = SOAP12 if version == 2 else SOAP11
            body_element = root.find("{%s}Body" % env)
            if body_element is None or len(body_element) == 0:
                raise Fault("Sender", "No body", 400)
            request = body_element[0]
            ns, _, op = request.tag.lstrip("{").partition("}")
            if ns != service.namespace or op not in REQUESTS:
                raise Fault("Sender", "Unknown operation", 400)
            action = service.namespace + op
            soap_action = self.headers.get("SOAPAction")
            # Parameter names are case-insensitive, their values not; a field's value goes
            # without the white space around it.
            type_action = self.media_parameter("action")
            if (type_action is not None and type_action != action) or (
                    soap_action is not None and soap_action.strip(" \t").strip('"') != action):
                raise Fault("Sender", "Action does not match the operation", 400)
            not_understood = self.mandatory_headers(root, env, version)
            if not_understood:
                raise Fault("MustUnderstand", "Header block %s is not understood" % not_understood[0],
                            500, not_understood)
            fields = decode_fields(op, request)
        except Fault as fault:
            entry.update({"op": None, "error": fault.reason})
            service.log(entry)
            self.reply_own_fault(version, fault)
            return
        except (ET.ParseError, ValueError) as error:
            entry.update({"op": None, "error": str(error)})
            service.log(entry)
            self.reply_own_fault(version, Fault("Sender", "Bad request", 400))
            return
        entry.update({"op": op, "fields": loggable(fields), "version": version})
        service.log(entry)
        override = service.override(op)
        if override.get("drop"):
            self.close_connection = True
            return
        if "http" in override:
            page = override["http"]
            self.send_raw(int(page.get("status", 404)), "text/html; charset=utf-8", page.get("body", "").encode(),
                          page)
            return
        version = 1 if override.get("soap11") else version
        if "fault" in override:
            self.reply_fault(version, service.namespace, override["fault"], override)
            return
        fields["connection"] = self.connection_number
        fields["handler"] = self
        # A connection goes on in the session it was in for the requests it sends without the
        # cookie (a client that keeps none, or those it wrote ahead before the cookie came).
        fields["client"] = service.session_of(self.session_tokens(), self)
        try:
            values = getattr(service, op)(fields) if op in RESULTS or op in SCALAR_RESULTS else {}
        except Fault as fault:
            self.reply_own_fault(version, fault)
            return
        except Exception as error:  # any request is answered, a failure of ours too
            self.reply_own_fault(version, Fault("Receiver", "%s: %s" % (type(error).__name__, error), 500))
            return
        session = fields.get("session", fields["client"])
        if "returnCode" in values:
            with service.lock:
                session.last_code = values["returnCode"]
        if session.pid is None and op in ("InitConnection", "DownloadRequest", "UploadRequest") \
                and values.get("returnCode") == 0:
            # The process that may take up its state again on another connection.
            session.pid = owner_of(self.connection)
        if "session" in fields:
            cookie = http.cookies.SimpleCookie()
            cookie[SESSION_COOKIE] = fields["session"].token
            cookie[SESSION_COOKIE]["path"] = "/"
            cookie[SESSION_COOKIE]["httponly"] = True
            override = dict(override, cookie=cookie[SESSION_COOKIE].OutputString())
        self.reply(version, service.namespace, op, values, override)

    @staticmethod
    def mandatory_headers(root, env, version):
        """The names of the header blocks addressed to this service that must be understood: the
        service understands none."""
        header = root.find("{%s}Header" % env)
        names = []
        for block in header if header is not None else []:
            flag = block.get("{%s}mustUnderstand" % env, "").strip()
            if version == 2:
                role = block.get("{%s}role" % env, SOAP12 + "/role/ultimateReceiver").strip()
                ours = role in (SOAP12 + "/role/ultimateReceiver", SOAP12 + "/role/next")
                mandatory = flag in ("true", "1")
            else:
                actor = block.get("{%s}actor" % env, "").strip()
                ours = actor in ("", "http://schemas.xmlsoap.org/soap/actor/next")
                mandatory = flag == "1"
            if ours and mandatory:
                names.append(block.tag)
        return names

    def reply_own_fault(self, version, fault):
        """A fault of the stand-in's own in the request's SOAP version: SOAP 1.1 names the sides
        Client and Server and answers every fault with 500."""
        self.reply_fault(version, self.service.namespace,
                         {"code": "SOAP-ENV:" + own_code(version, fault.code), "reason": fault.reason,
                          "status": fault.status if version == 2 else 500},
                         {"notUnderstood": fault.not_understood} if fault.not_understood else None)

    def envelope(self, version, namespace, content, override):
        env = SOAP12 if version == 2 else SOAP11
        header = ""
        if override.get("notUnderstood") and version == 2:
            # Which blocks were not understood, one NotUnderstood block each.
            blocks = []
            for i, tag in enumerate(override["notUnderstood"]):
                uri, _, local = tag.lstrip("{").rpartition("}")
                blocks.append('<SOAP-ENV:NotUnderstood qname="q%d:%s" xmlns:q%d="%s"/>'
                              % (i, escape(local), i, escape(uri, {'"': "&quot;"})))
            header = "<SOAP-ENV:Header>%s</SOAP-ENV:Header>" % "".join(blocks)
        elif override.get("mustUnderstand"):
            flag = "true" if version == 2 else "1"
            header = ('<SOAP-ENV:Header><ns1:Session SOAP-ENV:mustUnderstand="%s">s</ns1:Session>'
                      '</SOAP-ENV:Header>' % flag)
        return ('<?xml version="1.0" encoding="UTF-8"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV="%s" '
                'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:ns1="%s">%s<SOAP-ENV:Body>%s'
                '</SOAP-ENV:Body></SOAP-ENV:Envelope>' % (env, escape(namespace), header, content)).encode()

    def reply(self, version, namespace, op, values, override):
        default_ns = override.get("defaultNamespace")
        p = "" if default_ns else "ns1:"
        fields = []
        for name, kind in RESULTS.get(op, []):
            if name in override.get("set", {}):
                fields.append((name, escape(str(override["set"][name]))))
                continue
            value = values.get(name)
            if name == "returnCode" and "returnCode" in override:
                value = override["returnCode"]
            if name in override.get("setBase64", {}):
                value = override["setBase64"][name].encode()
            if value is None and kind in "iu":
                value = 0  # the record's numbers are never optional
            if value is None or name in override.get("omit", []):
                continue
            if kind == "b":
                text = base64.b64encode(value).decode()
                if override.get("base64Lines"):
                    text = "\n".join(text[i:i + 16] for i in range(0, len(text), 16))
            else:
                text = escape(str(value))
            fields.append((name, text))
        order = override.get("order")
        if order:
            fields.sort(key=lambda f: order.index(f[0]) if f[0] in order else len(order))
        inner = "".join("<%s%s>%s</%s%s>" % (p, n, t, p, n) for n, t in fields)
        if override.get("extra"):
            inner += "<%sunexpected><%snested>1</%snested></%sunexpected>" % (p, p, p, p)
        result = ""
        if override.get("nilResult"):
            result = '<%s%sResult xsi:nil="true"/>' % (p, op)
        elif not override.get("omitResult") and op in RESULTS:
            result = "<%s%sResult>%s</%s%sResult>" % (p, op, inner, p, op)
        elif not override.get("omitResult") and op in SCALAR_RESULTS:
            value = override.get("set", {}).get(op + "Result", values.get(op + "Result", 0))
            result = "<%s%sResult>%s</%s%sResult>" % (p, op, escape(str(value)), p, op)
        xmlns = ' xmlns="%s"' % escape(namespace) if default_ns else ""
        content = "<%s%sResponse%s>%s</%s%sResponse>" % (p, op, xmlns, result, p, op)
        content_type = "application/soap+xml; charset=utf-8" if version == 2 else "text/xml; charset=utf-8"
        self.send_raw(200, content_type, self.envelope(version, namespace, content, override), override)

    def reply_fault(self, version, namespace, fault, override=None):
        code, reason = fault.get("code", "SOAP-ENV:Receiver"), escape(fault.get("reason", ""))
        if version == 2:
            content = ("<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>%s</SOAP-ENV:Value></SOAP-ENV:Code>"
                       "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"en\">%s</SOAP-ENV:Text></SOAP-ENV:Reason>"
                       "</SOAP-ENV:Fault>" % (code, reason))
            content_type = "application/soap+xml; charset=utf-8"
        else:
            content = ("<SOAP-ENV:Fault><faultcode>%s</faultcode><faultstring>%s</faultstring></SOAP-ENV:Fault>"
                       % (code, reason))
            content_type = "text/xml; charset=utf-8"
        self.send_raw(int(fault.get("status", 500)), content_type,
                      self.envelope(version, namespace, content, override or {}), override or {})

    def send_raw(self, status, content_type, payload, override=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        # A page may name a Content-Length of its own (a wrong one, for the client's checks).
        self.send_header("Content-Length", str(override["length"]) if override and "length" in override
                         else str(len(payload)))
        if override and override.get("close"):
            self.close_connection = True
        if override and override.get("cookie"):
            self.send_header("Set-Cookie", override["cookie"])
        # A request that asked for the end of its connection (or one the service ends) is told
        # so in the reply, so the client opens a new one for its next request.
        if self.close_connection:
            self.send_header("Connection", "close")
        # Header and body leave in one write.
        self._headers_buffer.append(b"\r\n")
        if override and override.get("stall"):
            # A reply that never completes: the status line, the headers and half the body, then
            # nothing until the client goes away (or two minutes have passed).
            self.wfile.write(b"".join(self._headers_buffer) + payload[:len(payload) // 2])
            self._headers_buffer = []
            self.wfile.flush()
            self.close_connection = True
            self.connection.settimeout(120)
            try:
                while self.connection.recv(4096):
                    pass
            except OSError:
                pass
            return
        if override and override.get("drip"):
            # A reply that drips: the status line and headers, then one byte of the body every
            # "drip" seconds (each pause shorter than the client's receive time-out), until it is
            # done or the client goes away.
            self.wfile.write(b"".join(self._headers_buffer))
            self._headers_buffer = []
            self.wfile.flush()
            self.close_connection = True
            try:
                for i in range(len(payload)):
                    time.sleep(float(override["drip"]))
                    self.wfile.write(payload[i:i + 1])
                    self.wfile.flush()
            except OSError:
                pass
            return
        self.wfile.write(b"".join(self._headers_buffer) + payload)
        self._headers_buffer = []
        self.wfile.flush()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class OneLineParser(argparse.ArgumentParser):
    """argparse with the suite's command-line words: an unknown option is refused in one line,
    "<program>: Unknown option '<option>'.", and every other refusal in one line too, exit 2."""

    def error(self, message):
        unknown = re.match(r"unrecognized arguments: (-\S*)", message)
        if unknown:
            self.exit(2, "%s: Unknown option '%s'.\n" % (self.prog, unknown.group(1).lstrip("-")))
        self.exit(2, "%s: %s\n" % (self.prog, message))


def main():
    parser = OneLineParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--scenario")
    parser.add_argument("--files")
    parser.add_argument("--uploads")
    parser.add_argument("--log")
    parser.add_argument("--watch-stdin", action="store_true",
                        help="end when standard input closes (the starting program went away); "
                             "each line read there starts the service afresh")
    args = parser.parse_args()
    if not (args.host.startswith("127.") or args.host == "::1"):
        parser.error("the peer listens on loopback only")
    scenario = {}
    if args.scenario:
        with open(args.scenario, encoding="utf-8") as f:
            scenario = json.load(f)
    try:
        service = Service(scenario, args.files, args.uploads, args.log)
    except OutputRefused as refusal:
        parser.exit(2, "%s: --log %s\n" % (parser.prog, refusal))
    server = Server((args.host, args.port), Handler)
    server.service = service
    print("PORT %d" % server.server_address[1], flush=True)

    def sweep():
        # Abandoned downloads go once their session's time-out has passed, asked for or not.
        while True:
            time.sleep(max(0.05, min(server.service.session_timeout / 2, 30.0)))
            server.service.sweep()
    threading.Thread(target=sweep, daemon=True).start()
    if args.watch_stdin:
        def watch():
            for line in sys.stdin.buffer:
                if not line.strip():
                    continue
                try:
                    command = json.loads(line)
                    fresh = Service(command.get("scenario") or {}, command.get("files"), command.get("uploads"),
                                    command.get("log"))
                except (ValueError, AttributeError, OSError, OutputRefused) as error:
                    print("ERROR %s" % error, flush=True)
                    continue
                old, server.service = server.service, fresh
                old.close()
                print("READY", flush=True)
            server.shutdown()
        threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
