"""The update-service stand-in driven by the clients a person scripts the service with: zeep over
the build's WSDL, requests and http.client for what zeep does not send, and fyx-cli. Each session
keeps its own download, every request gets an HTTP status, every reply is valid by the WSDL's
schema, and a fault comes in the request's SOAP version. Run by ctest with KITRENEW_WSDL naming
the build's service description and FYX_CLI the console client."""
import base64
import concurrent.futures
import hashlib
import http.client
import json
import os
import resource
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import requests
import zeep
import zeep.exceptions
import zeep.plugins
import zeep.transports
from lxml import etree

from peer_process import end_by_sigterm

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(HERE, "..", "kitrenew_peer.py")
WSDL = os.environ.get("KITRENEW_WSDL", "")
FYX_CLI = os.environ.get("FYX_CLI", "")
NS = "http://update.quil.invalid/KitRenewV1626/"
SOAP11 = "http://schemas.xmlsoap.org/soap/envelope/"
SOAP12 = "http://www.w3.org/2003/05/soap-envelope"


def schema_of_wsdl():
    """The WSDL's own schema, to judge replies by."""
    tree = etree.parse(WSDL)
    schema = tree.find("{http://schemas.xmlsoap.org/wsdl/}types/{http://www.w3.org/2001/XMLSchema}schema")
    return etree.XMLSchema(etree.fromstring(etree.tostring(schema)))


class PeerCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.files = os.path.join(self.dir.name, "files")
        self.uploads = os.path.join(self.dir.name, "uploads")
        os.makedirs(self.files)
        os.makedirs(self.uploads)
        self.peer = None
        self.start_peer()

    def start_peer(self, *args, file_limit=None):
        """(Re)starts the stand-in with the folders and args; file_limit: the largest file it may
        write, in bytes, as a disk that fills up at that size."""
        self.stop_peer()

        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))
        self.peer = subprocess.Popen([sys.executable, PEER, "--files", self.files, "--uploads", self.uploads] +
                                     list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     preexec_fn=limit if file_limit else None)
        ready, _, _ = select.select([self.peer.stdout], [], [], 20)
        self.assertTrue(ready, "the stand-in printed no PORT line")
        self.port = int(self.peer.stdout.readline().split()[1])
        self.url = "http://127.0.0.1:%d/KitRenewV1626.asmx" % self.port

    def stop_peer(self):
        """Ends the stand-in; what it wrote on stderr."""
        if not self.peer:
            return b""
        process, self.peer = self.peer, None
        return end_by_sigterm(process, "the stand-in")

    def tearDown(self):
        self.stop_peer()
        self.dir.cleanup()

    def client(self, plugins=()):
        """A zeep client with a connection of its own (a requests session keeps it alive)."""
        transport = zeep.transports.Transport(session=requests.Session(), timeout=10, operation_timeout=10)
        client = zeep.Client(WSDL, transport=transport, plugins=list(plugins))
        return client, client.create_service("{%s}KitRenewV1626Soap" % NS, self.url)

    def installer(self, name, size, seed):
        data = hashlib.sha256(seed).digest() * (size // 32 + 1)
        with open(os.path.join(self.files, name), "wb") as f:
            f.write(data[:size])
        return data[:size]

    def post(self, body, content_type, action):
        return requests.post(self.url, data=body, timeout=10,
                             headers={"Content-Type": content_type, "SOAPAction": '"%s%s"' % (NS, action)})


def code_of(reply):
    """The return code of a result record (zeep hands a record of one field as that field)."""
    return reply if isinstance(reply, int) else reply.returnCode


def soap11(op, inner):
    return ('<?xml version="1.0"?><s:Envelope xmlns:s="%s" xmlns:n="%s"><s:Body><n:%s>%s</n:%s></s:Body>'
            '</s:Envelope>' % (SOAP11, NS, op, inner, op)).encode()


def soap12(op, inner, prolog=""):
    return ('<?xml version="1.0"?>%s<s:Envelope xmlns:s="%s" xmlns:n="%s"><s:Body><n:%s>%s</n:%s></s:Body>'
            '</s:Envelope>' % (prolog, SOAP12, NS, op, inner, op)).encode()


class DownloadSessionTest(PeerCase):
    """Two clients that download at the same time each get their own file."""

    def test_each_connection_keeps_its_own_download(self):
        a = self.installer("a.bin", 3000, b"a")
        b = self.installer("b.bin", 5000, b"b")
        (_, first), (_, second) = self.client(), self.client()
        for service, name in ((first, b"a.bin"), (second, b"b.bin")):
            self.assertEqual(code_of(service.DownloadRequest(name, len(name), b"", 0)), 0)
        for service, data in ((first, a), (second, b), (first, a)):
            reply = service.StartDownload(0, 1)
            self.assertEqual((reply.returnCode, reply.chunk), (0, data))

    def test_a_client_whose_connection_was_lost_goes_on_with_its_own_download(self):
        a = self.installer("a.bin", 3000, b"a")
        b = self.installer("b.bin", 5000, b"b")
        (client, first), (_, second) = self.client(), self.client()
        # The session cookie of InitConnection is what the retry on a new connection is known by.
        self.assertEqual(code_of(first.InitConnection("first")), 0)
        self.assertEqual(code_of(first.DownloadRequest(b"a.bin", 5, b"", 0)), 0)
        self.assertEqual(code_of(second.DownloadRequest(b"b.bin", 5, b"", 0)), 0)
        client.transport.session.close()  # the connection is lost; the client goes on on a new one
        reply = first.StartDownload(1, 2)
        self.assertEqual((reply.returnCode, reply.chunk), (0, a[1500:]))
        self.assertEqual(second.StartDownload(1, 2).chunk, b[2500:])

    def test_two_fyx_cli_downloads_at_once(self):
        files = {"three.bin": self.installer("three.bin", 3000000, b"3"),
                 "five.bin": self.installer("five.bin", 5000000, b"5")}
        ini = os.path.join(self.dir.name, "fyx_online.ini")
        with open(ini, "w") as f:
            f.write("[ServerSite]\nSite1Host=127.0.0.1\nSite1Address=127.0.0.1\nPort=%d\n" % self.port)

        def download(name):
            target = os.path.join(self.dir.name, "got-" + name)
            done = subprocess.run([FYX_CLI, "--ini", ini, "download", name, target], capture_output=True,
                                  timeout=120)
            with open(target, "rb") as f:
                return done.returncode, done.stdout.decode().splitlines()[-1], f.read()

        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            results = dict(zip(files, pool.map(download, files)))
        for name, data in files.items():
            code, last, got = results[name]
            self.assertEqual((code, last), (0, "S_DONE"), name)
            self.assertTrue(got == data, "%s differs from the service's file" % name)


class SessionTest(PeerCase):
    """A download belongs to the session its client's InitConnection was given (a cookie): a call
    on any connection of that session finds it, another client's never does."""

    def curl(self, jar, op, inner):
        """One call by curl, its cookie jar kept in the file jar (None: no jar); the reply record's
        fields by name."""
        command = ["curl", "-sS", "--max-time", "10", "-H", 'Content-Type: application/soap+xml; action="%s%s"'
                   % (NS, op), "--data-binary", "@-", self.url]
        if jar:
            command[1:1] = ["-b", jar, "-c", jar]
        done = subprocess.run(command, input=soap12(op, inner), capture_output=True, timeout=20, check=True)
        result = etree.fromstring(done.stdout).find("{*}Body/{*}%sResponse/{*}%sResult" % (op, op))
        return {etree.QName(field).localname: field.text for field in result}

    def curl_download(self, jar, name):
        if jar:
            self.assertEqual(self.curl(jar, "InitConnection", "<n:initInfo>tool</n:initInfo>")["returnCode"], "0")
        info = base64.b64encode(name).decode()
        return self.curl(jar, "DownloadRequest", "<n:clientDownloadInfo>%s</n:clientDownloadInfo>"
                         "<n:clientDownloadInfoSize>%d</n:clientDownloadInfoSize>" % (info, len(name)))

    def part(self, jar, part, total):
        reply = self.curl(jar, "StartDownload", "<n:part>%d</n:part><n:total>%d</n:total>" % (part, total))
        return int(reply["returnCode"]), base64.b64decode(reply.get("chunk") or "")

    def test_curl_users_with_cookie_jars_each_get_their_own_file(self):
        files = {b"a.bin": self.installer("a.bin", 3000, b"a"), b"b.bin": self.installer("b.bin", 5000, b"b")}
        jars = {name: os.path.join(self.dir.name, name.decode() + ".jar") for name in files}
        # curl opens a connection per call: the jar's cookie is all that ties the calls together.
        for name in files:
            self.assertEqual(self.curl_download(jars[name], name)["returnCode"], "0")
        for name, data in list(files.items()) * 2:
            self.assertEqual(self.part(jars[name], 0, 1), (0, data), name)
        # A client that asked for nothing, with a session or without, gets 7001 and no bytes.
        self.curl_download(os.path.join(self.dir.name, "idle.jar"), b"none.bin")
        self.assertEqual(self.part(os.path.join(self.dir.name, "idle.jar"), 0, 1), (7001, b""))
        self.assertEqual(self.part(None, 0, 1), (7001, b""))

    def test_zeep_downloads_at_once_each_call_on_its_own_connection(self):
        files = {("f%d.bin" % i).encode(): self.installer("f%d.bin" % i, 4000 + i, bytes([i])) for i in range(10)}

        def download(name):
            session = requests.Session()
            session.headers["Connection"] = "close"  # every call on a new connection
            client = zeep.Client(WSDL, transport=zeep.transports.Transport(session=session, timeout=10))
            service = client.create_service("{%s}KitRenewV1626Soap" % NS, self.url)
            self.assertEqual(code_of(service.InitConnection(name.decode())), 0)
            self.assertEqual(code_of(service.DownloadRequest(name, len(name), b"", 0)), 0)
            got = b"".join(service.StartDownload(part, 4).chunk for part in range(4))
            self.assertEqual(code_of(service.DownloadComplete(name, len(name))), 0)
            return got

        with concurrent.futures.ThreadPoolExecutor(10) as pool:
            got = dict(zip(files, pool.map(download, files)))
        for name, data in files.items():
            self.assertTrue(got[name] == data, "%s is not the service's file" % name)

    def test_a_finished_download_is_gone_for_its_session_and_every_later_connection(self):
        data = self.installer("a.bin", 3000, b"a")
        jar = os.path.join(self.dir.name, "a.jar")
        self.curl_download(jar, b"a.bin")
        self.assertEqual(self.part(jar, 0, 1), (0, data))
        self.assertEqual(self.curl(jar, "DownloadComplete", "<n:clientDownloadInfo>%s</n:clientDownloadInfo>"
                                   "<n:clientDownloadInfoSize>5</n:clientDownloadInfoSize>"
                                   % base64.b64encode(b"a.bin").decode())["returnCode"], "0")
        _, other = self.client()
        for ask in (lambda: self.part(jar, 0, 1), lambda: self.part(None, 0, 1),
                    lambda: (other.StartDownload(0, 1).returnCode, b"")):
            self.assertEqual(ask(), (7001, b""))

    def test_an_abandoned_download_ends_with_its_sessions_time_out(self):
        scenario = os.path.join(self.dir.name, "scenario.json")
        with open(scenario, "w") as f:
            f.write('{"sessionTimeout": 0.5}')
        log = os.path.join(self.dir.name, "log.jsonl")
        self.start_peer("--scenario", scenario, "--log", log)
        data = self.installer("a.bin", 3000, b"a")
        jar = os.path.join(self.dir.name, "a.jar")
        self.curl_download(jar, b"a.bin")
        self.assertEqual(self.part(jar, 0, 1), (0, data))
        # The client goes away: once its session has been idle past the time-out, its download is
        # dropped (the log says so), whether anyone calls or not.
        deadline = time.monotonic() + 20
        ended = []
        while not ended and time.monotonic() < deadline:
            time.sleep(0.1)
            with open(log) as f:
                ended = [e for e in map(json.loads, f) if e.get("event") == "session timed out"]
        self.assertEqual([e["downloadLeft"] for e in ended], [3000])
        self.assertEqual(self.part(jar, 0, 1), (7001, b""))


class SessionStateTest(PeerCase):
    """What a session holds is its own and goes when the session does; every call renews it."""

    def upload_info(self, name):
        return ("<n:clientUploadInfo>%s</n:clientUploadInfo><n:clientUploadInfoSize>%d</n:clientUploadInfoSize>"
                % (base64.b64encode(name).decode(), len(name)))

    def test_an_upload_takes_blocks_and_its_end_from_the_client_that_began_it_only(self):
        (_, first), (_, second) = self.client(), self.client()
        fid = first.UploadRequest(b"a.txt", 5).fID
        mine, theirs = b"the first client's report", b"spoiled"
        self.assertEqual(first.SendBuffer(fid, mine).returnCode, 0)
        # The other client names the file id (they are handed out in sequence): refused, and the
        # upload is untouched.
        self.assertEqual(second.SendBuffer(fid, theirs).returnCode, 7001)
        self.assertEqual(code_of(second.UploadComplete(fid, hashlib.md5(theirs).hexdigest().encode(), 32,
                                                       b"a.txt", 5)), 7001)
        self.assertEqual(first.SendBuffer(fid, b"!").returnCode, 0)
        self.assertEqual(code_of(first.UploadComplete(fid, hashlib.md5(mine + b"!").hexdigest().encode(), 32,
                                                      b"a.txt", 5)), 0)
        with open(os.path.join(self.uploads, "a.txt"), "rb") as f:
            self.assertEqual(f.read(), mine + b"!")

    def test_what_an_ended_session_held_is_gone(self):
        scenario = os.path.join(self.dir.name, "scenario.json")
        with open(scenario, "w") as f:
            f.write('{"sessionTimeout": 0.5}')
        log = os.path.join(self.dir.name, "log.jsonl")
        self.start_peer("--scenario", scenario, "--log", log)
        # curl keeps the session in its jar and goes away between calls; the upload is abandoned.
        jar = os.path.join(self.dir.name, "a.jar")
        curl = SessionTest.curl
        self.assertEqual(curl(self, jar, "InitConnection", "<n:initInfo>t</n:initInfo>")["returnCode"], "0")
        fid = int(curl(self, jar, "UploadRequest", self.upload_info(b"a.txt"))["fID"])
        self.assertEqual(curl(self, jar, "SendBuffer", "<n:fID>%d</n:fID><n:chunk>%s</n:chunk>"
                              % (fid, base64.b64encode(b"x" * 4096).decode()))["returnCode"], "0")
        deadline = time.monotonic() + 20
        ended = []
        while not ended and time.monotonic() < deadline:
            time.sleep(0.1)
            with open(log) as f:
                ended = [e for e in map(json.loads, f) if e.get("event") == "session timed out"]
        self.assertEqual([e["uploadsLeft"] for e in ended], [1])
        self.assertEqual(curl(self, jar, "SendBuffer", "<n:fID>%d</n:fID><n:chunk>eA==</n:chunk>" % fid)["returnCode"],
                         "7001")

    def test_a_client_that_keeps_calling_keeps_its_session_past_the_time_out(self):
        scenario = os.path.join(self.dir.name, "scenario.json")
        with open(scenario, "w") as f:
            f.write('{"sessionTimeout": 0.5}')
        self.start_peer("--scenario", scenario)
        data = self.installer("a.bin", 3000, b"a")
        session = requests.Session()
        session.headers["Connection"] = "close"  # the cookie is all that ties the calls together
        service = zeep.Client(WSDL, transport=zeep.transports.Transport(session=session, timeout=10)).create_service(
            "{%s}KitRenewV1626Soap" % NS, self.url)
        started = time.monotonic()
        self.assertEqual(code_of(service.InitConnection("t")), 0)
        self.assertEqual(code_of(service.DownloadRequest(b"a.bin", 5, b"", 0)), 0)
        calls = 0
        while time.monotonic() - started < 2.0:
            reply = service.StartDownload(calls % 3, 3)
            self.assertEqual((reply.returnCode, reply.chunk), (0, data[calls % 3 * 1000:][:1000]), calls)
            calls += 1

    def test_a_part_outside_the_total_gets_7001_and_no_bytes(self):
        self.installer("a.bin", 3000, b"a")
        _, service = self.client()
        self.assertEqual(code_of(service.DownloadRequest(b"a.bin", 5, b"", 0)), 0)
        for part, total, code in ((2, 3, 0), (3, 3, 7001), (4, 3, 7001), (-1, 3, 7001), (0, 0, 7001)):
            with self.subTest((part, total)):
                reply = service.StartDownload(part, total)
                self.assertEqual(reply.returnCode, code)
                self.assertEqual(reply.chunk is not None and len(reply.chunk) > 0, code == 0)


class HttpTest(PeerCase):
    """HTTP/1.1 framing as RFC 9112 has it, through http.client and a raw socket."""

    def exchange(self, head, body=b"", half_close=False):
        """Sends a request's header lines and body on a raw socket; the reply's status, header lines
        and whether the service closed the connection after it."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=5) as raw:
            raw.sendall(b"POST /KitRenewV1626.asmx HTTP/1.1\r\n" + b"".join(h + b"\r\n" for h in head) + b"\r\n" +
                        body)
            if half_close:
                raw.shutdown(socket.SHUT_WR)
            reply = http.client.HTTPResponse(raw)
            reply.begin()
            reply.read()
            raw.settimeout(5)
            try:
                closed = raw.recv(1) == b""
            except socket.timeout:
                closed = False
            return reply.status, {k.lower(): v for k, v in reply.getheaders()}, closed

    def test_requests_framed_as_rfc_9112_has_it(self):
        body = soap12("JustTest2", "")
        soap = b"Content-Type: application/soap+xml; charset=utf-8"
        host = b"Host: 127.0.0.1"
        length = b"Content-Length: %d" % len(body)
        chunked = b"Transfer-Encoding: chunked"
        as_chunks = b"%x\r\n%s\r\n0\r\n\r\n" % (len(body), body)
        # A request in a body, to be answered only by a service that lost the body's framing.
        hidden = b"POST /KitRenewV1626.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\n%s\r\n%s\r\n\r\n%s" % (soap, length, body)
        hiding = b"Content-Length: %d" % len(hidden)
        cases = [
            # name, header lines, body, half-close, status, closed
            ("kept", [host, soap, length], body, False, 200, False),
            ("Connection close", [host, soap, length, b"Connection: close"], body, False, 200, True),
            ("no Host", [soap, length], body, False, 400, True),
            ("two Hosts", [host, host, soap, length], body, False, 400, True),
            ("length and chunked", [host, soap, length, chunked], as_chunks, False, 200, True),
            ("unknown coding", [host, soap, b"Transfer-Encoding: gzip, chunked"], as_chunks, False, 501, True),
            ("two lengths", [host, soap, length, b"Content-Length: %d" % (len(body) + 1)], body, False, 400, True),
            ("body shorter than its length", [host, soap, b"Content-Length: %d" % (len(body) + 10)], body, True,
             400, True),
            ("white space before a colon", [host, soap, hiding.replace(b":", b" :")], hidden, False, 400, True),
            ("a line with no colon", [host, soap, b"X-Note", hiding], hidden, False, 400, True),
            ("a folded line", [host, soap, hiding, b" folded"], hidden, False, 400, True),
            ("close among other options", [host, soap, length, b"Connection: TE, close", b"TE: trailers"], body,
             False, 200, True),
            ("close on a second line", [host, soap, length, b"Connection: keep-alive", b"Connection: Close"], body,
             False, 200, True),
            ("close with white space after it", [host, soap, length, b"Connection: close \t"], body, False, 200,
             True),
        ]
        for name, head, payload, half_close, status, closed in cases:
            with self.subTest(name):
                got, headers, was_closed = self.exchange(head, payload, half_close)
                self.assertEqual((got, was_closed), (status, closed))
                self.assertEqual(headers.get("connection") == "close", closed, headers)

    def test_a_requests_session_asking_for_the_close_never_reuses_a_closed_connection(self):
        session = requests.Session()
        for _ in range(60):
            reply = session.post(self.url, data=soap12("JustTest2", ""), timeout=10,
                                 headers={"Content-Type": "application/soap+xml", "Connection": "close"})
            self.assertEqual((reply.status_code, reply.headers.get("Connection")), (200, "close"))

    def test_field_values_go_without_white_space_around_them_and_the_charset_decodes_the_body(self):
        text = "M\u00fcller"
        cases = [
            # name, header fields, body, the connection text in the reply
            ("action with trailing white space", {"SOAPAction": '"%sJustTest2" \t' % NS},
             soap12("JustTest2", ""), None),
            ("latin-1 without a declaration", {"Content-Type": "application/soap+xml; charset=iso-8859-1"},
             soap12("InitConnection", "<n:initInfo>%s</n:initInfo>" % text).split(b"?>", 1)[1].decode().encode(
                 "latin-1"), "session-" + text),
        ]
        for name, fields, body, conn_string in cases:
            with self.subTest(name):
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
                connection.request("POST", "/KitRenewV1626.asmx", body,
                                   dict({"Content-Type": "application/soap+xml; charset=utf-8"}, **fields))
                reply = connection.getresponse()
                content = reply.read()
                connection.close()
                self.assertEqual(reply.status, 200, content)
                if conn_string:
                    self.assertEqual(etree.fromstring(content).findtext(".//{*}connString"), conn_string)

    def test_a_client_holding_other_cookies_of_this_host_keeps_its_session(self):
        data = self.installer("a.bin", 3000, b"a")
        session = requests.Session()
        session.headers["Connection"] = "close"
        # Another application on this host set these: a name the cookie grammar does not allow,
        # and a value with a comma and quotes.
        session.cookies.set("ui[theme]", "dark", domain="127.0.0.1", path="/")
        session.cookies.set("prefs", '"a,b"', domain="127.0.0.1", path="/")
        service = zeep.Client(WSDL, transport=zeep.transports.Transport(session=session, timeout=10)).create_service(
            "{%s}KitRenewV1626Soap" % NS, self.url)
        self.assertEqual(code_of(service.InitConnection("t")), 0)
        self.assertEqual(code_of(service.DownloadRequest(b"a.bin", 5, b"", 0)), 0)
        reply = service.StartDownload(0, 1)
        self.assertEqual((reply.returnCode, reply.chunk), (0, data))

    def test_the_media_type_is_compared_without_regard_to_case(self):
        cases = [("Text/XML; Charset=UTF-8", soap11("JustTest2", ""), SOAP11),
                 ("Application/SOAP+XML; ACTION=\"%sJustTest2\"" % NS, soap12("JustTest2", ""), SOAP12),
                 ("text/xml", soap11("StartDownload", "<n:part>x</n:part>"), SOAP11)]
        for content_type, body, env in cases:
            with self.subTest(content_type):
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
                connection.request("POST", "/KitRenewV1626.asmx", body, {"Content-Type": content_type})
                reply = connection.getresponse()
                self.assertEqual(etree.fromstring(reply.read()).tag, "{%s}Envelope" % env)
                connection.close()


class SoapHeaderTest(PeerCase):
    """SOAP 1.2: a header block that must be understood and is not stops the call; the action
    parameter's name has no case."""

    def envelope(self, op, inner, header):
        return ('<?xml version="1.0"?><s:Envelope xmlns:s="%s" xmlns:n="%s" xmlns:x="urn:x"><s:Header>%s</s:Header>'
                '<s:Body><n:%s>%s</n:%s></s:Body></s:Envelope>' % (SOAP12, NS, header, op, inner, op)).encode()

    def test_a_block_it_must_understand_gets_a_must_understand_fault_and_nothing_is_done(self):
        upload = "<n:clientUploadInfo>%s</n:clientUploadInfo><n:clientUploadInfoSize>5</n:clientUploadInfoSize>" % (
            base64.b64encode(b"r.txt").decode())
        cases = [('<x:Trace s:mustUnderstand="true">1</x:Trace>', 500),
                 ('<x:Trace s:mustUnderstand="1">1</x:Trace>', 500),
                 ('<x:Trace s:mustUnderstand="false">1</x:Trace>', 200),
                 ('<x:Trace s:mustUnderstand="true" s:role="%s/role/none">1</x:Trace>' % SOAP12, 200)]
        for header, status in cases:
            with self.subTest(header):
                reply = self.post(self.envelope("UploadRequest", upload, header), "application/soap+xml",
                                  "UploadRequest")
                self.assertEqual(reply.status_code, status, reply.text)
                envelope = etree.fromstring(reply.content)
                if status == 500:
                    self.assertEqual(envelope.findtext("{*}Body/{*}Fault/{*}Code/{*}Value"), "SOAP-ENV:MustUnderstand")
                    self.assertEqual(envelope.find("{*}Header/{*}NotUnderstood").get("qname").split(":")[1], "Trace")
        # Only the two calls that were processed took a file id.
        _, service = self.client()
        self.assertEqual(service.UploadRequest(b"r.txt", 5).fID, 3)

    def test_the_action_parameter_is_matched_whatever_the_case_of_its_name(self):
        body = soap12("InitConnection", "<n:initInfo>t</n:initInfo>")
        for name, action, status in (("ACTION", "StartDownload", 400), ("action", "StartDownload", 400),
                                     ("Action", "InitConnection", 200)):
            with self.subTest((name, action)):
                reply = requests.post(self.url, data=body, timeout=10, headers={
                    "Content-Type": 'application/soap+xml; %s="%s%s"' % (name, NS, action)})
                self.assertEqual(reply.status_code, status, reply.text)


class OutputTest(PeerCase):
    """Every request is answered whatever becomes of the stand-in's files; a file it cannot use is
    named in one line."""

    def test_an_unknown_encoding_gets_a_sender_fault(self):
        body = soap12("JustTest2", "").replace(b'<?xml version="1.0"?>', b'<?xml version="1.0" encoding="x-none"?>')
        reply = self.post(body, "application/soap+xml", "JustTest2")
        self.assertEqual(reply.status_code, 400)
        self.assertEqual(etree.fromstring(reply.content).findtext("{*}Body/{*}Fault/{*}Code/{*}Value"),
                         "SOAP-ENV:Sender")

    def test_a_log_the_disk_cannot_take_is_told_once_and_every_request_is_answered(self):
        self.start_peer("--log", os.path.join(self.dir.name, "log.jsonl"), file_limit=4000)
        for _ in range(20):
            self.assertEqual(self.post(soap12("JustTest2", ""), "application/soap+xml", "JustTest2").status_code, 200)
        lines = self.stop_peer().decode().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("log.jsonl cannot be written: File too large", lines[0])

    def test_a_log_that_is_no_file_or_cannot_be_made_is_one_line_naming_it(self):
        fifo = os.path.join(self.dir.name, "fifo")
        os.mkfifo(fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)  # a reader, so the open itself would not fail
        self.addCleanup(os.close, reader)
        # What another user may plant where the log goes (it carries the requests' secrets): a
        # link to a file of theirs, a file of theirs, a folder anyone may write into.
        secret = os.path.join(self.dir.name, "theirs.txt")
        with open(secret, "w") as f:
            f.write("theirs\n")
        link = os.path.join(self.dir.name, "link.jsonl")
        os.symlink(secret, link)
        cases = [(fifo, "it is not a regular file"),
                 (os.path.join(self.dir.name, "none", "log"), "No such file or directory"),
                 (self.dir.name, "Is a directory"),
                 (link, "it is a link")]
        shared = os.path.join(self.dir.name, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        cases.append((os.path.join(shared, "log.jsonl"), "the folder %s is refused: others may write into it" % shared))
        if os.geteuid() == 0:
            os.chown(secret, 65534, 65534)
            os.chmod(secret, 0o666)
            cases.append((secret, "it belongs to another user (uid 65534)"))
        else:
            print("skipped another user's log file: acting as another user (uid 65534) needs the tests to run as root")
        for path, why in cases:
            with self.subTest(path):
                done = subprocess.run([sys.executable, PEER, "--log", path], capture_output=True, timeout=20)
                self.assertEqual((done.returncode, done.stdout), (2, b""))
                self.assertEqual(done.stderr.decode(), "kitrenew_peer.py: --log %s: %s\n" % (path, why))
        with open(secret) as f:
            self.assertEqual(f.read(), "theirs\n")

    def test_an_upload_the_disk_cannot_take_leaves_no_file(self):
        self.start_peer(file_limit=1000)
        _, service = self.client()
        data = b"r" * 5000
        fid = service.UploadRequest(b"big.txt", 7).fID
        self.assertEqual(service.SendBuffer(fid, data).returnCode, 0)
        with self.assertRaises(zeep.exceptions.Fault) as caught:
            service.UploadComplete(fid, hashlib.md5(data).hexdigest().encode(), 32, b"big.txt", 7)
        self.assertIn("File too large", caught.exception.message)
        self.assertEqual(os.listdir(self.uploads), [])


class StatusTest(PeerCase):
    """Every request is answered with an HTTP status."""

    def upload(self, service, name, data=b"report"):
        reply = service.UploadRequest(name, len(name))
        self.assertEqual(reply.returnCode, 0)
        self.assertEqual(service.SendBuffer(reply.fID, data).returnCode, 0)
        return reply.fID

    def test_a_name_it_cannot_store_gets_a_fault_naming_the_reason(self):
        cases = [(b"a\0b.txt", "embedded null byte"), (b"x" * 300 + b".txt", "File name too long")]
        for name, why in cases:
            with self.subTest(name[:12]):
                _, service = self.client()
                fid = self.upload(service, name)
                with self.assertRaises(zeep.exceptions.Fault) as caught:
                    service.UploadComplete(fid, hashlib.md5(b"report").hexdigest().encode(), 32, name, len(name))
                self.assertIn("cannot be stored", caught.exception.message)
                self.assertIn(why, caught.exception.message)
                # The service goes on: the next upload is stored.
                fid = self.upload(service, b"ok.txt")
                self.assertEqual(code_of(service.UploadComplete(fid, hashlib.md5(b"report").hexdigest().encode(), 32,
                                                                b"ok.txt", 6)), 0)

    def test_a_body_it_cannot_read_gets_400_or_413(self):
        body = soap12("JustTest2", "")
        cases = [
            ({"Content-Length": "-1"}, body, 400),
            ({"Content-Length": "abc"}, body, 400),
            ({"Content-Length": "1000000000000"}, body, 413),
            ({"Transfer-Encoding": "chunked"}, b"zz\r\n" + body + b"\r\n0\r\n\r\n", 400),
        ]
        for headers, payload, status in cases:
            with self.subTest(headers):
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
                connection.putrequest("POST", "/KitRenewV1626.asmx")
                connection.putheader("Content-Type", "application/soap+xml; charset=utf-8")
                for key, value in headers.items():
                    connection.putheader(key, value)
                connection.endheaders()
                connection.send(payload)
                response = connection.getresponse()
                self.assertEqual(response.status, status)
                self.assertIn(b"Fault", response.read())
                connection.close()


class ReplyTest(PeerCase):
    """Replies are valid by the WSDL's own schema; faults come in the request's SOAP version."""

    def test_every_operation_of_the_wsdl_answers_valid_by_its_schema(self):
        schema = schema_of_wsdl()
        history = zeep.plugins.HistoryPlugin()
        client, service = self.client([history])
        binding = client.wsdl.bindings["{%s}KitRenewV1626Soap" % NS]
        defaults = {"int": 0, "unsignedInt": 0, "string": "x", "base64Binary": b"x"}
        self.assertTrue(binding._operations)
        for name, operation in binding._operations.items():
            with self.subTest(name):
                values = {element_name: defaults[element.type.name]
                          for element_name, element in operation.input.body.type.elements}
                getattr(service, name)(**values)
                reply = history.last_received["envelope"]
                body = reply.find("{%s}Body" % SOAP12)
                self.assertEqual(etree.QName(body[0]).localname, name + "Response")
                schema.assertValid(body[0])

    def test_a_refusal_comes_in_the_requests_soap_version(self):
        dtd = '<!DOCTYPE s:Envelope [<!ENTITY e "eA==">]>'
        refused = "<n:part>x</n:part><n:total>1</n:total>"
        cases = [
            ("StartDownload", soap11("StartDownload", refused), "text/xml; charset=utf-8", 1, 500, "SOAP-ENV:Client"),
            ("StartDownload", soap12("StartDownload", refused), "application/soap+xml; charset=utf-8", 2, 400,
             "SOAP-ENV:Sender"),
            # A document type declaration has no place in a SOAP message (its entity is not expanded).
            ("InstantLog", soap11("InstantLog", "<n:clientLogInfo>&e;</n:clientLogInfo>").replace(
                b"?>", b"?>" + dtd.encode(), 1), "text/xml", 1, 500, "SOAP-ENV:Client"),
            ("InstantLog", soap12("InstantLog", "<n:clientLogInfo>&e;</n:clientLogInfo>", dtd),
             "application/soap+xml", 2, 400, "SOAP-ENV:Sender"),
        ]
        for op, body, content_type, version, status, code in cases:
            with self.subTest((op, version, b"DOCTYPE" in body)):
                reply = self.post(body, content_type, op)
                self.assertEqual(reply.status_code, status, reply.text)
                envelope = etree.fromstring(reply.content)
                self.assertEqual(envelope.tag, "{%s}Envelope" % (SOAP11 if version == 1 else SOAP12))
                fault = envelope.find("{*}Body/{*}Fault")
                self.assertIsNotNone(fault)
                found = fault.findtext("faultcode") if version == 1 else fault.findtext("{*}Code/{*}Value")
                self.assertEqual(found, code)
                self.assertTrue(reply.headers["Content-Type"].startswith(
                    "text/xml" if version == 1 else "application/soap+xml"))


if __name__ == "__main__":
    unittest.main()
