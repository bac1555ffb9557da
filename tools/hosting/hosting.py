#!/usr/bin/env python3
"""Local stand-in for the maker's hosts, on 127.0.0.1 and free ports.

Starts the account FTP host and the data FTP host (two users over one shared
tree) and one HTTP server for the web hosts: the parameter-file mirrors, the
notice file, the program site, WebRoot and the data web host that serves the
shared tree's Drive/. Writes the program's settings file, prints the ports,
writes <state>/ready and serves until SIGTERM or SIGINT. The shared tree in
<state>/ftp is kept from one start to the next.

Refusals, for tests of failing servers: while <state>/refuse holds a line
"<host> <n> <command prefix>" (host "account" or "data"), that host answers the
n-th command starting with the prefix, counted from when the file was written,
with 550 and does nothing, e.g. "account 1 STOR User.ini". Each new version of
the file starts the counts of all its lines afresh.

    hosting.py --settings build/bin/settings.ini --state build/hosting
"""

import argparse
import logging
import datetime
import functools
import hashlib
import html
import http.server
import os
import re
import secrets
import shutil
import signal
import string
import struct
import sys
import threading
import time
import urllib.parse
import zlib

import pictures

try:
    from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.ioloop import IOLoop
    from pyftpdlib.log import config_logging
    from pyftpdlib.servers import FTPServer
except ImportError:
    # Another python3 may come first on PATH; Debian's has python3-pyftpdlib.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("hosting.py needs pyftpdlib (Debian package python3-pyftpdlib)")

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "hosting")
CATALOGUES = os.path.join(SOURCE, "resources", "catalogues")

PARAMETER_FILE = "de786sdt8f9.ini"
ACCOUNT_USER = "tallowmereaccount"
DATA_USER = "tallowmeredata"


# ---- small helpers ------------------------------------------------------------

def letters(n):
    return "".join(secrets.choice(string.ascii_lowercase) for _ in range(n))


def split_text(text, parts):
    """Cuts text into `parts` pieces (the last ones may be empty)."""
    size = -(-len(text) // parts)
    return [text[i * size:(i + 1) * size] for i in range(parts)]


def split_number(n):
    a = n // 3
    b = n // 4
    return [a, b, n - a - b]


def png(width, height, rgb):
    row = b"\x00" + bytes(rgb) * width
    raw = row * height
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def gif(rgb):
    """A one-colour 1x1 GIF."""
    return (b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + bytes(rgb) + b"\x00\x00\x00"
            + b",\x00\x00\x00\x00\x01\x00\x01\x00\x00" + b"\x02\x02\x44\x01\x00" + b";")


def placeholder(name):
    """A picture (or a stand-in file) for a catalogue entry or page icon."""
    picture = pictures.catalogue_picture(name)
    if picture is not None:
        return picture
    colour = tuple(zlib.crc32(name.encode()) >> s & 0xFF for s in (0, 8, 16))
    lower = name.lower()
    if lower.endswith(".gif"):
        return gif(colour)
    if lower.endswith((".png", ".jpg", ".jpeg", ".bmp")):
        # PNG bytes: browsers go by the content, not the name.
        return png(81, 76, colour)
    return b"FWS\x06placeholder"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, newline="" if mode == "w" else None) as f:
        f.write(data)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def copy_missing(src, dst):
    """Copies the files of src that dst does not have yet."""
    for folder, _, files in os.walk(src):
        target = os.path.join(dst, os.path.relpath(folder, src))
        os.makedirs(target, exist_ok=True)
        for name in files:
            if not os.path.exists(os.path.join(target, name)):
                shutil.copy2(os.path.join(folder, name), os.path.join(target, name))


def copy_tree(src, dst):
    if os.path.isdir(src):
        shutil.copytree(src, dst, dirs_exist_ok=True)


# ---- FTP ----------------------------------------------------------------------

