#!/usr/bin/env python3
"""A small FTP server on 127.0.0.1 that misbehaves on purpose, for the tests.

It serves a folder tree with the commands the program uses (USER, PASS, PWD,
CWD, MKD, TYPE, PASV, STOR, RETR, LIST, RNFR, RNTO, SIZE, NOOP, QUIT) and injects the
faults named in a JSON file, which it reads again before every reply, so a test
may change them between steps:

  greeting          list of raw lines sent on connect (default "220 fault ready")
  greeting_trickle  seconds between the greeting's bytes
  idle_421          seconds of silence after which a session gets "421" and is closed
  pasv_address      the address named in PASV replies (the port is always ours)
  rules             list of {"cmd", "nth" (1-based, over the whole server; 0 or
                    missing: every time), "lines" (raw reply lines), "delay"
                    (seconds before them), "endless_line", "endless_multiline",
                    "close" (drop the session after the lines)}
  stor_refuse       the n-th STOR is answered "553 Refused" (list of n)
  stor_cut          {"nth", "after"}: the n-th STOR keeps `after` bytes, closes the
                    data connection and answers "226"
  stor_cut_name     {"name", "after", "times" (default 1)}: the first `times` STORs
                    of that file take all its bytes, keep `after` of them, close
                    the data connection as usual and answer "226"
  lose_after        {"cmd", "nth"}: after the reply to the n-th use of cmd every
                    session is dropped and no new one is taken
  retr_trickle      seconds between the pieces of a RETR (retr_chunk bytes, default 1)
  retr_cut          {"after", "name" (optional file name)}: a RETR (of that file)
                    sends only the first `after` bytes, then answers "226"
  retr_names_size   the 150 reply of a RETR names the file's size: "(N bytes)"
  no_size           SIZE is answered "502 Command not implemented"
  no_list           LIST is answered "502 Command not implemented"
  list_style        "unix" (default) or "dos": the form of LIST's lines
  slow              {cmd: seconds}: the normal answer to cmd comes that much later

    faultftp.py --root <tree> --state <folder> --faults <json> [--exit-on-stdin-eof]

Writes <state>/ready ("port=<n>") and <state>/wire.log ("fault <session> > LINE").
"""

import argparse
import json
import os
import socket
import sys
import threading
import time

lock = threading.Lock()
counts = {}
stores_of = {}
lost = threading.Event()
sessions = []
args = None
wire = None


