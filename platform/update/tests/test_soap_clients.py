"""The update-service stand-in driven by the clients a person scripts the service with: zeep over
the build's WSDL, requests and http.client for what zeep does not send, and fyx-cli. Each session
keeps its own download, every request gets an HTTP status, every reply is valid by the WSDL's
schema, and a fault comes in the request's SOAP version. Run by ctest with KITRENEW_WSDL naming
the build's service description and FYX_CLI the console client."""
import base64
import concurrent.futures
import hashlib
import http.client
import os
import select
import subprocess
import sys
import tempfile
import unittest

import requests
import zeep
import zeep.exceptions
import zeep.plugins
import zeep.transports
from lxml import etree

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
        self.peer = subprocess.Popen([sys.executable, PEER, "--files", self.files, "--uploads", self.uploads],
                                     stdout=subprocess.PIPE)
        ready, _, _ = select.select([self.peer.stdout], [], [], 20)
        self.assertTrue(ready, "the stand-in printed no PORT line")
        self.port = int(self.peer.stdout.readline().split()[1])
        self.url = "http://127.0.0.1:%d/KitRenewV1626.asmx" % self.port

    def tearDown(self):
        self.peer.terminate()
        self.peer.wait(timeout=10)
        self.peer.stdout.close()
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