class Authorizer(DummyAuthorizer):
    """A user may hold several passwords (the account host also takes the fallback)."""

    def __init__(self):
        super().__init__()
        self.passwords = {}

    def add(self, user, passwords, home):
        self.add_user(user, passwords[0], home, perm="elradfmwMT")
        self.passwords[user] = set(passwords)

    def validate_authentication(self, username, password, handler):
        if password not in self.passwords.get(username, ()):
            raise AuthenticationFailed("Authentication failed.")


def asynchat_push(handler, data):
    super(FTPHandler, handler).push(data)


class WireHandler(FTPHandler):
    """Writes every command received and every reply sent to the wire log."""
    host = "ftp"
    wire = None
    auth_failed_timeout = 0
    banner = "Tallowmere stand-in ready."

    def on_connect(self):
        self._wire("connect")

    # Names go over the wire as Windows-1252 bytes, as the program sends them.
    def decode(self, bytes):
        return bytes.decode("cp1252", self.unicode_errors)

    def push(self, s):
        asynchat_push(self, s.encode("cp1252", "replace"))

    def _wire(self, text):
        if WireHandler.wire:
            WireHandler.wire.write("%s %d %s\n" % (self.host, id(self) % 100000, text))
            WireHandler.wire.flush()

    def pre_process_command(self, line, cmd, arg):
        self._wire("> PASS ****" if cmd == "PASS" else "> " + line)
        if Refusals.refuses(self.host, cmd, line):
            self.respond("550 Refused by the stand-in.")
            return None
        return super().pre_process_command(line, cmd, arg)

    def respond(self, resp, logfun=None):
        self._wire("< " + resp)
        return super().respond(resp) if logfun is None else super().respond(resp, logfun)

    # pyftpdlib's CWD enters the folder with the whole process for a moment and
    # answers before it comes back: a test that deletes that folder meanwhile
    # would leave the process in no folder at all. It always comes back to the
    # state folder, which nothing deletes.
    home = None

    def ftp_CWD(self, path):
        try:
            return super().ftp_CWD(path)
        except FileNotFoundError:
            return None  # the folder went after the answer was sent
        finally:
            if WireHandler.home:
                os.chdir(WireHandler.home)


# ---- refusals (account settings tests) ----------------------------------------

class Refusals:
    """The <state>/refuse rules; see the module's description."""
    path = None
    version = None
    rules = []  # [host, n, verb, rest, matches so far]

    @classmethod
    def load(cls):
        try:
            st = os.stat(cls.path)
        except (OSError, TypeError):
            cls.version, cls.rules = None, []
            return
        version = (st.st_ino, st.st_mtime_ns, st.st_size)
        if version == cls.version:
            return
        cls.version, cls.rules = version, []
        try:
            with open(cls.path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except (OSError, UnicodeDecodeError):
            return
        for line in lines:
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1].isdigit() and int(parts[1]) > 0 and parts[2].strip():
                verb, _, rest = parts[2].partition(" ")
                cls.rules.append([parts[0], int(parts[1]), verb.upper(), rest, 0])

    @classmethod
    def refuses(cls, host, cmd, line):
        cls.load()
        refused = False
        arg = line.partition(" ")[2]
        for rule in cls.rules:
            if rule[0] == host and rule[2] == cmd and arg.startswith(rule[3]):
                rule[4] += 1
                refused = refused or rule[4] == rule[1]
        return refused


class AccountHandler(WireHandler):
    host = "account"


class DataHandler(WireHandler):
    host = "data"


# ---- HTTP ---------------------------------------------------------------------

class WebHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the web folder; /data/ is the data web host over the shared tree's Drive/.
    Addresses in ROUTES are answered by their function (handler, query)."""
    ftp_root = ""
    # Every request line with its status, one a line (<state>/http.log).
    request_log = None
    request_log_lock = threading.Lock()
    # The outside player page is an .aspx address.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".aspx": "text/html"}

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        if clean.startswith("/data/Drive/"):
            rel = clean[len("/data/"):]
            parts = [urllib.parse.unquote(p) for p in rel.split("/")]
            parts = [p for p in parts if p not in ("", ".", "..") and "/" not in p]
            return os.path.join(self.ftp_root, *parts)
        return super().translate_path(path)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        route = ROUTES.get(path)
        if route is None:
            return super().do_GET()
        return route(self, query)

    def log_request(self, code="-", size="-"):
        if WebHandler.request_log:
            with WebHandler.request_log_lock:
                WebHandler.request_log.write("%s %s\n" % (self.requestline, getattr(code, "value", code)))
                WebHandler.request_log.flush()

    def log_message(self, fmt, *args):
        pass

    def send_bytes(self, data, kind="text/html"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


class WebServer(http.server.ThreadingHTTPServer):
    """A client that hangs up before its answer is out (a browser that stops
    loading a picture, a download cut off) is normal: no traceback for it."""
    daemon_threads = True

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError, ConnectionAbortedError)):
            return
        super().handle_error(request, client_address)


# ---- eBay feedback ------------------------------------------------------------

def feedback_page(handler, query):
    """The feedback page of ?userid=U: web/outside/feedback/U.html, else 404."""
    users = urllib.parse.parse_qs(query, keep_blank_values=True).get("userid", [])
    user = users[0] if len(users) == 1 else ""
    path = os.path.join(handler.directory, "outside", "feedback", user + ".html")
    if not re.fullmatch(r"[A-Za-z0-9_-][A-Za-z0-9._-]*", user) or not os.path.isfile(path):
        return handler.send_error(404)
    with open(path, "rb") as f:
        handler.send_bytes(f.read())


def hostile_feedback_page():
    """Markup in comments, quotes, references and a 200 000-character line."""
    words = ""
    while len(words) < 100000:
        words += "lorem ipsum dolor sit amet "
    lines = ["<html><head><title>Feedback Profile for hostile</title></head>", "<body>",
             "<h1>Feedback Profile</h1>", "<p>" + words[:100000] + "z" * 99993 + "</p>",
             "<table class=\"feedback\">", "<tr><th>Feedback</th><th>Date</th></tr>"]
    for who, comment in (("Buyer", "<script>alert(\"x\")</script>"),
                         ("Seller", "Said \"great\" & fast, it's fine"),
                         ("Buyer", "Tom &amp; Jerry &#39;ok&#39;"),
                         ("Buyer", "<img src=x onerror=alert(1)>")):
        lines += ["<tr class=\"entry\"><td class=\"from\">%s: <a href=\"/usr/x\">x</a></td></tr>" % who,
                  "<tr><td class=\"rating\"></td><td>%s</td><td class=\"date\">01-Dec-26</td></tr>" % comment,
                  "<tr><td colspan=\"2\">Item</td></tr>", "<tr><td colspan=\"2\">Price</td></tr>",
                  "<tr class=\"gap\"><td></td></tr>", "<tr class=\"gap\"><td></td></tr>"]
    lines += ["</table>", "</body>", "</html>"]
    return crlf(lines)


# ---- location map -----------------------------------------------------------------

def map_query(handler, query):
    q = urllib.parse.parse_qs(query).get("q", [""])[0]
    if not q.strip():
        handler.send_error(400)
        return None
    return q


def map_colour(q):
    """The map picture's colour: the first three bytes of the MD5 of the query text."""
    return tuple(hashlib.md5(q.encode("utf-8")).digest()[:3])


def map_page(handler, query):
    """/outside/map/maps?q=Q&pw=1: a 150-pixel header naming Q over a 662 x 2000
    picture in Q's colour; no q: 400."""
    q = map_query(handler, query)
    if q is None:
        return
    page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Map</title>"
            "<style>body{margin:0;background:#fff;font-family:sans-serif}"
            "#header{height:150px;box-sizing:border-box;padding:20px}img{display:block}</style></head><body>"
            "<div id=\"header\">Map of " + html.escape(q) + "</div>"
            "<img src=\"/outside/map/picture?q=" + urllib.parse.quote(q) + "\" width=\"662\" height=\"2000\" alt=\"\">"
            "</body></html>")
    handler.send_bytes(page.encode("utf-8"), "text/html; charset=utf-8")


