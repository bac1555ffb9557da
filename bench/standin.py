"""The local hosting stand-in for the benchmarks (tools/hosting/hosting.py)."""

import contextlib
import os
import subprocess
import sys
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def info(state):
    values = {}
    with open(os.path.join(state, "ready")) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            values[key] = value
    return values


@contextlib.contextmanager
def running(work):
    """Runs the stand-in with its state and settings in work; yields what it wrote to its ready file."""
    state = os.path.join(work, "state")
    hosting = subprocess.Popen(
        [sys.executable, os.path.join(SOURCE, "tools", "hosting", "hosting.py"),
         "--settings", os.path.join(work, "settings.ini"), "--state", state, "--exit-on-stdin-eof"],
        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(os.path.join(state, "ready")) or hosting.poll() is not None:
                break
            time.sleep(0.05)
        if not os.path.exists(os.path.join(state, "ready")):
            sys.exit("the hosting stand-in did not start")
        yield info(state)
    finally:
        hosting.stdin.close()
        hosting.wait(timeout=10)


def curl_upload(work, port, user, password, pairs):
    """Uploads (local path, remote path) pairs with the curl command line over
    one session; the seconds it took."""
    config = os.path.join(work, "curl.cfg")
    with open(config, "w") as f:
        f.write('user = "%s:%s"\n' % (user, password))
        for local, remote in pairs:
            f.write('upload-file = "%s"\nurl = "ftp://127.0.0.1:%s/%s"\n' % (local, port, remote))
    start = time.perf_counter()
    subprocess.run(["curl", "-s", "-S", "--disable-epsv", "-K", config], check=True)
    return time.perf_counter() - start
