#!/usr/bin/env python3
"""The update stand-in's memory over rounds of abandoned uploads: each round, clients that each
begin an upload and send it blocks, then go away without completing it; once their sessions time
out, the stand-in's resident memory is read from /proc. What a session held goes with it, so
every round ends near where the first did. The baseline is the stand-in's memory after a round of
the same clients that upload nothing (sessions begun and abandoned empty).

  python3 bench/update_sessions/abandoned_uploads.py [--rounds N] [--clients N] [--mib N]

Prints one line a round and a figure line; exits 1 when the last round's memory is more than
--limit MiB above the first's. Loopback only; it ends by itself within --deadline seconds."""
import argparse
import base64
import http.client
import json
import os
import re
import select
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(HERE, "..", "..", "platform", "update", "kitrenew_peer.py")
NS = "http://update.quil.invalid/KitRenewV1626/"
SOAP12 = "http://www.w3.org/2003/05/soap-envelope"


def call(port, op, inner, cookie=None):
    """One call on a connection of its own, as a client that opens one per call and keeps its
    session by the cookie the stand-in set; the reply's text and the cookie it set, if any."""
    body = ('<?xml version="1.0"?><s:Envelope xmlns:s="%s" xmlns:n="%s"><s:Body><n:%s>%s</n:%s></s:Body>'
            '</s:Envelope>' % (SOAP12, NS, op, inner, op)).encode()
    headers = {"Content-Type": 'application/soap+xml; action="%s%s"' % (NS, op), "Connection": "close"}
    if cookie:
        headers["Cookie"] = cookie
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.request("POST", "/", body, headers)
        response = connection.getresponse()
        set_cookie = response.getheader("Set-Cookie")
        return response.read().decode(), set_cookie.split(";")[0] if set_cookie else cookie
    finally:
        connection.close()


def field(reply, name):
    """A reply record's field, whatever prefix its namespace has."""
    found = re.search(r"<(?:\w+:)?%s>([^<]*)</" % name, reply)
    return found.group(1) if found else ""


def resident_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def ended_sessions(log):
    try:
        with open(log) as f:
            return sum(1 for line in f if json.loads(line).get("event") == "session timed out")
    except OSError:
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--clients", type=int, default=8)
    parser.add_argument("--mib", type=int, default=8, help="what each client sends of its upload")
    parser.add_argument("--limit", type=float, default=16.0, help="MiB the last round may hold above the first")
    parser.add_argument("--deadline", type=float, default=240.0)
    args = parser.parse_args()
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as folder:
        scenario = os.path.join(folder, "scenario.json")
        with open(scenario, "w") as f:
            f.write('{"sessionTimeout": 1}')
        log = os.path.join(folder, "log.jsonl")
        files = os.path.join(folder, "files")
        uploads = os.path.join(folder, "uploads")
        os.mkdir(files)
        os.mkdir(uploads)
        peer = subprocess.Popen([sys.executable, PEER, "--files", files, "--uploads", uploads, "--scenario", scenario,
                                 "--log", log], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            if not select.select([peer.stdout], [], [], 20)[0]:
                print("the stand-in printed no PORT line", file=sys.stderr)
                return 2
            port = int(peer.stdout.readline().split()[1])
            block = base64.b64encode(b"x" * (256 * 1024)).decode()
            figures = []
            for round_ in range(args.rounds + 1):
                uploading = round_ > 0  # round 0: the same clients, no upload (the baseline)
                for client in range(args.clients):
                    _, cookie = call(port, "InitConnection", "<n:initInfo>bench</n:initInfo>")
                    if not uploading:
                        continue
                    name = base64.b64encode(b"r%d-c%d.txt" % (round_, client)).decode()
                    reply, cookie = call(port, "UploadRequest", "<n:clientUploadInfo>%s</n:clientUploadInfo>"
                                         "<n:clientUploadInfoSize>%d</n:clientUploadInfoSize>" % (name, len(name)), cookie)
                    fid = field(reply, "fID")
                    for _ in range(args.mib * 4):
                        reply, cookie = call(port, "SendBuffer", "<n:fID>%s</n:fID><n:chunk>%s</n:chunk>" % (fid, block), cookie)
                        if field(reply, "returnCode") != "0":
                            print("SendBuffer answered %s" % field(reply, "returnCode"), file=sys.stderr)
                            return 2
                    # The client goes away: the upload is never completed.
                # Sessions of the round time out (the log says so), then the stand-in is read.
                want = ended_sessions(log) + args.clients
                while ended_sessions(log) < want and time.monotonic() - started < args.deadline:
                    # A call lets the stand-in sweep its sessions; the next one after a short pause.
                    call(port, "InitConnection", "<n:initInfo>probe</n:initInfo>")
                    select.select([], [], [], 0.2)
                figures.append(resident_mib(peer.pid))
                print("round %d (%s): %.1f MiB" % (round_, "uploads abandoned" if uploading else "baseline", figures[-1]))
                if time.monotonic() - started > args.deadline:
                    print("deadline reached", file=sys.stderr)
                    return 2
            growth = figures[-1] - figures[1]
            print("the stand-in's memory after %d rounds of abandoned uploads: first %.1f MiB, last %.1f MiB, "
                  "baseline %.1f MiB; growth %.1f MiB (limit %.1f): %s"
                  % (args.rounds, figures[1], figures[-1], figures[0], growth, args.limit,
                     "PASS" if growth <= args.limit else "FAIL"))
            return 0 if growth <= args.limit else 1
        finally:
            peer.terminate()
            peer.wait(10)


if __name__ == "__main__":
    sys.exit(main())