def map_picture(handler, query):
    q = map_query(handler, query)
    if q is not None:
        handler.send_bytes(png(662, 2000, map_colour(q)), "image/png")


def stall_page(handler, query):
    """/outside/stall/maps: never answers (until the stand-in stops); logged with "-"."""
    handler.log_request("-")
    time.sleep(600)


ROUTES = {
    "/outside/feedback/ws/eBayISAPI.dll": feedback_page,
    # location map
    "/outside/map/maps": map_page,
    "/outside/map/picture": map_picture,
    "/outside/stall/maps": stall_page,
}


# ---- layout -------------------------------------------------------------------

def lay_out(state, base, account_port, data_port, account_keys, data_keys):
    # The shared tree lives on from one start to the next (accounts and published
    # listings stay); the web folder is made anew for the new ports.
    ftp_root = os.path.join(state, "ftp")
    web = os.path.join(state, "web")
    shutil.rmtree(web, ignore_errors=True)
    today = datetime.date.today()
    day, month, year = str(today.day), str(today.month), str(today.year)

    # The account host's folders, the dated listing folder and the seeds.
    for folder in ("Misc/1/3/116", "Account", "allproductusers/productnewusers/tallowmere",
                   "Common", "Drive/" + day + month + year):
        os.makedirs(os.path.join(ftp_root, folder), exist_ok=True)
    copy_missing(os.path.join(FIXTURES, "ftp"), ftp_root)
    common = os.path.join(FIXTURES, "Common.ini")
    with open(common, encoding="utf-8") as f:
        text = f.read()
    for key, value in (("{DAY}", day), ("{MONTH}", month), ("{YEAR}", year),
                       ("{DATAWEB}", base + "/data"), ("{WEBROOT}", base + "/webroot/")):
        text = text.replace(key, value)
    write(os.path.join(ftp_root, "Common", "Common.ini"), crlf(text.splitlines()))

    # The parameter file on the three mirrors: keys as the program joins them
    # (password = piece 1, three keys, piece 2, two keys, piece 3).
    account_ports = split_number(account_port)
    data_ports = split_number(data_port)
    lines = ["[awx]", "hh=127.0.0.1",
             "[apnn]"] + ["%s=%d" % kv for kv in zip(("ap8", "ap5", "ap1"), account_ports)]
    lines += ["[axnn]"] + ["%s=%s" % kv for kv in zip(("a1", "a7", "a2", "a3", "a85", "a42", "a43"),
                                                      split_text(ACCOUNT_USER, 7))]
    lines += ["[awxnn]"] + ["%s=%s" % kv for kv in zip(("aw10", "aw74", "aw12", "aw92", "aw43"), account_keys)]
    lines += ["[dpwx]", "hh=127.0.0.1",
              "[dppnn]"] + ["%s=%d" % kv for kv in zip(("dp8", "dp2", "dp5"), data_ports)]
    lines += ["[dpxnn]"] + ["%s=%s" % kv for kv in zip(("d99", "d87", "d22", "d3", "d5", "d26", "d25"),
                                                      split_text(DATA_USER, 7))]
    lines += ["[dpwxnn]"] + ["%s=%s" % kv for kv in zip(("dw2", "dw48", "dw12", "dw28", "dw76"), data_keys)]
    for mirror in ("mirror1", "mirror2", "mirror3"):
        write(os.path.join(web, mirror, PARAMETER_FILE), crlf(lines))

    # The maker's web host, the program site and WebRoot.
    copy_tree(os.path.join(FIXTURES, "web"), web)
    write(os.path.join(web, "site", "newftp.ini"),
          crlf(["[FTP]", "Port=%d" % account_port, "Host=127.0.0.1", "Username=" + ACCOUNT_USER]))
    for name in webroot_names():
        write(os.path.join(web, "webroot", *name.split("/")), placeholder(name))
    # eBay feedback: the hostile page is too big to keep among the seeds.
    write(os.path.join(web, "outside", "feedback", "hostile.html"), hostile_feedback_page())
    return ftp_root, web