def faults():
    try:
        with open(args.faults, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def log(session, text):
    with lock:
        wire.write("fault %d %s\n" % (session, text))
        wire.flush()


def count(cmd):
    with lock:
        counts[cmd] = counts.get(cmd, 0) + 1
        return counts[cmd]


class Session(threading.Thread):
    def __init__(self, conn, number):
        super().__init__(daemon=True)
        self.conn = conn
        self.number = number
        self.cwd = "/"
        self.passive = None
        self.rename_from = None

    # ---- wire -------------------------------------------------------------
    def send(self, line):
        log(self.number, "< " + line)
        self.conn.sendall(line.encode("latin-1") + b"\r\n")

    def local(self, name):
        path = name if name.startswith("/") else self.cwd.rstrip("/") + "/" + name
        parts = []
        for p in path.split("/"):
            if p in ("", "."):
                continue
            if p == "..":
                if parts:
                    parts.pop()
                continue
            parts.append(p)
        return "/" + "/".join(parts), os.path.join(args.root, *parts)

    def read_line(self, buf):
        f = faults()
        idle = f.get("idle_421")
        self.conn.settimeout(idle if idle else None)
        while b"\n" not in buf[0]:
            try:
                chunk = self.conn.recv(4096)
            except socket.timeout:
                self.send("421 Timeout.")
                return None
            except OSError:
                return None
            if not chunk:
                return None
            buf[0] += chunk
        line, buf[0] = buf[0].split(b"\n", 1)
        return line.rstrip(b"\r").decode("latin-1")

    def open_data(self):
        if not self.passive:
            return None
        self.passive.settimeout(10)
        try:
            data, _ = self.passive.accept()
        except OSError:
            data = None
        self.passive.close()
        self.passive = None
        return data

    def accept_data(self):
        data = self.open_data()
        if not data:
            self.send("425 No data connection.")
        return data

    # ---- faults -----------------------------------------------------------
    def rule(self, cmd, n):
        for r in faults().get("rules", []):
            if r.get("cmd", "").upper() == cmd and r.get("nth", 0) in (0, n):
                return r
        return None

    def play(self, r):
        time.sleep(r.get("delay", 0))
        if r.get("endless_line"):
            self.conn.sendall(b"220 ")
            while True:
                self.conn.sendall(b"x" * 65536)
        if r.get("endless_multiline"):
            self.conn.sendall(b"220-start\r\n")
            while True:
                self.conn.sendall(b" more\r\n" * 1000)
        for line in r.get("lines", []):
            self.send(line)
        return not r.get("close")

    # ---- session ----------------------------------------------------------
    def run(self):
        try:
            self.serve()
        except OSError:
            pass
        finally:
            try:
                self.conn.close()
            except OSError:
                pass

    def serve(self):
        f = faults()
        log(self.number, "connect")
        greeting = f.get("greeting", ["220 fault ready"])
        trickle = f.get("greeting_trickle")
        for line in greeting:
            log(self.number, "< " + line)
            if trickle:
                for b in (line + "\r\n").encode("latin-1"):
                    self.conn.sendall(bytes([b]))
                    time.sleep(trickle)
            else:
                self.conn.sendall(line.encode("latin-1") + b"\r\n")
        buf = [b""]
        while not lost.is_set():
            line = self.read_line(buf)
            if line is None:
                return
            log(self.number, "> " + ("PASS ****" if line.upper().startswith("PASS") else line))
            cmd, _, arg = line.partition(" ")
            cmd = cmd.upper()
            n = count(cmd)
            r = self.rule(cmd, n)
            if r:
                going = self.play(r)
            else:
                time.sleep(faults().get("slow", {}).get(cmd, 0))
                going = self.command(cmd, arg, n)
            after = faults().get("lose_after") or {}
            if after.get("cmd", "").upper() == cmd and after.get("nth") == n:
                lose()
                return
            if not going:
                return

    def command(self, cmd, arg, n):
        f = faults()
        if cmd == "USER":
            self.send("331 Password please.")
        elif cmd == "PASS":
            self.send("230 Logged in.")
        elif cmd == "PWD":
            self.send('257 "%s" is the current folder.' % self.cwd)
        elif cmd == "CWD":
            virtual, path = self.local(arg)
            if os.path.isdir(path):
                self.cwd = virtual
                self.send("250 Folder changed.")
            else:
                self.send("550 No such folder.")
        elif cmd == "MKD":
            virtual, path = self.local(arg)
            try:
                os.mkdir(path)
                self.send('257 "%s" made.' % virtual)
            except OSError:
                self.send("550 Cannot make it.")
        elif cmd == "TYPE":
            self.send("200 Type set.")
        elif cmd == "NOOP":
            self.send("200 Fine.")
        elif cmd == "PASV":
            if self.passive:
                self.passive.close()
            self.passive = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            self.passive.bind(("127.0.0.1", 0))
            self.passive.listen(1)
            port = self.passive.getsockname()[1]
            address = f.get("pasv_address", "127.0.0.1").replace(".", ",")
            self.send("227 Entering Passive Mode (%s,%d,%d)." % (address, port // 256, port % 256))
        elif cmd == "STOR":
            return self.store(arg, n, f)
        elif cmd == "RETR":
            _, path = self.local(arg)
            if not os.path.isfile(path):
                self.send("550 No such file.")
                return True
            data = self.accept_data()
            if not data:
                return True
            with open(path, "rb") as fh:
                content = fh.read()
            if f.get("retr_names_size"):
                self.send("150 Sending %s (%d bytes)." % (os.path.basename(path), len(content)))
            else:
                self.send("150 Sending.")
            cut = f.get("retr_cut") or {}
            if "after" in cut and cut.get("name", os.path.basename(path)) == os.path.basename(path):
                content = content[:cut["after"]]
            trickle = f.get("retr_trickle")
            chunk = f.get("retr_chunk", 1)
            try:
                if trickle:
                    for at in range(0, len(content), chunk):
                        data.sendall(content[at:at + chunk])
                        time.sleep(trickle)
                else:
                    data.sendall(content)
            except OSError:
                pass
            data.close()
            self.send("226 Sent.")
        elif cmd == "LIST":
            return self.listing(arg, f)
        elif cmd == "SIZE":
            _, path = self.local(arg)
            if f.get("no_size"):
                self.send("502 Command not implemented.")
            elif os.path.isfile(path):
                self.send("213 %d" % os.path.getsize(path))
            else:
                self.send("550 No such file.")
        elif cmd == "RNFR":
            _, path = self.local(arg)
            if os.path.exists(path):
                self.rename_from = path
                self.send("350 Ready for RNTO.")
            else:
                self.send("550 No such file.")
        elif cmd == "RNTO":
            _, path = self.local(arg)
            if self.rename_from:
                os.replace(self.rename_from, path)
                self.rename_from = None
                self.send("250 Renamed.")
            else:
                self.send("503 RNFR first.")
        elif cmd == "QUIT":
            self.send("221 Bye.")
            return False
        else:
            self.send("502 Command not implemented.")
        return True

    def listing(self, arg, f):
        _, path = self.local(arg)
        if f.get("no_list"):
            self.send("502 Command not implemented.")
            return True
        if not os.path.exists(path):
            self.send("550 No such file.")
            return True
        data = self.accept_data()
        if not data:
            return True
        self.send("150 Listing.")
        names = sorted(os.listdir(path)) if os.path.isdir(path) else [os.path.basename(path)]
        folder = path if os.path.isdir(path) else os.path.dirname(path)
        lines = []
        for name in names:
            full = os.path.join(folder, name)
            size = os.path.getsize(full)
            if f.get("list_style") == "dos":
                kind = "<DIR>" if os.path.isdir(full) else "%d" % size
                lines.append("01-02-24  10:05AM  %14s %s" % (kind, name))
            else:
                perms = "drwxr-xr-x" if os.path.isdir(full) else "-rw-r--r--"
                lines.append("%s   1 owner    group %12d Jan 02 10:05 %s" % (perms, size, name))
        try:
            data.sendall("".join(line + "\r\n" for line in lines).encode("latin-1"))
        except OSError:
            pass
        data.close()
        self.send("226 Listed.")
        return True

    def store(self, arg, n, f):
        _, path = self.local(arg)
        if n in f.get("stor_refuse", []):
            self.send("553 Refused.")
            return True
        data = self.accept_data()
        if not data:
            return True
        self.send("150 Receiving.")
        cut = f.get("stor_cut") or {}
        keep = cut.get("after") if cut.get("nth") == n else None
        quiet = None
        named = f.get("stor_cut_name") or {}
        name = os.path.basename(path)
        if named.get("name") == name:
            with lock:
                stores_of[name] = stores_of.get(name, 0) + 1
                if stores_of[name] <= named.get("times", 1):
                    quiet = named.get("after", 0)
        received = b""
        data.settimeout(30)
        try:
            while keep is None or len(received) < keep:
                chunk = data.recv(65536)
                if not chunk:
                    break
                received += chunk
        except OSError:
            pass
        if keep is not None:
            received = received[:keep]
        if quiet is not None:
            received = received[:quiet]
        # An early close: SO_LINGER 0 resets the connection, as a dropped line would.
        if keep is not None:
            data.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
        data.close()
        try:
            with open(path, "wb") as fh:
                fh.write(received)
        except OSError:
            self.send("550 Cannot store it.")
            return True
        self.send("226 Stored.")
        return True


def lose():
    lost.set()
    with lock:
        for s in sessions:
            try:
                s.conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
    try:
        listener.close()
    except OSError:
        pass


listener = None


def main():
    global args, wire, listener
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", required=True)
    ap.add_argument("--state", required=True)
    ap.add_argument("--faults", required=True)
    ap.add_argument("--exit-on-stdin-eof", action="store_true")
    args = ap.parse_args()
    os.makedirs(args.state, exist_ok=True)
    os.makedirs(args.root, exist_ok=True)
    wire = open(os.path.join(args.state, "wire.log"), "a", encoding="latin-1")

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    port = listener.getsockname()[1]

    if args.exit_on_stdin_eof:
        def watch():
            while os.read(sys.stdin.fileno(), 4096):
                pass
            os._exit(0)
        threading.Thread(target=watch, daemon=True).start()

    ready = os.path.join(args.state, "ready")
    with open(ready + ".tmp", "w") as fh:
        fh.write("port=%d\n" % port)
    os.replace(ready + ".tmp", ready)

    number = 0
    while True:
        try:
            conn, _ = listener.accept()
        except OSError:
            if lost.is_set():
                # Gone for good: new connections are refused until the process ends.
                while True:
                    time.sleep(1)
            raise
        number += 1
        s = Session(conn, number)
        with lock:
            sessions.append(s)
        s.start()


if __name__ == "__main__":
    main()