def webroot_names():
    names = []
    with open(os.path.join(FIXTURES, "webroot.txt"), encoding="utf-8") as f:
        names += [line.strip() for line in f if line.strip() and not line.startswith("#")]
    # Catalogue entries the program carries are served too.
    for catalogue, folder in (("effects.txt", "Common/EFFECTS/"), ("flashbanners.txt", "Common/FLASH/"),
                              ("backgrounds.txt", "Common/BG/")):
        path = os.path.join(CATALOGUES, catalogue)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                names += [folder + line.strip() for line in f if "." in line]
    return sorted(set(names))


def settings_text(base, pieces, fallback):
    hosts = [
        ("ParameterMirror1", base + "/mirror1"),
        ("ParameterMirror2", base + "/mirror2"),
        ("ParameterMirror3", base + "/mirror3"),
        ("MakerWebHost", base + "/maker"),
        ("ProgramWebSite", base + "/site"),
        ("DataWebSite", base + "/data"),
        ("WebRoot", base + "/webroot/"),
        ("EbayFeedbackHost", base + "/outside/feedback"),
        ("ConversionSite", base + "/outside/conversion"),
        ("AdobeSite", base + "/outside/adobe"),
        ("QuickTimeSite", base + "/outside/quicktime"),
        ("MediaPlayerSite", base + "/outside/mediaplayer"),
        # location map
        ("MapServiceAddress", base + "/outside/map"),
        ("StandardFtpPort", "21"),
        ("PasswordPiece1", pieces[0]),
        ("PasswordPiece2", pieces[1]),
        ("PasswordPiece3", pieces[2]),
        ("FallbackAccountPassword", fallback),
    ]
    return crlf(["; Written by tools/hosting/hosting.py: every host is the local stand-in.", "[Hosts]"]
                + ["%s=%s" % kv for kv in hosts])


def read_ports(path):
    # Only ports that are numbers in range are taken; anything else means new ones.
    ports = {}
    try:
        with open(path, encoding="ascii") as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                if key in ("account", "data", "http") and value.isdigit() and 1024 <= int(value) <= 65535:
                    ports[key] = int(value)
    except (OSError, UnicodeDecodeError):
        return {}
    return ports


# ---- main ---------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--settings", required=True, help="settings file to write for the program")
    ap.add_argument("--state", required=True, help="folder for the served trees, logs and the ready file")
    ap.add_argument("--exit-on-stdin-eof", action="store_true",
                    help="stop when standard input closes (for tests, so no server outlives them)")
    args = ap.parse_args()

    state = os.path.abspath(args.state)
    os.makedirs(state, exist_ok=True)
    ready = os.path.join(state, "ready")

    config_logging(level=logging.WARNING)
    ioloop = IOLoop()
    authorizer = Authorizer()
    AccountHandler.authorizer = authorizer
    DataHandler.authorizer = authorizer
    # The ports stay with the tree from one start to the next, so the picture
    # addresses of listings published earlier keep working.
    ports_file = os.path.join(state, "ports")
    kept = read_ports(ports_file)
    web_handler = functools.partial(WebHandler, directory=os.path.join(state, "web"))

    def listen(what, make, port):
        try:
            return make(port)
        except OSError as e:
            if port:
                sys.stderr.write("The hosting stand-in cannot listen on 127.0.0.1:%d for the %s (%s).\n"
                                 "Stop the program that uses that port, or delete %s to take new ports\n"
                                 "(listings published earlier then lose their picture addresses).\n"
                                 % (port, what, e.strerror or e, ports_file))
            else:
                sys.stderr.write("The hosting stand-in cannot listen on 127.0.0.1 for the %s (%s).\n"
                                 % (what, e.strerror or e))
            sys.exit(2)

    account = listen("account FTP host",
                     lambda p: FTPServer(("127.0.0.1", p), AccountHandler, ioloop=ioloop), kept.get("account", 0))
    data = listen("data FTP host",
                  lambda p: FTPServer(("127.0.0.1", p), DataHandler, ioloop=ioloop), kept.get("data", 0))
    httpd = listen("web hosts",
                   lambda p: WebServer(("127.0.0.1", p), web_handler), kept.get("http", 0))
    account_port = account.socket.getsockname()[1]
    data_port = data.socket.getsockname()[1]
    http_port = httpd.server_address[1]
    # Only once the ports are ours: a start that fails leaves a running one alone.
    if os.path.exists(ready):
        os.remove(ready)
    write(ports_file, "".join("%s=%d\n" % kv for kv in
                              (("account", account_port), ("data", data_port), ("http", http_port))))
    base = "http://127.0.0.1:%d" % http_port

    pieces = (letters(2), letters(4), letters(1))
    account_keys = [letters(2) for _ in range(5)]
    data_keys = [letters(2) for _ in range(5)]

    def password(keys):
        return pieces[0] + "".join(keys[:3]) + pieces[1] + "".join(keys[3:]) + pieces[2]
    account_password = password(account_keys)
    data_password = password(data_keys)
    fallback = letters(25)
    ftp_root, _ = lay_out(state, base, account_port, data_port, account_keys, data_keys)
    WebHandler.ftp_root = ftp_root
    authorizer.add(ACCOUNT_USER, [account_password, fallback], ftp_root)
    authorizer.add(DATA_USER, [data_password], ftp_root)

    os.makedirs(os.path.dirname(os.path.abspath(args.settings)), exist_ok=True)
    write(args.settings, settings_text(base, pieces, fallback))
    # Appending, so a reader may empty the log while the hosts run.
    open(os.path.join(state, "wire.log"), "w").close()
    WireHandler.wire = open(os.path.join(state, "wire.log"), "a", encoding="utf-8")
    # Refusals are for the run that wrote them.
    Refusals.path = os.path.join(state, "refuse")
    if os.path.exists(Refusals.path):
        os.remove(Refusals.path)
    open(os.path.join(state, "http.log"), "w").close()
    WebHandler.request_log = open(os.path.join(state, "http.log"), "a", encoding="utf-8")

    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    WireHandler.home = state
    os.chdir(state)

    stopping = threading.Event()

    def stop(*_):
        stopping.set()
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if args.exit_on_stdin_eof:
        def watch():
            # The raw descriptor: a buffered reader would hold its lock at exit.
            while os.read(sys.stdin.fileno(), 4096):
                pass
            stopping.set()
        threading.Thread(target=watch, daemon=True).start()

    info = [("account_ftp_port", account_port), ("data_ftp_port", data_port), ("http_port", http_port),
            ("http_base", base), ("ftp_root", ftp_root), ("settings", os.path.abspath(args.settings)),
            ("account_user", ACCOUNT_USER), ("account_password", account_password),
            ("data_user", DATA_USER), ("data_password", data_password)]
    write(ready + ".tmp", "".join("%s=%s\n" % kv for kv in info))
    os.replace(ready + ".tmp", ready)
    print("account FTP host: 127.0.0.1:%d" % account_port)
    print("data FTP host:    127.0.0.1:%d" % data_port)
    print("web hosts:        %s" % base)
    sys.stdout.flush()

    try:
        wait = 0.2
        while not stopping.is_set():
            soonest = ioloop.loop(timeout=wait, blocking=False)
            wait = 0.2 if soonest is None else max(0.0, min(0.2, soonest))
    finally:
        httpd.shutdown()
        httpd.server_close()
        ioloop.close()
        WireHandler.wire.close()
        WebHandler.request_log.close()
        if os.path.exists(ready):
            os.remove(ready)


if __name__ == "__main__":
    main()
